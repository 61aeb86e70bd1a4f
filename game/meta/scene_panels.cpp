/*
 * Finds the panels shared by the lobby and the level through the two scene managers.
 * LobbyInterface and LevelInterface are the ways in; each lookup tries one and then, except for
 * LevelShop, the other. Nothing is cached, so results follow scene changes, and callers must
 * expect null.
 */
#include "game/meta/scene_panels.h"

#include "game/flow/game_manager.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/lives_widget.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"

namespace game {

namespace {

UiManager* LevelInterface() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetUiManager() : nullptr;
}

// Null both when there is no lobby manager and when its uiManager handle is empty, so a half-built
// lobby counts as not loaded.
LobbyUiManager* LobbyInterface() {
    LobbyManager* lobby = LobbyManager::Instance();
    return lobby != nullptr && lobby->uiManager ? lobby->uiManager.Get() : nullptr;
}

}  // namespace

bool ScenePanels::IsLobbyLoaded() {
    return LobbyInterface() != nullptr;
}

bool ScenePanels::IsLevelLoaded() {
    return LevelInterface() != nullptr;
}

ContentRewardPanel* ScenePanels::RewardPanel() {
    // Once the lobby is found its answer is final: a null panel from it does not lead on to the
    // level.
    if (LobbyUiManager* lobby = LobbyInterface()) {
        return lobby->GetContentRewardPanel();
    }
    UiManager* level = LevelInterface();
    return level != nullptr ? level->GetContentRewardPanel() : nullptr;
}

LivesWidget* ScenePanels::Lives() {
    if (LobbyUiManager* lobby = LobbyInterface()) {
        return lobby->GetLivesWidget();
    }
    UiManager* level = LevelInterface();
    return level != nullptr ? level->GetLivesWidget() : nullptr;
}

Shop* ScenePanels::CoinsShop() {
    if (LobbyUiManager* lobby = LobbyInterface()) {
        return lobby->GetShop();
    }
    return LevelShop();
}

NoAdsOfferPanel* ScenePanels::NoAdsPanel() {
    // The level goes first here, the reverse of the other lookups, which matters only while both
    // interfaces are present.
    if (UiManager* level = LevelInterface()) {
        return level->GetNoAdsOfferPanel();
    }
    LobbyUiManager* lobby = LobbyInterface();
    return lobby != nullptr ? lobby->GetNoAdsOfferPanel() : nullptr;
}

Shop* ScenePanels::LevelShop() {
    UiManager* level = LevelInterface();
    return level != nullptr ? level->GetShop() : nullptr;
}

void ScenePanels::SetLivesCounterVisibleForLayout(bool visible) {
    if (LivesWidget* lives = Lives()) {
        lives->SetCounterVisibleForLayout(visible);
    }
}

void ScenePanels::DisplayReward(const RewardRemoteConfig&) {
    // The popup arrives with the reward presentation; the grant itself is already made.
}

}  // namespace game
