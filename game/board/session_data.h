#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/board/game_state.h"
#include "game/board/rocket_group.h"
#include "game/board/session_event.h"

namespace game {

class BlompEntity;
class MovableTileEntity;

// One play of a level: its number and name, the game state, a few counters, the snapshot taken
// at the first touch, and the events through which the board, the interface and the streak rules
// learn what happens. Lives for one level.
class SessionData {
  public:
    SessionData() = default;
    SessionData(const SessionData&) = delete;
    SessionData& operator=(const SessionData&) = delete;

    SessionEvent<> OnGameplayStarted;
    SessionEvent<> OnTileClick;
    SessionEvent<> OnTileUp;
    SessionEvent<> OnLevelCompleted;
    int LevelNumber = 0;
    std::string LevelName;
    SessionEvent<GameState, GameState> GameStateChanged;
    GameState State = GameState::PlayerInput;
    SessionEvent<BlompEntity&, int> BlompCollected;
    SessionEvent<int> MergePhaseStarted;
    SessionEvent<> MergePhaseCompleted;
    SessionEvent<SessionData&, int> OnTilePlaced;
    SessionEvent<MovableTileEntity&> MovableTileEntityDestroyedUnexpectedly;
    // Set by rockets launched from outside a turn; the board clears it at that turn's end.
    bool SuppressCombo = false;

    void SetGameplayStarted(int winStreakLevel, bool lavaEventActive);
    // Raises GameStateChanged only when the state changes.
    void SetGameState(GameState newState);
    void TilePlaced();
    void OnBlompCollected(BlompEntity& blomp);
    void TileClicked();
    void OnMergePhaseStarted(int mergePhaseIndex);
    void OnMergePhaseCompleted();
    void OnMovableTileEntityDestroyedUnexpectedly(MovableTileEntity& tile);
    void IncreaseRevivesUsedOnRun() { ++revivesUsedOnSameRun_; }
    // Keeps the group and hides its rockets until the level-start launch.
    void AddRocketGroupSpawnedOnTileByWinStreak(RocketGroup& group);

    [[nodiscard]] int GetTilesPlaced() const { return tilesPlaced_; }
    [[nodiscard]] int GetBlompsCollected() const { return blompsCollected_; }
    [[nodiscard]] int GetWinStreakLevelOnGameplayStart() const { return winStreakLevel_; }
    [[nodiscard]] bool HasLavaEventActiveOnGameplayStart() const { return lavaEventActive_; }
    [[nodiscard]] bool IsGameplayStarted() const { return gameplayStarted_; }
    [[nodiscard]] int GetRevivesUsedOnSameRun() const { return revivesUsedOnSameRun_; }
    // Null where a group went with its figure.
    [[nodiscard]] const std::vector<engine::Handle<RocketGroup>>& GetRocketGroupsSpawnedOnTilesByWinStreak()
        const {
        return spawnedByWinStreakRocketGroupsOnTiles_;
    }

  private:
    int blompsCollected_ = 0;
    int revivesUsedOnSameRun_ = 0;
    int tilesPlaced_ = 0;
    bool gameplayStarted_ = false;
    int winStreakLevel_ = 0;
    bool lavaEventActive_ = false;
    std::vector<engine::Handle<RocketGroup>> spawnedByWinStreakRocketGroupsOnTiles_;
};

}  // namespace game
