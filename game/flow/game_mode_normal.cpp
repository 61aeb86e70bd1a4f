/*
 * Plays a level in one of two modes: the campaign, which follows the player's saved level index,
 * and the challenge ladder, which turns endless once its listed levels run out. Each mode supplies
 * the level and its title, then reacts to the start, the win and the loss, reaching the scene's
 * session through the host and its reload or lobby switch through the running GameManager. The
 * campaign also steers tile creation: its creation hooks count tiles that lack the last colour
 * still needed and, past a limit, ask for that colour. LevelStarted has to run before those hooks
 * can adapt tile weights, since it stores the complexity controller they use.
 */
#include "game/flow/game_mode_normal.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/board/board_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_mode_host.h"
#include "game/flow/level_completion_watcher.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/winstreak_like_util.h"
#include "game/levels/difficulty_adaptation.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/level_producer.h"
#include "game/meta/challenge_event_panel.h"
#include "game/meta/lives_logic.h"
#include "game/meta/notifications_manager.h"
#include "game/state/custom_analytics.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/designer_settings.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

namespace {

// Falls back to a default-constructed config, so callers dereference the result without a null
// check. A caller that keeps a reference into the config must also hold the returned pointer for
// as long as it uses that reference.
std::shared_ptr<const ZarnKitGameConfig> Config() {
    auto config = ZarnKitConfigWrapper::GameConfig();
    return config != nullptr ? config : std::make_shared<const ZarnKitGameConfig>();
}

// Does nothing without a host or a board, so a win is still recorded by the rest of LevelCompleted
// when no session can be told about it.
void RaiseLevelCompleted(GameModeHost* host) {
    if (host != nullptr && host->Board() != nullptr) {
        host->Board()->GetSessionData().OnLevelCompleted.Invoke();
    }
}

// The delay serves both modes; the fade is used only when the campaign reloads the scene.
constexpr float kRestartDelay = 0.8f;
constexpr float kRestartFade = 0.7f;

// The board's fail pulse over every filled cell, before the level goes.
void AnimateBoardFail() {
    if (GameManager* manager = GameManager::Instance()) {
        if (BoardEntity* board = manager->GetBoard()) {
            board->AnimateFail();
        }
    }
}

void ReloadScene() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->ReloadLevel();
    }
}

// Null when there is no running scene or it has no interface; the GetWinPanel methods pass that
// null on to their callers.
UiManager* Interface() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetUiManager() : nullptr;
}

