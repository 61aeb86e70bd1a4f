/*
 * Lays a reward bundle out as a centred row of icon-and-amount items and later flies those icons
 * away. SetReward stores the bundle and keeps handles to the built parts in items_, one slot per
 * kind. Fly reads the same slots, so it has to come after SetReward, and after SetTargets for the
 * kinds that go to the bottom target. activeFlyAmount_ counts the running flights: each one ends
 * in FlightEnded, and the last to end runs the callback.
 */
#include "game/meta/reward_display.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/builders.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/look.h"
#include "game/level_ui/transform_extension.h"
#include "game/meta/currency_counter.h"
#include "game/meta/lives_widget.h"
#include "game/meta/reward_fly.h"
#include "game/meta/scene_lookup.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

constexpr float kItemWidth = 200;
constexpr float kIconSize = 110;
constexpr int kLifeCopies = 3;

// The kind's value is its slot in items_, so it must stay below that array's six slots.
std::size_t Index(RewardKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

void RewardDisplay::SetReward(const RewardRemoteConfig& reward) {
    reward_ = reward;
    TransformExtension::ClearChildren(transform());
    // Kinds missing from the new bundle keep an empty slot, which AmountText returns as null and
    // Fly skips.
    items_ = {};
    splitters_.clear();
    auto* rect = ui::RectOf(*this);
    if (rect == nullptr) {
        return;
    }
    std::vector<RewardKind> shown;
    for (const RewardKind kind : kRewardKinds) {
        if (AmountOf(reward, kind) >= 1) {
            shown.push_back(kind);
        }
    }
    // Items shrink together when the row would not fit the display's width.
    const float count = static_cast<float>(std::max<std::size_t>(shown.size(), 1));
    const float room = rect->size().x;
    // With 660 of room, three kinds need 600 and stay at full size, while four need 800 and get
    // 0.825, a pitch of 165. A width of zero gives full size rather than items scaled to nothing.
    const float fit = room > 0 ? std::min(1.0f, room / (kItemWidth * count)) : 1.0f;
    const float pitch = kItemWidth * fit;
    const float width = pitch * count;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const RewardKind kind = shown[i];
        // Item centres, symmetric about the middle: four items at a pitch of 165 stand at -247.5,
        // -82.5, 82.5 and 247.5.
        const float x = -width / 2 + pitch * (static_cast<float>(i) + 0.5f);
        if (i > 0) {
            ui::Image& splitter =
                ui::MakeImage(*rect, look::kTextMuted.WithAlpha(0.4f), {4, 150 * fit}, "Splitter");
            splitter.raycastTarget = false;
            ui::Place(splitter, {0.5f, 0.5f}, {x - pitch / 2, 0});
            splitters_.emplace_back(&splitter.gameObject());
        }
        ui::RectTransform& holder = ui::MakeRect(*rect, "Reward", {kItemWidth, 200});
        ui::Place(holder, {0.5f, 0.5f}, {x, 0});
        // The item is built at its design size and scaled as a whole, so its icon and label need
        // no fitting of their own.
        holder.SetLocalScale({fit, fit, 1});
        ui::RectTransform& iconHolder = ui::MakeRect(holder, "Icon", {kIconSize, kIconSize});
        ui::Place(iconHolder, {0.5f, 1});
        ui::RectTransform& icon = RewardIcon(iconHolder, kind, kIconSize);
        const int amount = AmountOf(reward, kind);
        const std::string text =
            kind == RewardKind::LivesSeconds
                ? FormattingUtils::FormatTimeOneNumberAndLetter(engine::TimeSpan::FromSeconds(amount))
                : std::to_string(amount);
        ui::Text& label =
            look::MakeLabel(holder, text, {kItemWidth, 70}, look::kCounterSize, look::kTextDark);
        label.wrap = false;
        ui::Place(label, {0.5f, 0});
        items_[Index(kind)] = Item{&icon, &label};
    }
}

void RewardDisplay::SetTargets(engine::Handle<ui::RectTransform> bottom,
                               engine::Handle<ui::RectTransform> container) {
    bottomTarget_ = std::move(bottom);
    flyContainer_ = std::move(container);
}

ui::Text* RewardDisplay::AmountText(RewardKind kind) const {
    return items_[Index(kind)].amount.Get();
}

