/*
 * Animates the collectible event's progress in the lobby, from the state the player last saw to
 * the current one. Start draws the previous count and target, Fly sends in the stars, and Process
 * runs a coroutine that fills the bar or presents a completed stage's gift. The coroutine then
 * stores the current values as the previous ones and clears the pending reward, which stops the
 * same progress from being shown twice. The bar's fill amount is the single source for the count
 * text, so whatever moves the bar moves the number too.
 */
#include "game/events/collectible_event_widget.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/events/lobby_effects.h"
#include "game/level_ui/event_info_panels.h"
#include "game/services/audio_manager.h"
#include "game/shop/single_reward_display.h"
#include "game/state/game_data.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {

CollectibleEventData& Collectible() {
    return GameData::Inst().GetCollectibleEventData();
}

// A target of 0, which the data gives while the event cannot run, answers 0 instead of dividing by
// it. 7 of 10 gives 0.7, and 12 of 10 is held at 1.
float Share(int count, int target) {
    return target > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f;
}

// Stops the tweens already on the bar, so two of them never write the fill at once, and starts
// from the fill the bar has now.
tw::Tween FillTo(ui::Image& bar, float fill, float duration) {
    tw::DOKill(bar);
    return tw::To(
               bar, [](ui::Image& i) { return i.fillAmount(); },
               [](ui::Image& i, float v) { i.SetFillAmount(v); }, fill, duration)
        .SetEase(tw::Ease::InOutSine);
}

}  // namespace

// A locked event hides the widget and leaves before any listener is added. Otherwise the old
// values are drawn, not the current ones, so that Process has a difference left to animate.
void CollectibleEventWidget::Start() {
    CollectibleEventData& data = Collectible();
    if (!data.IsUnlocked()) {
        gameObject().SetActive(false);
        return;
    }
    UpdateAppearance(data.PreviousItemCount, data.PreviousTargetCount);
    // With a reward pending the stored stage has already moved on, so NextReward would show the
    // gift after the one the player is about to receive.
    ShowReward(data.PendingReward ? *data.PendingReward : data.NextReward());
    if (ui::Button* info = InfoButton.Get()) {
        info->onClick.Add([this] {
            AudioManager::PlayClick();
            if (CollectibleEventInfoPanel* panel = infoPanel.Get()) {
                panel->Show();
            }
        });
    }
}

// The reward is remembered even without a display, so ShownReward still answers it.
void CollectibleEventWidget::ShowReward(const RewardRemoteConfig& reward) {
    shownReward_ = reward;
    if (SingleRewardDisplay* display = RewardDisplay.Get()) {
        display->SetReward(reward);
    }
}

float CollectibleEventWidget::Fill() const {
    const ui::Image* bar = ProgressBar.Get();
    return bar != nullptr ? bar->fillAmount() : 0.0f;
}

void CollectibleEventWidget::UpdateAppearance(int itemsCount, int itemsTargetCount) {
    target_ = itemsTargetCount;
    if (ui::Image* bar = ProgressBar.Get()) {
        bar->SetFillAmount(Share(itemsCount, itemsTargetCount));
    }
}

// The number follows the bar while it moves: with a target of 10, a fill of 0.64 gives 6.4 and
// shows 6/10. A missing bar counts as a fill of 0.
void CollectibleEventWidget::LateUpdate() {
    if (ui::Text* text = ProgressText.Get()) {
        const long shown = std::lround(Fill() * static_cast<float>(target_));
        text->SetText(look::Bold(std::to_string(shown) + "/" + std::to_string(target_)));
    }
}

// The reward is checked apart from the count because a completed stage can end on the same number:
// 4 stars plus 10 new ones with a target of 10 leave 4 again.
bool CollectibleEventWidget::ShouldFlyAnything() {
    const CollectibleEventData& data = Collectible();
    return data.IsUnlocked() &&
           (data.ItemsCount() != data.PreviousItemCount || data.PendingReward.has_value());
}

bool CollectibleEventWidget::ShouldBeProcessed(bool /*isSessionStart*/) {
    return ShouldFlyAnything();
}

bool CollectibleEventWidget::WillShowGift() const {
    const CollectibleEventData& data = Collectible();
    return data.IsUnlocked() && data.PendingReward.has_value();
}

void CollectibleEventWidget::Fly() {
    SpawnStars(FlyDuration);
}

