#pragma once

#include <memory>
#include <optional>

#include "engine/date_time.h"
#include "game/records/feature_configs.h"
#include "game/records/reward_remote_config.h"
#include "game/state/lava_event_data.h"

namespace game {

class ILavaEventRules;

// The lava event's rules. A cooldown counted from the last event's end (UTC) is followed by a
// window in which a chain of 5 or 7 levels may be started and played; nothing runs in the
// background: each query derives the state and ends a window that has run out.
class LavaEventUtil {
  public:
    LavaEventUtil() = delete;

    // May end an overrun event.
    static LavaEventState GetState();
    // Until the window closes; negative once it has.
    static engine::TimeSpan GetRemainingTime();
    // Until the window opens.
    static engine::TimeSpan GetRemainingCooldown();
    // Ends the event as failed. A window that ran out less than a cooldown ago starts the next
    // cooldown where it closed; one that ran out longer ago opens a fresh window now.
    static void SwitchToNextEvent();
    // The chain of 5 and the chain of 7 offered in this cycle (-1 when none admits the level),
    // fixed by the cycle's seed.
    static void GetAvailableChainIndexes(int& index5, int& index7);
    // The running chain, or the one just ended while the lobby still shows it; none (count 0)
    // otherwise.
    static std::optional<LavaEventRewardChain> GetCurrentChain(int& levelsCount);
    // A won level of a streak mode: the chain advances, a reward step is credited ("lava_event")
    // with the step in one save, and the last step ends the event.
    static void LevelCompleted();
    // A streak-mode level failed or abandoned while the event runs: the lobby plays the loss.
    static void QueueFailAnimation();

    // News for the lobby panels, kept for the process only.
    static inline bool ShowLevelCompleteAnimation = false;
    static inline bool ShowFailAnimation = false;
    static inline std::optional<RewardRemoteConfig> PendingGift;
    static inline int LastSelectedChain = -1;
    static inline int LastLevelsCompleted = -1;

    static void ResetForTests();
};

// The rules as game state reads them (its lava slot).
std::shared_ptr<ILavaEventRules> MakeLavaEventRules();

}  // namespace game
