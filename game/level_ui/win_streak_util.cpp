#include "game/level_ui/win_streak_util.h"

#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/state_rules.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

bool WinStreakUtil::IsWinStreakEnabled() {
    return ZarnKitConfigWrapper::GameConfig()->winstreakEnabled;
}

bool WinStreakUtil::IsWinStreakUnlocked() {
    return IsWinStreakEnabled() && SaturatingAdd(GameData::Inst().GetCurrentLevelIndex(), 1) >=
                                       ZarnKitConfigWrapper::GameConfig()->winstreakUnlockLevel;
}

int WinStreakUtil::ObtainWinStreakLevelSmart() {
    return state_rules::ObtainWinStreakLevelSmart();
}

bool WinStreakUtil::DoubleRocketsEnabled() {
    return IsWinStreakUnlocked() &&
           GameData::Inst().GetWinstreakData().GetWinStreakLevel() == MaxWinStreakLevel;
}

}  // namespace game
