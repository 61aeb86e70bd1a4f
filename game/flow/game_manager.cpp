/*
 * Runs one level from the waking of its scene to the way out. Awake claims the shared instance and
 * picks the game mode; Start creates the session, resolves the level, hands both to the board,
 * camera and UI, and marks the level started at its end. A win then goes through LevelCompleted,
 * ShowWin and ProcessLevelTransition, a loss through OnOutOfSpace and a delayed popup to
 * OnFailRestart. Restarts and the way out after a win share the BeginTransition latch, so one of
 * them takes effect per level.
 */
#include "game/flow/game_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "game/board/collectible_event_filler.h"
#include "game/board/colors_manager.h"
#include "game/board/logic_tiles_helper.h"
#include "game/events/lava_event_util.h"
#include "game/flow/fade_manager.h"
#include "game/flow/game_mode_normal.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/logic_tile_tutor.h"
#include "game/level_ui/rate_us_util.h"
#include "game/level_ui/skill.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/universal_tutor.h"
#include "game/level_ui/win_panel.h"
#include "game/level_ui/win_streak_util.h"
#include "game/level_ui/winstreak_like_util.h"
#include "game/level_ui/winstreak_rocket_group.h"
#include "game/level_ui/winstreak_widget.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/level_producer.h"
#include "game/meta/challenge_event_panel.h"
#include "game/meta/lives_data_updater.h"
#include "game/online/cloud_save_manager.h"
#include "game/state/custom_analytics.h"
#include "game/state/designer_settings.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// The slot holds a handle rather than an owner: the manager belongs to its game object, and
// Instance() can answer null between levels.
engine::Handle<GameManager>& TheInstance() {
    static engine::Handle<GameManager> instance;
    return instance;
}

// Static storage lets a mode chosen in one scene outlive that scene and reach the manager of the
// next level.
std::unique_ptr<GameModeController>& ModeForNextLaunch() {
    static std::unique_ptr<GameModeController> mode;
    return mode;
}

// Answers a copy, so callers work on their own snapshot. Without a loaded config they get a
// default-constructed one and need no null check.
ZarnKitGameConfig Config() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return config != nullptr ? *config : ZarnKitGameConfig{};
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::Instance() {
    return TheInstance().Get();
}

// Takes ownership and replaces a mode still waiting. The mode is consumed by the next manager's
// Init; passing null withdraws it.
void GameManager::SetGameModeForNextLaunch(std::unique_ptr<GameModeController> mode) {
    ModeForNextLaunch() = std::move(mode);
}

bool GameManager::HasGameModeForNextLaunch() {
    return ModeForNextLaunch() != nullptr;
}

// Start reads both. Without the board it logs an error and gives up, while a missing camera falls
// back to the board's default aspect.
void GameManager::SetSceneObjects(BoardHolder& boardHolder, engine::Camera& camera) {
    boardHolder_ = &boardHolder;
    camera_ = &camera;
}

void GameManager::SetUiManager(UiManager& uiManager) {
    uiManager_ = &uiManager;
}

// Init reads this during Awake, so the updater has to be set before then to be initialised here.
void GameManager::SetDataUpdateManager(DataUpdateManager& manager) {
    dataUpdateManager_ = &manager;
}

void GameManager::SetTutors(UniversalTutor& universalTutor, LogicTileTutor& logicTileTutor) {
    universalTutor_ = &universalTutor;
    logicTileTutor_ = &logicTileTutor;
}

void GameManager::SetWinstreakRocketGroup(WinstreakRocketGroup& group) {
    winstreakRocketGroup_ = &group;
}

WinstreakRocketGroup* GameManager::GetWinstreakRocketGroup() const {
    return winstreakRocketGroup_.Get();
}

UiManager* GameManager::GetUiManager() const {
    return uiManager_.Get();
}

