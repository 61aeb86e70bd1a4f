#pragma once

namespace game {

class ContentRewardPanel;
class CurrencyCounter;
class LivesWidget;
class NoAdsOfferPanel;
class Shop;

// The meta pieces of the running scene, for code that both the lobby and the level scene run:
// the level scene's when its root exists, else the lobby's; none outside both.
class SceneLookup {
  public:
    SceneLookup() = delete;

    static CurrencyCounter* Coins();
    static LivesWidget* Lives();
    static Shop* CoinsShop();
    // The lobby's first (the lobby wins when both roots exist).
    static ContentRewardPanel* RewardPanel();
    static NoAdsOfferPanel* NoAdsPanel();
    // The level scene's shop only.
    static Shop* LevelShop();
    [[nodiscard]] static bool IsLevelLoaded();
};

}  // namespace game
