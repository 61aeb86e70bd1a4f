#include "game/flow/game_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/flow/game_mode_normal.h"
#include "game/level_ui/audio_manager.h"
#include "game/levels/level_info_parser.h"
#include "game/state/custom_analytics.h"
#include "game/state/designer_settings.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/state/state_rules.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

engine::Handle<GameManager>& TheInstance() {
    static engine::Handle<GameManager> instance;
    return instance;
}

std::unique_ptr<GameModeController>& ModeForNextLaunch() {
    static std::unique_ptr<GameModeController> mode;
    return mode;
}

ZarnKitGameConfig Config() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return config != nullptr ? *config : ZarnKitGameConfig{};
}

}  // namespace

GameManager* GameManager::Instance() {
    return TheInstance().Get();
}

void GameManager::SetGameModeForNextLaunch(std::unique_ptr<GameModeController> mode) {
    ModeForNextLaunch() = std::move(mode);
}

void GameManager::SetSceneObjects(BoardHolder& boardHolder, engine::Camera& camera) {
    boardHolder_ = &boardHolder;
    camera_ = &camera;
}

void GameManager::Awake() {
    if (GameManager* older = TheInstance().Get(); older != nullptr && older != this) {
        engine::Destroy(older->gameObject());
    }
    TheInstance() = this;
    Init();
}

void GameManager::Init() {
    const ZarnKitGameConfig config = Config();
    levelComplexityController_ = std::make_unique<LevelComplexityController>();
    levelComplexityController_->Init(config.levelComplexityOptionalRates);
    dynamicComplexityController_ = std::make_unique<DynamicComplexityController>();
    if (ModeForNextLaunch() != nullptr) {
        gameMode_ = std::move(ModeForNextLaunch());
    } else {
        gameMode_ = std::make_unique<GameModeControllerNormal>(GameData::Inst().GetCurrentLevelIndex());
    }
    gameMode_->Bind(*this);
}

void GameManager::OnDestroy() {
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

LevelInfo GameManager::ResolveLevelInfo() {
    if (debugLevel) {
        sessionData_->LevelName = debugLevelName;
        return LevelInfoParser::ParseLevelInfo({debugLevelName, *debugLevel}, 1);
    }
    std::string name;
    LevelInfo level = gameMode_->GetLevel(name);
    sessionData_->LevelName = name;
    return level;
}

void GameManager::Start() {
    BoardHolder* holder = boardHolder_.Get();
    if (holder == nullptr) {
        engine::Debug::LogError("The level scene has no board");
        return;
    }
    sessionData_ = std::make_shared<SessionData>();
    const ZarnKitGameConfig config = Config();
    holder->Init(
        *this, BoardSettings::From(
                   LoadDesignerSettings<GameSettingsScriptable>(GameSettingsScriptable::Resource),
                   LoadDesignerSettings<MergeSettingsScriptable>(MergeSettingsScriptable::Resource), config));
    levelInfo_ = ResolveLevelInfo();
    sessionData_->LevelNumber = gameMode_->GetLevelNumber();
    gameMode_->TryAdaptLevelInfo(levelInfo_);
    TrayContext tray;
    tray.mode = gameMode_.get();
    tray.session = sessionData_.get();
    tray.doubleFigureSpawnCooldown = config.levelToleranceConfig.doubleFigureSpawnCooldown;
    // Logic tiles come with their own input; until then none is offered.
    tray.goodTiles = GoodTileSettings::From(config, false);
    const float aspect = camera_ ? camera_->aspect() : BoardEntity::kDefaultAspect;
    holder->GetBoard().PrepareForLevel(levelInfo_, tray, aspect);
    holder->GetBoardController().PrepareForLevel(sessionData_, levelInfo_);
    holder->GetBoardController().MakeInitialAnimation();
    PrepareCamera();
    Neighbours::SetLevelSession(engine::Handle<ILevelSession>(static_cast<ILevelSession*>(this), *this));
    gameMode_->LevelStarted();
    levelStarted_ = true;
}

void GameManager::PrepareCamera() {
    engine::Camera* camera = camera_.Get();
    if (camera == nullptr) {
        return;
    }
    // A plain fit: the whole board and the tray, with a margin; the designed fit comes with the
    // colour schemes.
    const BoardEntity& board = boardHolder_->GetBoard();
    const float top = board.GetOffset().y + static_cast<float>(board.GetFieldHeight() - 1) + 1.1f;
    const float bottom = board.GetTilesPickupArea().GetPositionY() - 1.5f;
    const float halfWidth = static_cast<float>(std::max(board.GetFieldWidth(), 5)) * 0.5f + 0.6f;
    camera->orthographic = true;
    camera->orthographicSize = std::max((top - bottom) * 0.5f, halfWidth / camera->aspect());
    camera->transform().SetPosition({0, (top + bottom) * 0.5f, -10});
}

BoardController& GameManager::GetBoardController() {
    return boardHolder_->GetBoardController();
}

BoardController* GameManager::Board() {
    BoardHolder* holder = boardHolder_.Get();
    return holder != nullptr && holder->IsInitialized() ? &holder->GetBoardController() : nullptr;
}

const LevelCompletionWatcher* GameManager::Watcher() const {
    BoardHolder* holder = boardHolder_.Get();
    if (holder == nullptr || !holder->IsInitialized() || !levelStarted_) {
        return nullptr;
    }
    return &holder->GetBoardController().GetLevelCompletionWatcher();
}

bool GameManager::ProcessAndAllowGameplay() {
    if (sessionData_->IsGameplayStarted()) {
        return true;
    }
    const bool lava = Neighbours::LavaEvent().GetState() == LavaEventState::InProgress;
    sessionData_->SetGameplayStarted(state_rules::ObtainWinStreakLevelSmart(), lava);
    return true;
}

void GameManager::LevelCompleted() {
    sessionData_->SetGameState(GameState::LevelCompleted);
    const ZarnKitGameConfig config = Config();
    GameData& data = GameData::Inst();
    const bool streakUnlocked =
        config.winstreakEnabled && data.GetCurrentLevelIndex() + 1 >= config.winstreakUnlockLevel;
    gameMode_->LevelCompleted();
    if (gameMode_->UseWinstreakLike()) {
        if (streakUnlocked) {
            data.GetWinstreakData().LevelWon();
        }
        data.GetSkillsData().LevelWon();
        data.SetResetWinstreakLikeOnLevelStart(false);
    }
    if (ICloudSave* cloud = Neighbours::CloudSave()) {
        cloud->SaveAllToCloudAfterDelay(false);
    }
}

void GameManager::LevelCompletionAnimationFinished() {
    winShown_ = true;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWin();
    }
}