void GameManager::Awake() {
    // The newest manager wins: a leftover one is destroyed and the slot taken over before Init
    // runs, so code called from Init already finds this manager through Instance().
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
    WinstreakLikeUtil::LooseWinstreakLikeIfNeeded(false);
    if (DataUpdateManager* updater = dataUpdateManager_.Get()) {
        updater->Init();
    }
    gameVisualData_ = std::make_unique<GameVisualData>(GameData::Inst());
    dynamicComplexityController_ = std::make_unique<DynamicComplexityController>();
    // An explicitly set mode comes first, then a pending challenge, then the player's current
    // level. Moving the pointer out empties the slot, so the mode serves one launch and the level
    // after it chooses afresh. The challenge is not taken while an explicit mode is waiting.
    if (ModeForNextLaunch() != nullptr) {
        gameMode_ = std::move(ModeForNextLaunch());
    } else if (const auto challenge = ChallengeEventData::TakeChallengeModeForNextLaunch()) {
        gameMode_ = std::make_unique<GameModeControllerChallenge>(*challenge);
    } else {
        gameMode_ = std::make_unique<GameModeControllerNormal>(GameData::Inst().GetCurrentLevelIndex());
    }
    // The mode gets its way back to this manager before Start asks it for a level.
    gameMode_->Bind(*this);
    selectedSkillLevels =
        LoadDesignerSettings<SkillLevelsScriptable>(SkillLevelsScriptable::Resource).Build();
}

