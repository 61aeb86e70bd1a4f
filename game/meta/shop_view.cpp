/*
 * Builds the object trees of the coins shop, its items and planks, the no-ads panel and button,
 * and the rotating offer block. Small helpers make labels, plates and price buttons, and the
 * larger builders put them together. Each large builder follows one path: create the rects, add
 * the component, then store pointers to the parts in the component's fields, through which it
 * reaches them later. Price labels start empty and amounts hold sample text. In scroll lists the
 * order of creation is the order on screen.
 */
#include "game/meta/shop_view.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "engine/ui/ui.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/meta/booster_pack_offer_plank.h"
#include "game/meta/coins_shop_item.h"
#include "game/meta/free_coins_shop_item.h"
#include "game/meta/no_ads_button.h"
#include "game/meta/no_ads_offer_panel.h"
#include "game/meta/no_ads_shop_item.h"
#include "game/meta/noads_pack_offer_plank.h"
#include "game/meta/promotion_offer_selector_block.h"
#include "game/meta/reward_display.h"
#include "game/meta/shop.h"

namespace game {

namespace ui = engine::ui;
using engine::Vector2;

namespace {

constexpr float kSheetTop = 210;  // below the coins counter, which stays in sight
constexpr float kSheetSide = 20;
constexpr float kHeader = 150;
constexpr float kListPadding = 24;
// The width left for items on a 1080 wide layout: 1080 - 40 - 48 = 992.
constexpr float kListWidth = 1080 - 2 * kSheetSide - 2 * kListPadding;
constexpr float kPlankHeight = 270;
constexpr Vector2 kPriceButton{280, 120};
constexpr float kCoinSpacing = 22;
// Three cells and the two gaps between them fill the list exactly: (992 - 44) / 3 = 316 wide.
constexpr Vector2 kCoinCell{(kListWidth - 2 * kCoinSpacing) / 3, 400};

// Shares the grid's width among its columns, up to the designed tier width, so a narrow screen
// gets narrower tiers instead of a line that runs off the sheet; the grid asks for no width of
// its own.
class CellsAcrossFitter final : public engine::Behaviour,
                                public ui::ILayoutElement,
                                public ui::ILayoutController {
  public:
    // Together with the priority of 1 below, this puts a minimum of zero in place of the width the
    // grid's cells would ask for.
    [[nodiscard]] float minWidth() const override { return 0; }
    [[nodiscard]] int layoutPriority() const override { return 1; }
    // Changes only the cell's width, in the horizontal pass; the height stays as designed.
    void SetLayoutHorizontal() override {
        auto* grid = gameObject().GetComponent<ui::GridLayoutGroup>();
        const ui::RectTransform* rect = ui::RectOf(*this);
        if (grid == nullptr || rect == nullptr) {
            return;
        }
        // At least one column, so the division below cannot be by zero.
        const int columns = std::max(1, grid->constraintCount);
        const float across =
            rect->size().x - grid->padding.horizontal() - grid->spacing.x * static_cast<float>(columns - 1);
        // Without padding, three columns on 992 get (992 - 44) / 3 = 316, just the designed width,
        // and on 800 they get 252. A wider grid stays at 316, and the floor of 1 keeps the width
        // positive when the spacing alone uses up the room.
        grid->cellSize.x = std::clamp(across / static_cast<float>(columns), 1.0f, kCoinCell.x);
    }
    void SetLayoutVertical() override {}
};
const engine::Color kSaleRed = look::kDanger;
const engine::Color kLockedGrey = ui::Rgb(0xA3A7BD);

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize,
                engine::Color color, Vector2 anchor, Vector2 at, bool bold = true) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold);
    ui::Place(label, anchor, at);
    return label;
}

// A rectangle that fills its parent between two anchor corners, `inset` in from them.
ui::RectTransform& Region(engine::Transform& parent, const std::string& name, Vector2 min, Vector2 max,
                          float inset = 0) {
    // The size is only a starting value: the anchors and offsets set next decide the rect.
    ui::RectTransform& rect = ui::MakeRect(parent, name, {10, 10});
    rect.SetAnchors(min, max);
    rect.SetOffsetMin({inset, inset});
    // The upper corner's offset is negative because moving inwards from it means left and down.
    rect.SetOffsetMax({-inset, -inset});
    return rect;
}

