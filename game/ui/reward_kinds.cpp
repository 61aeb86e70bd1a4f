/*
 * Maps a RewardKind to its amount in a bundle and to its icon. Both switches name each kind and
 * have no default, so a compiler that warns about unhandled enum values points at them when a kind
 * is added.
 */
#include "game/ui/reward_kinds.h"

#include "game/ui/icons.h"
#include "game/ui/look.h"

namespace game {

int AmountOf(const RewardRemoteConfig& reward, RewardKind kind) {
    switch (kind) {
        case RewardKind::Coins:
            return reward.coins;
        case RewardKind::Hammers:
            return reward.hammers;
        case RewardKind::Shuffles:
            return reward.shuffles;
        case RewardKind::Tokens:
            return reward.tokens;
        case RewardKind::WheelSpins:
            return reward.wheelSpins;
        // A length in seconds, not a count of lives.
        case RewardKind::LivesSeconds:
            return reward.livesSeconds;
    }
    return 0;
}

engine::ui::RectTransform& RewardIcon(engine::Transform& parent, RewardKind kind, float size) {
    switch (kind) {
        case RewardKind::Coins:
            return icons::Coin(parent, size);
        case RewardKind::Hammers:
            return icons::Hammer(parent, size);
        case RewardKind::Shuffles:
            return icons::Shuffle(parent, size, look::kSecondary);
        case RewardKind::Tokens:
            return icons::Token(parent, size);
        case RewardKind::WheelSpins:
            return icons::WheelSpin(parent, size);
        case RewardKind::LivesSeconds:
            return icons::Heart(parent, size);
    }
    // Reached just by a value outside the enum; a reference must be returned, so the coin stands
    // in.
    return icons::Coin(parent, size);
}

}  // namespace game
