#pragma once

#include <cstdint>
#include <optional>

#include "engine/date_time.h"
#include "game/records/feature_configs.h"
#include "game/records/prefs/player_prefs_values.h"
#include "game/state/config_derived.h"

namespace game {

enum class WheelSpinType : std::int32_t { Free = 0, Token = 1, Ad = 2 };

// The wheel of fortune: spin tokens, the free spin, the balls each sector has left in this refill
// period (UTC), and the weighted draw of the sector a spin wins.
class WheelOfFortuneData {
  public:
    static constexpr const char* KeySpinsCount = "WheelOfFortuneSpinsCount";
    static constexpr const char* KeyFreeSpin = "WheelOfFortuneFreesp";
    static constexpr const char* KeyRefill = "WheelOfFortuneRefill";
    static constexpr const char* KeyBallsPrefix = "WheelOfFortuneBalls";
    static constexpr const char* KeyPendingSpin = "WheelOfFortunePendingSpin";

    // A new player starts with the remote freeSpinsCount tokens (0 without a wheel section).
    WheelOfFortuneData();

    [[nodiscard]] int SpinTokensCount() const { return spinsCount_.GetValue(); }
    void SetSpinTokensCount(int value) { spinsCount_.SetValue(value); }
    [[nodiscard]] bool FreeSpinAvailable() const { return freeSpin_.GetValue(); }
    void SetFreeSpinAvailable(bool value) { freeSpin_.SetValue(value); }
    engine::Event<bool>& OnFreeSpinChanged() { return freeSpin_.OnChange; }
    [[nodiscard]] engine::DateTime LastRefill() const { return refill_.GetValue(); }

    // The level number has reached wheelOfFortuneFromLevel and the remote wheel has sectors (one
    // without any is logged as an error and keeps the wheel off).
    [[nodiscard]] bool IsUnlocked() const;
    [[nodiscard]] int SectorsCount() const;
    // The remote sector, or null outside the list (or without a usable wheel).
    [[nodiscard]] const WheelOfFortuneSector* Sector(int index) const;
    // The sector's balls not used yet in this period, never below 0.
    [[nodiscard]] int GetBallsCount(int sector) const;
    [[nodiscard]] bool HasAnyBall() const;
    [[nodiscard]] int GetTotalBallsCount() const;
    // Spins made since the last refill.
    [[nodiscard]] int GetSpinsCount() const;
    void BallUsed(int sector);

    // Negative once the refill is due.
    [[nodiscard]] engine::TimeSpan GetTimeToRefill() const;
    bool RefillIfNeeded();
    // Every ball back (the keys of twice the sector count, so a list that shrank and grew again
    // starts full) and the free spin again; tokens stay.
    void RefillAndReset();

    // By chance among the sectors with a ball whose minSpins is reached. When none qualifies it
    // falls back to the sectors that still have a ball, so a spin never lands on an empty sector;
    // the last sector only when no ball is left at all.
    [[nodiscard]] int GetRandomSectorIndex() const;

    // A spin paid with the free spin, a token or a watched ad. The payment, the draw, the ball and
    // the sector's reward ("wheel_of_fortune") are stored in one save before the ball runs, so a
    // killed app neither loses the reward nor pays it twice; "wheel_spin" is sent. Refused (nullopt,
    // nothing spent) when the wheel is off, no ball is left or the payment is not there.
    std::optional<int> StartSpin(WheelSpinType type);
    // The sector of the last spin whose reward the wheel has not presented yet; -1 for none.
    [[nodiscard]] int PendingSpinSector() const { return pendingSpin_.GetValue(); }
    void ClearPendingSpin() { pendingSpin_.SetValue(-1); }

  private:
    [[nodiscard]] const WheelOfFortuneConfig* Config() const;
    [[nodiscard]] static std::string BallsKey(int sector);
    [[nodiscard]] static int UsedBalls(int sector);

    prefs::PlayerPrefsIntValue spinsCount_;
    prefs::PlayerPrefsBoolValue freeSpin_;
    prefs::PlayerPrefsDatetimeValue refill_;
    prefs::PlayerPrefsIntValue pendingSpin_;
    ConfigDerived<std::optional<WheelOfFortuneConfig>> config_;
};

}  // namespace game
