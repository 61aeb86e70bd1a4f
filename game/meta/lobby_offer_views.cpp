/*
 * Builds the lobby's offers in code: each builder makes its object tree, adds the behaviour
 * component and stores references to the parts that component drives. Buttons get empty click
 * handlers here, so their clicks have to be wired by the components that receive them.
 * BuildOfferLobbyPieces joins the pieces to the lobby: it registers panels and widgets with the
 * interface root, hands over start-up functions that run later in slot order, and enters each
 * offer in the opening queue.
 */
#include "game/meta/lobby_offer_views.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "engine/ui/ui.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/meta/chain_offer_block.h"
#include "game/meta/chain_offer_panel.h"
#include "game/meta/chain_offer_widget.h"
#include "game/meta/conversion_offer_controller.h"
#include "game/meta/conversion_offer_panel.h"
#include "game/meta/conversion_offer_widget.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_open_queue.h"
#include "game/meta/lobby_scene.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/no_ads_button.h"
#include "game/meta/reward_display.h"
#include "game/meta/shop_view.h"

namespace game {

namespace ui = engine::ui;
using engine::Vector2;

namespace {

constexpr float kCard = 980;
constexpr float kBlockWidth = 900;
constexpr float kBlockHeight = 220;
constexpr float kArrowHeight = 64;
constexpr float kWidgetSize = 200;
const engine::Color kAvailable = ui::Rgb(0xFFF4D1);
const engine::Color kLockedBlock = ui::Rgb(0xE4E6EF);

// `anchor` is a point of the parent in fractions, {0.5, 1} being the middle of its top edge, and
// `at` is the offset from there, so a negative y moves the label down from the top.
ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize,
                engine::Color color, Vector2 anchor, Vector2 at, bool bold = true) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold);
    ui::Place(label, anchor, at);
    return label;
}

// The offset of {24, 24} from the top right corner lets the button stick out over the card's edge.
// The back handler is given this same button, so back and a tap on the cross share one way out.
ui::Button& CloseButtonOn(ui::Image& card) {
    ui::Button& close = look::MakeRoundButton(
        card.transform(), 104, look::kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, look::kTextLight); }, {},
        "Close");
    ui::Place(close, {1, 1}, {24, 24});
    close.gameObject().AddComponent<BackButtonHandler>().button = &close;
    return close;
}

ui::Image& Plate(engine::Transform& parent, engine::Color color, Vector2 size, const std::string& name) {
    ui::Image& plate = ui::MakeImage(parent, color, size, name);
    plate.SetCornerRadius(32);
    // A plate is only a backdrop; as a raycast target it could take taps meant for what lies under
    // it.
    plate.raycastTarget = false;
    return plate;
}

// Builds the parts for every state of a block at once: two backgrounds of the same size in the
// same place, and a free and a paid button that also share one spot. ChainOfferBlock receives all
// of them, so a new part needs both an object here and a reference below.
engine::GameObject& BuildChainBlock(engine::Engine& engine, engine::Transform* parent) {
    ui::RectTransform& root =
        *ui::RectOf(engine.CreateGameObject<ui::RectTransform>("ChainOfferBlock", parent).transform());
    root.SetSizeDelta({kBlockWidth, kBlockHeight});
    auto& block = root.gameObject().AddComponent<ChainOfferBlock>();
    ui::Image& on = Plate(root, kAvailable, {kBlockWidth, kBlockHeight}, "AvailableBg");
    ui::Image& off = Plate(root, kLockedBlock, {kBlockWidth, kBlockHeight}, "UnavailableBg");
    ui::RectTransform& rewardRect = ui::MakeRect(root, "Reward", {660, 200});
    ui::Place(rewardRect, {0, 0.5f}, {16, 0});
    // Scaling by 0.8 turns 660 x 200 into 528 x 160. From its left inset of 16 the reward then
    // ends at 544, clear of the button, which starts at 900 - 26 - 260 = 614.
    rewardRect.SetLocalScale({0.8f, 0.8f, 1});
    auto& reward = rewardRect.gameObject().AddComponent<RewardDisplay>();
    ui::Button& free = look::MakeButton(root, "FREE", {260, 116}, look::kPrimary, {}, "GetFree");
    ui::Place(free, {1, 0.5f}, {-26, 0});
    ui::Button& buy = look::MakeButton(root, "", {260, 116}, look::kSecondary, {}, "GetInApp");
    ui::Place(buy, {1, 0.5f}, {-26, 0});
    // "Plate/Content" and "Label" are names inside the tree that look::MakeButton builds. The
    // lookups here are dereferenced directly, so a renamed child there has to be renamed here too.
    ui::Text& price = look::MakeLabel(*buy.transform().Find("Plate/Content"), "", {240, 96},
                                      look::kCounterSize, look::kTextLight);
    engine::Transform& freeContent = *free.transform().Find("Plate/Content");
    ui::RectTransform& lock = icons::Lock(freeContent, 76);
    // The lock shares the button's content with the "FREE" label, so it starts hidden to keep the
    // two from showing on top of each other.
    lock.gameObject().SetActive(false);
    block.FreePlate = free.transform().Find("Plate")->gameObject().GetComponent<ui::Image>();
    block.InAppPlate = buy.transform().Find("Plate")->gameObject().GetComponent<ui::Image>();
    block.FreeLabel = &freeContent.Find("Label")->gameObject();
    block.LockIcon = &lock.gameObject();
    block.AvailableBg = &on.gameObject();
    block.UnavailableBg = &off.gameObject();
    block.GetFree = &free;
    block.GetInApp = &buy;
    block.InAppPrice = &price;
    block.Reward = &reward;
    return root.gameObject();
}

