#pragma once

#include <array>
#include <cstdint>

#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/records/reward_remote_config.h"

namespace game {

// The six kinds of a reward bundle, in the bundle's display order.
enum class RewardKind : std::uint8_t { Coins, Hammers, Shuffles, Tokens, WheelSpins, LivesSeconds };

inline constexpr std::array<RewardKind, 6> kRewardKinds{RewardKind::Coins,      RewardKind::Hammers,
                                                        RewardKind::Shuffles,   RewardKind::Tokens,
                                                        RewardKind::WheelSpins, RewardKind::LivesSeconds};

[[nodiscard]] int AmountOf(const RewardRemoteConfig& reward, RewardKind kind);
// The kind's icon, built into `parent` at `size`.
engine::ui::RectTransform& RewardIcon(engine::Transform& parent, RewardKind kind, float size);

}  // namespace game