void GameManager::OnDestroy() {
    // The subscription's callback captures this manager as a plain pointer, so it must be removed
    // before the object is gone; otherwise a later purchase would call into a dead manager.
    if (noAdsSubscription_) {
        GameData::Inst().OnNoAdsPurchased().Remove(*noAdsSubscription_);
        noAdsSubscription_.reset();
    }
    // A replaced manager can be destroyed after its successor has taken the slot. The check keeps
    // it from clearing the successor's entry.
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

LevelProducer GameManager::Producer() {
    return LevelProducer(
        LevelProducerSources::From(engine().resources(), Config(), GameData::Inst().GetCurrentLevelIndex()));
}

// Picks the level by precedence: a single debug level whatever the mode, then the debug list in
// normal mode, then the mode's own level. Each path also writes the level's name into the session,
// so sessionData_ must exist before the call.
LevelInfo GameManager::ResolveLevelInfo() {
    if (debugLevel) {
        sessionData_->LevelName = debugLevelName;
        const LevelDesc level{debugLevelName, *debugLevel};
        if (debugLevelIsInfinite) {
            return Producer().CreateInfiniteLevelAndSetupLevelName(debugLevelInfiniteComplexity,
                                                                   LevelFlag::None, debugLevelInfiniteIndex,
                                                                   debugLevelInfiniteCycleIndex, level);
        }
        return LevelInfoParser::ParseLevelInfo(level, 1);
    }
    if (debugLevelsConfig && dynamic_cast<const GameModeControllerNormal*>(gameMode_.get()) != nullptr) {
        // An empty list answers nothing, and control falls through to the mode's level below.
        if (std::optional<LevelInfo> level = ResolveDebugListLevel(*debugLevelsConfig)) {
            return std::move(*level);
        }
    }
    std::string name;
    LevelInfo level = gameMode_->GetLevel(name);
    sessionData_->LevelName = name;
    return level;
}

// Picks a level from the debug list by the player's current level index. The list's defaults are
// applied before the list is checked, so they stay in force even when it turns out to be empty and
// nullopt is answered.
std::optional<LevelInfo> GameManager::ResolveDebugListLevel(const LevelsConfigScriptable& list) {
    ZarnKitConfigWrapper::OverrideLevelDefaults(list.rocketOnStartChanceDefault,
                                                list.rocketOnTileChanceDefault, list.tutorSteps);
    const int index = GameData::Inst().GetCurrentLevelIndex();
    const auto count = static_cast<int>(list.levels.size());
    const InfiniteLevelsAsset& endless = list.infiniteLevels;
    const LevelProducer producer = Producer();
    std::string name;
    std::optional<LevelInfo> level;
    // Past the end of the list the endless levels take over, counted from 0 and repeated in turn.
    // With 20 listed levels, 2 endless ones and index 23, e is 3 and the template is 3 % 2 = 1.
    // Without endless levels the list itself wraps: 23 % 20 plays entry 3. An empty list with
    // endless levels starts at e = index.
    if (index >= count && !endless.levels.empty()) {
        const int e = index - count;
        level = producer.CreateInfiniteLevelAndSetupLevelName(
            e, name, endless.levels[static_cast<std::size_t>(e) % endless.levels.size()],
            endless.complexities, endless.cycledComplexities);
    } else if (count > 0) {
        level = producer.LoadLevelInfo(list.levels[static_cast<std::size_t>(index % count)], 1, name);
    } else {
        engine::Debug::LogError("The debug level list has no levels; the mode's level is played");
        return std::nullopt;
    }
    sessionData_->LevelName = name;
    return level;
}

// Builds the level in dependency order: session, board holder, level info, board contents, camera,
// UI, then the mode's own start. When the board is missing it returns before the session exists,
// which is why several getters below check sessionData_ for null.
void GameManager::Start() {
    BoardHolder* holder = boardHolder_.Get();
    if (holder == nullptr) {
        engine::Debug::LogError("The level scene has no board");
        return;
    }
    // Created before ResolveLevelInfo, which stores the level's name in it. The board controller
    // shares ownership, while the tray gets a plain pointer.
    sessionData_ = std::make_shared<SessionData>();
    const ZarnKitGameConfig config = Config();
    holder->Init(
        engine::Handle<ILevelFlow>(this, *this),
        BoardSettings::From(LoadDesignerSettings<GameSettingsScriptable>(GameSettingsScriptable::Resource),
                            LoadDesignerSettings<MergeSettingsScriptable>(MergeSettingsScriptable::Resource),
                            config));
    levelInfo_ = ResolveLevelInfo();
    sessionData_->LevelNumber = gameMode_->GetLevelNumber();
    // The mode may change the level here, so this has to come before the board, the stars, the
    // camera and the UI read levelInfo_.
    gameMode_->TryAdaptLevelInfo(levelInfo_);
    TrayContext tray;
    // Plain pointers to objects this manager owns; they are valid no longer than the manager keeps
    // its mode and session.
    tray.mode = gameMode_.get();
    tray.session = sessionData_.get();
    tray.doubleFigureSpawnCooldown = config.levelToleranceConfig.doubleFigureSpawnCooldown;
    tray.goodTiles =
        GoodTileSettings::From(config, LogicTilesHelper::IsReadyForSpawn(gameMode_.get(), config));
    tray.events = [](const std::string& name, const std::string& context) {
        CustomAnalyticsWrapper::Analytics().SendEvent(name, context);
    };
    const float aspect = camera_ ? camera_->aspect() : BoardEntity::kDefaultAspect;
    holder->GetBoard().PrepareForLevel(levelInfo_, tray, aspect);
    holder->GetBoardController().PrepareForLevel(sessionData_, levelInfo_);
    // Stars appear only if the collectible event is unlocked and the mode allows them; without an
    // event config the count is 0. Collected ones are merely pending: LevelCompleted applies them,
    // and OnFailRestart and OnHudRestart drop them.
    CollectibleEventFiller::Rules stars;
    stars.active =
        GameData::Inst().GetCollectibleEventData().IsUnlocked() && gameMode_->SpawnCollectibleItems();
    stars.itemsPerLevel = config.collectibleEvent ? config.collectibleEvent->itemsPerLevel : 0;
    stars.onCollected = [] { GameData::Inst().GetCollectibleEventData().AddPendingItem(); };
    CollectibleEventFiller::OnLevelStart(levelInfo_, holder->GetBoardController(), stars);
    holder->GetBoardController().MakeInitialAnimation();
    // The board and tray must be laid out by now, since the framing is worked out from their
    // positions and height.
    PrepareCamera();
    Neighbours::SetLevelSession(engine::Handle<ILevelSession>(static_cast<ILevelSession*>(this), *this));
    WinstreakRocketGroup* rockets = winstreakRocketGroup_.Get();
    if (rockets != nullptr) {
        rockets->Init(*holder);
    }
    UiManager* ui = uiManager_.Get();
    if (ui != nullptr) {
        ui->Init(levelInfo_, *sessionData_);
    }
    // Collected parts fly to their counter in the targets strip.
    holder->GetBoardController().SetTargetPointFinder(
        [self = engine::Handle<GameManager>(this)](int colorId) -> std::optional<engine::Vector2> {
            // The finder stays with the board controller, so it holds a handle: once the manager
            // is gone it answers no point instead of touching freed memory.
            if (GameManager* manager = self.Get()) {
                return manager->TargetCounterPoint(colorId);
            }
            return std::nullopt;
        });
    // The streak badge sends the streak's rockets off; without one the held turn would never end.
    if (rockets != nullptr && rockets->IsStreakLaunchPending() &&
        (ui == nullptr || ui->GetGamePanel() == nullptr ||
         ui->GetGamePanel()->GetWinstreakWidget() == nullptr)) {
        rockets->Activate();
    }
    if (Skill* skill = GetSelectedSkill();
        skill != nullptr && GameData::Inst().GetSkillsData().IsUnlocked()) {
        skill->OnLevelStart();
    }
    gameMode_->LevelStarted();
    // Players who bought the ad removal get neither banner nor subscription. For the others the
    // stored token lets OnNoAdsPurchased or OnDestroy remove the callback, whichever comes first.
    if (!GameData::Inst().IsNoAdsPurchased()) {
        AdsService::ShowBanner();
        noAdsSubscription_ =
            GameData::Inst().OnNoAdsPurchased().Add([this](bool purchased) { OnNoAdsPurchased(purchased); });
    }
    if (gameMode_->UseWinstreakLike()) {
        WinstreakLikeUtil::OnLevelStart(*sessionData_);
    }
    RateUsUtil::ShowRateUsIfNeeded(*this);
    // Set last, because Watcher() answers null until this is true and so hides a half-prepared
    // level from progress queries.
    levelStarted_ = true;
}

// Prefers the controller the colors manager offers and falls back to one on the level camera's own
// object. It answers null when neither exists, and the callers then leave the view as it is.
CameraControllerBase* GameManager::CameraFit() const {
    const ColorsManager* colors = ColorsManager::Instance();
    if (colors != nullptr && colors->GetCamController() != nullptr) {
        return colors->GetCamController();
    }
    engine::Camera* camera = camera_.Get();
    return camera != nullptr ? camera->gameObject().GetComponent<CameraControllerBase>() : nullptr;
}

// Turns the center of a target's icon on the screen into a world point through the level camera.
// Without a widget, camera or icon it answers nullopt, meaning there is no place to fly to.
std::optional<engine::Vector2> GameManager::TargetCounterPoint(int colorId) {
    UiManager* ui = uiManager_.Get();
    engine::Camera* camera = camera_.Get();
    GamePanel* panel = ui != nullptr ? ui->GetGamePanel() : nullptr;
    const LevelTargetsWidget* widget = panel != nullptr ? panel->GetLevelTargetsWidget() : nullptr;
    if (widget == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const engine::ui::RectTransform* icon = nullptr;
    try {
        icon = widget->ObtainTargetPartFlightTarget(colorId).icon.Get();
    } catch (const std::out_of_range& error) {
        // A strip out of step with the level's targets: the part goes without its flight, and
        // the turn it belongs to goes on.
        engine::Debug::LogException(error);
        return std::nullopt;
    }
    if (icon == nullptr) {
        return std::nullopt;
    }
    return InputReceiver::TransformToWorldPoint(*camera, icon->screenRect().center(), targetPointLogged_);
}

// Fits the camera to the level, then aims the middle of the play area at the middle of the free
// screen band. It uses boardHolder_ unchecked, so it relies on Start having found the board.
void GameManager::PrepareCamera() {
    CameraControllerBase* fit = CameraFit();
    if (fit == nullptr) {
        return;
    }
    fit->PrepareForLevel(levelInfo_);
    // The board and the tray sit in the middle of the room the display above and the banner
    // below leave.
    constexpr float kBandBottom = 0.095f;
    // The band's middle is (0.095 + 0.735) / 2 = 0.415 of the screen height, a little below the
    // center.
    constexpr float kBandTop = 0.735f;
    const BoardEntity& board = boardHolder_->GetBoard();
    // The top edge is the highest row plus 0.75, the bottom edge the pickup area minus 1.25. With
    // an offset of 0, 9 rows and the pickup area at -2, they are 8.75 and -3.25, so the focus lies
    // at y = 2.75.
    const float top = board.GetOffset().y + static_cast<float>(board.GetFieldHeight() - 1) + 0.75f;
    const float bottom = board.GetTilesPickupArea().GetPositionY() - 1.25f;
    fit->SetFocus({0, (top + bottom) * 0.5f}, (kBandBottom + kBandTop) * 0.5f);
}

void GameManager::ZoomOut() {
    if (CameraControllerBase* fit = CameraFit()) {
        fit->ZoomOut();
    }
}

void GameManager::RestoreView() {
    if (CameraControllerBase* fit = CameraFit()) {
        fit->RestoreView();
    }
}

// Unlike Board() below, this dereferences the holder unchecked and is meant for times when the
// board is known to exist.
BoardController& GameManager::GetBoardController() {
    return boardHolder_->GetBoardController();
}

// Null until the holder has been initialised, so callers can ask during loading or in a scene
// without a board.
BoardEntity* GameManager::GetBoard() {
    BoardHolder* holder = boardHolder_.Get();
    return holder != nullptr && holder->IsInitialized() ? &holder->GetBoard() : nullptr;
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

// The first call freezes the win streak level and whether the lava event is running into the
// session; later calls leave them alone. WinStreakLevel and LavaEventActive read these values, so
// a change in the middle of the level does not alter them.
bool GameManager::ProcessAndAllowGameplay() {
    if (sessionData_->IsGameplayStarted()) {
        return true;
    }
    const bool lava = LavaEventUtil::GetState() == LavaEventState::InProgress;
    sessionData_->SetGameplayStarted(WinStreakUtil::ObtainWinStreakLevelSmart(), lava);
    return true;
}

void GameManager::LevelCompleted() {
    sessionData_->SetGameState(GameState::LevelCompleted);
    GameData& data = GameData::Inst();
    // Read before the mode handles the win, so whatever progress the mode records there cannot
    // change the answer for this level.
    const bool streakUnlocked = WinStreakUtil::IsWinStreakUnlocked();
    gameMode_->LevelCompleted();
    // Stars gathered during the level become permanent here. This does not depend on the mode
    // taking part in the streak, unlike the updates below.
    data.GetCollectibleEventData().ApplyPendingItems();
    if (gameMode_->UseWinstreakLike()) {
        if (streakUnlocked) {
            data.GetWinstreakData().LevelWon();
        }
        data.GetSkillsData().LevelWon();
        data.GetBattlePassData().LevelWon();
        // Withdraws a reset that an earlier failure in GameFailed may have requested, so a level
        // won after all keeps its streak.
        data.SetResetWinstreakLikeOnLevelStart(false);
        LavaEventUtil::LevelCompleted();
        data.RaceData().WinLevel();
    }
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) {
        // The save comes last so that it includes the rewards and progress applied above.
        cloud->SaveAllToCloud(false);
    }
}

void GameManager::LevelCompletionAnimationFinished() {
    // The win panel comes from the mode and may be absent; the sound and winShown_ do not depend
    // on it.
    ShowWin();
    if (UiManager* ui = uiManager_.Get(); ui != nullptr && ui->GetGamePanel() != nullptr) {
        ui->GetGamePanel()->SetActiveNavigateButtons(false);
    }
}

void GameManager::ShowWin() {
    if (IWinPanel* panel = gameMode_->GetWinPanel()) {
        panel->Show();
    }
    winShown_ = true;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWin();
    }
}

// A one-way latch: the first caller gets true, later ones a warning and false. Nothing here sets
// it back; a reloaded scene brings a new manager with its own latch. Callers must stop on false,
// or the level would be left twice.
bool GameManager::BeginTransition() {
    if (transitionStarted_) {
        engine::Debug::LogWarning("The level is already on its way out; the request is ignored");
        return false;
    }
    transitionStarted_ = true;
    // The level is on its way out: its hint has nothing more to teach.
    if (HintController* hint = GetUiManager() != nullptr ? GetUiManager()->GetHintController() : nullptr) {
        hint->HideHint();
    }
    return true;
}

void GameManager::ProcessLevelTransition() {
    if (!BeginTransition()) {
        return;
    }
    const ZarnKitGameConfig config = Config();
    const auto* normal = dynamic_cast<const GameModeControllerNormal*>(gameMode_.get());
    // Early normal levels chain straight into the next one, later ones return to the lobby. With
    // lobbyUnlockedFromLevel at 10, LevelIndex 7 gives 9 < 10 and reloads, while 8 gives 10 and
    // goes to the lobby.
    if (normal != nullptr && normal->LevelIndex + 2 < config.lobbyUnlockedFromLevel) {
        FadeAndReload(0, kLevelTransitionFade, InterstitialWinNext, true);
        return;
    }
    const char* placement = InterstitialWinNext;
    // Modes other than the normal one go to the lobby with the challenge panel forced open and
    // their own ad placement.
    if (normal == nullptr) {
        ChallengeEventPanel::ForcePanelInLobby = true;
        placement = InterstitialChallengeWinNext;
    }
    SwitchToLobby(0, [placement] { AdsService::ShowInterstitial(placement, nullptr, true); });
}

// Shows the interstitial and reloads once the screen is black. Without a fade manager it does so
// at once, ignoring delay and duration. The handle makes the callback do nothing if the manager
// was destroyed during the fade.
void GameManager::FadeAndReload(float delay, float duration, const std::string& placement,
                                bool preventIfRateUs) {
    auto reload = [self = engine::Handle<GameManager>(this), placement, preventIfRateUs] {
        if (GameManager* manager = self.Get()) {
            AdsService::ShowInterstitial(placement, nullptr, preventIfRateUs);
            manager->ReloadLevel();
        }
    };
    if (FadeManager* fade = FadeManager::Current()) {
        fade->FadeToBlack(delay, duration, std::move(reload));
    } else {
        reload();
    }
}

// Runs whenDue once the delay is over, before the fade begins, and hands beforeLobby to the fade
// manager together with the scene switch. Without a fade manager the two hooks run back to back
// and the lobby is loaded directly.
void GameManager::SwitchToLobby(float delay, std::function<void()> beforeLobby,
                                std::function<void()> whenDue) {
    auto go = [hook = std::move(beforeLobby), due = std::move(whenDue)]() mutable {
        if (due) {
            due();
        }
        if (FadeManager* fade = FadeManager::Current()) {
            fade->SwitchToScene(SceneType::Lobby, std::move(hook));
        } else {
            if (hook) {
                hook();
            }
            engine::Engine::Current().LoadScene(static_cast<int>(SceneType::Lobby));
        }
    };
    if (delay <= 0) {
        go();
        return;
    }
    // The delayed switch is linked to this manager, so it is dropped if the manager is destroyed
    // while waiting. With no delay the tween is skipped and the switch starts within the call.
    engine::tween::MakeSequence().AppendInterval(delay).AppendCallback(std::move(go)).SetLink(*this);
}

// The failure takes effect at once, while the popup follows in a coroutine so the board's fail
// animation has time to show.
void GameManager::OnOutOfSpace() {
    GameFailed(GameState::OutOfSpace);
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventFailPopupShown,
                                                  CustomAnalytics::EventContextOutOfSpace);
    StartCoroutine(ShowOutOfSpacePopup());
}

