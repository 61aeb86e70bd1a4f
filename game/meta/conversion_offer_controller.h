#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

class ConversionOfferPanel;
class ConversionOfferWidget;

// The conversion offer in the lobby: its widget and popup while the offer runs, and its place in
// the opening queue.
class ConversionOfferController final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    // Set by the scene's builder.
    engine::Handle<ConversionOfferWidget> conversionOfferWidget;
    engine::Handle<ConversionOfferPanel> conversionOfferPanel;

    // Before the opening queue is built. A hidden or resting offer hides the controller for the
    // visit.
    void Init();
    void Update() override;
    void OnDestroy() override;
    void OnPurchaseCompleted(const std::string& productId);

    // Not on the run's first lobby, nor within two hours of the last forced opening.
    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override;

  private:
    void HideAll();

    std::optional<engine::Event<const std::string&>::Id> purchaseSubscription_;
};

}  // namespace game
