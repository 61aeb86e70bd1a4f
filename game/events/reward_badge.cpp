/*
 * Draws a reward bundle as a single icon with a caption, rebuilding the holder's contents on each
 * call. The icon and the amount text are picked together in one chain of cases, and the label is
 * made afterwards only if a case matched.
 */
#include "game/events/reward_badge.h"

#include <string>

#include "engine/ui/builders.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/level_ui/transform_extension.h"

namespace game {

namespace ui = engine::ui;

ui::RectTransform* DrawRewardBadge(ui::RectTransform& holder, const RewardRemoteConfig& reward,
                                   float iconSize, engine::Color textColor) {
    TransformExtension::ClearChildren(holder);
    ui::RectTransform& iconHolder = ui::MakeRect(holder, "Icon", {iconSize, iconSize});
    // Offsets scale with the icon: at size 100 it sits 18 above the centre and the label 45 below,
    // in a 160 by 50 box.
    ui::Place(iconHolder, {0.5f, 0.5f}, {0, iconSize * 0.18f});
    ui::RectTransform* icon = nullptr;
    std::string amount;
    // The first match wins: 50 coins with 2 hammers draws a coin and "50", and the hammers are not
    // shown.
    if (reward.coins >= 1) {
        icon = &icons::Coin(iconHolder, iconSize);
        amount = std::to_string(reward.coins);
    } else if (reward.hammers >= 1) {
        icon = &icons::Hammer(iconHolder, iconSize);
        amount = "x" + std::to_string(reward.hammers);
    } else if (reward.shuffles >= 1) {
        icon = &icons::Shuffle(iconHolder, iconSize, look::kSecondary);
        amount = "x" + std::to_string(reward.shuffles);
    } else if (reward.tokens >= 1) {
        icon = &icons::Ticket(iconHolder, iconSize);
        amount = "x" + std::to_string(reward.tokens);
    } else if (reward.wheelSpins >= 1) {
        icon = &icons::SpinToken(iconHolder, iconSize);
        amount = "x" + std::to_string(reward.wheelSpins);
    } else if (reward.livesSeconds >= 1) {
        // Lives are a duration in seconds, so the caption is a formatted time instead of a count.
        icon = &icons::Heart(iconHolder, iconSize);
        amount =
            FormattingUtils::FormatTimeOneNumberAndLetter(engine::TimeSpan::FromSeconds(reward.livesSeconds));
    }
    if (icon != nullptr) {
        ui::Text& label =
            look::MakeLabel(holder, amount, {iconSize * 1.6f, iconSize * 0.5f}, iconSize * 0.42f, textColor);
        ui::Place(label, {0.5f, 0.5f}, {0, -iconSize * 0.45f});
    }
    return icon;
}

}  // namespace game
