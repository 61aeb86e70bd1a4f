#pragma once

namespace game {

class RocketGroup;

// Whether the win streak exists for this player and where it stands.
class WinStreakUtil {
  public:
    static constexpr int MaxWinStreakLevel = 3;
    static constexpr float kDoubleRocketFlyInDelay = 0.4f;
    static constexpr float kDoubleRocketFlyIn = 0.5f;

    WinStreakUtil() = delete;

    [[nodiscard]] static bool IsWinStreakEnabled();
    // Enabled, and the level number has reached winstreakUnlockLevel.
    [[nodiscard]] static bool IsWinStreakUnlocked();
    // 0 to 3 while unlocked, else 0.
    [[nodiscard]] static int ObtainWinStreakLevelSmart();
    // Unlocked and at the maximum level: the board's rockets come in twos.
    [[nodiscard]] static bool DoubleRocketsEnabled();
    // A double rocket group was put on a part at the top of the streak. With the spawn animation
    // its second rocket comes in from the badge's icon; without it nothing changes.
    static void DoubleRocketSpawned(RocketGroup& activeRocketGroup, bool withSpawnAnimation);
};

}  // namespace game
