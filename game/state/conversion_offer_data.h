#pragma once

#include "engine/date_time.h"
#include "game/records/prefs/player_prefs_values.h"

namespace game {

// The conversion offer's persisted cycle (times in UTC): offered for conversionOfferDurationHours,
// resting for conversionOfferCooldownHours, then offered again, until it is bought or the player
// pays for anything.
class ConversionOfferData {
  public:
    static constexpr const char* KeyStartedOfferShowTime = "ConversionOfferShowTime";
    static constexpr const char* KeyHasConversionOfferPurchased = "ConversionOfferPurchased";
    static constexpr const char* KeyLastOpen = "ConversionOfferLastOpen";
    // The opening queue opens the offer by itself at most this often.
    static constexpr int ForceOpenIntervalHours = 2;

    ConversionOfferData();

    [[nodiscard]] engine::DateTime ShowTime() const { return showTime_.GetValue(); }
    [[nodiscard]] engine::DateTime LastOpen() const { return lastOpen_.GetValue(); }

    // True while the offer is not offerable: the resting part of the cycle, or a clock set back
    // before the cycle's start. A cycle that is over starts a new one here.
    bool EvalCooldownState();
    // The offer's duration minus the time since the cycle started.
    [[nodiscard]] engine::TimeSpan GetTimeRemaining() const;
    // Below showConversionOfferAfterLevel, bought, or a payer.
    [[nodiscard]] bool OfferShouldBeHidden() const;

    [[nodiscard]] bool ShouldForceOpen() const;
    void OnForcedOpen();

    void SetPurchased() { purchased_.SetValue(true); }
    [[nodiscard]] bool HasPurchased() const { return purchased_.GetValue(); }

  private:
    prefs::PlayerPrefsDatetimeValue showTime_;
    prefs::PlayerPrefsBoolValue purchased_;
    prefs::PlayerPrefsDatetimeValue lastOpen_;
};

}  // namespace game
