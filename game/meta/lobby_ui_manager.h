#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "game/shop/scene_lookup.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

class ContentRewardPanel;
class CurrencyCounter;
class FadeManager;
class GameVisualData;
class LivesWidget;
class LobbyMainPanel;
class MessageBoxPanel;
class NoAdsOfferPanel;
class OutOfLivesPopup;
class SettingsPanel;
class Shop;

// The places of the lobby's panel start-up, in the order LobbyUiManager::Init runs them (after
// the main panel and its widgets). Features hook their panel's Init into their own place.
enum class LobbyInitSlot : std::uint8_t {
    SettingsPanel,
    Shop,
    ContentRewardPanel,
    CurrencyCounter,
    LivesWidget,
    NoAdsOfferPanel,
    OutOfLivesPopup,
    ConversionOfferController,
    ChainOfferPanel,
    WheelOfFortunePanel,
    ChallengeEventPanel,
    TutorOverlayPanel,
    MessageBoxPanel,
    RaceEventIntroPanel,
    RaceEventPanel,
    LeaderboardsPanel,
    Count
};

// The lobby's interface root: it holds the lobby's panels, starts them in a fixed order and runs
// the opening queue once per visit, from the scene's first frame on.
//
// Features register what they build into the lobby scene:
//   ui.Register(panel);                                    // found again by ui.Find<Panel>()
//   ui.AddInit(LobbyInitSlot::ChainOfferPanel, [&] {...}); // run at its place of Init
//   ui.GetOpenQueue().Add(LobbyQueueSlot::ChainOffer, panel);
// and their widgets on the main panel (LobbyMainPanel::AddWidget).
class LobbyUiManager final : public engine::GameBehaviour, public IMetaSceneUi {
  public:
    // True from the start of the run until the first lobby visit ends; the opening queue's
    // elements behave differently on that visit.
    [[nodiscard]] static bool IsSessionStart();
    static void ResetForTests();

    // Set by the scene's builder.
    engine::Handle<LobbyMainPanel> lobbyMainPanel;
    engine::Handle<SettingsPanel> settingsPanel;
    engine::Handle<FadeManager> fadeManager;
    engine::Handle<Shop> shop;
    engine::Handle<ContentRewardPanel> rewardPanel;
    engine::Handle<engine::ui::Button> btnAddCoins;
    engine::Handle<CurrencyCounter> coinCounter;
    engine::Handle<LivesWidget> livesWidget;
    engine::Handle<NoAdsOfferPanel> noAdsPanel;
    engine::Handle<OutOfLivesPopup> outOfLivesPopup;
    engine::Handle<MessageBoxPanel> messageBoxPanel;

    // Starts the main panel and its widgets, then the panels in LobbyInitSlot order, wires the
    // coins "+" and builds the opening queue.
    void Init(GameVisualData& visualData);
    // Runs the next due element of the opening queue; also every element's onComplete.
    void MoveToNextQueueElement();
    void ShowCoinsShop(const std::string& context) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A feature's panel or widget, to be found by its type (one per type).
    template <class T>
    requires std::derived_from<T, engine::Object>
    void Register(T& object) {
        registered_[std::type_index(typeid(T))] = engine::Handle<engine::Object>(&object);
    }
    template <class T>
    [[nodiscard]] T* Find() const {
        const auto it = registered_.find(std::type_index(typeid(T)));
        engine::Object* object = it == registered_.end() ? nullptr : it->second.Get();
        return static_cast<T*>(object);
    }
    // Runs `init` at its place of Init; one per place, a later one replaces it.
    void AddInit(LobbyInitSlot slot, std::function<void()> init);
    LobbyOpenQueue& GetOpenQueue() { return openQueue_; }

    [[nodiscard]] LobbyMainPanel* GetMainPanel() const { return lobbyMainPanel.Get(); }
    [[nodiscard]] SettingsPanel* GetSettingsPanel() const { return settingsPanel.Get(); }
    [[nodiscard]] FadeManager* GetFadeManager() const { return fadeManager.Get(); }
    [[nodiscard]] ContentRewardPanel* GetContentRewardPanel() const override { return rewardPanel.Get(); }
    [[nodiscard]] CurrencyCounter* GetCoinsCounter() const override { return coinCounter.Get(); }
    [[nodiscard]] LivesWidget* GetLivesWidget() const override { return livesWidget.Get(); }
    [[nodiscard]] Shop* GetShop() const override { return shop.Get(); }
    [[nodiscard]] NoAdsOfferPanel* GetNoAdsOfferPanel() const override { return noAdsPanel.Get(); }
    [[nodiscard]] OutOfLivesPopup* GetOutOfLivesPopup() const override { return outOfLivesPopup.Get(); }
    [[nodiscard]] MessageBoxPanel* GetMessageBoxPanel() const { return messageBoxPanel.Get(); }

  private:
    void InitCorePanel(LobbyInitSlot slot, GameVisualData& visualData);

    std::unordered_map<std::type_index, engine::Handle<engine::Object>> registered_;
    std::array<std::function<void()>, static_cast<std::size_t>(LobbyInitSlot::Count)> inits_{};
    LobbyOpenQueue openQueue_;
    bool queueStarted_ = false;
};

}  // namespace game
