#pragma once

#include "game/state/reward_remote_config.h"

namespace game {

class ContentRewardPanel;
class LivesWidget;
class NoAdsOfferPanel;
class Shop;

// The panels that exist in both scenes, found through whichever scene root is present: code that
// runs in the lobby and in a level (the shop, its items, the no-ads offers) reaches them here.
class ScenePanels {
  public:
    ScenePanels() = delete;

    [[nodiscard]] static bool IsLobbyLoaded();
    [[nodiscard]] static bool IsLevelLoaded();

    // The lobby's when the lobby is loaded, else the level's.
    [[nodiscard]] static ContentRewardPanel* RewardPanel();
    [[nodiscard]] static LivesWidget* Lives();
    [[nodiscard]] static Shop* CoinsShop();
    // The level's when the level scene is loaded, else the lobby's.
    [[nodiscard]] static NoAdsOfferPanel* NoAdsPanel();
    // The level scene's shop only.
    [[nodiscard]] static Shop* LevelShop();

    // The scene's lives counter makes room for a full-screen panel (false) or comes back.
    static void SetLivesCounterVisibleForLayout(bool visible);
    // Shows what the player just got on the scene's reward popup (lobby first), with its button.
    static void DisplayReward(const RewardRemoteConfig& reward);
};

}  // namespace game
