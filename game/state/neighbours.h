#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/object.h"
#include "game/records/feature_configs.h"
#include "game/state/lava_event_data.h"

namespace game {

// The running level as game state and its analytics read it: the level scene's game manager with
// its session, board and target counter. Present only while a level scene runs.
class ILevelSession {
  public:
    virtual ~ILevelSession() = default;
    // Figures and logic tiles dropped so far in the level.
    [[nodiscard]] virtual int TilesPlaced() const = 0;
    // The snapshots taken at the level's first touch (0 and false before it).
    [[nodiscard]] virtual int WinStreakLevel() const = 0;
    [[nodiscard]] virtual bool LavaEventActive() const = 0;
    // Board cells that are Free now.
    [[nodiscard]] virtual int EvalBoardFreeCells() const = 0;
    // Share of the targets still outstanding: 1 at the start, 0 when done.
    [[nodiscard]] virtual float EvalLevelCompletionRate() const = 0;
};

// The cloud save of progress.
class ICloudSave {
  public:
    virtual ~ICloudSave() = default;
    // Waits a moment, then saves all progress; nothing waits for it.
    virtual void SaveAllToCloudAfterDelay(bool force) = 0;
};

// The lava event's rules that game state reads.
class ILavaEventRules {
  public:
    virtual ~ILavaEventRules() = default;
    // May end an overrun event.
    virtual LavaEventState GetState() = 0;
    // The running chain and its level count; none with a count of 0 while no chain runs.
    virtual std::optional<LavaEventRewardChain> GetCurrentChain(int& levelsCount) = 0;
};

// Where the level flow, the cloud save and the board plug in what game state asks of them. Until a
// subsystem fills its slot, the slot answers as if that part of the game were absent: no level
// runs, no cloud save exists. The lava slot holds the lava event's own rules.
class Neighbours {
  public:
    Neighbours() = delete;

    // Null outside the level scene and once the registered object is destroyed.
    static ILevelSession* LevelSession();
    static void SetLevelSession(engine::Handle<ILevelSession> session);

    static ICloudSave* CloudSave();
    static void SetCloudSave(engine::Handle<ICloudSave> cloudSave);

    static ILavaEventRules& LavaEvent();
    // Null puts the lava event's own rules back.
    static void SetLavaEvent(std::shared_ptr<ILavaEventRules> rules);

    // The first draw below maxExclusive of the board's seeded generator built from seed (the
    // endless collectible stages pick their targets with it). A test may put a draw of its own.
    using SeededDraw = std::function<int(int seed, int maxExclusive)>;
    static int FirstSeededDraw(int seed, int maxExclusive);
    static void SetFirstSeededDraw(SeededDraw draw);

    static void ResetForTests();
};

}  // namespace game
