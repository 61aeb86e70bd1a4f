/*
 * Keeps the offer's start time, purchase flag and last forced opening in player prefs, so its
 * cycle carries on between runs.
 */
#pragma once

#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The conversion offer's persisted cycle (times in UTC). The cycle rules arrive with the offer.
class ConversionOfferData {
  public:
    // These keys name the saved values; changing one would lose what players have stored under it.
    static constexpr const char* KeyStartedOfferShowTime = "ConversionOfferShowTime";
    static constexpr const char* KeyHasConversionOfferPurchased = "ConversionOfferPurchased";
    static constexpr const char* KeyLastOpen = "ConversionOfferLastOpen";

    ConversionOfferData();

    [[nodiscard]] engine::DateTime ShowTime() const { return showTime_.GetValue(); }
    [[nodiscard]] bool HasPurchased() const { return purchased_.GetValue(); }
    // One-way here: the flag is set to true and not cleared.
    void SetPurchased() { purchased_.SetValue(true); }
    [[nodiscard]] engine::DateTime LastOpen() const { return lastOpen_.GetValue(); }

  private:
    prefs::PlayerPrefsDatetimeValue showTime_;
    prefs::PlayerPrefsBoolValue purchased_;
    prefs::PlayerPrefsDatetimeValue lastOpen_;
};

}  // namespace game
