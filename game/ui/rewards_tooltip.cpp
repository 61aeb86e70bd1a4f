/*
 * Builds a tooltip card for a reward bundle and fills it. MakeRewardsTooltip creates the entries
 * and splitters hidden and stores their handles in the component; SetupRewards then shows the
 * entries with an amount above 0 and chooses the splitters. It can be called again for another
 * bundle, since it sets the entries and splitters anew.
 */
#include "game/ui/rewards_tooltip.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/look.h"
#include "game/ui/reward_kinds.h"

namespace game {

namespace ui = engine::ui;

bool RewardsTooltipItem::SetReward(float value) {
    const bool shown = value > 0;
    gameObject().SetActive(shown);
    if (ui::Text* text = valueText.Get()) {
        // Written even for a hidden entry. The number is plain: 1800 life seconds read 1800, not a
        // time.
        text->SetText(look::Bold(fmt::format("{}", static_cast<long long>(std::lround(value)))));
    }
    return shown;
}

void RewardsTooltip::SetupRewards(const RewardRemoteConfig& reward) {
    int shown = 0;
    const auto set = [&shown](const engine::Handle<RewardsTooltipItem>& item, int value) {
        // An entry whose handle gives nothing is skipped and not counted.
        if (RewardsTooltipItem* i = item.Get(); i != nullptr && i->SetReward(static_cast<float>(value))) {
            ++shown;
        }
    };
    set(coins, reward.coins);
    set(hammer, reward.hammers);
    set(shuffle, reward.shuffles);
    set(spin, reward.wheelSpins);
    set(token, reward.tokens);
    set(life, reward.livesSeconds);
    // Splitters go by how many entries show, not by which: with three shown, splitter_2 is on (3 >
    // 1), while splitter_4 (3 > 3) and splitter_6 (3 > 5) are off.
    for (const auto& [splitter, above] :
         {std::pair{&splitter_2, 1}, std::pair{&splitter_4, 3}, std::pair{&splitter_6, 5}}) {
        if (engine::GameObject* s = splitter->Get()) {
            s->SetActive(shown > above);
        }
    }
}

RewardsTooltip& MakeRewardsTooltip(engine::Transform& parent) {
    ui::Image& card = look::MakeCard(parent, {560, 130}, "RewardsTooltip");
    auto& tooltip = card.gameObject().AddComponent<RewardsTooltip>();
    ui::HorizontalLayoutGroup& row = ui::MakeRow(card.transform(), {540, 110}, 6, "Items");
    const auto item = [&row](RewardKind kind) -> RewardsTooltipItem& {
        ui::RectTransform& holder = ui::MakeRect(row.transform(), "Item", {150, 100});
        auto& entry = holder.gameObject().AddComponent<RewardsTooltipItem>();
        ui::RectTransform& icon = RewardIcon(holder, kind, 64);
        ui::Place(icon, {0, 0.5f}, {4, 0});
        ui::Text& value = look::MakeLabel(holder, "0", {84, 60}, look::kSmallSize, look::kTextDark);
        value.alignment = ui::TextAnchor::MiddleLeft;
        value.wrap = false;
        ui::Place(value, {1, 0.5f});
        entry.valueText = &value;
        holder.gameObject().SetActive(false);
        return entry;
    };
    const auto splitter = [&row]() -> engine::GameObject& {
        ui::Image& line =
            ui::MakeImage(row.transform(), look::kTextMuted.WithAlpha(0.4f), {3, 80}, "Splitter");
        // The line is decoration, so it must not catch pointer hits.
        line.raycastTarget = false;
        line.gameObject().SetActive(false);
        return line.gameObject();
    };
    // Each call adds a child to the row, so the order of these lines is the order of the entries;
    // wheel spins come before tokens here, unlike in kRewardKinds.
    tooltip.coins = &item(RewardKind::Coins);
    tooltip.hammer = &item(RewardKind::Hammers);
    tooltip.splitter_2 = &splitter();
    tooltip.shuffle = &item(RewardKind::Shuffles);
    tooltip.spin = &item(RewardKind::WheelSpins);
    tooltip.splitter_4 = &splitter();
    tooltip.token = &item(RewardKind::Tokens);
    tooltip.life = &item(RewardKind::LivesSeconds);
    tooltip.splitter_6 = &splitter();
    return tooltip;
}

}  // namespace game