engine::GameObject& BuildChainArrow(engine::Engine& engine, engine::Transform* parent) {
    ui::RectTransform& root =
        *ui::RectOf(engine.CreateGameObject<ui::RectTransform>("ChainArrow", parent).transform());
    root.SetSizeDelta({kBlockWidth, kArrowHeight});
    // The icon is 58 high in a row of 64, which leaves a little air between the arrow and the
    // blocks around it.
    icons::Arrow(root, kArrowHeight - 6, look::kTextMuted);
    return root.gameObject();
}

// A square lobby button with an icon over a timer pill.
ui::Button& WidgetButton(engine::Transform& parent, const std::string& name, engine::Color color,
                         const std::function<void(engine::Transform&, float)>& icon, ui::Text*& timer) {
    // `timer` is an output: it points to the pill's label once this returns, so callers read it
    // only afterwards. `icon` is called during the build and not kept, so a temporary function is
    // fine.
    ui::Button& button = look::MakeButton(parent, "", {kWidgetSize, kWidgetSize}, color, {}, name);
    engine::Transform& content = *button.transform().Find("Plate/Content");
    ui::RectTransform& iconHolder = ui::MakeRect(content, "Icon", {130, 130});
    ui::Place(iconHolder, {0.5f, 1}, {0, -14});
    icon(iconHolder, 130);
    ui::Image& pill = ui::MakeImage(content, look::kPlate, {kWidgetSize - 16, 56}, "TimerPill");
    // Half of the pill's height of 56, which makes its ends fully round.
    pill.SetCornerRadius(28);
    pill.raycastTarget = false;
    ui::Place(pill, {0.5f, 0}, {0, 10});
    timer =
        &look::MakeLabel(pill.transform(), "", {kWidgetSize - 28, 50}, look::kSmallSize, look::kTextLight);
    return button;
}

}  // namespace

