/*
 * Records what happens during one play of a level and tells the listeners. Each method that
 * changes the counters or the state stores the new value first and raises its event afterwards, so
 * listeners that read the session see it up to date. The remaining event methods only pass the
 * call on.
 */
#include "game/board/session_data.h"

#include "game/board/rocket_group.h"

namespace game {

std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::PlayerInput:
            return "PlayerInput";
        case GameState::TurnAnimation:
            return "TurnAnimation";
        case GameState::OutOfSpace:
            return "OutOfSpace";
        case GameState::BoosterUsage:
            return "BoosterUsage";
        case GameState::LevelCompleted:
            return "LevelCompleted";
    }
    return "Unknown";
}

void SessionData::SetGameplayStarted(int winStreakLevel, bool lavaEventActive) {
    gameplayStarted_ = true;
    winStreakLevel_ = winStreakLevel;
    lavaEventActive_ = lavaEventActive;
    OnGameplayStarted.Invoke();
}

void SessionData::SetGameState(GameState newState) {
    // Setting the current state again raises nothing, so listeners can rely on the old and new
    // state being different.
    if (newState == State) {
        return;
    }
    const GameState old = State;
    State = newState;
    GameStateChanged.Invoke(old, newState);
}

void SessionData::TilePlaced() {
    // Counted before the event, so the first placed tile is reported as 1.
    ++tilesPlaced_;
    OnTilePlaced.Invoke(*this, tilesPlaced_);
}

void SessionData::OnBlompCollected(BlompEntity& blomp) {
    ++blompsCollected_;
    BlompCollected.Invoke(blomp, blompsCollected_);
}

void SessionData::TileClicked() {
    OnTileClick.Invoke();
}

void SessionData::OnMergePhaseStarted(int mergePhaseIndex) {
    MergePhaseStarted.Invoke(mergePhaseIndex);
}

void SessionData::OnMergePhaseCompleted() {
    MergePhaseCompleted.Invoke();
}

void SessionData::OnMovableTileEntityDestroyedUnexpectedly(MovableTileEntity& tile) {
    MovableTileEntityDestroyedUnexpectedly.Invoke(tile);
}

void SessionData::AddRocketGroupSpawnedOnTileByWinStreak(RocketGroup& group) {
    // Held by a weak handle, so the list does not keep the group alive and readers must check for
    // null.
    spawnedByWinStreakRocketGroupsOnTiles_.emplace_back(group);
    group.HideRockets();
}

}  // namespace game
