/*
 * Answers whether the player is out of lives and sells a full refill for coins. Lives and coins
 * both live in GameData; this code keeps no state of its own. A refill either changes both and
 * syncs the scene's displayed balance, or changes neither and opens the shop.
 */
#include "game/shop/lives_logic.h"

#include "game/records/prefs/save_batch.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/shop/game_data_util.h"
#include "game/shop/out_of_lives_popup.h"
#include "game/shop/scene_lookup.h"
#include "game/shop/shop.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/scene_roots.h"
#include "game/state/state_rules.h"

namespace game {

LivesData& LivesLogic::ObtainData() {
    return GameData::Inst().GetLivesData();
}

bool LivesLogic::IsEnabled() {
    return state_rules::LivesEnabled();
}

bool LivesLogic::IsOutOfLives() {
    const LivesData& lives = ObtainData();
    // Zero lives count only while the lives feature is on and no unlimited period is running.
    return IsEnabled() && !lives.HasInfiniteLives() && lives.GetAmount() == 0;
}

bool LivesLogic::ShowOutOfLivesIfNeeded() {
    if (!IsOutOfLives()) {
        return false;
    }
    if (IMetaSceneUi* lobby = SceneLookup::LobbyUi()) {
        if (OutOfLivesPopup* popup = lobby->GetOutOfLivesPopup()) {
            popup->Show(OutOfLivesSource);
        }
    }
    // True reports the lack of lives, even if no lobby or popup was there to show it.
    return true;
}

bool LivesLogic::TryLivesFullRestoreForSoft(int softPrice) {
    GameData& data = GameData::Inst();
    if (data.GetCoins() < softPrice) {
        if (SceneRoots::Level() != nullptr) {
            IMetaSceneUi* ui = SceneLookup::LevelUi();
            if (Shop* shop = ui != nullptr ? ui->GetShop() : nullptr) {
                shop->Show(CustomAnalytics::EventContextShopOutOfLives);
            }
        } else if (IMetaSceneUi* lobby = SceneLookup::LobbyUi()) {
            lobby->ShowCoinsShop(CustomAnalytics::EventContextShopOutOfLives);
        }
        return false;
    }
    LivesData& lives = ObtainData();
    {
        prefs::SaveBatch batch;
        // Tops up to the maximum: with 2 of 5 lives it adds 3.
        lives.Add(lives.GetMaxLives() - lives.GetAmount());
        data.ChangeCoins(-softPrice, RestoreSource);
    }
    // Without either scene root SyncGameVisualData would only log an error, so it is skipped.
    if (SceneRoots::Level() != nullptr || SceneRoots::Lobby() != nullptr) {
        GameDataUtil::SyncGameVisualData();
    }
    return true;
}

std::string LivesLogic::ObtainOutOfLivesRewardedPlacement() {
    return ZarnKitGameConfig::AD_REWARDED_ADD_LIVE;
}

int LivesLogic::EvalLivesFullRestoreSoftPrice() {
    return ZarnKitConfigWrapper::GameConfig()->liveFullRestoreSoftPrice;
}

}  // namespace game
