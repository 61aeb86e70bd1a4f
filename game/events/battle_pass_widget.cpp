/*
 * Runs the lobby's battle pass button: its progress bar, its timer and badge, and the key that
 * flies into it. Init sets the bar and the click handler, then Update calls Refresh whenever the
 * ticker fires. What shows, and whether a tap opens the panel, follows the state in
 * BattlePassData, which is read anew each time. Fly plays once per raised ShouldFlyKeyAnimation
 * flag, which ShouldFlyAnything reports and Fly clears.
 */
#include "game/events/battle_pass_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/events/battle_pass_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/battle_pass_data.h"
#include "game/state/game_data.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

BattlePassData& Pass() {
    return GameData::Inst().GetBattlePassData();
}

}  // namespace

// Maps the share of the active stage to a fill between 0.14 and 0.86, so the bar never looks quite
// empty or quite full. With 3 of 5 levels done the share is 0.6 and the fill 0.14 + 0.432 = 0.572.
// A stage that needs no levels counts as complete, which also avoids a division by zero.
float BattlePassWidget::ProgressFill() {
    BattlePassData& pass = Pass();
    const int needed = pass.GetLevelsForStage(pass.CurrentActiveStage());
    const float share =
        needed > 0 ? std::clamp(static_cast<float>(pass.LevelsSinceLastStage()) / static_cast<float>(needed),
                                0.0f, 1.0f)
                   : 1.0f;
    return 0.14f + 0.72f * share;
}

// Each call that gets past the locked check adds another click handler, so Init should run once
// per widget. A locked pass returns before the handler is added.
void BattlePassWidget::Init() {
    if (Pass().GetState() == BattlePassState::Locked) {
        gameObject().SetActive(false);
        return;
    }
    if (ui::Image* bar = progressBar.Get()) {
        bar->SetFillAmount(ProgressFill());
    }
    gameObject().SetActive(true);
    if (ui::Button* b = button.Get()) {
        b->onClick.Add([this] {
            AudioManager::PlayClick();
            OpenBattlePass();
        });
    }
    ticker_.Expire();
}

void BattlePassWidget::Update() {
    if (ticker_.Tick(engine::Time::deltaTime())) {
        Refresh();
    }
}

// Leaves the progress bar alone, since its fill is set in Init. During cooldown the timer counts
// down the cooldown and the badge stays hidden, even if a reward is unclaimed.
void BattlePassWidget::Refresh() {
    BattlePassData& pass = Pass();
    switch (pass.GetState()) {
        case BattlePassState::Cooldown:
            if (ui::Text* timer = timerText.Get()) {
                timer->SetText(look::Bold(
                    FormattingUtils::FormatTimeTwoNumbersWithLetters(pass.GetCooldownRemaining())));
            }
            if (engine::GameObject* badge = notification.Get()) {
                badge->SetActive(false);
            }
            break;
        case BattlePassState::Active:
        case BattlePassState::Completed:
            if (ui::Text* timer = timerText.Get()) {
                timer->SetText(
                    look::Bold(FormattingUtils::FormatTimeTwoNumbersWithLetters(pass.GetTimeRemaining())));
            }
            if (engine::GameObject* badge = notification.Get()) {
                badge->SetActive(pass.HasAnyUnclaimedReward());
            }
            break;
        case BattlePassState::Locked:
            gameObject().SetActive(false);
            break;
    }
}

// During cooldown the widget is visible and a tap still clicks, but the panel stays shut.
void BattlePassWidget::OpenBattlePass() {
    const BattlePassState state = Pass().GetState();
    if (state != BattlePassState::Active && state != BattlePassState::Completed) {
        return;
    }
    if (BattlePassPanel* pass = panel.Get()) {
        pass->Show();
    }
}

bool BattlePassWidget::ShouldFlyAnything() {
    return Pass().ShouldFlyKeyAnimation;
}

void BattlePassWidget::Fly() {
    // Cleared before the checks below, so a flight that can't be played is dropped and not tried
    // again.
    Pass().ShouldFlyKeyAnimation = false;
    ui::RectTransform* target = keyTarget.Get();
    ui::RectTransform* source = keySource.Get();
    if (target == nullptr || source == nullptr || source->parent() == nullptr) {
        return;
    }
    if (!keyTemplate.IsValid()) {
        return;
    }
    // A copy of the key image, next to it.
    // Over the rest of the lobby screen while it flies.
    engine::GameObject& copyObject = engine::Instantiate(keyTemplate, source->parent());
    copyObject.transform().SetAsLastSibling();
    ui::CanvasGroup& copy = event_views::GroupOf(copyObject);
    copyObject.SetActive(true);
    // A random point of the unit disc, made unit length.
    engine::Vector2 direction{};
    do {
        // Points outside the disc are drawn again, as the corners of the square would otherwise
        // make diagonal directions more likely. A point such as (0.3, 0.4) has length 0.5 and
        // becomes (0.6, 0.8); one almost at the centre gives a zero vector, and the key starts
        // right at the source.
        direction = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    } while (direction.x * direction.x + direction.y * direction.y > 1);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    direction =
        length < 0.00001f ? engine::Vector2{} : engine::Vector2{direction.x / length, direction.y / length};
    // The offset is in UI units while positions are in world space, hence the scale: 60 at a scale
    // of 0.5 moves the start by 30.
    const float distance = static_cast<float>(engine::Random::Range(50, 75)) * transform().lossyScale().x;
    const engine::Vector3 from = source->position();
    copyObject.transform().SetPosition(
        {from.x + direction.x * distance, from.y + direction.y * distance, from.z});
    copy.alpha = 0;
    // Fade and move share the 0.4 second delay. The key is opaque at 1.0 second and lands at 1.33,
    // at the position the target had when the flight began.
    event_views::FadeGroup(copy, 1.0f, 0.6f).SetDelay(0.4f).SetEase(tw::Ease::Linear);
    engine::Handle<BattlePassWidget> self(this);
    engine::Transform* flying = &copyObject.transform();
    tw::DOMove(*flying, target->position(), 0.93f)
        .SetDelay(0.4f)
        .SetEase(tw::Ease::InExpo)
        .OnComplete([self, flying] {
            BattlePassWidget* widget = self.Get();
            if (widget == nullptr) {
                return;
            }
            tw::DOPunchScale(widget->transform(), {0.2f, 0.2f, 0}, 0.2f, 10, 1);
            engine::GameObject* object = &flying->gameObject();
            tw::DOScale(*flying, 0.0f, 0.3f).OnComplete([object] { engine::Destroy(*object); });
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayLobbyCollectableStarSpawn();
            }
            if (ui::RectTransform* stars = widget->starsParticles.Get()) {
                stars->gameObject().SetActive(true);
                stars->SetLocalScale({0.3f, 0.3f, 1});
                engine::GameObject* burst = &stars->gameObject();
                tw::DOScale(*stars, 1.4f, 0.5f).OnComplete([burst] { burst->SetActive(false); });
            }
        });
}

}  // namespace game
