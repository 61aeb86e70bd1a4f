#pragma once

#include <optional>
#include <string>

#include "game/board/game_mode_controller.h"

namespace game {

class DynamicComplexityController;

// The campaign: the level at the player's level index, with the difficulty adaptation, and the
// last target colour forced into a figure after a run of figures without it.
class GameModeControllerNormal final : public GameModeController {
  public:
    static constexpr const char* InterstitialHudRestart = "ad_interstitial_hud_restart";
    static constexpr const char* InterstitialFailRestart = "ad_interstitial_fail_restart";

    explicit GameModeControllerNormal(int levelIndex) : LevelIndex(levelIndex) {}

    [[nodiscard]] bool AllowBoosters() const override { return true; }
    [[nodiscard]] bool UseWinstreakLike() const override { return true; }
    [[nodiscard]] bool SpawnCollectibleItems() const override { return true; }
    [[nodiscard]] bool EmptyFieldWinCondition() const override { return false; }
    LevelInfo GetLevel(std::string& levelName) override;
    [[nodiscard]] std::string GetLevelName() const override;
    [[nodiscard]] int GetLevelNumber() const override { return LevelIndex + 1; }
    [[nodiscard]] int GetLevelSeed() const override { return LevelIndex; }
    [[nodiscard]] bool ShouldConfirmExit() const override;
    [[nodiscard]] IWinPanel* GetWinPanel() const override;
    void LevelStarted() override;
    void LevelCompleted() override;
    void LevelFailed(bool isRestartSource, bool isRestartNeeded) override;
    void OnDebugNextLevelClick() override;
    void OnDebugPrevLevelClick() override;
    // The board's fail animation, then a fade and a reload while the lobby is locked or a
    // restart is asked for, else the lobby 0.8 s later; the interstitial of `placement` on the way.
    void AnimateRestart(const std::string& placement, bool isRestartNeeded);

    bool TryEvalForcedColorForTileCreation(const LevelInfo& levelInfo, int& colorId) override;
    void OnBeforeNotForcedTileCreation(bool isInitialTile) override;
    void OnNotForcedTileCreated(const MovableTileEntityInfo& info) override;
    void TryAdaptLevelInfo(LevelInfo& levelInfo) override;

    // Set at creation, never changed: later steps of the scene still see the level won.
    const int LevelIndex;

  private:
    // The one remaining target's colour when exactly one of colour 0 or more remains, else -1.
    [[nodiscard]] int LastTargetColor() const;

    DynamicComplexityController* dynamicComplexityController_ = nullptr;
    bool notForcedTilesCreationStarted_ = false;
    int tilesWithoutLastTargetColor_ = 0;
};

// One level of the challenge ladder: a fixed file, no difficulty adaptation, no streak rules.
class GameModeControllerChallenge final : public GameModeController {
  public:
    explicit GameModeControllerChallenge(int levelIndex) : LevelIndex(levelIndex) {}
    // Plays the given level text (a debug pick) in place of the ladder's.
    GameModeControllerChallenge(int levelIndex, std::string debugLevelAsset)
        : LevelIndex(levelIndex), debugLevelAsset_(std::move(debugLevelAsset)) {}

    [[nodiscard]] bool AllowBoosters() const override { return true; }
    [[nodiscard]] bool UseWinstreakLike() const override { return false; }
    [[nodiscard]] bool SpawnCollectibleItems() const override { return false; }
    [[nodiscard]] bool EmptyFieldWinCondition() const override { return false; }
    LevelInfo GetLevel(std::string& levelName) override;
    [[nodiscard]] std::string GetLevelName() const override;
    [[nodiscard]] int GetLevelNumber() const override { return LevelIndex + 1; }
    [[nodiscard]] int GetLevelSeed() const override { return LevelIndex; }
    [[nodiscard]] bool ShouldConfirmExit() const override { return true; }
    [[nodiscard]] IWinPanel* GetWinPanel() const override;
    void LevelStarted() override;
    void LevelCompleted() override;
    void LevelFailed(bool isRestartSource, bool isRestartNeeded) override;
    void OnDebugNextLevelClick() override;
    void OnDebugPrevLevelClick() override;

    // The ladder's file for an index: the listed levels, then the endless list round and round.
    static std::string EvalLevelResourceName(int levelIndex, const std::vector<std::string>& levels,
                                             const std::vector<std::string>& levelsInf, bool& isInfinite);

    const int LevelIndex;

  private:
    // Debug: the ladder's level at `index` (not below 0), played at once.
    void PlayLadderLevel(int index);

    std::optional<std::string> debugLevelAsset_;
};

}  // namespace game