void GameManager::GameFailed(GameState reason) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOutOfSpace();
    }
    sessionData_->SetGameState(reason);
    if (gameMode_->UseWinstreakLike()) {
        // The streak is marked for a reset rather than reset here, which leaves room for
        // LevelCompleted to withdraw the mark.
        GameData::Inst().SetResetWinstreakLikeOnLevelStart(true);
    }
    SetBoosterPanelHidden(true);
    BoardEntity& board = boardHolder_->GetBoard();
    board.GetFailAnimator().ShowFail(board.Now());
}

engine::Routine GameManager::ShowOutOfSpacePopup() {
    co_await engine::WaitForSeconds(kFailPanelDelay);
    // Board and UI are looked up after the wait, not before it, since either may have gone in the
    // meantime; the popup is then skipped.
    BoardController* board = Board();
    UiManager* ui = uiManager_.Get();
    if (board == nullptr || ui == nullptr || ui->GetFailPanel() == nullptr) {
        co_return;
    }
    ui->GetFailPanel()->ShowFail(board->GetBombBusterController().GetPotentialCells());
}

// Leaves the level after a failure. It does not set the streak reset, because GameFailed has
// already done so on the way here.
void GameManager::OnFailRestart(bool isRestartNeeded) {
    if (!BeginTransition()) {
        return;
    }
    OnGameplayPrevention(isRestartNeeded);
    gameMode_->LevelFailed(false, isRestartNeeded);
    GameData::Inst().GetCollectibleEventData().ClearPendingItems();
}

