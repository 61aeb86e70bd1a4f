#pragma once

#include <functional>
#include <string>

namespace game {

class ContentRewardPanel;
class CurrencyCounter;
class LivesWidget;
class NoAdsOfferPanel;
class OutOfLivesPopup;
class Shop;
struct RewardRemoteConfig;

// The meta pieces a scene's interface holds: the level scene's UI manager and the lobby's.
class IMetaSceneUi {
  public:
    virtual ~IMetaSceneUi() = default;
    [[nodiscard]] virtual CurrencyCounter* GetCoinsCounter() const = 0;
    [[nodiscard]] virtual LivesWidget* GetLivesWidget() const = 0;
    [[nodiscard]] virtual Shop* GetShop() const = 0;
    [[nodiscard]] virtual ContentRewardPanel* GetContentRewardPanel() const = 0;
    [[nodiscard]] virtual NoAdsOfferPanel* GetNoAdsOfferPanel() const = 0;
    [[nodiscard]] virtual OutOfLivesPopup* GetOutOfLivesPopup() const = 0;
    virtual void ShowCoinsShop(const std::string& context) = 0;
};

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

    // The level scene's interface and the lobby's; none outside their scenes.
    [[nodiscard]] static IMetaSceneUi* LevelUi();
    [[nodiscard]] static IMetaSceneUi* LobbyUi();
    // Shows the bundle on the reward panel of `ui`; false without one.
    static bool ShowRewardPanel(IMetaSceneUi* ui, const RewardRemoteConfig& reward, bool withButton,
                                std::function<void()> onComplete);
};

}  // namespace game
