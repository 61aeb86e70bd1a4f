#include "game/online/online_seams.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "game/flow/scene_table.h"
#include "game/state/game_data.h"

namespace game {

namespace {

void LogMessage(const std::string& text) {
    engine::Debug::Log("[Message] " + text);
}

void LoadLobby() {
    auto& engine = engine::Engine::Current();
    const int scene = engine.activeScene().buildIndex;
    if (scene == static_cast<int>(SceneIndex::Lobby) || scene == static_cast<int>(SceneIndex::Game)) {
        engine.LoadScene(static_cast<int>(SceneIndex::Lobby));
    }
}

// Stored for the next run; the running event keeps what it read until then.
void StoreCollectibleProgress(int stage, int items) {
    engine::PlayerPrefs::SetInt(CollectibleEventData::KeyStage, stage);
    engine::PlayerPrefs::SetInt(CollectibleEventData::KeyItems, items);
    engine::PlayerPrefs::Save();
}

bool StoredPassPurchase() {
    const int season = GameData::Inst().GetBattlePassData().SeasonId();
    return season >= 0 &&
           engine::PlayerPrefs::GetInt(BattlePassData::PurchasedKey + std::to_string(season)) == 1;
}

void CreditReward(const RewardRemoteConfig& reward, const std::string& source) {
    auto& data = GameData::Inst();
    if (reward.coins != 0) {
        data.ChangeCoins(reward.coins, source);
    }
    if (reward.hammers != 0) {
        data.GetBoostersData().GetBoosterData(BoosterType::Hammer).AddBoosters(reward.hammers, source);
    }
    if (reward.shuffles != 0) {
        data.GetBoostersData().GetBoosterData(BoosterType::Shuffle).AddBoosters(reward.shuffles, source);
    }
    if (reward.tokens != 0) {
        auto& challenge = data.GetChallengeEventData();
        challenge.SetTokensAmount(challenge.TokensAmount() + reward.tokens);
    }
    if (reward.wheelSpins != 0) {
        auto& wheel = data.GetWheelOfFortuneData();
        wheel.SetSpinTokensCount(wheel.SpinTokensCount() + reward.wheelSpins);
    }
    if (reward.livesSeconds != 0) {
        engine::Debug::LogWarning("Infinite lives of a " + source + " reward wait for the reward rules");
    }
}

OnlineSeams Defaults() {
    return OnlineSeams{LogMessage, LoadLobby, StoreCollectibleProgress, StoredPassPurchase, CreditReward};
}

}  // namespace

OnlineSeams& OnlineSeams::Get() {
    static OnlineSeams seams = Defaults();
    return seams;
}

void OnlineSeams::Reset() {
    Get() = Defaults();
}

}  // namespace game