bool HasColor(const TileLayout& layout, int colorId) {
    for (const auto& row : layout) {
        if (std::find(row.begin(), row.end(), colorId) != row.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ------------------------------------------------------------------------------------- campaign

LevelInfo GameModeControllerNormal::GetLevel(std::string& levelName) {
    // The level is looked up by this mode's LevelIndex, while the sources are built with the index
    // saved in the player's data.
    const LevelProducer producer(LevelProducerSources::From(engine::Engine::Current().resources(), *Config(),
                                                            GameData::Inst().GetCurrentLevelIndex()));
    return producer.GetLevelInfo(LevelIndex, levelName);
}

std::string GameModeControllerNormal::GetLevelName() const {
    return "LEVEL " + std::to_string(GetLevelNumber());
}

void GameModeControllerNormal::TryAdaptLevelInfo(LevelInfo& levelInfo) {
    if (Host() != nullptr) {
        Host()->GetLevelComplexityController().TryAdaptLevelInfo(LevelIndex, levelInfo);
    }
}

void GameModeControllerNormal::LevelStarted() {
    // Analytics numbers levels from one, so LevelIndex 0 is reported as 1. The event goes out
    // before the host check and is therefore sent even without a host.
    kit::ZarnKit::Analytics().TrackEvent(kit::LevelStartEvent(LevelIndex + 1));
    if (Host() == nullptr) {
        return;
    }
    Host()->TryShowTutorAndHint(LevelIndex == 0);
    // Borrowed from the host, which keeps ownership; OnBeforeNotForcedTileCreation reads it later.
    dynamicComplexityController_ = &Host()->GetDynamicComplexityController();
    // Holding the shared pointer keeps the config alive for the reference below, which is used
    // until the end of the method.
    const auto configRecord = Config();
    const ZarnKitGameConfig& config = *configRecord;
    GameData& data = GameData::Inst();
    // This is the host's own level, not a copy, so changes made to it by the adaptations below are
    // what the scene sees.
    LevelInfo& levelInfo = Host()->CurrentLevelInfo();
    const int losses = data.GetConsecutiveLossesAmount();
    LevelInfoToleranceUtil::AdaptLevelInfoIfNeeded(levelInfo, config.levelToleranceConfig, losses,
                                                   config.toleranceConsecutiveLossesMin);
    ToleranceInputs inputs;
    inputs.consecutiveLosses = losses;
    inputs.toleranceConsecutiveLossesMin = config.toleranceConsecutiveLossesMin;
    inputs.tolerances = config.levelToleranceConfig.tolerances;
    inputs.enableLevelWinStreakAdaptation = config.enableLevelWinStreakAdaptation;
    inputs.winStreakLevel = data.GetWinstreakData().GetWinStreakLevel();
    inputs.firstTry = LoadDesignerSettings<FirstTryLevelAdaptationSettingsScriptable>(
        FirstTryLevelAdaptationSettingsScriptable::Resource);
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(levelInfo, inputs);
    // Comes after both adaptations, so that the controller is initialised with the adapted level.
    if (BoardController* board = Host()->Board()) {
        dynamicComplexityController_->Init(LevelIndex, levelInfo, board->GetBoard(),
                                           DynamicComplexityRemote::From(config), losses);
    }
}

void GameModeControllerNormal::LevelCompleted() {
    RaiseLevelCompleted(Host());
    kit::ZarnKit::Analytics().TrackEvent(kit::LevelCompleteEvent(LevelIndex + 1));
    GameData& data = GameData::Inst();
    // Moves the saved index on, so the next campaign launch takes the following level. The
    // analytics event above uses this mode's LevelIndex instead of the saved one.
    data.IncCurrentLevelIndex();
    data.ChangeCoins(Config()->levelCompletionReward, "level_completion_reward");
    data.ResetConsecutiveLosses();
    data.GetChallengeEventData().OnNormalLevelCompleted();
    data.OnlineData().OnLevelCompleted();
    if (NotificationsManager* notifications = NotificationsManager::Instance()) {
        notifications->RescheduleNotifications();
    }
}

// Leaving from the heads-up display counts as a loss just like running out of space. The loss is
// recorded before the scene goes, because the next LevelStarted reads the count to decide how far
// to ease the level; a win resets it.
void GameModeControllerNormal::LevelFailed(bool isRestartSource, bool isRestartNeeded) {
    GameData::Inst().IncrementConsecutiveLosses();
    kit::ZarnKit::Analytics().TrackEvent(kit::LevelFailEvent(LevelIndex + 1));
    ZarnCustomAnalyticsEvents::Get().LevelFailed.Track(
        isRestartSource ? ZarnCustomAnalyticsEvents::EventContextRestartHud
                        : ZarnCustomAnalyticsEvents::EventContextRestartFail);
    // A board that ran out of space shows it; one left from the heads-up display was not lost
    // on the board and fades out as it is.
    if (!isRestartSource) {
        AnimateBoardFail();
    }
    AnimateRestart(isRestartSource ? InterstitialHudRestart : InterstitialFailRestart, isRestartNeeded);
}

void GameModeControllerNormal::AnimateRestart(const std::string& placement, bool isRestartNeeded) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // Reloads while the next level is still below the lobby's unlock level, or when a restart was
    // asked for. With an unlock level of 5, LevelIndex 3 gives 4 < 5 and reloads; LevelIndex 4
    // gives 5 < 5, which is false, so the player goes to the lobby unless isRestartNeeded is set.
    if (LevelIndex + 1 < Config()->lobbyUnlockedFromLevel || isRestartNeeded) {
        manager->FadeAndReload(kRestartDelay, kRestartFade, placement, false);
        return;
    }
    // The placement is captured by value because the callback runs after the delay, when the
    // referenced string may no longer exist.
    manager->SwitchToLobby(kRestartDelay,
                           [placement] { AdsService::ShowInterstitial(placement, nullptr, false); });
}

// Leaving needs a confirmation only if it costs something: a streak that can be lost, or a life
// while lives are enabled and not infinite.
bool GameModeControllerNormal::ShouldConfirmExit() const {
    if (WinstreakLikeUtil::CanAnyWinstreakLikeBeLost()) {
        return true;
    }
    return LivesLogic::IsEnabled() && !GameData::Inst().GetLivesData().HasInfiniteLives();
}

IWinPanel* GameModeControllerNormal::GetWinPanel() const {
    UiManager* ui = Interface();
    return ui != nullptr ? ui->GetWinPanelNormalMode() : nullptr;
}

void GameModeControllerNormal::OnDebugNextLevelClick() {
    // Skips ahead without the win's coins or events. Index and losses must change before the
    // reload, which starts the level from them.
    GameData::Inst().IncCurrentLevelIndex();
    GameData::Inst().ResetConsecutiveLosses();
    ReloadScene();
}

void GameModeControllerNormal::OnDebugPrevLevelClick() {
    GameData::Inst().DecCurrentLevelIndex();
    GameData::Inst().ResetConsecutiveLosses();
    ReloadScene();
}

// Returns the colour only when exactly one target remains and its key is not negative. No watcher,
// no targets, several targets or a negative key all give -1, which callers read as nothing to
// force.
int GameModeControllerNormal::LastTargetColor() const {
    const LevelCompletionWatcher* watcher = Host() != nullptr ? Host()->Watcher() : nullptr;
    if (watcher == nullptr) {
        return -1;
    }
    const auto& targets = watcher->GetRemainingTargetsInfo();
    if (targets.size() != 1 || targets.begin()->first < 0) {
        return -1;
    }
    return targets.begin()->first;
}

bool GameModeControllerNormal::TryEvalForcedColorForTileCreation(const LevelInfo& /*levelInfo*/,
                                                                 int& colorId) {
    // Set first, so that each false return leaves -1 in the output.
    colorId = -1;
    // With a limit of 3, three unforced tiles in a row without the last colour bring the count to
    // 3, and the next call forces it; at 2 it still declines. The flag keeps forcing off until
    // unforced creation has begun, even if the limit is 0.
    if (!notForcedTilesCreationStarted_ ||
        tilesWithoutLastTargetColor_ < Config()->maximumTilesWithoutLastTargetColor) {
        return false;
    }
    const int last = LastTargetColor();
    if (last < 0) {
        return false;
    }
    colorId = last;
    return true;
}

void GameModeControllerNormal::OnBeforeNotForcedTileCreation(bool isInitialTile) {
    notForcedTilesCreationStarted_ = true;
    // Initial tiles skip the weight adaptation, which works from the number of tiles placed so
    // far.
    if (!isInitialTile && dynamicComplexityController_ != nullptr && Host() != nullptr &&
        Host()->Board() != nullptr) {
        dynamicComplexityController_->TryAdaptTilesWeight(Host()->Board()->GetSessionData().GetTilesPlaced());
    }
}

void GameModeControllerNormal::OnNotForcedTileCreated(const MovableTileEntityInfo& info) {
    const int last = LastTargetColor();
    // While no single last colour exists the count is left as it is, neither raised nor reset.
    if (last < 0) {
        return;
    }
    bool has = false;
    for (const auto& row : info.Tiles) {
        for (const TileLayout& tile : row) {
            has |= HasColor(tile, last);
        }
    }
    // One cell of the last colour anywhere in the piece resets the count.
    tilesWithoutLastTargetColor_ = has ? 0 : tilesWithoutLastTargetColor_ + 1;
}

// ------------------------------------------------------------------------------------ challenge

std::string GameModeControllerChallenge::EvalLevelResourceName(int levelIndex,
                                                               const std::vector<std::string>& levels,
                                                               const std::vector<std::string>& levelsInf,
                                                               bool& isInfinite) {
    // Past the listed levels the endless ones repeat in order. With 3 listed and 2 endless,
    // indices 3, 4 and 5 give endless entries 0, 1 and 0. The index must not be negative, as it is
    // used directly as a position in the list.
    const auto listed = static_cast<int>(levels.size());
    isInfinite = levelIndex >= listed;
    if (!isInfinite) {
        return levels[static_cast<std::size_t>(levelIndex)];
    }
    // Also guards the remainder below, which would otherwise divide by zero.
    if (levelsInf.empty()) {
        throw std::out_of_range("The challenge ladder has no endless levels");
    }
    return levelsInf[static_cast<std::size_t>((levelIndex - listed) % static_cast<int>(levelsInf.size()))];
}

LevelInfo GameModeControllerChallenge::GetLevel(std::string& levelName) {
    // A debug level takes precedence over the ladder, whatever LevelIndex is.
    if (debugLevelAsset_) {
        levelName = "Debug";
        return LevelInfoParser::ParseLevelInfo({levelName, *debugLevelAsset_}, 1);
    }
    const auto configRecord = Config();
    const auto& ladder = configRecord->challengeEventConfig;
    bool isInfinite = false;
    const std::string name = EvalLevelResourceName(LevelIndex, ladder.levels, ladder.levelsInf, isInfinite);
    const LevelProducer producer(LevelProducerSources::From(engine::Engine::Current().resources(), *Config(),
                                                            GameData::Inst().GetCurrentLevelIndex()));
    LevelInfo level =
        producer.LoadLevelInfo(std::string(LevelProducer::kCampaignFolder) + name, 1, levelName);
    if (isInfinite) {
        // Varies the seeds each time an endless level comes round again: with 2 endless levels,
        // indices 3 and 5 share a resource but shift its seeds by 39 and 65. The sums are unsigned
        // because they may wrap, and signed overflow would be undefined.
        const auto shift = static_cast<std::uint32_t>(13) * static_cast<std::uint32_t>(LevelIndex);
        level.Seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(level.Seed) + shift);
        level.BoardFillSeed =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(level.BoardFillSeed) + shift);
    }
    return level;
}

