#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/shop/pack_config.h"
#include "game/ui/look.h"

namespace game {

class BackgroundClickHandler;
class RewardDisplay;

// The conversion offer's popup: the pack, its price and the time left.
class ConversionOfferPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnGet;
    engine::Handle<engine::ui::Button> btnExit;
    engine::Handle<RewardDisplay> rewardDisplay;
    // The reward's icons, pumped one after another when the popup opens.
    std::vector<engine::Handle<engine::Transform>> rewardPumpAnimators;
    engine::Handle<engine::ui::Text> price;
    engine::Handle<engine::ui::Text> timeLimit;
    engine::Handle<BackgroundClickHandler> back;

    void Init(const PackConfig& pack);
    // onComplete is called once, when the popup closes.
    void Show(std::function<void()> onComplete);
    // Nothing when not open.
    void Hide();
    void UpdateTimer(const std::string& text);
    void OnBuyClick();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const std::string& ProductId() const { return productId_; }

  private:
    void Pump();

    std::string productId_;
    PackConfig packConfig_;
    std::function<void()> onClose_;
};

}  // namespace game
