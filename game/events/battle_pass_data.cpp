#include "game/events/battle_pass_data.h"

#include <string>

#include "engine/player_prefs.h"
#include "game/state/adjustable_date_time.h"

namespace game {

BattlePassData::BattlePassData()
    : season_(KeySeason, -1),
      levelsSaved_(KeyLevelsSaved, 0),
      dailyGiven_(KeyDailyGiven, prefs::kNeverDate) {}

bool BattlePassData::IsPassPurchased() const {
    const int season = SeasonId();
    return season >= 0 && engine::PlayerPrefs::GetInt(PurchasedKey + std::to_string(season)) == 1;
}

bool BattlePassData::SetPassPurchased() {
    const int season = SeasonId();
    if (season < 0) {
        return false;
    }
    engine::PlayerPrefs::SetInt(PurchasedKey + std::to_string(season), 1);
    engine::PlayerPrefs::Save();
    // The daily reward of the day of purchase is due at once.
    dailyGiven_.SetValue(AdjustableDateTime::Now() - engine::TimeSpan::FromDays(1));
    OnPassPurchased.Invoke();
    return true;
}

}  // namespace game