// A plate filling its parent, the face of an item.
ui::Image& Face(ui::RectTransform& holder, engine::Color color, float corner = 32) {
    ui::Image& face = holder.gameObject().AddComponent<ui::Image>();
    face.SetColor(color);
    face.SetCornerRadius(corner);
    // The plate takes no pointer hits, so they go to what lies behind it. BuildShop turns this
    // back on for its sheet.
    face.raycastTarget = false;
    return face;
}

// A green buy button whose label is the price.
ui::Button& PriceButton(engine::Transform& parent, Vector2 size, ui::Text*& price,
                        engine::Color color = look::kPrimary, const std::string& name = "Buy") {
    ui::Button& button = look::MakeButton(parent, "", size, color, {}, name);
    // The button is made without text and the label goes into its inner rect. The path is
    // dereferenced unchecked, so the names MakeButton gives its children must stay "Plate" and
    // "Content".
    engine::Transform& content = *button.transform().Find("Plate/Content");
    // The caller's pointer is set through the reference, with the label 15 in from each side and
    // 10 from top and bottom.
    price = &look::MakeLabel(content, "", {size.x - 30, size.y - 20}, look::kCounterSize, look::kTextLight);
    return button;
}

// A few coins heaped up, for the coin tiers.
ui::RectTransform& CoinPile(engine::Transform& parent, float size) {
    ui::RectTransform& root = ui::MakeRect(parent, "CoinPile", {size, size});
    // Positions and scales are fractions of the pile's size. At 170 the two lower coins are 98.6
    // wide and 37.4 either side of the middle, and the third, 108.8 wide, sits 20.4 above it.
    const struct {
        Vector2 at;
        float scale;
    } coins[] = {{{-0.22f, -0.14f}, 0.58f}, {{0.22f, -0.14f}, 0.58f}, {{0, 0.12f}, 0.64f}};
    for (const auto& coin : coins) {
        ui::RectTransform& icon = icons::Coin(root, size * coin.scale);
        ui::Place(icon, {0.5f, 0.5f}, {coin.at.x * size, coin.at.y * size});
    }
    return root;
}

RewardDisplay& PlankReward(engine::Transform& parent, Vector2 at) {
    // The display lays its row out in the unscaled width of 660, so three kinds fit at full size
    // and a fourth makes them shrink. The scale then brings the whole to about 541 by 164, which
    // leaves the right of the plank to the buy button.
    ui::RectTransform& rect = ui::MakeRect(parent, "RewardDisplay", {660, 200});
    ui::Place(rect, {0, 0.5f}, at);
    rect.SetLocalScale({0.82f, 0.82f, 1});
    return rect.gameObject().AddComponent<RewardDisplay>();
}

// Serves as the factory of the shop's coin item template, hence the engine and the parent pointer
// in its signature instead of a parent reference like the other builders.
engine::GameObject& BuildCoinItem(engine::Engine& engine, engine::Transform* parent) {
    ui::RectTransform& root =
        *ui::RectOf(engine.CreateGameObject<ui::RectTransform>("CoinsShopItem", parent).transform());
    // This is the designed size; in the shop CellsAcrossFitter may make the grid's cells narrower.
    root.SetSizeDelta(kCoinCell);
    auto& item = root.gameObject().AddComponent<CoinsShopItem>();
    ui::RectTransform& holder = ui::MakeStretched(root, "ItemHolder");
    Face(holder, look::kPanelInset);
    ui::RectTransform& pile = CoinPile(holder, 170);
    ui::Place(pile, {0.5f, 1}, {0, -26});
    ui::Text& amount =
        Label(holder, "0", {kCoinCell.x - 20, 70}, look::kCounterSize, look::kTextDark, {0.5f, 1}, {0, -200});
    // PriceButton fills this in; the item needs the label as well as the button.
    ui::Text* price = nullptr;
    ui::Button& buy = PriceButton(holder, {kCoinCell.x - 40, 110}, price);
    ui::Place(buy, {0.5f, 0}, {0, 26});

    ui::Image& sale = ui::MakeImage(holder, kSaleRed, {130, 64}, "Sale");
    sale.SetCornerRadius(32);
    sale.raycastTarget = false;
    // The positive offsets push the badge 14 past the card's top right corner.
    ui::Place(sale, {1, 1}, {14, 14});
    ui::Text& percent = look::MakeLabel(sale.transform(), "", {120, 56}, look::kSmallSize, look::kTextLight);
    // Hidden from the start, so a tier without a sale needs no further step; the item gets both
    // the badge and its label below.
    sale.gameObject().SetActive(false);

    item.itemHolder = &holder;
    item.txtCoinsAmount = &amount;
    item.txtPrice = price;
    item.btnBuy = &buy;
    item.saleBlock = &sale.gameObject();
    item.salePercentLabel = &percent;
    return root.gameObject();
}

