#include "game/shop/scene_lookup.h"

#include "game/level_ui/game_manager.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"

namespace game {

namespace {

UiManager* LevelUi() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetUiManager() : nullptr;
}

LobbyUiManager* LobbyUi() {
    LobbyManager* lobby = LobbyManager::Instance();
    return lobby != nullptr && lobby->uiManager ? lobby->uiManager.Get() : nullptr;
}

}  // namespace

CurrencyCounter* SceneLookup::Coins() {
    if (UiManager* ui = LevelUi()) {
        return ui->GetCoinsCounter();
    }
    LobbyUiManager* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetCoinsCounter() : nullptr;
}

LivesWidget* SceneLookup::Lives() {
    if (UiManager* ui = LevelUi()) {
        return ui->GetLivesWidget();
    }
    LobbyUiManager* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetLivesWidget() : nullptr;
}

Shop* SceneLookup::CoinsShop() {
    if (UiManager* ui = LevelUi()) {
        return ui->GetShop();
    }
    LobbyUiManager* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetShop() : nullptr;
}

ContentRewardPanel* SceneLookup::RewardPanel() {
    if (LobbyUiManager* lobby = LobbyUi()) {
        return lobby->GetContentRewardPanel();
    }
    UiManager* ui = LevelUi();
    return ui != nullptr ? ui->GetContentRewardPanel() : nullptr;
}

NoAdsOfferPanel* SceneLookup::NoAdsPanel() {
    if (UiManager* ui = LevelUi()) {
        return ui->GetNoAdsOfferPanel();
    }
    LobbyUiManager* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetNoAdsOfferPanel() : nullptr;
}

Shop* SceneLookup::LevelShop() {
    UiManager* ui = LevelUi();
    return ui != nullptr ? ui->GetShop() : nullptr;
}

bool SceneLookup::IsLevelLoaded() {
    return LevelUi() != nullptr;
}

}  // namespace game
