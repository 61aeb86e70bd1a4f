#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {

class BackgroundClickHandler;
class NoAdsShopItem;

// The ad-removal popup of a scene, opened by the no-ads button and by the win screen's forced
// step. Once ads are removed it lowers its buttons and closes itself.
class NoAdsOfferPanel final : public engine::GameBehaviour {
  public:
    // How long the lowered buttons stay before the popup closes after a purchase, in real time.
    static constexpr float CloseAfterPurchaseDelay = 0.7f;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<NoAdsShopItem> noAdsShopItem;
    engine::Handle<engine::ui::Button> btnExit;
    engine::Handle<BackgroundClickHandler> back;

    void Init();
    // onClose is called once, when the popup closes.
    void Show(std::function<void()> onClose);
    // Nothing when not open.
    void Hide();
    void OnDestroy() override;

    [[nodiscard]] bool IsShown() const;

  private:
    void OnNoAdsPurchased();
    engine::Routine CloseAfterPurchase();

    std::function<void()> onClose_;
    std::optional<engine::Event<bool>::Id> noAdsSubscription_;
};

}  // namespace game
