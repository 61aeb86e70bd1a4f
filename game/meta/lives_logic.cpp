#include "game/meta/lives_logic.h"

#include "game/state/game_data.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/state_rules.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

LivesData& LivesLogic::ObtainData() {
    return GameData::Inst().GetLivesData();
}

bool LivesLogic::IsEnabled() {
    return state_rules::LivesEnabled();
}

bool LivesLogic::IsOutOfLives() {
    const LivesData& lives = ObtainData();
    return IsEnabled() && !lives.HasInfiniteLives() && lives.GetAmount() == 0;
}

bool LivesLogic::ShowOutOfLivesIfNeeded() {
    // The lobby carries no out-of-lives popup yet; the answer alone stops the play button.
    return IsOutOfLives();
}

bool LivesLogic::TryLivesFullRestoreForSoft(int softPrice) {
    GameData& data = GameData::Inst();
    if (data.GetCoins() < softPrice) {
        // No coins shop stands in either scene yet to send the player to.
        return false;
    }
    LivesData& lives = ObtainData();
    prefs::SaveBatch batch;
    lives.Add(lives.GetMaxLives() - lives.GetAmount());
    data.ChangeCoins(-softPrice, RestoreSource);
    return true;
}

std::string LivesLogic::ObtainOutOfLivesRewardedPlacement() {
    return ZarnKitGameConfig::AD_REWARDED_ADD_LIVE;
}

int LivesLogic::EvalLivesFullRestoreSoftPrice() {
    return ZarnKitConfigWrapper::GameConfig()->liveFullRestoreSoftPrice;
}

}  // namespace game