std::string GameModeControllerChallenge::GetLevelName() const {
    return "CHALLENGE " + std::to_string(GetLevelNumber());
}

void GameModeControllerChallenge::LevelStarted() {
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventChallengeLevelStarted,
                                                  std::to_string(GetLevelNumber()));
}

void GameModeControllerChallenge::LevelCompleted() {
    GameData::Inst().GetChallengeEventData().OnLevelCompleted();
    RaiseLevelCompleted(Host());
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventChallengeLevelCompleted,
                                                  std::to_string(GetLevelNumber()));
}

// Both flags are ignored: every challenge loss plays the fail pulse and leads to the lobby, with
// no retry in place and no change to the campaign's consecutive losses.
void GameModeControllerChallenge::LevelFailed(bool /*isRestartSource*/, bool /*isRestartNeeded*/) {
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventChallengeLevelFailed,
                                                  std::to_string(GetLevelNumber()));
    AnimateBoardFail();
    if (GameManager* manager = GameManager::Instance()) {
        // Nothing runs just before the lobby shows; the panel flag is set as the delay ends, so it
        // is already in place when the lobby appears.
        manager->SwitchToLobby(kRestartDelay, nullptr, [] { ChallengeEventPanel::ForcePanelInLobby = true; });
    }
}

IWinPanel* GameModeControllerChallenge::GetWinPanel() const {
    UiManager* ui = Interface();
    return ui != nullptr ? ui->GetWinPanelChallenge() : nullptr;
}

void GameModeControllerChallenge::OnDebugNextLevelClick() {
    PlayLadderLevel(LevelIndex + 1);
}

void GameModeControllerChallenge::OnDebugPrevLevelClick() {
    PlayLadderLevel(LevelIndex - 1);
}

void GameModeControllerChallenge::PlayLadderLevel(int index) {
    ChallengeEventData& challenge = GameData::Inst().GetChallengeEventData();
    // Clamped, so stepping back from index 0 replays the first level.
    challenge.DebugSetLevelIndex(std::max(index, 0));
    // The index is read back from the stored data so that mode and data agree. The mode must be
    // handed over before the reload, as the next Init takes it and would otherwise start the
    // campaign.
    GameManager::SetGameModeForNextLaunch(
        std::make_unique<GameModeControllerChallenge>(challenge.CurrentChallengeLevelIndex()));
    ReloadScene();
}

}  // namespace game
