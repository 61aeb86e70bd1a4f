#pragma once

#include "game/records/prefs/player_prefs_values.h"

namespace game {

// The counters behind the pack promotion rotation and the fail offer's cooldown.
class IapOffersData {
  public:
    static constexpr const char* KeyOfferShowIndex = "IapOfferShowIndex";
    static constexpr const char* KeyLevelFailOfferShown = "LvlFailOfferShown";

    IapOffersData();

    [[nodiscard]] int GetShowIndex() const { return showIndex_.GetValue(); }
    // Stops at the largest int.
    void IncShowIndex() { showIndex_.AddValue(1); }
    // The level number at which the fail offer was last shown; 0 is never.
    [[nodiscard]] int LevelFailOfferShown() const { return levelFailOfferShown_.GetValue(); }
    bool SetLevelFailOfferShown(int levelNumber) { return levelFailOfferShown_.SetValue(levelNumber); }

  private:
    prefs::PlayerPrefsNonNegativeIntValue showIndex_;
    prefs::PlayerPrefsNonNegativeIntValue levelFailOfferShown_;
};

}  // namespace game
