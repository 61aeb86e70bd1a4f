/*
 * Shows progress towards the next token on the win screen, first as it stood before the win and
 * then one level further. Start reads the counts, and AnimationRoutine adds the level and, on a
 * full count, sends a copy of the token to its target. ShowAnimation may come before Start; the
 * request is then kept in animationAsked_ and taken up there.
 */
#include "game/level_ui/tokens_winscreen_widget.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/event_info_panels.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

void TokensWinscreenWidget::Start() {
    started_ = true;
    const ChallengeEventData& challenge = GameData::Inst().GetChallengeEventData();
    if (!challenge.IsUnlocked()) {
        gameObject().SetActive(false);
        return;
    }
    if (ui::Button* open = button.Get()) {
        open->onClick.Add([this] {
            AudioManager::PlayClick();
            if (ChallengeInfoPanel* panel = infoPanel.Get()) {
                panel->Show();
            }
        });
    }
    levelsTotal_ = challenge.GetConfig().levelsForToken;
    // The count before the win just made: a full count was reset to 0 by it.
    const int counted = challenge.LevelsCompletedForToken();
    // Steps back one level for the routine to add again: with 5 levels to a token, a count of 3
    // starts at 2, and a count of 0 starts at 4 and ends full at 5.
    levelProgress_ = (counted == 0 ? levelsTotal_ : counted) - 1;
    ShowProgress();
    // Reading the request also clears it, so it starts the routine once.
    if (std::exchange(animationAsked_, false)) {
        StartCoroutine(AnimationRoutine());
    }
}

void TokensWinscreenWidget::ShowProgress() {
    if (ui::Text* text = LevelProgressText.Get()) {
        text->SetText(look::Bold(std::to_string(levelProgress_) + "/" + std::to_string(levelsTotal_)));
    }
    if (ui::Image* bar = LevelProgressBar.Get()) {
        // A total of 0 shows an empty bar instead of dividing by it.
        bar->SetFillAmount(
            levelsTotal_ > 0 ? static_cast<float>(levelProgress_) / static_cast<float>(levelsTotal_) : 0.0f);
    }
}

void TokensWinscreenWidget::ShowAnimation() {
    // Covers the locked event too, for which Start switches the object off.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (!started_) {
        // Shown this frame: the count is read when it starts.
        animationAsked_ = true;
        return;
    }
    StartCoroutine(AnimationRoutine());
}

engine::Routine TokensWinscreenWidget::AnimationRoutine() {
    co_await engine::WaitForSeconds(1);
    ++levelProgress_;
    ShowProgress();
    if (ui::RectTransform* scaler = Scaler.Get()) {
        tw::DOKill(*scaler);
        tw::MakeSequence()
            .Append(tw::DOScale(*scaler, 1.3f, 0.15f).SetEase(tw::Ease::OutQuad))
            .Append(tw::DOScale(*scaler, 1.0f, 0.15f).SetEase(tw::Ease::InQuad))
            .SetLink(*scaler);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWidgetPump();
    }
    // Short of a full count the pumped number is the whole animation.
    if (levelProgress_ != levelsTotal_) {
        co_return;
    }
    co_await engine::WaitForSeconds(0.5);
    ui::RectTransform* source = TokenToFly.Get();
    ui::RectTransform* target = FlyTarget.Get();
    // The copy is built beside its source, so the source needs a parent.
    if (source == nullptr || target == nullptr || source->parent() == nullptr) {
        co_return;
    }
    ui::RectTransform& copy = icons::Token(*source->parent(), source->size().x);
    copy.SetAnchors(source->anchorMin(), source->anchorMax());
    // The position is set after the anchors, so it is the value that stands.
    copy.SetPosition(source->position());
    if (engine::GameObject* shine = particles.Get()) {
        shine->SetActive(true);
    }
    flown_ = true;
    const engine::Vector3 to = target->position();
    // Different eases on x and y bend the path: halfway through, x has covered half its way and y
    // about a sixteenth.
    tw::DOMoveX(copy, to.x, 1.2f).SetEase(tw::Ease::Linear).SetLink(copy);
    tw::DOMoveY(copy, to.y, 1.2f).SetEase(tw::Ease::InQuart).SetLink(copy);
    tw::DOScale(copy, 1.4f, 1.0f).SetEase(tw::Ease::InOutQuart).SetLink(copy);
    engine::GameObject* flying = &copy.gameObject();
    // The shrink starts at 1.2 s, after the 1.0 s growth, so the two don't both write the scale;
    // the copy is destroyed at 1.5 s.
    tw::DOScale(copy, 0.0f, 0.3f).SetDelay(1.2f).SetLink(copy).OnComplete([flying] {
        engine::Destroy(*flying);
    });
}

}  // namespace game
