#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"

namespace game {

class BackgroundClickHandler;

// The popup that buys the current season's paid track.
class BattlePassBuyPopup final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Image> Fade;
    engine::Handle<engine::ui::RectTransform> Popup;
    engine::Handle<engine::ui::Button> closeBuyButton;
    engine::Handle<BackgroundClickHandler> closeBuyPopup;
    engine::Handle<engine::ui::Button> purchaseButton;
    engine::Handle<engine::ui::Text> purchasePrice;

    void Init();
    void Show();
    void Close();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
};

}  // namespace game
