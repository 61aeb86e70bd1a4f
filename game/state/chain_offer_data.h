#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/date_time.h"
#include "game/records/feature_configs.h"
#include "game/records/prefs/player_prefs_values.h"

namespace game {

enum class ChainOfferStatus : std::int32_t { Locked = 0, Available = 1, Claimed = 2, Cooldown = 3 };

std::string ToString(ChainOfferStatus status);

// The chain offer's persisted cycle (times in UTC): open for timerMinutes, then resting for
// cooldownMinutes, then a new cycle on a random variant. Nothing runs in the background; every
// query derives the state from the clock and the stored values.
class ChainOfferData {
  public:
    static constexpr const char* KeyShownTime = "ChainShownTime";
    static constexpr const char* KeyClaimed = "ChainClaimed";
    static constexpr const char* KeyVariant = "ChainVariant";
    static constexpr const char* KeyWidgetNotification = "ChainWidgNotif";
    static constexpr const char* KeyLastOpen = "ChainLastOpen";
    // The opening queue opens the offer by itself at most this often.
    static constexpr int ForceOpenIntervalHours = 2;

    // Clamps the stored variant into the remote variants and stores it, so a new player has
    // variant 0 written at once.
    ChainOfferData();

    [[nodiscard]] engine::DateTime ShownTime() const { return shownTime_.GetValue(); }
    [[nodiscard]] int ClaimedCount() const { return claimed_.GetValue(); }
    [[nodiscard]] int VariantIndex() const { return variant_.GetValue(); }
    [[nodiscard]] engine::DateTime LastOpen() const { return lastOpen_.GetValue(); }

    // The level number has reached chainOfferFromLevel.
    [[nodiscard]] static bool IsUnlocked();
    // Starts a new cycle when unlocked and the last one is over (or none ever started).
    void CheckShouldSwitchOffer();

    // These run the cycle rule first.
    [[nodiscard]] int ClaimedBlocks();
    // The current variant as the remote list has it; none when the list lacks it.
    [[nodiscard]] std::optional<ChainOfferVariantConfig> CurrentVariant();
    [[nodiscard]] int CurrentVariantIndex();

    [[nodiscard]] ChainOfferStatus GetState();
    // Available, the next block is free, and not forced open within the last two hours.
    [[nodiscard]] bool ShouldForceOpen();
    void OnForcedOpen();
    // timerMinutes minus the time since the cycle started; negative once the open time is over.
    // Asked in another state than Available it logs an error and answers all the same.
    [[nodiscard]] engine::TimeSpan GetTimerRemaining();

    // One more block taken, reported as "chain_claimed" with the block's index.
    void BlockClaimed();

    [[nodiscard]] bool ShowWidgetNotification() const { return widgetNotification_.GetValue(); }
    void SetShowWidgetNotification(bool value) { widgetNotification_.SetValue(value); }

  private:
    [[nodiscard]] engine::TimeSpan SinceCycleStart() const;
    [[nodiscard]] std::optional<ChainOfferVariantConfig> StoredVariant() const;

    prefs::PlayerPrefsDatetimeValue shownTime_;
    prefs::PlayerPrefsIntValue claimed_;
    prefs::PlayerPrefsIntValue variant_;
    prefs::PlayerPrefsBoolValue widgetNotification_;
    prefs::PlayerPrefsDatetimeValue lastOpen_;
};

}  // namespace game
