#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace game {

class BoosterPackOfferPlank;
class NoAdsButton;
class NoAdsOfferPanel;
class NoAdsShopItem;
class NoadsPackOfferPlank;
class PromotionOfferSelectorBlock;
class Shop;

// The purchase views both scenes hold, built the same way in each: each builder makes its view
// under `parent` with every reference set, hidden or shown as the scene starts it.

// The coins shop, a sheet over the lower screen, under a popup canvas.
Shop& BuildShop(engine::Transform& parent);
// The ad-removal popup, under a popup canvas.
NoAdsOfferPanel& BuildNoAdsOfferPanel(engine::Transform& parent);
// A round button that opens the scene's ad-removal popup.
NoAdsButton& BuildNoAdsButton(engine::Transform& parent, bool alwaysShow);
// The rotating offer of the fail panel and the booster popup, `width` wide.
PromotionOfferSelectorBlock& BuildPromotionOfferSelectorBlock(engine::Transform& parent, float width);

// Parts of the above, for panels that sell one of them.
BoosterPackOfferPlank& BuildPackPlank(engine::Transform& parent, const std::string& title, float width);
NoadsPackOfferPlank& BuildNoadsPackPlank(engine::Transform& parent, float width);
NoAdsShopItem& BuildNoAdsShopItem(engine::Transform& parent, float width);

}  // namespace game
