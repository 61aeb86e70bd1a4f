#pragma once

namespace game {

// Whether the win streak exists for this player and where it stands.
class WinStreakUtil {
  public:
    static constexpr int MaxWinStreakLevel = 3;

    WinStreakUtil() = delete;

    [[nodiscard]] static bool IsWinStreakEnabled();
    // Enabled, and the level number has reached winstreakUnlockLevel.
    [[nodiscard]] static bool IsWinStreakUnlocked();
    // 0 to 3 while unlocked, else 0.
    [[nodiscard]] static int ObtainWinStreakLevelSmart();
    // Unlocked and at the maximum level: the board's rockets come in twos.
    [[nodiscard]] static bool DoubleRocketsEnabled();
};

}  // namespace game
