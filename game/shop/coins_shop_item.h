#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

// One coin tier of the shop: its amount, its price and an optional sale badge.
class CoinsShopItem final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::Transform> itemHolder;
    engine::Handle<engine::ui::Text> txtCoinsAmount;
    engine::Handle<engine::ui::Text> txtPrice;
    engine::Handle<engine::ui::Button> btnBuy;
    engine::Handle<engine::GameObject> saleBlock;
    engine::Handle<engine::ui::Text> salePercentLabel;

    // The amount is what the product grants; a product the reward table lacks shows 0.
    void Init(const std::string& productId);
    void EnableSale(int percents);
    void RefreshPrice();
    void ShowAnimForOpened();
    void ResetScale();
    void OnBuyClick();

    [[nodiscard]] const std::string& ProductId() const { return productId_; }
    [[nodiscard]] int CoinsAmount() const { return coinsAmount_; }

  private:
    int coinsAmount_ = 0;
    std::string productId_;
};

}  // namespace game
