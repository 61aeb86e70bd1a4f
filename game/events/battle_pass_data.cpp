#include "game/events/battle_pass_data.h"

namespace game {

BattlePassData::BattlePassData()
    : season_(KeySeason, -1),
      levelsSaved_(KeyLevelsSaved, 0),
      dailyGiven_(KeyDailyGiven, prefs::kNeverDate) {}

}  // namespace game
