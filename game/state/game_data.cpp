#include "game/state/game_data.h"

#include <stdexcept>

#include "game/state/neighbours.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

struct Instance {
    std::unique_ptr<GameData> data;
    bool building = false;
};

// The one player-data object of the process (main thread only).
Instance& TheInstance() {
    static Instance instance;
    return instance;
}

}  // namespace

GameData& GameData::Inst() {
    Instance& instance = TheInstance();
    if (!instance.data) {
        if (instance.building) {
            throw std::logic_error("GameData::Inst() called while the player data is being built");
        }
        instance.building = true;
        try {
            instance.data.reset(new GameData());
        } catch (...) {
            instance.building = false;
            throw;
        }
        instance.building = false;
        // Stored first, so that what the correction calls reaches this same instance.
        instance.data->ApplyLavaCorrection();
    }
    return *instance.data;
}

void GameData::ResetForTests() {
    TheInstance().data.reset();
}

GameData::GameData()
    : levelIndex_(KeyLevelIndex, 0, LevelIndexRange),
      consecutiveLosses_(KeyConsecutiveLosses, 0),
      resetWinstreakLikeOnLevelStart_(KeyResetWinStreakOnLevelStart, false),
      purchasedInApps_(KeyPurchasedInApps, ""),
      rateUsShownOnLevel_(KeyRateUsShownOnLevel, 0, LevelIndexRange),
      coins_(KeyCoins),
      noAdsPurchased_(KeyNoAdsPurchased, false),
      levelsConfig_(ZarnKitConfigWrapper::GameConfig()->levelsConfig),
      infiniteLevelsConfig_(ZarnKitConfigWrapper::GameConfig()->infiniteLevelsConfig),
      lastSessionStartTime_(KeyLastSessionStartTime, engine::DateTime::UtcNow()),
      previousSessionStartTime_(lastSessionStartTime_.GetValue()) {
    // The launch time comes from the system clock itself, not the game's adjustable one.
    const engine::DateTime now = engine::DateTime::UtcNow();
    if (lastSessionStartTime_.HasValue()) {
        lastSessionStartTime_.SetValue(now);
    } else {
        // A first start on a whole second would otherwise equal the cached default and store
        // nothing, and the next run would take its own start for the previous one.
        prefs::PlayerPrefsDatetimeValue::PlayerPrefsSave(KeyLastSessionStartTime, now);
        lastSessionStartTime_.RefreshValue();
    }
}

GameData::~GameData() = default;

void GameData::ApplyLavaCorrection() {
    int levelsCount = 0;
    Neighbours::LavaEvent().GetCurrentChain(levelsCount);
    if (levelsCount < lavaEventData_.LevelsCompleted()) {
        lavaEventData_.SetCurrentLevelsCompleted(levelsCount);
    }
}

void GameData::SetCurrentLevelIndex(int value) {
    levelIndex_.SetValue(value < 0 ? 0 : value);
}

void GameData::IncCurrentLevelIndex() {
    SetCurrentLevelIndex(SaturatingAdd(GetCurrentLevelIndex(), 1));
}

void GameData::DecCurrentLevelIndex() {
    SetCurrentLevelIndex(SaturatingSub(GetCurrentLevelIndex(), 1));
}

bool GameData::IsPayer() const {
    return !purchasedInApps_.GetValue().empty() || IsNoAdsPurchased();
}

void GameData::OnInAppPurchased(const std::string& productId) {
    const std::string& bought = purchasedInApps_.GetValue();
    purchasedInApps_.SetValue(bought.empty() ? productId : bought + "," + productId);
}

bool GameData::ChangeCoins(int amount, const std::string& source) {
    if (!coins_.Set(SaturatingAdd(GetCoins(), amount), source)) {
        return false;
    }
    if (ICloudSave* cloudSave = Neighbours::CloudSave()) {
        cloudSave->SaveAllToCloudAfterDelay(false);
    }
    return true;
}

}  // namespace game