ChainOfferPanel& BuildChainOfferPanel(engine::Transform& popups) {
    // Three blocks and the two arrows between them: 3 * 220 + 2 * 64 = 788. The card adds 420 for
    // the title and timer above the list and the "more to come" hint below it, 1208 in all.
    constexpr float kListHeight = 3 * kBlockHeight + 2 * kArrowHeight;
    look::Popup popup = look::MakePopup(popups, "ChainOfferPanel", {kCard, kListHeight + 420}, "CHAIN OFFER");
    auto& panel = popup.root->AddComponent<ChainOfferPanel>();
    ui::Image& card = *popup.card;
    ui::RectTransform& chain = icons::Chain(card.transform(), 96);
    ui::Place(chain, {0, 1}, {40, -28});
    // The caption is 220 wide around x = -110, so its right-aligned text ends at the card's centre
    // line. The timer is 260 wide around 142 and left-aligned, so it starts at 12. The pair keeps
    // a fixed gap however long the time text is.
    Label(card.transform(), "Ends in", {220, 60}, look::kBodySize, look::kTextMuted, {0.5f, 1}, {-110, -170},
          false)
        .alignment = ui::TextAnchor::MiddleRight;
    ui::Text& timer =
        Label(card.transform(), "", {260, 60}, look::kCounterSize, look::kDanger, {0.5f, 1}, {142, -170});
    timer.alignment = ui::TextAnchor::MiddleLeft;

    // Three blocks in sight; the rest wait under the mask.
    ui::RectTransform& viewport = ui::MakeRect(card.transform(), "Blocks", {kBlockWidth, kListHeight});
    ui::Place(viewport, {0.5f, 1}, {0, -250});
    viewport.gameObject().AddComponent<ui::RectMask2D>();
    // Spacing is 0 because the arrows are rows of their own and fill the gaps between blocks.
    ui::VerticalLayoutGroup& column =
        ui::MakeColumn(viewport, {kBlockWidth, kListHeight}, 0, "BlockContainer");
    ui::RectTransform& container = *ui::RectOf(column);
    ui::Place(container, {0.5f, 1});
    // Blocks and arrows differ in height, so the column must leave their sizes alone: 220 and 64
    // add up to the viewport's 788 only then. Without forced expansion and with upper alignment, a
    // chain of one or two blocks stays at the top instead of spreading out.
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    column.childAlignment = ui::TextAnchor::UpperCenter;

    ui::RectTransform& next = ui::MakeRect(card.transform(), "BlockNext", {300, 100});
    ui::Place(next, {0.5f, 0}, {0, 40});
    Label(next, "more to come", {300, 50}, look::kSmallSize, look::kTextMuted, {0.5f, 1}, {}, false);
    ui::RectTransform& nextArrow = icons::Arrow(next, 48, look::kTextMuted);
    ui::Place(nextArrow, {0.5f, 0}, {0, 0});
    next.gameObject().SetActive(false);

    panel.popup = popup;
    // The builder functions capture nothing, so the templates stay usable after this function
    // returns and its locals are gone.
    panel.blockTemplate = engine::Template(
        "ChainOfferBlock", [](engine::Engine& engine, engine::Transform* at) -> engine::GameObject& {
            return BuildChainBlock(engine, at);
        });
    panel.arrowTemplate = engine::Template(
        "ChainArrow", [](engine::Engine& engine, engine::Transform* at) -> engine::GameObject& {
            return BuildChainArrow(engine, at);
        });
    panel.BlockContainer = &container;
    panel.BlockNext = &next.gameObject();
    panel.TimerText = &timer;
    panel.CloseButton = &CloseButtonOn(card);
    return panel;
}

// The root is as wide as a lobby column (220) while the button in it is 200 square. The widget is
// switched off last, once its references are set, and takes no room in the column while hidden.
ChainOfferWidget& BuildChainOfferWidget(engine::Transform& parent) {
    ui::RectTransform& root =
        ui::MakeRect(parent, "ChainOfferWidget", {LobbyMainPanel::ColumnWidth, kWidgetSize});
    auto& widget = root.gameObject().AddComponent<ChainOfferWidget>();
    ui::Text* timer = nullptr;
    ui::Button& button = WidgetButton(
        root, "Open", look::kSecondary, [](engine::Transform& at, float size) { icons::Chain(at, size); },
        timer);
    ui::Image& badge = ui::MakeCircle(root, look::kDanger, 54, "Notification");
    // The badge overlaps the button's corner, so it must let taps through to the button.
    badge.raycastTarget = false;
    ui::Place(badge, {1, 1}, {-4, 6});
    look::MakeLabel(badge.transform(), "!", {40, 44}, look::kSmallSize, look::kTextLight);
    widget.button = &button;
    widget.TimerText = timer;
    widget.Notification = &badge.gameObject();
    root.gameObject().SetActive(false);
    return widget;
}

