/*
 * Finds interface pieces for code that does not know which scene it runs in. Each lookup goes from
 * the scene roots to a scene's IMetaSceneUi and then to one piece of it. Nothing is cached, so
 * results follow the roots as scenes come and go, and callers must be ready for null.
 */
#include "game/shop/scene_lookup.h"

#include <utility>

#include "game/shop/content_reward_panel.h"
#include "game/state/scene_roots.h"

namespace game {

IMetaSceneUi* SceneLookup::LevelUi() {
    ISceneRoot* level = SceneRoots::Level();
    return level != nullptr ? level->MetaUi() : nullptr;
}

IMetaSceneUi* SceneLookup::LobbyUi() {
    ISceneRoot* lobby = SceneRoots::Lobby();
    return lobby != nullptr ? lobby->MetaUi() : nullptr;
}

// On false, onComplete has been neither called nor kept, so a caller that waits for it must carry
// on by itself.
bool SceneLookup::ShowRewardPanel(IMetaSceneUi* ui, const RewardRemoteConfig& reward, bool withButton,
                                  std::function<void()> onComplete) {
    ContentRewardPanel* panel = ui != nullptr ? ui->GetContentRewardPanel() : nullptr;
    if (panel == nullptr) {
        return false;
    }
    panel->DisplayReward(reward, false, withButton, std::move(onComplete), RewardPanelTheme::Normal);
    return true;
}

CurrencyCounter* SceneLookup::Coins() {
    // The choice falls on the interface, not on the piece: a level interface without a counter
    // gives null, and the lobby is not asked. The other lookups with a fallback work the same way.
    if (IMetaSceneUi* ui = LevelUi()) {
        return ui->GetCoinsCounter();
    }
    IMetaSceneUi* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetCoinsCounter() : nullptr;
}

LivesWidget* SceneLookup::Lives() {
    if (IMetaSceneUi* ui = LevelUi()) {
        return ui->GetLivesWidget();
    }
    IMetaSceneUi* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetLivesWidget() : nullptr;
}

Shop* SceneLookup::CoinsShop() {
    if (IMetaSceneUi* ui = LevelUi()) {
        return ui->GetShop();
    }
    IMetaSceneUi* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetShop() : nullptr;
}

ContentRewardPanel* SceneLookup::RewardPanel() {
    // The reverse order of the other lookups, which matters only while both roots exist.
    if (IMetaSceneUi* lobby = LobbyUi()) {
        return lobby->GetContentRewardPanel();
    }
    IMetaSceneUi* ui = LevelUi();
    return ui != nullptr ? ui->GetContentRewardPanel() : nullptr;
}

NoAdsOfferPanel* SceneLookup::NoAdsPanel() {
    if (IMetaSceneUi* ui = LevelUi()) {
        return ui->GetNoAdsOfferPanel();
    }
    IMetaSceneUi* lobby = LobbyUi();
    return lobby != nullptr ? lobby->GetNoAdsOfferPanel() : nullptr;
}

Shop* SceneLookup::LevelShop() {
    IMetaSceneUi* ui = LevelUi();
    return ui != nullptr ? ui->GetShop() : nullptr;
}

bool SceneLookup::IsLevelLoaded() {
    // Tests the interface, so a level root whose MetaUi() is null counts as not loaded.
    return LevelUi() != nullptr;
}

}  // namespace game