FreeCoinsShopItem& BuildFreeCoinsItem(engine::Transform& parent) {
    ui::RectTransform& root = ui::MakeRect(parent, "FreeCoinsShopItem", {kListWidth, 220});
    auto& item = root.gameObject().AddComponent<FreeCoinsShopItem>();
    ui::RectTransform& holder = ui::MakeStretched(root, "ItemHolder");
    Face(holder, ui::Rgb(0xFFF4D1));
    ui::RectTransform& coin = icons::Coin(holder, 150);
    ui::Place(coin, {0, 0.5f}, {30, 0});
    Label(holder, "FREE COINS", {360, 70}, look::kCounterSize, look::kTextDark, {0, 0.5f}, {200, 36})
        .alignment = ui::TextAnchor::MiddleLeft;
    ui::Text& amount =
        Label(holder, "100", {300, 70}, look::kCounterSize, ui::Rgb(0xC98A00), {0, 0.5f}, {200, -36});
    amount.alignment = ui::TextAnchor::MiddleLeft;
    ui::Button& get = look::MakeButton(holder, "GET", kPriceButton, look::kPrimary, {}, "Get");
    ui::Place(get, {1, 0.5f}, {-30, 0});
    // The locked button is a price button in grey whose label carries the timer instead of a
    // price.
    ui::Text* timer = nullptr;
    ui::Button& locked = PriceButton(holder, kPriceButton, timer, kLockedGrey, "Locked");
    // Both buttons have the same place and size, so only one of them should be active at a time;
    // the tree starts with GET showing.
    ui::Place(locked, {1, 0.5f}, {-30, 0});
    // The locked button takes no clicks even while it is shown, since it is there for its timer.
    locked.SetInteractable(false);
    locked.gameObject().SetActive(false);
    item.itemHolder = &holder;
    item.txtCoinsAmount = &amount;
    item.getButton = &get;
    item.lockedButton = &locked;
    item.txtTimer = timer;
    return item;
}

}  // namespace

// Shared by the shop's list and the offer block, where such planks differ only in title and width.
// The reward row starts empty and the price blank; both are reached through the plank's fields.
BoosterPackOfferPlank& BuildPackPlank(engine::Transform& parent, const std::string& title, float width) {
    ui::RectTransform& root = ui::MakeRect(parent, "Plank", {width, kPlankHeight});
    auto& plank = root.gameObject().AddComponent<BoosterPackOfferPlank>();
    ui::RectTransform& holder = ui::MakeStretched(root, "ItemHolder");
    Face(holder, look::kPanelInset);
    Label(holder, title, {500, 60}, look::kSmallSize, look::kTextMuted, {0, 1}, {30, -14}).alignment =
        ui::TextAnchor::MiddleLeft;
    RewardDisplay& reward = PlankReward(holder, {10, -18});
    ui::Text* price = nullptr;
    ui::Button& buy = PriceButton(holder, kPriceButton, price);
    ui::Place(buy, {1, 0.5f}, {-26, -10});
    plank.itemHolder = &holder;
    plank.rewardDisplay = &reward;
    plank.buyButton = &buy;
    plank.packPrice = price;
    return plank;
}

NoadsPackOfferPlank& BuildNoadsPackPlank(engine::Transform& parent, float width) {
    ui::RectTransform& root = ui::MakeRect(parent, "NoAdsPlank", {width, kPlankHeight});
    auto& plank = root.gameObject().AddComponent<NoadsPackOfferPlank>();
    ui::RectTransform& holder = ui::MakeStretched(root, "ItemHolder");
    Face(holder, look::kPanelInset);
    Label(holder, "NO ADS PACK", {500, 60}, look::kSmallSize, look::kTextMuted, {0, 1}, {30, -14}).alignment =
        ui::TextAnchor::MiddleLeft;
    // The contents of this pack are fixed, so its icons are drawn directly instead of through a
    // RewardDisplay, and only the number of coins is handed to the plank.
    ui::RectTransform& noAds = icons::NoAds(holder, 140);
    ui::Place(noAds, {0, 0.5f}, {40, -16});
    ui::RectTransform& coin = icons::Coin(holder, 100);
    ui::Place(coin, {0, 0.5f}, {220, -16});
    ui::Text& coins =
        Label(holder, "3000", {220, 70}, look::kCounterSize, look::kTextDark, {0, 0.5f}, {330, -16});
    coins.alignment = ui::TextAnchor::MiddleLeft;
    ui::Text* price = nullptr;
    ui::Button& buy = PriceButton(holder, kPriceButton, price);
    ui::Place(buy, {1, 0.5f}, {-26, -10});
    plank.packCoins = &coins;
    plank.packPrice = price;
    plank.buyButton = &buy;
    return plank;
}