// Launches one star for each item in PreviousPendingItems, spread over the duration. Each star
// fades in, flies to the target, then swells, fades out and destroys itself.
void CollectibleEventWidget::SpawnStars(float duration) {
    ui::RectTransform* target = StarTarget.Get();
    ui::RectTransform* source = StarSource.Get();
    const int count = Collectible().PreviousPendingItems;
    // A count of 0 has to leave here, because the delay below divides by it.
    if (target == nullptr || source == nullptr || target->parent() == nullptr || count <= 0) {
        return;
    }
    // Turns the scatter distance into world units: 60 at a scale of 0.5 moves the star by 30. The
    // lower bound keeps the factor above zero.
    const float scale = std::max(target->lossyScale().x, 1e-4f);
    for (int i = 0; i < count; ++i) {
        ui::RectTransform& star = icons::Star(*target->parent(), target->size().x);
        star.SetAnchors(target->anchorMin(), target->anchorMax());
        auto& group = star.gameObject().AddComponent<ui::CanvasGroup>();
        group.alpha = 0;
        group.blocksRaycasts = false;
        engine::Vector2 direction = engine::Random::InsideUnitCircle();
        // A point almost at the centre has no usable direction, so that star starts exactly at the
        // source rather than being divided by a tiny length.
        direction = direction.Magnitude() <= 0.00001f ? engine::Vector2{} : direction.Normalized();
        const auto distance = static_cast<float>(engine::Random::Range(50, 75));
        const engine::Vector3 from = source->position();
        star.SetPosition(from + engine::Vector3{direction.x, direction.y, 0} * (distance * scale));
        // Four stars over 0.4 seconds leave at 0, 0.1, 0.2 and 0.3.
        const float delay = static_cast<float>(i) * duration / static_cast<float>(count);
        engine::GameObject* flying = &star.gameObject();
        tw::To(
            group, [](ui::CanvasGroup& g) { return g.alpha; },
            [](ui::CanvasGroup& g, float a) { g.alpha = a; }, 1.0f, 0.6f)
            .SetDelay(delay)
            .SetLink(*flying);
        // The destination is read once, at launch. The fade-in takes 0.6 seconds with the same
        // delay, so the star is fully visible before it lands. The link ties the tween to the
        // star's object.
        tw::DOMove(star, target->position(), 0.93f)
            .SetEase(tw::Ease::InExpo)
            .SetDelay(delay)
            .SetLink(*flying)
            .OnComplete([this, flying, &group] {
                if (AudioManager* audio = AudioManager::Instance()) {
                    audio->PlayLobbyCollectableStarSpawn();
                }
                if (SparkleBurst* sparkles = starsParticles.Get()) {
                    sparkles->Play();
                }
                tw::DOScale(flying->transform(), 3.0f, 0.5f).SetLink(*flying);
                tw::To(
                    group, [](ui::CanvasGroup& g) { return g.alpha; },
                    [](ui::CanvasGroup& g, float a) { g.alpha = a; }, 0.0f, 0.5f)
                    .SetLink(*flying)
                    .OnComplete([flying] { engine::Destroy(*flying); });
            });
    }
}

void CollectibleEventWidget::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    // Set before the coroutine starts, so IsProcessing is true as soon as this call returns.
    presenting_ = true;
    StartCoroutine(ProcessRoutine(std::move(onComplete)));
}

engine::Routine CollectibleEventWidget::ProcessRoutine(std::function<void()> onComplete) {
    CollectibleEventData& data = Collectible();
    presenting_ = true;
    const bool gift = data.PendingReward.has_value();
    if (gift && setPlayButtonEnabled) {
        setPlayButtonEnabled(false);
    }
    co_await engine::WaitForSeconds(0.53);
    ui::Image* bar = ProgressBar.Get();
    if (!gift) {
        // The new target is set before the fill starts, because the text multiplies the two.
        target_ = data.ItemsTargetCount();
        if (bar != nullptr) {
            FillTo(*bar, Share(data.ItemsCount(), data.ItemsTargetCount()), 0.4f);
        }
        // Together the two waits last as long as the 0.4 second fill.
        co_await engine::WaitForSeconds(0.2);
        co_await engine::WaitForSeconds(0.2);
    } else {
        if (bar != nullptr) {
            // target_ still belongs to the completed stage here, so the text climbs to its full
            // count, such as 10/10.
            co_await tw::WaitForCompletion(FillTo(*bar, 1, 0.4f));
        }
        ui::RectTransform* display = RewardDisplay ? ui::RectOf(*RewardDisplay) : nullptr;
        if (display != nullptr) {
            tw::DOKill(*display);
            tw::DOScale(*display, 2.5f, 0.6f).SetEase(tw::Ease::InOutBack).SetLink(*display);
            tw::DOLocalRotate(*display, {0, 0, -15}, 0.6f).SetEase(tw::Ease::InOutBack).SetLink(*display);
        }
        if (SparkleBurst* sparkles = giftParticles.Get()) {
            sparkles->Play();
        }
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayWheelReward();
        }
        co_await engine::WaitForSeconds(0.6);
        if (display != nullptr && RewardPlace) {
            tw::DOLocalRotate(*display, {0, 0, 0}, 0.7f).SetEase(tw::Ease::InBack).SetLink(*display);
            engine::GameObject* shown = &display->gameObject();
            tw::DOMove(*display, RewardPlace->position(), 0.7f)
                .SetEase(tw::Ease::InBack)
                .SetLink(*display)
                .OnComplete([shown] { shown->SetActive(false); });
        }
        // This wait is 0.1 seconds shorter than the flight, so the presentation is requested just
        // before the display arrives and hides.
        co_await engine::WaitForSeconds(0.6);
        // Shared between this coroutine and the callback, since the reward may be taken at once or
        // much later.
        auto taken = std::make_shared<bool>(false);
        if (presentReward) {
            presentReward(*data.PendingReward, [taken] { *taken = true; });
        } else {
            *taken = true;
        }
        co_await engine::WaitForSeconds(0.5);
        // While the gift is being presented the bar is emptied and the next stage's reward and
        // target are put in place.
        if (bar != nullptr) {
            tw::DOKill(*bar);
            bar->SetFillAmount(0);
        }
        ShowReward(data.NextReward());
        if (display != nullptr) {
            display->SetLocalScale({1, 1, 1});
        }
        const int count = data.ItemsCount();
        target_ = data.ItemsTargetCount();
        // The play button stays off until the reward is taken, however long that lasts.
        co_await engine::WaitUntil([taken] { return *taken; });
        if (setPlayButtonEnabled) {
            setPlayButtonEnabled(true);
        }
        if (count > 0 && bar != nullptr) {
            bar->SetFillAmount(Share(count, target_));
        }
    }
    // Everything is settled before onComplete runs, so a caller that asks again at once finds
    // nothing left to fly and no presentation running.
    data.PreviousItemCount = data.ItemsCount();
    data.PreviousTargetCount = data.ItemsTargetCount();
    data.PendingReward.reset();
    presenting_ = false;
    if (onComplete) {
        onComplete();
    }
}

}  // namespace game
