#pragma once

#include <string>
#include <vector>

#include "game/levels/level_info.h"
#include "game/levels/movable_tile_entity_info.h"
#include "game/levels/tile_creation_hooks.h"

namespace game {

class GameModeHost;
class IWinPanel;

// The level-session strategy: which level to play and how it is named and seeded, which rules
// apply, and what happens on start, win and failure. One object per game-scene load.
class GameModeController : public TileCreationHooks {
  public:
    ~GameModeController() override = default;

    [[nodiscard]] virtual bool AllowBoosters() const = 0;
    [[nodiscard]] virtual bool UseWinstreakLike() const = 0;
    [[nodiscard]] virtual bool SpawnCollectibleItems() const = 0;
    // When set, a board with no Filled, Queued or covered cell wins, and collected parts do not
    // fly to target counters.
    [[nodiscard]] virtual bool EmptyFieldWinCondition() const = 0;
    // Throws when the level cannot be read.
    virtual LevelInfo GetLevel(std::string& levelName) = 0;
    [[nodiscard]] virtual std::string GetLevelName() const = 0;
    [[nodiscard]] virtual int GetLevelNumber() const = 0;
    [[nodiscard]] virtual int GetLevelSeed() const = 0;
    // Whether leaving the level from the heads-up display asks first.
    [[nodiscard]] virtual bool ShouldConfirmExit() const = 0;
    // The level interface's win panel of this mode; none outside the level scene.
    [[nodiscard]] virtual IWinPanel* GetWinPanel() const = 0;
    virtual void LevelStarted() = 0;
    virtual void LevelCompleted() = 0;
    // isRestartSource: from the heads-up display (else a give-up on the fail panel);
    // isRestartNeeded: play the level again even where the lobby would open.
    virtual void LevelFailed(bool isRestartSource, bool isRestartNeeded) = 0;
    virtual void OnDebugNextLevelClick() = 0;
    virtual void OnDebugPrevLevelClick() = 0;

    void AddColorsToExclude(const LevelInfo& /*levelInfo*/, std::vector<int>& /*colorsToExclude*/) override {}
    bool TryEvalForcedColorForTileCreation(const LevelInfo& /*levelInfo*/, int& colorId) override {
        colorId = -1;
        return false;
    }
    // Before each figure the tray generates (not forced, not a good tile), and after it.
    virtual void OnBeforeNotForcedTileCreation(bool /*isInitialTile*/) {}
    virtual void OnNotForcedTileCreated(const MovableTileEntityInfo& /*info*/) {}
    // Before the board is prepared.
    virtual void TryAdaptLevelInfo(LevelInfo& /*levelInfo*/) {}

    // The running level the mode acts on; set by the game manager before the level is resolved.
    void Bind(GameModeHost& host) { host_ = &host; }

  protected:
    [[nodiscard]] GameModeHost* Host() const { return host_; }

  private:
    GameModeHost* host_ = nullptr;
};

}  // namespace game