// Two blocks side by side, each with its own price and buy button. Used at the list's width in the
// shop and at 900 in the no-ads panel.
NoAdsShopItem& BuildNoAdsShopItem(engine::Transform& parent, float width) {
    ui::RectTransform& root = ui::MakeRect(parent, "NoAdsShopItem", {width, 330});
    auto& item = root.gameObject().AddComponent<NoAdsShopItem>();

    // The pack: ad removal and coins, the bigger of the two.
    ui::RectTransform& pack = Region(root, "PackBlock", {0, 0}, {0.6f, 1});
    // The blocks meet at 60% of the width and each draws back 10, leaving a gap of 20. At a width
    // of 900 the pack gets 540 - 10 = 530 and the plain block 360 - 10 = 350, so their buttons of
    // 320 and 300 still fit.
    pack.SetOffsetMax({-10, 0});
    Face(pack, ui::Rgb(0xE3EEFF));
    Label(pack, "NO ADS + COINS", {520, 60}, look::kSmallSize, look::kSecondary, {0.5f, 1}, {0, -14});
    ui::RectTransform& packIcon = icons::NoAds(pack, 130);
    ui::Place(packIcon, {0, 1}, {34, -82});
    ui::RectTransform& coin = icons::Coin(pack, 90);
    ui::Place(coin, {0, 1}, {200, -102});
    ui::Text& coins =
        Label(pack, "3000", {220, 80}, look::kCounterSize, look::kTextDark, {0, 1}, {300, -106});
    coins.alignment = ui::TextAnchor::MiddleLeft;
    ui::Text* packPrice = nullptr;
    ui::Button& packBuy = PriceButton(pack, {320, 110}, packPrice);
    ui::Place(packBuy, {0.5f, 0}, {0, 22});

    // The plain ad removal.
    ui::RectTransform& simple = Region(root, "SimpleBlock", {0.6f, 0}, {1, 1});
    simple.SetOffsetMin({10, 0});
    Face(simple, look::kPanelInset);
    Label(simple, "NO ADS", {320, 60}, look::kSmallSize, look::kTextMuted, {0.5f, 1}, {0, -14});
    ui::RectTransform& simpleIcon = icons::NoAds(simple, 130);
    ui::Place(simpleIcon, {0.5f, 1}, {0, -82});
    ui::Text* simplePrice = nullptr;
    // The second colour sets this button apart from the pack's, which keeps the default one.
    ui::Button& simpleBuy = PriceButton(simple, {300, 110}, simplePrice, look::kSecondary);
    ui::Place(simpleBuy, {0.5f, 0}, {0, 22});

    item.packBlock = &pack;
    item.packCoinsAmount = &coins;
    item.packPrice = packPrice;
    item.packBuy = &packBuy;
    item.simpleBlock = &simple;
    item.simplePrice = simplePrice;
    item.simpleBuy = &simpleBuy;
    return item;
}