void GameManager::OnHudRestart(bool isRestartNeeded) {
    // A completed level cannot be restarted from the HUD. The state is tested first, so a refused
    // request does not use up the latch that ProcessLevelTransition still needs.
    if (sessionData_->State == GameState::LevelCompleted || !BeginTransition()) {
        return;
    }
    OnGameplayPrevention(isRestartNeeded);
    gameMode_->LevelFailed(true, isRestartNeeded);
    // Giving up in the middle of a level has not passed through GameFailed, so the streak reset is
    // requested here.
    if (gameMode_->UseWinstreakLike()) {
        GameData::Inst().SetResetWinstreakLikeOnLevelStart(true);
    }
    GameData::Inst().GetCollectibleEventData().ClearPendingItems();
}

void GameManager::OnGameplayPrevention(bool isRestartNeeded) {
    // The lava fail animation is queued only when the player leaves without a restart, in a streak
    // mode, while the event is in progress.
    if (!isRestartNeeded && gameMode_->UseWinstreakLike() &&
        LavaEventUtil::GetState() == LavaEventState::InProgress) {
        LavaEventUtil::QueueFailAnimation();
    }
}

void GameManager::ReloadLevel() {
    // Tweens are stopped first so that none goes on moving objects the scene load destroys.
    // Reloading the same scene brings a new manager, which picks its mode again.
    engine::tween::KillAll();
    engine().LoadScene(engine().activeScene().buildIndex);
}

