#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/state/lives_data.h"

namespace game {

// Gives back the lives that fell due and ends unlimited periods that ran out, every 0.5 s on a
// routine of its scene object, so it stops with the scene.
class LivesDataUpdater {
  public:
    static constexpr double PassSeconds = 0.5;

    // Runs the first pass at once.
    LivesDataUpdater(LivesData& data, engine::GameBehaviour& updateRoot);
    ~LivesDataUpdater();
    LivesDataUpdater(const LivesDataUpdater&) = delete;
    LivesDataUpdater& operator=(const LivesDataUpdater&) = delete;

    // One pass. The lives due are derived from the stored reference time, so lives that fell due
    // while no scene ran (or the app was closed) all come back at the next pass; the part of a
    // period already elapsed carries over to the next life.
    static void UpdateData(LivesData& data);

  private:
    engine::Handle<engine::GameBehaviour> updateRoot_;
    engine::RoutineHandle routine_;
};

// The lobby's and the level scene's lives ticker.
class DataUpdateManager final : public engine::GameBehaviour {
  public:
    // Once per scene, after pending streak losses were applied.
    void Init();

  private:
    std::unique_ptr<LivesDataUpdater> livesUpdater_;
};

}  // namespace game
