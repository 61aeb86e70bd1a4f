#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/board/session_data.h"
#include "game/levels/level_info.h"

namespace game {

// The level's target counter: colour targets (-1 counts parts of any colour) and frozen blocks,
// counted down as parts are collected. A colour is a key of the remaining targets exactly while
// some of it is still needed.
class LevelCompletionWatcher {
  public:
    // Subscribes to the session's collected parts. Throws std::invalid_argument when the level
    // lists a colour twice among its targets.
    LevelCompletionWatcher(std::shared_ptr<SessionData> sessionData, const LevelInfo& levelInfo);
    ~LevelCompletionWatcher();
    LevelCompletionWatcher(const LevelCompletionWatcher&) = delete;
    LevelCompletionWatcher& operator=(const LevelCompletionWatcher&) = delete;

    [[nodiscard]] const std::map<int, int>& GetRemainingTargetsInfo() const { return targets_; }
    [[nodiscard]] bool HasRemainingTarget(int colorId) const;
    void FrozenBlockCollected();
    [[nodiscard]] bool IsLevelCompleted() const;
    // The share of the targets still outstanding: 1 before anything is collected, 0 when done
    // (and for a level without targets).
    [[nodiscard]] float EvalLevelCompletionRate() const;
    [[nodiscard]] int FrozenBlocksRemaining() const { return frozenBlocksRemaining_; }

  private:
    void OnBlompCollected(const BlompEntity& blomp);
    void TryCollectBlomp(int id);

    std::shared_ptr<SessionData> sessionData_;
    SessionEvent<BlompEntity&, int>::Id subscription_ = 0;
    // The counts left; what a part's colour counts down, by colour id + 1 (the any-colour target
    // at 0), points into them, so a collected part finds its target without a search.
    [[nodiscard]] int* FlatTarget(int id) const;

    std::map<int, int> targets_;
    std::vector<int*> flatTargets_;
    int frozenBlocksRemaining_ = 0;
    float initialTargetsAmount_ = 0;
};

}  // namespace game