// The lower part is stacked from the card's bottom edge with gaps of 30: the buy button spans 60
// to 210, the time row 240 to 300 and the shelf 330 to 590. Changing one height means moving
// everything above it.
ConversionOfferPanel& BuildConversionOfferPanel(engine::Transform& popups) {
    look::Popup popup = look::MakePopup(popups, "ConversionOfferPanel", {kCard, 1080}, "SPECIAL OFFER");
    auto& panel = popup.root->AddComponent<ConversionOfferPanel>();
    ui::Image& card = *popup.card;
    Label(card.transform(), "Once only: a chest of coins and boosters", {kCard - 80, 70}, look::kBodySize,
          look::kTextDark, {0.5f, 1}, {0, -180}, false);
    ui::RectTransform& gift = icons::Gift(card.transform(), 200);
    ui::Place(gift, {0.5f, 1}, {0, -260});
    ui::Image& shelf = Plate(card.transform(), look::kPanelInset, {kCard - 80, 260}, "Shelf");
    ui::Place(shelf, {0.5f, 0}, {0, 330});
    // Room on the shelf for the items' pump.
    ui::RectTransform& rewardRect = ui::MakeRect(shelf.transform(), "RewardDisplay", {660, 200});
    ui::Place(rewardRect, {0.5f, 0.5f}, {0, 0});
    auto& reward = rewardRect.gameObject().AddComponent<RewardDisplay>();
    Label(card.transform(), "Ends in", {220, 60}, look::kBodySize, look::kTextMuted, {0.5f, 0}, {-110, 240},
          false)
        .alignment = ui::TextAnchor::MiddleRight;
    ui::Text& time =
        Label(card.transform(), "", {260, 60}, look::kCounterSize, look::kDanger, {0.5f, 0}, {142, 240});
    time.alignment = ui::TextAnchor::MiddleLeft;
    ui::Button& get = look::MakeButton(card.transform(), "", {560, 150}, look::kPrimary, {}, "Get");
    ui::Place(get, {0.5f, 0}, {0, 60});
    ui::Text& price = look::MakeLabel(*get.transform().Find("Plate/Content"), "", {520, 120},
                                      look::kButtonTextSize, look::kTextLight);
    panel.popup = popup;
    panel.btnGet = &get;
    panel.btnExit = &CloseButtonOn(card);
    panel.rewardDisplay = &reward;
    panel.price = &price;
    panel.timeLimit = &time;
    // Sits on the dimmer behind the card, so it is clicks beside the card that reach it. The chain
    // offer's builder adds no such handler.
    panel.back = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();
    return panel;
}

ConversionOfferWidget& BuildConversionOfferWidget(engine::Transform& parent) {
    ui::RectTransform& root =
        ui::MakeRect(parent, "ConversionOfferWidget", {LobbyMainPanel::ColumnWidth, kWidgetSize});
    auto& widget = root.gameObject().AddComponent<ConversionOfferWidget>();
    ui::Text* timer = nullptr;
    widget.button = &WidgetButton(
        root, "Open", look::kGold, [](engine::Transform& at, float size) { icons::Gift(at, size); }, timer);
    // Read only after WidgetButton has filled `timer`; before that call it is still null.
    widget.timeLimit = timer;
    root.gameObject().SetActive(false);
    return widget;
}

void BuildOfferLobbyPieces(LobbySceneParts& parts) {
    // This local has the same name as the namespace alias. `ui::` still means the namespace,
    // because name lookup before `::` ignores variables, while `ui.` means the manager.
    LobbyUiManager& ui = parts.ui;

    NoAdsButton& noAds = BuildNoAdsButton(parts.screen, false);
    ui::Place(noAds, {0, 0}, {look::kSideMargin, 325});

    ChainOfferPanel& chain = BuildChainOfferPanel(parts.popups);
    ui.Register(chain);
    // The capture refers to the panel itself, not to the local name, so it outlives this function;
    // the panel must still exist when the interface root runs its start-up slots.
    ui.AddInit(LobbyInitSlot::ChainOfferPanel, [&chain] { chain.Init(); });
    ui.GetOpenQueue().Add(LobbyQueueSlot::ChainOffer, chain);
    ChainOfferWidget& chainWidget = BuildChainOfferWidget(parts.screen);
    ui.Register(chainWidget);
    parts.mainPanel.AddWidget(LobbyWidgetSlot::ChainOffer, LobbyWidgetArea::Left, *ui::RectOf(chainWidget),
                              [&chainWidget] { chainWidget.Init(); });

    ConversionOfferPanel& conversion = BuildConversionOfferPanel(parts.popups);
    ui.Register(conversion);
    ConversionOfferWidget& conversionWidget = BuildConversionOfferWidget(parts.screen);
    ui.Register(conversionWidget);
    // No init is passed: this widget is started through its controller, whose Init has its own
    // start-up slot below.
    parts.mainPanel.AddWidget(LobbyWidgetSlot::ConversionOffer, LobbyWidgetArea::Left,
                              *ui::RectOf(conversionWidget), nullptr);
    auto& controller =
        parts.engine.CreateGameObject("ConversionOfferController").AddComponent<ConversionOfferController>();
    // Both references are set before the controller's Init can run, since that waits for the
    // interface root's start-up.
    controller.conversionOfferPanel = &conversion;
    controller.conversionOfferWidget = &conversionWidget;
    ui.Register(controller);
    ui.AddInit(LobbyInitSlot::ConversionOfferController, [&controller] { controller.Init(); });
    // The controller stands in the queue for this offer, whereas the chain offer enters its panel
    // directly.
    ui.GetOpenQueue().Add(LobbyQueueSlot::ConversionOffer, controller);
}

}  // namespace game