void GameManager::OnOutOfSpace() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOutOfSpace();
    }
    sessionData_->SetGameState(GameState::OutOfSpace);
    if (gameMode_->UseWinstreakLike()) {
        GameData::Inst().SetResetWinstreakLikeOnLevelStart(true);
    }
    boosterPanelHidden_ = true;
    BoardEntity& board = boardHolder_->GetBoard();
    board.GetFailAnimator().ShowFail(board.Now());
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventFailPopupShown,
                                                  CustomAnalytics::EventContextOutOfSpace);
    StartCoroutine(ShowOutOfSpacePopup());
}

engine::Routine GameManager::ShowOutOfSpacePopup() {
    co_await engine::WaitForSeconds(kFailPanelDelay);
    if (BoardController* board = Board()) {
        failPanelCells_ = board->GetBombBusterController().GetPotentialCells();
    }
}

Skill* GameManager::SkillInPlay() {
    return nullptr;
}

void GameManager::UpdateSkillCooldown(int /*moves*/, int /*total*/, bool /*popNumbers*/) {}

void GameManager::Haptic(HapticKind kind) {
    if (kind == HapticKind::Medium) {
        HapticService::MakeMedium();
    } else {
        HapticService::MakeLight();
    }
}

int GameManager::ShuffleBoosterSeed() const {
    return GameData::Inst().GetBoostersData().GetBoosterData(BoosterType::Shuffle).GetSeedForRandom();
}

int GameManager::TilesPlaced() const {
    return sessionData_ != nullptr ? sessionData_->GetTilesPlaced() : 0;
}

int GameManager::WinStreakLevel() const {
    return sessionData_ != nullptr ? sessionData_->GetWinStreakLevelOnGameplayStart() : 0;
}

bool GameManager::LavaEventActive() const {
    return sessionData_ != nullptr && sessionData_->HasLavaEventActiveOnGameplayStart();
}

int GameManager::EvalBoardFreeCells() const {
    BoardHolder* holder = boardHolder_.Get();
    return holder != nullptr && holder->IsInitialized() ? holder->GetBoardController().EvalBoardFreeCells()
                                                        : 0;
}

float GameManager::EvalLevelCompletionRate() const {
    const LevelCompletionWatcher* watcher = Watcher();
    return watcher != nullptr ? watcher->EvalLevelCompletionRate() : 1;
}

}  // namespace game
