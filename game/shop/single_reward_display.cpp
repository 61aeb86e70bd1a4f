/*
 * Shows the first reward kind of a bundle as an icon with a label, and later sends copies of every
 * kind flying to their targets. SetReward stores the bundle that Fly reads, and SetTargets has to
 * come before Fly for the kinds that are not coins. Coins go through the scene's currency counter,
 * the others through RewardFly. Both ways end in the shared onFlyComplete_.
 */
#include "game/shop/single_reward_display.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/builders.h"
#include "game/shop/currency_counter.h"
#include "game/shop/lives_widget.h"
#include "game/shop/reward_display.h"
#include "game/shop/scene_lookup.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"
#include "game/ui/reward_fly.h"
#include "game/ui/transform_extension.h"

namespace game {

namespace ui = engine::ui;

void SingleRewardDisplay::SetReward(const RewardRemoteConfig& reward) {
    reward_ = reward;
    shownKind_.reset();
    if (ui::RectTransform* old = icon_.Get()) {
        engine::Destroy(old->gameObject());
    }
    if (ui::Text* old = count_.Get()) {
        engine::Destroy(old->gameObject());
    }
    // Cleared before the early return below, so an empty bundle leaves no old icon for Fly to
    // start from.
    icon_ = nullptr;
    count_ = nullptr;
    auto* rect = ui::RectOf(*this);
    for (const RewardKind kind : kRewardKinds) {
        if (AmountOf(reward, kind) >= 1) {
            shownKind_ = kind;
            break;
        }
    }
    if (!shownKind_ || rect == nullptr) {
        return;
    }
    const int amount = AmountOf(reward, *shownKind_);
    ui::RectTransform& icon = RewardIcon(*rect, *shownKind_, IconSize);
    ui::Place(icon, {0.5f, 0.5f}, {0, 20});
    // Coins keep the bare number, 150 giving "150"; lives are seconds, 900 giving "15:00"; other
    // kinds get a prefix, 2 giving "x2".
    std::string text = std::to_string(amount);
    if (*shownKind_ == RewardKind::LivesSeconds) {
        text = FormattingUtils::FormatTime(static_cast<float>(amount),
                                           FormattingUtils::TimeFormat::MinSecShort, false);
    } else if (*shownKind_ != RewardKind::Coins) {
        text = "x" + text;
    }
    ui::Text& count = look::MakeLabel(*rect, text, {220, 64}, look::kCounterSize, look::kTextDark);
    count.wrap = false;
    ui::Place(count, {0.5f, 0}, {0, -10});
    icon_ = &icon;
    count_ = &count;
}

void SingleRewardDisplay::SetTargets(engine::Handle<ui::RectTransform> bottom,
                                     engine::Handle<ui::RectTransform> container) {
    bottomTarget_ = std::move(bottom);
    flyContainer_ = std::move(container);
}

void SingleRewardDisplay::Fly(std::function<void()> onComplete) {
    // One callback serves all flights, so a new Fly also replaces it for those still under way.
    onFlyComplete_ = std::move(onComplete);
    auto* rect = ui::RectOf(*this);
    for (const RewardKind kind : kRewardKinds) {
        const int amount = AmountOf(reward_, kind);
        if (amount < 1 || rect == nullptr) {
            continue;
        }
        if (kind == RewardKind::Coins) {
            // The start falls back from the builder's image to the shown icon, then to this
            // display itself.
            engine::Handle<ui::RectTransform> from = coinsFlySource ? coinsFlySource : icon_;
            if (!from) {
                from = rect;
            }
            if (CurrencyCounter* counter = SceneLookup::Coins()) {
                counter->StartCoroutine(counter->TweenCollect(from, amount, 1, 0.7f));
            }
            // Completion comes from this timer and not from the counter, so it is called even in a
            // scene without one.
            StartCoroutine(CallAfter(CoinsFlightSeconds));
            continue;
        }
        engine::Handle<ui::RectTransform> target = bottomTarget_;
        int copies = std::min(amount, RewardDisplay::MaxCopies);
        if (kind == RewardKind::LivesSeconds) {
            // The amount is in seconds here, so it says nothing about the number of icons.
            copies = 3;
            LivesWidget* lives = SceneLookup::Lives();
            if (lives != nullptr && lives->GetFlyTarget() != nullptr) {
                target = lives->GetFlyTarget();
            }
        }
        // A kind with nowhere to fly is skipped and makes no completion call.
        if (!target) {
            continue;
        }
        // Copies start where the shown icon is, at its drawn size.
        ui::RectTransform* shown = icon_.Get();
        const engine::Vector3 start =
            shown != nullptr ? shown->transform().position() : rect->transform().position();
        // The copies live under another parent, so the drawn scale goes into their size: an icon
        // drawn at 0.5 gives copies of 60.
        const float scale = shown != nullptr ? shown->transform().lossyScale().x : 1.0f;
        engine::Transform& container = flyContainer_ ? flyContainer_->transform() : rect->transform();
        std::vector<engine::Handle<ui::RectTransform>> flying;
        for (int i = 0; i < copies; ++i) {
            ui::RectTransform& copy = RewardIcon(container, kind, IconSize * scale);
            copy.SetPosition(start);
            flying.emplace_back(&copy);
        }
        // The display may be destroyed before the last copy lands, so the callback holds a handle
        // and checks it.
        engine::Handle<SingleRewardDisplay> self(this);
        StartCoroutine(RewardFly::FlyIcons(
            std::move(flying), 0, target,
            [self] {
                if (SingleRewardDisplay* display = self.Get();
                    display != nullptr && display->onFlyComplete_) {
                    display->onFlyComplete_();
                }
            },
            true));
    }
}

engine::Routine SingleRewardDisplay::CallAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The callback is read after the wait, so it is the one set by the latest Fly.
    if (onFlyComplete_) {
        onFlyComplete_();
    }
}

}  // namespace game
