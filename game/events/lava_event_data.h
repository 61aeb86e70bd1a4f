/*
 * Holds the saved values of a lava run behind typed accessors: the chosen chain, its length flag,
 * the levels won, the seed, the last end date and the forced dialog flag. A run counts as active
 * while the selected chain is zero or higher; the other queries do not check for that.
 */
#pragma once

#include <cstdint>

#include "engine/event.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

enum class LavaEventState : std::int32_t {
    Disabled = 0,
    Locked = 1,
    Available = 2,
    InProgress = 3,
    OnCooldown = 4
};

// The lava event's persisted state. Its rules (state, timing, chain choice) arrive with the
// event itself.
class LavaEventData {
  public:
    // These names identify the saved values, so renaming one loses what players have stored under
    // it.
    static constexpr const char* KeySelectedChain = "LEChain";
    static constexpr const char* KeyIs7Chain = "LEIs7";
    static constexpr const char* KeyLevelsCompleted = "LELevels";
    static constexpr const char* KeyChainsSelectionSeed = "LEChainsSeed";
    static constexpr const char* KeyLastEventEnd = "LELastEnd";
    static constexpr const char* KeyForcedStartDialog = "LEForced";

    // A player without a seed gets one drawn from 1 to 2147483646 and stored.
    LavaEventData();

    [[nodiscard]] int SelectedChain() const { return selectedChain_.GetValue(); }
    // Chains count from 0, and the default of -1 means that none is chosen.
    [[nodiscard]] bool HasChainSelected() const { return SelectedChain() >= 0; }
    [[nodiscard]] bool Is7Chain() const { return is7Chain_.GetValue(); }
    // Depends on the flag alone, so it also answers 5 or 7 when no chain is selected.
    [[nodiscard]] int SelectedChainLevelsCount() const { return Is7Chain() ? 7 : 5; }
    [[nodiscard]] int LevelsCompleted() const { return currentLevelsCompleted_.GetValue(); }
    [[nodiscard]] int ChainsSelectionSeed() const { return chainsSelectionSeed_.GetValue(); }
    [[nodiscard]] engine::DateTime LastEventEnd() const { return lastEventEnd_.GetValue(); }
    [[nodiscard]] bool ForcedStartDialog() const { return forcedStartDialog_.GetValue(); }
    void SetForcedStartDialog(bool value) { forcedStartDialog_.SetValue(value); }

    // A negative count is refused (logged, false).
    bool SetCurrentLevelsCompleted(int levelsCompleted) {
        return currentLevelsCompleted_.SetValue(levelsCompleted);
    }

    // The plain setters here do not raise this event; code that calls them must refresh its own
    // view.
    engine::Event<> OnStateOrLevelsChanged;

  private:
    prefs::PlayerPrefsIntValue selectedChain_;
    prefs::PlayerPrefsBoolValue is7Chain_;
    prefs::PlayerPrefsNonNegativeIntValue currentLevelsCompleted_;
    prefs::PlayerPrefsIntValue chainsSelectionSeed_;
    prefs::PlayerPrefsDatetimeValue lastEventEnd_;
    prefs::PlayerPrefsBoolValue forcedStartDialog_;
};

}  // namespace game