int RewardDisplay::ShownSplitters() const {
    return static_cast<int>(std::count_if(splitters_.begin(), splitters_.end(),
                                          [](const auto& s) { return s.Get() != nullptr; }));
}

void RewardDisplay::Fly(std::function<void()> onComplete) {
    onFlyComplete_ = std::move(onComplete);
    activeFlyAmount_ = 0;
    const Item& coins = items_[Index(RewardKind::Coins)];
    if (reward_.coins >= 1 && coins.icon) {
        tw::DOScale(*coins.icon, 0.0f, 0.4f).SetDelay(0.4f).SetLink(coins.icon->gameObject());
        if (ui::Text* text = coins.amount.Get()) {
            tw::DOScale(text->transform(), 0.0f, 0.4f).SetDelay(0.4f).SetLink(text->gameObject());
        }
        if (CurrencyCounter* counter = SceneLookup::Coins()) {
            engine::Handle<ui::RectTransform> from(ui::RectOf(coins.icon->transform()));
            counter->StartCoroutine(counter->TweenCollect(from, reward_.coins, 1.5f, 0.7f));
        }
        // Counted even when the scene has no coins counter, so the callback still comes, after
        // CoinsFlightSeconds; the counter's own coroutine does not report back here.
        ++activeFlyAmount_;
        StartCoroutine(EndAfter(CoinsFlightSeconds));
    }
    for (const RewardKind kind : kRewardKinds) {
        const Item& item = items_[Index(kind)];
        ui::RectTransform* icon = item.icon.Get();
        if (kind == RewardKind::Coins || icon == nullptr || AmountOf(reward_, kind) < 1) {
            continue;
        }
        engine::Handle<ui::RectTransform> target = bottomTarget_;
        int copies = std::min(AmountOf(reward_, kind), MaxCopies);
        // The amount is in seconds here, not a count of things, so a fixed number of copies flies,
        // to the lives widget if it offers a target and otherwise to the bottom one.
        if (kind == RewardKind::LivesSeconds) {
            copies = kLifeCopies;
            LivesWidget* lives = SceneLookup::Lives();
            if (lives != nullptr && lives->GetFlyTarget() != nullptr) {
                target = lives->GetFlyTarget();
            }
        }
        // Without a target the icon stays in the row and no flight is counted.
        if (!target) {
            continue;
        }
        engine::Transform& container =
            flyContainer_ ? flyContainer_->transform() : *icon->transform().parent();
        std::vector<engine::Handle<ui::RectTransform>> flying;
        for (int i = 0; i < copies; ++i) {
            ui::RectTransform& copy = RewardIcon(container, kind, kIconSize);
            copy.SetPosition(icon->transform().position());
            flying.emplace_back(&copy);
        }
        icon->SetLocalScale({0, 0, 1});
        if (ui::Text* text = item.amount.Get()) {
            tw::DOScale(text->transform(), 0.0f, 0.4f).SetDelay(0.4f).SetLink(text->gameObject());
        }
        ++activeFlyAmount_;
        // The callback holds a handle, not a bare this, so a flight that outlives the display ends
        // without touching it.
        engine::Handle<RewardDisplay> self(this);
        StartCoroutine(RewardFly::FlyIcons(
            std::move(flying), 0.4f, target,
            [self] {
                if (RewardDisplay* display = self.Get()) {
                    display->FlightEnded();
                }
            },
            true));
    }
    if (activeFlyAmount_ == 0) {
        // Nothing to fly: the caller is not left waiting.
        ++activeFlyAmount_;
        // Ending through a coroutine keeps the callback from running inside Fly itself.
        StartCoroutine(EndNextFrame());
    }
}

engine::Routine RewardDisplay::EndAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    FlightEnded();
}

engine::Routine RewardDisplay::EndNextFrame() {
    co_await engine::NextFrame();
    FlightEnded();
}

void RewardDisplay::FlightEnded() {
    if (activeFlyAmount_ <= 0) {
        return;
    }
    if (--activeFlyAmount_ == 0) {
        // The callback is taken out and the member emptied before the call, so a callback that
        // starts another Fly can store its own without losing it.
        std::function<void()> done = std::move(onFlyComplete_);
        onFlyComplete_ = nullptr;
        if (done) {
            done();
        }
    }
}

}  // namespace game