Shop& BuildShop(engine::Transform& parent) {
    // The popup is put together by hand here, since the shop is a sheet across the screen and not
    // a centred card like the one MakePopup gives the no-ads panel.
    look::Popup popup;
    ui::RectTransform& root = ui::MakeStretched(parent, "Shop");
    root.gameObject().AddComponent<ui::CanvasGroup>();
    popup.root = &root.gameObject();
    popup.dimmer = &ui::MakeBlocker(root, engine::Color{0, 0, 0, 0.5f}, "Dimmer");
    auto& background = popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();

    // A sheet from under the coins counter down to the screen's bottom edge, so that what is
    // below the screen is what the list has not shown yet.
    ui::RectTransform& sheetHolder = Region(root, "Sheet", {0, 0}, {1, 1});
    sheetHolder.SetOffsetMin({kSheetSide, 0});
    // The sides draw in by 20 and the top comes down by 210, while the bottom stays on the
    // screen's edge.
    sheetHolder.SetOffsetMax({-kSheetSide, -kSheetTop});
    ui::RectTransform& sheetFace = ui::MakeStretched(sheetHolder, "Face");
    ui::Image& sheet = Face(sheetFace, look::kPanel, 0);
    // The header below gets the same radii, so its corners coincide with the sheet's and do not
    // stick out.
    sheet.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    // Face turns hits off; here the sheet must take them, or a click between the items would reach
    // the dimmer behind and its background click handler.
    sheet.raycastTarget = true;
    popup.card = &sheet;
    ui::Image& header = ui::MakeImage(sheetFace, look::kPanelHeader, {10, kHeader}, "Header");
    header.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    header.raycastTarget = false;
    ui::RectTransform& headerRect = *ui::RectOf(header);
    // Anchored along the whole top edge with its pivot there, the header hangs down from it. The
    // width in the size delta is added to the parent's, so 0 means full width, and the 10 given at
    // creation no longer counts.
    headerRect.SetAnchors({0, 1}, {1, 1});
    headerRect.SetPivot({0.5f, 1});
    headerRect.SetSizeDelta({0, kHeader});
    headerRect.SetAnchoredPosition({0, 0});
    popup.title = &look::MakeLabel(header.transform(), "SHOP", {600, 110}, look::kTitleSize, look::kTextDark);

    ui::Button& close = look::MakeRoundButton(
        sheetFace, 104, look::kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, look::kTextLight); }, {},
        "Close");
    ui::Place(close, {1, 1}, {-24, -23});
    // Ties the device's back action to this same close button, so both ways out go through it.
    close.gameObject().AddComponent<BackButtonHandler>().button = &close;

    ui::ScrollRect& scroll = ui::MakeScrollView(sheetFace, {10, 10}, 24, "Items");
    ui::RectTransform& scrollRect = *ui::RectOf(scroll);
    scrollRect.SetAnchors({0, 0}, {1, 1});
    scrollRect.SetOffsetMin({0, 0});
    // The list begins right under the header and runs to the sheet's bottom.
    scrollRect.SetOffsetMax({0, -kHeader});
    scroll.movementType = ui::ScrollRect::MovementType::Clamped;
    ui::RectTransform& list = *scroll.content.Get();
    // Dereferenced unchecked: the scroll view's content must come with a vertical layout group.
    auto& column = *list.gameObject().GetComponent<ui::VerticalLayoutGroup>();
    // The side paddings must stay at kListPadding, because kListWidth has already subtracted them.
    // The larger last value leaves room after the final row.
    column.padding = {kListPadding, kListPadding, kListPadding, 200};

    auto& shop = root.gameObject().AddComponent<Shop>();
    // Child 0 is the ad-free item; the promotion moves the promoted plank to child 1.
    shop.noAdsItem = &BuildNoAdsShopItem(list, kListWidth);
    // The same plank builder runs five times, and the order of these calls is the order in which
    // the planks first stand in the list.
    shop.bigOfferPlank = &BuildPackPlank(list, "BIG OFFER", kListWidth);
    shop.mediumOfferPlank = &BuildPackPlank(list, "MEDIUM OFFER", kListWidth);
    shop.smallOfferPlank = &BuildPackPlank(list, "SMALL OFFER", kListWidth);
    shop.boosterPackPlank = &BuildPackPlank(list, "BOOSTER PACK", kListWidth);
    shop.boosterPackOfferPlank = &BuildPackPlank(list, "STARTER OFFER", kListWidth);
    shop.freeCoins = &BuildFreeCoinsItem(list);

    // Five tiers show as three over two, the two in the middle.
    auto& grid = ui::MakeGrid<ui::BalancedGridLayoutGroup>(list, {kListWidth, kCoinCell.y}, kCoinCell,
                                                           {kCoinSpacing, kCoinSpacing}, 3, "CoinItems");
    // The grid's height follows its rows: five tiers make two rows, so 2 * 400 + 22 = 822.
    grid.gameObject().AddComponent<ui::ContentSizeFitter>().verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    // Must sit on the grid's own object, where it looks for the grid and the rect to measure.
    grid.gameObject().AddComponent<CellsAcrossFitter>();
    shop.coinItemsContainer = ui::RectOf(grid);
    // No tier is built here; the template holds the function that makes one, and the shop gets it
    // along with the container for the results.
    shop.coinItemTemplate = engine::Template(
        "CoinsShopItem", [](engine::Engine& engine, engine::Transform* at) -> engine::GameObject& {
            return BuildCoinItem(engine, at);
        });

    // The arrow's parent is the sheet, not the list, so it keeps its place while the items scroll.
    ui::RectTransform& arrow = icons::Arrow(sheetFace, 110, look::kGold);
    ui::Place(arrow, {1, 0}, {-120, Shop::ArrowBaseY});
    arrow.gameObject().SetActive(false);
    shop.freeCoinsArrow = &arrow;

    // Stored only now that root, dimmer, card and title are filled in; a field set on the local
    // afterwards would not reach the shop.
    shop.popup = popup;
    shop.btnExit = &close;
    shop.backgroundClickHandler = &background;
    // The finished shop is returned inactive and stays out of sight until its popup is opened.
    root.gameObject().SetActive(false);
    return shop;
}

