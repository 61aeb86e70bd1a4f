#include "game/flow/game_mode_normal.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/board/board_controller.h"
#include "game/flow/game_mode_host.h"
#include "game/flow/level_completion_watcher.h"
#include "game/levels/difficulty_adaptation.h"
#include "game/levels/level_producer.h"
#include "game/state/custom_analytics.h"
#include "game/state/designer_settings.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

namespace {

std::shared_ptr<const ZarnKitGameConfig> Config() {
    auto config = ZarnKitConfigWrapper::GameConfig();
    return config != nullptr ? config : std::make_shared<const ZarnKitGameConfig>();
}

void RaiseLevelCompleted(GameModeHost* host) {
    if (host != nullptr && host->Board() != nullptr) {
        host->Board()->GetSessionData().OnLevelCompleted.Invoke();
    }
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
    kit::ZarnKit::Analytics().TrackEvent(kit::LevelStartEvent(LevelIndex + 1));
    if (Host() == nullptr) {
        return;
    }
    Host()->TryShowTutorAndHint(LevelIndex == 0);
    dynamicComplexityController_ = &Host()->GetDynamicComplexityController();
    const auto configRecord = Config();
    const ZarnKitGameConfig& config = *configRecord;
    GameData& data = GameData::Inst();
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
    if (BoardController* board = Host()->Board()) {
        dynamicComplexityController_->Init(LevelIndex, levelInfo, board->GetBoard(),
                                           DynamicComplexityRemote::From(config), losses);
    }
}

void GameModeControllerNormal::LevelCompleted() {
    RaiseLevelCompleted(Host());
    kit::ZarnKit::Analytics().TrackEvent(kit::LevelCompleteEvent(LevelIndex + 1));
    GameData& data = GameData::Inst();
    data.IncCurrentLevelIndex();
    data.ChangeCoins(Config()->levelCompletionReward, "level_completion_reward");
    data.ResetConsecutiveLosses();
}

void GameModeControllerNormal::LevelFailed(bool /*isRestartSource*/, bool /*isRestartNeeded*/) {
    GameData::Inst().IncrementConsecutiveLosses();
    kit::ZarnKit::Analytics().TrackEvent(kit::LevelFailEvent(LevelIndex + 1));
}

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
    colorId = -1;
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
    if (!isInitialTile && dynamicComplexityController_ != nullptr && Host() != nullptr &&
        Host()->Board() != nullptr) {
        dynamicComplexityController_->TryAdaptTilesWeight(Host()->Board()->GetSessionData().GetTilesPlaced());
    }
}

void GameModeControllerNormal::OnNotForcedTileCreated(const MovableTileEntityInfo& info) {
    const int last = LastTargetColor();
    if (last < 0) {
        return;
    }
    bool has = false;
    for (const auto& row : info.Tiles) {
        for (const TileLayout& tile : row) {
            has |= HasColor(tile, last);
        }
    }
    tilesWithoutLastTargetColor_ = has ? 0 : tilesWithoutLastTargetColor_ + 1;
}

// ------------------------------------------------------------------------------------ challenge

std::string GameModeControllerChallenge::EvalLevelResourceName(int levelIndex,
                                                               const std::vector<std::string>& levels,
                                                               const std::vector<std::string>& levelsInf,
                                                               bool& isInfinite) {
    const auto listed = static_cast<int>(levels.size());
    isInfinite = levelIndex >= listed;
    if (!isInfinite) {
        return levels[static_cast<std::size_t>(levelIndex)];
    }
    if (levelsInf.empty()) {
        throw std::out_of_range("The challenge ladder has no endless levels");
    }
    return levelsInf[static_cast<std::size_t>((levelIndex - listed) % static_cast<int>(levelsInf.size()))];
}

LevelInfo GameModeControllerChallenge::GetLevel(std::string& levelName) {
    const auto configRecord = Config();
    const auto& ladder = configRecord->challengeEventConfig;
    bool isInfinite = false;
    const std::string name = EvalLevelResourceName(LevelIndex, ladder.levels, ladder.levelsInf, isInfinite);
    const LevelProducer producer(LevelProducerSources::From(engine::Engine::Current().resources(), *Config(),
                                                            GameData::Inst().GetCurrentLevelIndex()));
    LevelInfo level =
        producer.LoadLevelInfo(std::string(LevelProducer::kCampaignFolder) + name, 1, levelName);
    if (isInfinite) {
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
    RaiseLevelCompleted(Host());
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventChallengeLevelCompleted,
                                                  std::to_string(GetLevelNumber()));
}

void GameModeControllerChallenge::LevelFailed(bool /*isRestartSource*/, bool /*isRestartNeeded*/) {
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventChallengeLevelFailed,
                                                  std::to_string(GetLevelNumber()));
}

}  // namespace game
