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
#include "game/levels/level_producer.h"
#include "game/state/currency_data.h"
#include "game/state/designer_settings.h"
#include "game/state/neighbours.h"

namespace game {

class CameraControllerBase;
class DataUpdateManager;
class LogicTileTutor;
class Skill;
class UiManager;
class UniversalTutor;
class WinstreakRocketGroup;

// The root of the level scene: it picks the game mode, builds the level's session, resolves the
// level, prepares the board, the camera and the interface, and owns the entry points the board and
// the panels call at the first touch, on a win, when the board runs out of space, and when the
// player restarts or leaves. One per level scene; the level ends with a reload of the scene or a
// switch to the lobby, and only the first of those asked for happens.
class GameManager final : public engine::GameBehaviour,
                          public ILevelFlow,
                          public ILevelSession,
                          public GameModeHost {
  public:
    static constexpr float kFailPanelDelay = 1;
    static constexpr float kLevelTransitionFade = 0.5f;
    static constexpr const char* InterstitialWinNext = "ad_interstitial_win_next";
    static constexpr const char* InterstitialChallengeWinNext = "ad_interstitial_challenge_win_next";

    // The running level scene's manager; none once its scene is gone.
    static GameManager* Instance();
    // A mode handed over for the next level scene (a challenge play); the next Init takes it.
    static void SetGameModeForNextLaunch(std::unique_ptr<GameModeController> mode);
    [[nodiscard]] static bool HasGameModeForNextLaunch();

    GameManager();
    ~GameManager() override;

    // Designer overrides, the first that is set wins: this level text is played in place of the
    // mode's level, as an endless level of the given complexity, index and cycle when
    // debugLevelIsInfinite; or, in the campaign, the level at the player's index in a local list.
    std::optional<std::string> debugLevel;
    std::string debugLevelName = "Debug";
    bool debugLevelIsInfinite = false;
    float debugLevelInfiniteComplexity = 0;
    int debugLevelInfiniteIndex = 0;
    int debugLevelInfiniteCycleIndex = 0;
    std::optional<LevelsConfigScriptable> debugLevelsConfig;
    [[nodiscard]] const std::optional<LevelsConfigScriptable>& GetDebugLevels() const {
        return debugLevelsConfig;
    }
    // The designers' skills, one per skill level, lowest first; read from their settings asset
    // at creation, replaceable before the scene starts.
    std::vector<std::unique_ptr<Skill>> selectedSkillLevels;

    // Where the scene put the board, the camera, the interface and the lives ticker; before the
    // scene starts.
    void SetSceneObjects(BoardHolder& boardHolder, engine::Camera& camera);
    void SetUiManager(UiManager& uiManager);
    void SetDataUpdateManager(DataUpdateManager& manager);
    void SetTutors(UniversalTutor& universalTutor, LogicTileTutor& logicTileTutor);
    void SetWinstreakRocketGroup(WinstreakRocketGroup& group);
    // At creation: pending streak losses, the lives ticker, the displayed coins, then the pending
    // mode or the campaign at the player's level index.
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
    void SetBoosterPanelHidden(bool hidden) override;
    void OnFrozenBlockCounted() override {}
    void Haptic(HapticKind kind) override;
    [[nodiscard]] int ShuffleBoosterSeed() const override;
    [[nodiscard]] int PlayerLevelNumber() const override;
    [[nodiscard]] bool WinStreakEnabled() const override;
    [[nodiscard]] bool DoubleRocketsEnabled() const override;
    void DoubleRocketSpawned(RocketGroup& group, bool withSpawnAnimation) override;
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onResult) override;
    [[nodiscard]] bool IsRewardedAdAvailable() const override;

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
    // The first-move tutorial on the first level, the logic-tile tutorial where the level has one,
    // then the delayed hint.
    void TryShowTutorAndHint(bool isFirstLevel) override;

    // After the win panel's coins: the next level in this scene while the lobby is locked, else
    // the lobby; an interstitial is asked for on the way. Once per level.
    void ProcessLevelTransition();
    // A give-up on the fail panel.
    void OnFailRestart(bool isRestartNeeded);
    // A restart or leave from the heads-up display; nothing once the level is won.
    void OnHudRestart(bool isRestartNeeded);
    // Kills every tween and loads the level scene again.
    void ReloadLevel();
    void OnNoAdsPurchased(bool purchased);