NoAdsOfferPanel& BuildNoAdsOfferPanel(engine::Transform& parent) {
    constexpr float kCard = 980;
    look::Popup popup = look::MakePopup(parent, "NoAdsOfferPanel", {kCard, 820}, "NO ADS");
    auto& panel = popup.root->AddComponent<NoAdsOfferPanel>();
    ui::Image& card = *popup.card;
    Label(card.transform(), "Play on without ad breaks, for good.", {kCard - 80, 70}, look::kBodySize,
          look::kTextDark, {0.5f, 1}, {0, -180}, false);
    ui::RectTransform& sign = icons::NoAds(card.transform(), 170);
    ui::Place(sign, {0.5f, 0}, {0, 402});
    // The item is 900 wide and 330 tall. Standing 60 up from the card's bottom it ends at 390, 12
    // below the sign at 402.
    NoAdsShopItem& item = BuildNoAdsShopItem(card.transform(), kCard - 80);
    ui::Place(item, {0.5f, 0}, {0, 60});
    ui::Button& close = look::MakeRoundButton(
        card.transform(), 104, look::kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, look::kTextLight); }, {},
        "Close");
    ui::Place(close, {1, 1}, {24, 24});
    close.gameObject().AddComponent<BackButtonHandler>().button = &close;
    panel.popup = popup;
    panel.noAdsShopItem = &item;
    panel.btnExit = &close;
    // A click on the dimmer is the second way out, beside the close button.
    panel.back = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();
    return panel;
}

// The round button carries the NoAdsButton component itself; alwaysShow is only passed on to it
// and changes nothing in what is built.
NoAdsButton& BuildNoAdsButton(engine::Transform& parent, bool alwaysShow) {
    ui::Button& button = look::MakeRoundButton(
        parent, 120, look::kPanel, [](engine::Transform& at, float size) { icons::NoAds(at, size * 1.1f); },
        {}, "NoAdsButton");
    auto& noAds = button.gameObject().AddComponent<NoAdsButton>();
    noAds.button = &button;
    noAds.alwaysShow = alwaysShow;
    return noAds;
}

PromotionOfferSelectorBlock& BuildPromotionOfferSelectorBlock(engine::Transform& parent, float width) {
    // 100 more than a plank's height: the button at the bottom takes 84 of it, which leaves 16
    // between the two.
    ui::RectTransform& root = ui::MakeRect(parent, "Offers", {width, kPlankHeight + 100});
    auto& block = root.gameObject().AddComponent<PromotionOfferSelectorBlock>();
    const auto plank = [&](const std::string& title) -> BoosterPackOfferPlank& {
        BoosterPackOfferPlank& p = BuildPackPlank(root, title, width);
        // Each plank goes to the same spot at the top and starts hidden, so the block can show one
        // offer at a time without moving anything.
        ui::Place(p, {0.5f, 1});
        p.gameObject().SetActive(false);
        return p;
    };
    block.offerPlank = &plank("STARTER OFFER");
    block.smallOfferPlank = &plank("SMALL OFFER");
    block.mediumOfferPlank = &plank("MEDIUM OFFER");
    block.bigOfferPlank = &plank("BIG OFFER");
    NoadsPackOfferPlank& noAds = BuildNoadsPackPlank(root, width);
    // The no-ads pack has a type of its own, so it cannot go through the lambda, but it gets the
    // same spot and also starts hidden.
    ui::Place(noAds, {0.5f, 1});
    noAds.gameObject().SetActive(false);
    block.noadsOfferPlank = &noAds;
    ui::Button& more = look::MakeButton(root, "MORE OFFERS", {420, 84}, look::kSecondary, {}, "MoreOffers");
    ui::Place(more, {0.5f, 0}, {0, 0});
    block.moreOffers = &more;
    // The block itself is inactive too, so showing an offer takes both the root and one plank
    // being switched on.
    root.gameObject().SetActive(false);
    return block;
}

}  // namespace game
