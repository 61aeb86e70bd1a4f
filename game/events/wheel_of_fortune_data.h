#pragma once

#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The wheel's spin tokens, free spin and last refill (UTC). The used-ball counters
// ("WheelOfFortuneBalls" + sector) and the draw arrive with the wheel.
class WheelOfFortuneData {
  public:
    static constexpr const char* KeySpinsCount = "WheelOfFortuneSpinsCount";
    static constexpr const char* KeyFreeSpin = "WheelOfFortuneFreesp";
    static constexpr const char* KeyRefill = "WheelOfFortuneRefill";

    // A new player starts with the remote freeSpinsCount tokens (0 without a wheel section).
    WheelOfFortuneData();

    [[nodiscard]] int SpinTokensCount() const { return spinsCount_.GetValue(); }
    void SetSpinTokensCount(int value) { spinsCount_.SetValue(value); }
    [[nodiscard]] bool FreeSpinAvailable() const { return freeSpin_.GetValue(); }
    void SetFreeSpinAvailable(bool value) { freeSpin_.SetValue(value); }
    [[nodiscard]] engine::DateTime LastRefill() const { return refill_.GetValue(); }

  private:
    prefs::PlayerPrefsIntValue spinsCount_;
    prefs::PlayerPrefsBoolValue freeSpin_;
    prefs::PlayerPrefsDatetimeValue refill_;
};

}  // namespace game
