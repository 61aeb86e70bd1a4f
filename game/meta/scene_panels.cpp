#include "game/meta/scene_panels.h"

#include "game/flow/game_manager.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/lobby_manager.h"

namespace game {

namespace {

UiManager* LevelInterface() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetUiManager() : nullptr;
}

}  // namespace

bool ScenePanels::IsLobbyLoaded() {
    return LobbyManager::Instance() != nullptr;
}

bool ScenePanels::IsLevelLoaded() {
    return LevelInterface() != nullptr;
}

ContentRewardPanel* ScenePanels::RewardPanel() {
    UiManager* level = LevelInterface();
    return level != nullptr ? level->GetContentRewardPanel() : nullptr;
}

LivesWidget* ScenePanels::Lives() {
    UiManager* level = LevelInterface();
    return level != nullptr ? level->GetLivesWidget() : nullptr;
}

Shop* ScenePanels::CoinsShop() {
    return LevelShop();
}

NoAdsOfferPanel* ScenePanels::NoAdsPanel() {
    UiManager* level = LevelInterface();
    return level != nullptr ? level->GetNoAdsOfferPanel() : nullptr;
}

Shop* ScenePanels::LevelShop() {
    UiManager* level = LevelInterface();
    return level != nullptr ? level->GetShop() : nullptr;
}

void ScenePanels::SetLivesCounterVisibleForLayout(bool) {
    // The counter's layout state arrives with the lives interface.
}

void ScenePanels::DisplayReward(const RewardRemoteConfig&) {
    // The popup arrives with the reward presentation; the grant itself is already made.
}

}  // namespace game
