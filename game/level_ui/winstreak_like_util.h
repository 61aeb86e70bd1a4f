#pragma once

namespace game {

class SessionData;

// Everything a player builds up by winning in a row in a streak mode (the win streak, the skill
// level, the running lava event, the race streak, a life) and loses when such a level is failed or
// abandoned. The loss is armed during the level by the stored flag "ResetWinStreak" and applied
// when the next scene initialises, so closing the app does not escape it.
class WinstreakLikeUtil {
  public:
    static constexpr int MovesToResetWinstreakLike = 5;

    WinstreakLikeUtil() = delete;

    // In streak modes: the fifth placed tile arms the loss, once per level.
    static void OnLevelStart(SessionData& sessionData);
    static void OnTilePlaced(SessionData& sessionData, int tilesPlaced);
    // A continue withdraws the loss the fail armed, but not one the fifth placed tile armed
    // before it: that level already counts as played.
    static void OnRevive(const SessionData& sessionData, bool streakMode);
    // Whether leaving now would cost something worth a confirmation.
    [[nodiscard]] static bool CanAnyWinstreakLikeBeLost();
    // Applies pending losses and clears the flag; nothing without the flag.
    static void LooseWinstreakLikeIfNeeded(bool isSessionStart);
    static void ReduceLive();
};

}  // namespace game
