#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "game/board/board_holder.h"
#include "game/board/level_flow.h"
#include "game/flow/game_mode_controller.h"
#include "game/flow/game_mode_host.h"
#include "game/flow/session_data.h"
#include "game/levels/difficulty_adaptation.h"
#include "game/levels/level_info.h"
#include "game/state/neighbours.h"

namespace game {

// The root of the level scene: it picks the game mode, builds the level's session, resolves the
// level, prepares the board, and owns the entry points the board calls at the first touch, on a
// win and when the board runs out of space. One per level scene.
class GameManager final : public engine::GameBehaviour,
                          public ILevelFlow,
                          public ILevelSession,
                          public GameModeHost {
  public:
    static constexpr float kFailPanelDelay = 1;

    // The running level scene's manager, or none.
    static GameManager* Instance();
    // A mode handed over for the next level scene (a challenge play); the next Init takes it.
    static void SetGameModeForNextLaunch(std::unique_ptr<GameModeController> mode);

    // Designer overrides: when set, this level text is played in place of the mode's level.
    std::optional<std::string> debugLevel;
    std::string debugLevelName = "Debug";

    // Where the scene put the board and the camera; before the scene starts.
    void SetSceneObjects(BoardHolder& boardHolder, engine::Camera& camera);
    // At creation: the difficulty controllers, then the pending mode or the campaign at the
    // player's level index.
    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ILevelFlow.
    bool ProcessAndAllowGameplay() override;
    void LevelCompleted() override;
    void LevelCompletionAnimationFinished() override;
    void OnOutOfSpace() override;
    Skill* SkillInPlay() override;
    void UpdateSkillCooldown(int moves, int total, bool popNumbers) override;
    GameModeController& GetGameModeController() override { return *gameMode_; }
    void SetBoosterPanelHidden(bool hidden) override { boosterPanelHidden_ = hidden; }
    void OnFrozenBlockCounted() override {}
    void Haptic(HapticKind kind) override;
    [[nodiscard]] int ShuffleBoosterSeed() const override;

    // ILevelSession.
    [[nodiscard]] int TilesPlaced() const override;
    [[nodiscard]] int WinStreakLevel() const override;
    [[nodiscard]] bool LavaEventActive() const override;
    [[nodiscard]] int EvalBoardFreeCells() const override;
    [[nodiscard]] float EvalLevelCompletionRate() const override;

    // GameModeHost.
    [[nodiscard]] LevelInfo& CurrentLevelInfo() override { return levelInfo_; }
    [[nodiscard]] const LevelCompletionWatcher* Watcher() const override;
    [[nodiscard]] BoardController* Board() override;
    LevelComplexityController& GetLevelComplexityController() override { return *levelComplexityController_; }
    DynamicComplexityController& GetDynamicComplexityController() override {
        return *dynamicComplexityController_;
    }
    void TryShowTutorAndHint(bool /*isFirstLevel*/) override {}

    // The skill of the player's skill level; skills come with the level interface, so none yet.
    Skill* GetSelectedSkill() { return nullptr; }
    [[nodiscard]] BoardController& GetBoardController();
    [[nodiscard]] SessionData& GetSessionData() { return *sessionData_; }
    [[nodiscard]] const LevelInfo& GetCurrentLevelInfo() const { return levelInfo_; }
    [[nodiscard]] bool IsLevelStarted() const { return levelStarted_; }

    // What the panels of the level interface will show: the win, and the fail panel with the
    // cells a continue would clear.
    [[nodiscard]] bool IsWinShown() const { return winShown_; }
    [[nodiscard]] const std::optional<std::vector<CellEntity*>>& FailPanelCells() const {
        return failPanelCells_;
    }
    [[nodiscard]] bool IsBoosterPanelHidden() const { return boosterPanelHidden_; }

  private:
    LevelInfo ResolveLevelInfo();
    void PrepareCamera();
    engine::Routine ShowOutOfSpacePopup();

    engine::Handle<BoardHolder> boardHolder_;
    engine::Handle<engine::Camera> camera_;
    std::unique_ptr<GameModeController> gameMode_;
    std::shared_ptr<SessionData> sessionData_;
    LevelInfo levelInfo_;
    std::unique_ptr<LevelComplexityController> levelComplexityController_;
    std::unique_ptr<DynamicComplexityController> dynamicComplexityController_;
    bool levelStarted_ = false;
    bool winShown_ = false;
    bool boosterPanelHidden_ = false;
    std::optional<std::vector<CellEntity*>> failPanelCells_;
};

}  // namespace game