    // What the modes' restart steps ask of the scene: a fade to black, then the interstitial
    // for `placement` and a reload; or, `delay` later, a switch to the lobby with `beforeLobby`
    // run just before the lobby shows (and `whenDue` as the delay ends). Once per level, like
    // every transition.
    void FadeAndReload(float delay, float duration, const std::string& placement, bool preventIfRateUs);
    void SwitchToLobby(float delay, std::function<void()> beforeLobby, std::function<void()> whenDue = {});

    // The skill of the player's skill level, the last one beyond the list; none without skills.
    [[nodiscard]] Skill* GetSelectedSkill() const;
    [[nodiscard]] int GetSelectedSkillLevelsCount() const {
        return static_cast<int>(selectedSkillLevels.size());
    }
    // Rockets launched from outside the board: the skill's from its badge, the streak's at the
    // level's start, both by the scene's rocket group.
    void ActivateSkillRockets(int rockets, float delay);
    void ActivateWinstreakRockets();
    [[nodiscard]] WinstreakRocketGroup* GetWinstreakRocketGroup() const;
    [[nodiscard]] BoardController& GetBoardController();
    [[nodiscard]] BoardEntity* GetBoard();
    [[nodiscard]] SessionData& GetSessionData() { return *sessionData_; }
    [[nodiscard]] bool IsSessionCreated() const { return sessionData_ != nullptr; }
    [[nodiscard]] const LevelInfo& GetCurrentLevelInfo() const { return levelInfo_; }
    [[nodiscard]] UiManager* GetUiManager() const;
    [[nodiscard]] GameVisualData& GetGameVisualData() { return *gameVisualData_; }
    [[nodiscard]] engine::Camera* GetCamera() const { return camera_.Get(); }
    [[nodiscard]] bool IsLevelStarted() const { return levelStarted_; }
    [[nodiscard]] bool IsWinShown() const { return winShown_; }
    [[nodiscard]] bool IsLevelTransitionStarted() const { return transitionStarted_; }
    [[nodiscard]] bool IsBoosterPanelHidden() const { return boosterPanelHidden_; }

    // The level camera backs off to show the whole board under the fail panel, and comes back.
    void ZoomOut();
    void RestoreView();

  private:
    LevelInfo ResolveLevelInfo();
    [[nodiscard]] LevelProducer Producer();
    // The campaign level of the local debug list; none when the list has no level for it.
    std::optional<LevelInfo> ResolveDebugListLevel(const LevelsConfigScriptable& list);
    void PrepareCamera();
    [[nodiscard]] CameraControllerBase* CameraFit() const;
    // The board point of the targets strip's counter of a colour (or the any-colour one).
    std::optional<engine::Vector2> TargetCounterPoint(int colorId);
    void GameFailed(GameState reason);
    void OnGameplayPrevention(bool isRestartNeeded);
    void ShowWin();
    // Marks the one transition of the level; false when one was already asked for.
    bool BeginTransition();
    engine::Routine ShowOutOfSpacePopup();

    engine::Handle<BoardHolder> boardHolder_;
    engine::Handle<engine::Camera> camera_;
    engine::Handle<UiManager> uiManager_;
    engine::Handle<DataUpdateManager> dataUpdateManager_;
    engine::Handle<UniversalTutor> universalTutor_;
    engine::Handle<LogicTileTutor> logicTileTutor_;
    engine::Handle<WinstreakRocketGroup> winstreakRocketGroup_;
    std::unique_ptr<GameModeController> gameMode_;
    std::shared_ptr<SessionData> sessionData_;
    LevelInfo levelInfo_;
    std::unique_ptr<LevelComplexityController> levelComplexityController_;
    std::unique_ptr<DynamicComplexityController> dynamicComplexityController_;
    std::unique_ptr<GameVisualData> gameVisualData_;
    std::optional<engine::Event<bool>::Id> noAdsSubscription_;
    bool levelStarted_ = false;
    bool winShown_ = false;
    bool transitionStarted_ = false;
    bool boosterPanelHidden_ = false;
    bool targetPointLogged_ = false;
};

}  // namespace game