void GameManager::OnNoAdsPurchased(bool purchased) {
    if (!purchased) {
        return;
    }
    AdsService::HideBanner();
    // The purchase needs handling once, so the callback unsubscribes itself; clearing the token
    // keeps OnDestroy from removing it again.
    if (noAdsSubscription_) {
        GameData::Inst().OnNoAdsPurchased().Remove(*noAdsSubscription_);
        noAdsSubscription_.reset();
    }
}

void GameManager::SetBoosterPanelHidden(bool hidden) {
    boosterPanelHidden_ = hidden;
    if (UiManager* ui = uiManager_.Get(); ui != nullptr && ui->GetBoosterPanel() != nullptr) {
        ui->GetBoosterPanel()->PanelHidden = hidden;
    }
}

// Clamps the stored skill level to the list: with 4 entries, 7 gives entry 3 and -1 gives entry 0.
// The list keeps ownership of the skill, and an empty list gives null.
Skill* GameManager::GetSelectedSkill() const {
    if (selectedSkillLevels.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(selectedSkillLevels.size()) - 1;
    const int level = std::clamp(GameData::Inst().GetSkillsData().GetSkillLevelUnclamped(), 0, last);
    return selectedSkillLevels[static_cast<std::size_t>(level)].get();
}

// Stricter than GetSelectedSkill: a locked feature or a level of 0 or less means no skill, where
// clamping alone would answer entry 0.
Skill* GameManager::SkillInPlay() {
    const SkillsData& skills = GameData::Inst().GetSkillsData();
    if (!skills.IsUnlocked() || skills.GetSkillLevelUnclamped() <= 0) {
        return nullptr;
    }
    return GetSelectedSkill();
}

void GameManager::UpdateSkillCooldown(int moves, int total, bool popNumbers) {
    UiManager* ui = uiManager_.Get();
    GamePanel* panel = ui != nullptr ? ui->GetGamePanel() : nullptr;
    SkillDisplayWidget* widget = panel != nullptr ? panel->GetSkillDisplayWidget() : nullptr;
    if (widget == nullptr) {
        return;
    }
    widget->UpdateCooldown(moves, total);
    if (popNumbers) {
        widget->PopNumbers();
    }
}

// The group takes over count and delay. Without one the request is logged and dropped, so the
// caller gets no rockets and no failure result.
void GameManager::ActivateSkillRockets(int rockets, float delay) {
    if (WinstreakRocketGroup* group = winstreakRocketGroup_.Get()) {
        group->ActivateSkillRockets(rockets, delay);
        return;
    }
    engine::Debug::LogError("The level scene has no rocket group; the skill's rockets are not launched");
}

void GameManager::ActivateWinstreakRockets() {
    if (WinstreakRocketGroup* group = winstreakRocketGroup_.Get()) {
        group->Activate();
    }
}

// The first-move tutor is kept for the first level, while the logic tile tutor judges levelInfo_
// itself. The hint follows sooner on the first level, with a delay of 1.5 instead of 5.
void GameManager::TryShowTutorAndHint(bool isFirstLevel) {
    if (isFirstLevel) {
        if (UniversalTutor* tutor = universalTutor_.Get()) {
            tutor->ShowFirstMoveTutor();
        }
    }
    if (LogicTileTutor* tutor = logicTileTutor_.Get()) {
        tutor->TryShow(levelInfo_);
    }
    UiManager* ui = GetUiManager();
    if (HintController* hint = ui != nullptr ? ui->GetHintController() : nullptr) {
        hint->TryShowAfterDelay(isFirstLevel ? 1.5f : 5.0f);
    }
}

void GameManager::Haptic(HapticKind kind) {
    switch (kind) {
        case HapticKind::Medium:
            HapticService::MakeMedium();
            break;
        case HapticKind::Explosion:
            HapticService::MakeExplosion();
            break;
        case HapticKind::Light:
            HapticService::MakeLight();
            break;
    }
}

int GameManager::ShuffleBoosterSeed() const {
    return GameData::Inst().GetBoostersData().GetBoosterData(BoosterType::Shuffle).GetSeedForRandom();
}

int GameManager::PlayerLevelNumber() const {
    return GameData::Inst().GetCurrentLevelNumber();
}

bool GameManager::WinStreakEnabled() const {
    return WinStreakUtil::IsWinStreakEnabled();
}

bool GameManager::DoubleRocketsEnabled() const {
    return WinStreakUtil::DoubleRocketsEnabled();
}

void GameManager::DoubleRocketSpawned(RocketGroup& group, bool withSpawnAnimation) {
    WinStreakUtil::DoubleRocketSpawned(group, withSpawnAnimation);
}

void GameManager::ShowRewardedAd(const std::string& placement, std::function<void(bool)> onResult) {
    AdsService::ShowRewarded(placement, std::move(onResult));
}

bool GameManager::IsRewardedAdAvailable() const {
    return AdsService::IsRewardedAvailable();
}

// Answers 0 before Start has made the session, so early callers need no check of their own.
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

// Without a watcher, which includes the time before Start has finished, the rate is 1, so the
// level counts as complete for the caller.
float GameManager::EvalLevelCompletionRate() const {
    const LevelCompletionWatcher* watcher = Watcher();
    return watcher != nullptr ? watcher->EvalLevelCompletionRate() : 1;
}

}  // namespace game
