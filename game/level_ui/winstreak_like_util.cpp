/*
 * Arms, withdraws and applies the loss of everything won in a row, all through one stored flag in
 * GameData. Placing enough tiles sets the flag, a revive recomputes it, and
 * LooseWinstreakLikeIfNeeded acts on it later and clears it. Because the flag outlives the level,
 * arming and applying need not happen in the same session.
 */
#include "game/level_ui/winstreak_like_util.h"

#include <fmt/format.h>

#include <memory>

#include "game/events/lava_event_util.h"
#include "game/flow/session_data.h"
#include "game/level_ui/win_streak_util.h"
#include "game/meta/lives_logic.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"

namespace game {

void WinstreakLikeUtil::OnLevelStart(SessionData& sessionData) {
    // The id lives with the listener, so that the listener can take itself off.
    auto id = std::make_shared<SessionEvent<SessionData&, int>::Id>(0);
    *id = sessionData.OnTilePlaced.Add([id](SessionData& session, int tilesPlaced) {
        // The listener stays on through tiles 1 to 4 and removes itself at the fifth, so later
        // tiles no longer reach it.
        if (tilesPlaced < MovesToResetWinstreakLike) {
            return;
        }
        OnTilePlaced(session, tilesPlaced);
        session.OnTilePlaced.Remove(*id);
    });
}

void WinstreakLikeUtil::OnTilePlaced(SessionData& /*sessionData*/, int tilesPlaced) {
    if (tilesPlaced < MovesToResetWinstreakLike) {
        return;
    }
    GameData::Inst().SetResetWinstreakLikeOnLevelStart(true);
}

// The flag is recomputed, not just cleared: a revive after 4 tiles leaves it false, after 5 leaves
// it true.
void WinstreakLikeUtil::OnRevive(const SessionData& sessionData, bool streakMode) {
    GameData::Inst().SetResetWinstreakLikeOnLevelStart(streakMode && sessionData.GetTilesPlaced() >=
                                                                         MovesToResetWinstreakLike);
}

// A life and the race streak are also charged by LooseWinstreakLikeIfNeeded but do not count here.
bool WinstreakLikeUtil::CanAnyWinstreakLikeBeLost() {
    GameData& data = GameData::Inst();
    return WinStreakUtil::ObtainWinStreakLevelSmart() > 0 ||
           LavaEventUtil::GetState() == LavaEventState::InProgress ||
           data.GetCollectibleEventData().PendingItems > 0 ||
           (data.GetSkillsData().GetSkillLevelUnclamped() >= 1 && data.GetSkillsData().IsUnlocked());
}

void WinstreakLikeUtil::LooseWinstreakLikeIfNeeded(bool /*isSessionStart*/) {
    GameData& data = GameData::Inst();
    if (!data.ResetWinstreakLikeOnLevelStart()) {
        return;
    }
    if (WinStreakUtil::ObtainWinStreakLevelSmart() >= 1) {
        // Read before the reset, which would wipe the number the event reports: level 37 with a
        // streak of 4 sends "37_4".
        const int streak = data.GetWinstreakData().GetWinStreakLevelUnclampedForAnalytics();
        data.GetWinstreakData().ResetWinStreak();
        if (streak >= 1) {
            CustomAnalyticsWrapper::Analytics().SendEvent(
                CustomAnalytics::EventWinStreakLost,
                fmt::format("{}_{}", data.GetCurrentLevelNumber(), streak));
        }
    }
    data.GetSkillsData().ResetSkillLevel();
    ReduceLive();
    if (LavaEventUtil::GetState() == LavaEventState::InProgress) {
        LavaEventUtil::SwitchToNextEvent();
    }
    data.RaceData().LoseStreak();
    // Cleared last, so a second call returns at the top and charges nothing twice.
    data.SetResetWinstreakLikeOnLevelStart(false);
}

void WinstreakLikeUtil::ReduceLive() {
    if (!LivesLogic::IsEnabled()) {
        return;
    }
    LivesData& lives = GameData::Inst().GetLivesData();
    // The event marks the step from some lives to none; a player already at zero does not send it
    // again.
    const int before = lives.GetAmount();
    lives.Decrease();
    if (lives.GetAmount() == 0 && before > 0) {
        CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventOutOfLives, "");
    }
}

}  // namespace game
