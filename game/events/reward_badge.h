#pragma once

#include "engine/math.h"
#include "engine/ui/rect_transform.h"
#include "game/state/reward_remote_config.h"

namespace game {

// The main item of a reward bundle as one icon with its amount under it, drawn into `holder`
// (whose old contents are cleared): coins, then hammers, shuffles, challenge tickets, wheel spins
// and unlimited lives, the first the bundle has. Answers the icon, or null for an empty bundle.
engine::ui::RectTransform* DrawRewardBadge(engine::ui::RectTransform& holder,
                                           const RewardRemoteConfig& reward, float iconSize,
                                           engine::Color textColor);

}  // namespace game
