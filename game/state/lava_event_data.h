#pragma once

#include <cstdint>

#include "engine/date_time.h"
#include "engine/event.h"
#include "game/records/feature_configs.h"
#include "game/records/prefs/player_prefs_values.h"
#include "game/state/config_derived.h"

namespace game {

enum class LavaEventState : std::int32_t {
    Disabled = 0,
    Locked = 1,
    Available = 2,
    InProgress = 3,
    OnCooldown = 4
};

// The lava event's persisted state: the running chain, its progress, the seed of this cycle's
// chain offer and the end of the last event (UTC). The rules are LavaEventUtil's.
class LavaEventData {
  public:
    static constexpr const char* KeySelectedChain = "LEChain";
    static constexpr const char* KeyIs7Chain = "LEIs7";
    static constexpr const char* KeyLevelsCompleted = "LELevels";
    static constexpr const char* KeyChainsSelectionSeed = "LEChainsSeed";
    static constexpr const char* KeyLastEventEnd = "LELastEnd";
    static constexpr const char* KeyForcedStartDialog = "LEForced";

    // A player without a seed gets one drawn from 1 to 2147483646 and stored.
    LavaEventData();

    [[nodiscard]] int SelectedChain() const { return selectedChain_.GetValue(); }
    [[nodiscard]] bool HasChainSelected() const { return SelectedChain() >= 0; }
    [[nodiscard]] bool Is7Chain() const { return is7Chain_.GetValue(); }
    [[nodiscard]] int SelectedChainLevelsCount() const { return Is7Chain() ? 7 : 5; }
    [[nodiscard]] int LevelsCompleted() const { return currentLevelsCompleted_.GetValue(); }
    [[nodiscard]] int ChainsSelectionSeed() const { return chainsSelectionSeed_.GetValue(); }
    [[nodiscard]] engine::DateTime LastEventEnd() const { return lastEventEnd_.GetValue(); }
    [[nodiscard]] bool ForcedStartDialog() const { return forcedStartDialog_.GetValue(); }
    void SetForcedStartDialog(bool value) { forcedStartDialog_.SetValue(value); }

    // The remote lava section when it can run: some chain to offer, and every chain with reward
    // steps and a reward for each. Null otherwise (an unusable section logged once).
    [[nodiscard]] const LavaEventConfig* Config() const;

    // Logs "Starting lava event second time" over a running chain and goes on.
    void StartEvent(bool is7Chain, int chainSelected);
    void LevelCompleted();
    // A negative count is refused (logged, false).
    bool SetCurrentLevelsCompleted(int levelsCompleted) {
        return currentLevelsCompleted_.SetValue(levelsCompleted);
    }
    // Ends the running chain (tracked as finished or failed), draws the next cycle's seed and
    // counts the cycle from now.
    void EndEvent(bool isSuccess);
    void SetLastEventEnd(engine::DateTime eventEnd);

    // "{levels}-{chain}", the chain's name in the analytics.
    [[nodiscard]] static std::string ChainLabel(int levelsCount, int chain);

    // A chain started, a level of it won, the event ended.
    engine::Event<> OnStateOrLevelsChanged;
    // The next lava event's time changed: the local notifications are to be planned again.
    engine::Event<> OnRescheduleNotifications;

  private:
    prefs::PlayerPrefsIntValue selectedChain_;
    prefs::PlayerPrefsBoolValue is7Chain_;
    prefs::PlayerPrefsNonNegativeIntValue currentLevelsCompleted_;
    prefs::PlayerPrefsIntValue chainsSelectionSeed_;
    prefs::PlayerPrefsDatetimeValue lastEventEnd_;
    prefs::PlayerPrefsBoolValue forcedStartDialog_;
    ConfigDerived<std::optional<LavaEventConfig>> config_;
};

}  // namespace game
