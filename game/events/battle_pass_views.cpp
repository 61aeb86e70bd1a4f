/*
 * Builds the battle pass's lobby objects in code: the widget, the panel with its stage rows, the
 * buy popup and the info panel. A builder makes a tree of UI objects, adds the behaviour component
 * to the root, then stores the parts that behaviour needs in its handles, so a new part needs both
 * a place in the tree and an assignment. Creation order matters, because later siblings are drawn
 * over earlier ones. BuildBattlePassViews joins the four views to each other, and
 * BuildBattlePassLobbyPieces initialises them and hands them to the lobby. Stage rows and flying
 * keys are built later, from templates.
 */
#include "game/events/battle_pass_views.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "engine/ui/ui.h"
#include "game/events/battle_pass_buy_popup.h"
#include "game/events/battle_pass_info_panel.h"
#include "game/events/battle_pass_panel.h"
#include "game/events/battle_pass_stage_block.h"
#include "game/events/battle_pass_widget.h"
#include "game/events/event_view_parts.h"
#include "game/events/lobby_battle_pass_missing_reward_displayer.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_scene_parts.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/shop/single_reward_display.h"
#include "game/ui/background_click_handler.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::ui::Rgb;

namespace {

constexpr Color kPassViolet = Rgb(0xB36BF2);
constexpr Color kPassDeep = Rgb(0x7E43B8);
constexpr Color kPaidFace = Rgb(0xFFE9A8);
constexpr Color kRowFace = Rgb(0xF2F3F8);
constexpr Color kRowActive = Rgb(0xFFF3CC);
constexpr Color kTrack = Rgb(0xD5D8E6);
constexpr Vector2 kRowSize{900, 230};

using event_views::Label;
using event_views::Plate;

// The title box is 260 narrower than the card and centred, which keeps 130 free on either side: a
// card 860 wide gets a title box of 600. The close button is added to the card by the caller,
// after the header, so that it lies on top.
ui::Image& Header(ui::Image& card, Vector2 size, const std::string& title) {
    ui::Image& header = Plate(card.transform(), kPassViolet, {size.x, 150}, 0, "Header");
    header.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    ui::Place(header, {0.5f, 1});
    Label(header.transform(), title, {size.x - 260, 110}, look::kTitleSize, look::kTextLight, {0.5f, 0.5f},
          {0, 0});
    return header;
}

// A transparent button over a reward card, for the reward taps.
ui::Button& TapZone(engine::Transform& parent, Vector2 size) {
    // The clear image gives the button a graphic with the size of the card, so the whole card
    // reacts to a tap and not just the reward's picture.
    ui::Image& zone = ui::MakeImage(parent, Color::Clear(), size, "TapZone");
    ui::Button& button = zone.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &zone;
    return button;
}

// Carries the parts of one reward card from Side to BuildStageRow, which copies them into the
// row's handles. The pointers own nothing; the objects belong to the row's tree.
struct RewardSide {
    SingleRewardDisplay* display = nullptr;
    ui::RectTransform* item = nullptr;
    ui::Button* claim = nullptr;
    engine::GameObject* claimed = nullptr;
    ui::Button* tapZone = nullptr;
};

// Builds one reward card centred at x: the reward on the left, the claim button and the claimed
// mark on the right. With the item 150 wide at -72 and the button 150 wide at 78, the two meet at
// 3 and stay within the card's half width of 165.
RewardSide Side(engine::Transform& row, float x, Color face, const char* name) {
    RewardSide side;
    ui::Image& card = Plate(row, face, {330, 200}, 30, name);
    ui::Place(card, {0.5f, 0.5f}, {x, 0});
    // Made before the card's other children, so the claim button lies above it and gets its own
    // taps, while the rest of the card falls to the tap zone.
    side.tapZone = &TapZone(card.transform(), {330, 200});
    ui::RectTransform& item = ui::MakeRect(card.transform(), "Item", {150, 150});
    ui::Place(item, {0.5f, 0.5f}, {-72, 6});
    side.item = &item;
    side.display = &item.gameObject().AddComponent<SingleRewardDisplay>();
    ui::Button& claim = look::MakeButton(card.transform(), "CLAIM", {150, 76}, look::kPrimary, {}, "Claim");
    ui::Place(claim, {0.5f, 0.5f}, {78, 0});
    side.claim = &claim;
    // Sits on the same spot as the claim button, as the two stand for different states of one
    // reward. It takes no raycasts, so it can't block a tap meant for what lies below it.
    ui::Image& claimed = ui::MakeCircle(card.transform(), look::kPrimary, 84, "Claimed");
    claimed.raycastTarget = false;
    ui::Place(claimed, {0.5f, 0.5f}, {78, 0});
    icons::Check(claimed.transform(), 58, look::kTextLight);
    side.claimed = &claimed.gameObject();
    return side;
}

// Serves as the factory of the panel's stage template, so it runs once for each row made and must
// not rely on state from an earlier row. It sets neither the row's panel nor its stageIndex, which
// depend on where the row is used.
engine::GameObject& BuildStageRow(engine::Engine& engine, engine::Transform* parent) {
    ui::RectTransform& root =
        *ui::RectOf(engine.CreateGameObject<ui::RectTransform>("BattlePassStage", parent).transform());
    root.SetSizeDelta(kRowSize);
    auto& row = root.gameObject().AddComponent<BattlePassStageBlock>();
    // Tells the scroll view's layout how much room to give the row; the track below is taller than
    // this on purpose.
    ui::LayoutElement& layout = root.gameObject().AddComponent<ui::LayoutElement>();
    layout.SetPreferredSize(kRowSize);
    // The two backgrounds have the same size and place and are both left active here, with the
    // reached one on top. Which one shows is up to BattlePassStageBlock.
    ui::Image& notReached = Plate(root, kRowFace, kRowSize, 36, "BackgroundNotReached");
    ui::Image& reached = Plate(root, kRowActive, kRowSize, 36, "BackgroundReached");

    // The path up to the next stage, behind the stage's node.
    ui::Image& track = Plate(root, kTrack, {22, kRowSize.y + 20}, 0, "Track");
    ui::Place(track, {0.5f, 0.5f}, {0, 0});
    // Lies exactly over the track and starts empty, so the grey track shows until the fill amount
    // is raised. Both are 20 taller than the row, 10 at either end, which lets the lines of
    // neighbouring rows join across a gap of up to 20. Keep the two sizes equal.
    ui::Image& path = Plate(root, look::kGold, {22, kRowSize.y + 20}, 0, "FillingPath");
    ui::Place(path, {0.5f, 0.5f}, {0, 0});
    path.fillMethod = engine::FillMethod::Vertical;
    path.SetFillAmount(0);
    ui::Image& node = ui::MakeCircle(root, kTrack, 96, "Node");
    node.raycastTarget = false;
    ui::Image& filled = ui::MakeCircle(root, look::kGold, 96, "LevelFilled");
    filled.raycastTarget = false;
    // The ring stays inactive until the pop effect is played. At 150 wide it reaches 75 from the
    // centre, short of the reward cards, whose inner edges are at 250 - 165 = 85.
    ui::Image& pop = ui::MakeCircle(root, look::kGold.WithAlpha(0.5f), 150, "PopEffect");
    pop.shape = engine::ShapeKind::Ring;
    pop.thickness = 10;
    pop.raycastTarget = false;
    pop.gameObject().SetActive(false);
    ui::Text& number = Label(root, "1", {90, 80}, look::kCounterSize, look::kTextDark, {0.5f, 0.5f}, {0, 0});

    const RewardSide free = Side(root, -250, look::kPanel, "Free");
    const RewardSide paid = Side(root, 250, kPaidFace, "Paid");
    // RewardSide doesn't hold the card itself, so it is reached as the item's parent. The lock
    // takes the same spot as the claim button and claimed mark and, being made last, covers them
    // while it is active.
    ui::RectTransform& lock = icons::Lock(*paid.item->parent(), 84);
    ui::Place(lock, {0.5f, 0.5f}, {78, 0});

    row.backgroundNotReached = &notReached.gameObject();
    row.backgroundReached = &reached.gameObject();
    row.FillingPath = &path;
    row.LevelFilled = ui::RectOf(filled);
    row.freeReward = free.display;
    row.paidReward = paid.display;
    row.claimedFree = free.claimed;
    row.claimedPaid = paid.claimed;
    row.lockedPaid = &lock.gameObject();
    row.claimFree = free.claim;
    row.claimPaid = paid.claim;
    row.levelNumber = &number;
    row.popEffect = ui::RectOf(pop);
    row.itemFree = free.item;
    row.itemPaid = paid.item;
    row.tapZoneFree = free.tapZone;
    row.tapZonePaid = paid.tapZone;
    return root.gameObject();
}

// Must run before BuildPanel, which stores a reference to this popup. Both the close button and a
// tap on the dimmed background are wired as ways to close it.
BattlePassBuyPopup& BuildBuyPopup(engine::Transform& parent) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "BattlePassBuyPopup");
    auto& popup = root.gameObject().AddComponent<BattlePassBuyPopup>();
    ui::Image& fade = event_views::Dimmer(root);
    auto& background = fade.gameObject().AddComponent<BackgroundClickHandler>();
    const Vector2 size{860, 1000};
    // The window hangs under its own holder, beside the dimmer and not inside it, so the popup can
    // move or scale the window without touching the fade.
    ui::RectTransform& holder = ui::MakeRect(root, "Popup", size);
    ui::Image& card = look::MakeCard(holder, size);
    Header(card, size, "BATTLE PASS");
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    ui::RectTransform& key = icons::Key(card.transform(), 220);
    ui::Place(key, {0.5f, 1}, {0, -190});
    const char* perks[3] = {"Every pass reward of the season", "A wheel spin every day",
                            "More lives to play"};
    for (int i = 0; i < 3; ++i) {
        // Perks run downwards in steps of 100: -460, -560 and -660. The loop's bound must match
        // the length of the perks array.
        const float y = -460.0f - 100.0f * static_cast<float>(i);
        ui::Image& dot = ui::MakeCircle(card.transform(), look::kPrimary, 64, "Perk");
        dot.raycastTarget = false;
        ui::Place(dot, {0, 1}, {80, y});
        icons::Check(dot.transform(), 44, look::kTextLight);
        ui::Text& text = Label(card.transform(), perks[i], {600, 80}, look::kBodySize, look::kTextDark,
                               {0, 1}, {170, y + 8}, false);
        text.alignment = ui::TextAnchor::MiddleLeft;
    }
    ui::Button& buy =
        look::MakeButton(card.transform(), "", {560, look::kMainButtonHeight}, look::kPrimary, {}, "Buy");
    ui::Place(buy, {0.5f, 0}, {0, 50});
    // The button is made without a caption and this label takes its place, to be filled with the
    // price. The path must match the child names look::MakeButton creates, since the result of
    // Find is dereferenced at once.
    ui::Text& price = Label(*buy.transform().Find("Plate/Content"), "", {500, 100}, look::kButtonTextSize,
                            look::kTextLight, {0.5f, 0.5f}, {0, 0});

    popup.Fade = &fade;
    popup.Popup = &holder;
    popup.closeBuyButton = &close;
    popup.closeBuyPopup = &background;
    popup.purchaseButton = &buy;
    popup.purchasePrice = &price;
    return popup;
}

BattlePassInfoPanel& BuildInfo(engine::Transform& parent) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "BattlePassInfoPanel");
    auto& info = root.gameObject().AddComponent<BattlePassInfoPanel>();
    ui::Image& dimmer = event_views::Dimmer(root);
    auto& background = dimmer.gameObject().AddComponent<BackgroundClickHandler>();
    const Vector2 size{860, 900};
    ui::Image& card = look::MakeCard(root, size);
    Header(card, size, "HOW IT WORKS");
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    Label(card.transform(),
          "Win levels to climb the pass stage by stage. Each stage you reach has a free reward, and one more "
          "for pass owners. Claim them before the season ends: what you leave is given to you then.",
          {760, 560}, look::kBodySize, look::kTextDark, {0.5f, 1}, {0, -190}, false);
    info.closeHandler = &background;
    info.closeButton = &close;
    return info;
}

// Takes the buy popup because the panel keeps a handle to it for its own buy button. Unlike the
// two smaller popups, its dimmer gets no click handler, so a tap beside the card isn't wired to
// close it.
BattlePassPanel& BuildPanel(engine::Engine& engine, engine::Transform& parent, BattlePassBuyPopup& buy) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "BattlePassPanel");
    auto& panel = root.gameObject().AddComponent<BattlePassPanel>();
    event_views::Dimmer(root);
    const Vector2 size{1000, 1760};
    ui::Image& card = look::MakeCard(root, size);
    Header(card, size, "BATTLE PASS");
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    ui::Text& time = event_views::TimerPill(card.transform(), {300, 70});
    // TimerPill returns the text inside the pill, so the pill itself is moved through the text's
    // parent.
    ui::Place(*ui::RectOf(*time.transform().parent()), {0.5f, 1}, {0, -168});

    // The progress inside the active stage.
    ui::RectTransform& progress = ui::MakeRect(card.transform(), "ProgressBlock", {760, 110});
    ui::Place(progress, {0.5f, 1}, {0, -262});
    ui::RectTransform& badge = ui::MakeRect(progress, "StageBadge", {110, 110});
    ui::Place(badge, {0, 0.5f}, {0, 0});
    icons::Star(badge, 110);
    ui::Text& stage = Label(badge, "1", {80, 60}, 40, look::kTextDark, {0.5f, 0.5f}, {0, -4});
    ui::Image& track = Plate(progress, kTrack, {600, 56}, 28, "Track");
    ui::Place(track, {1, 0.5f}, {0, 0});
    ui::Image& bar = Plate(track.transform(), look::kGold, {600, 56}, 28, "Bar");
    auto* barRect = ui::RectOf(bar);
    // Anchor and pivot are both at the left middle, so a change of width grows the bar to the
    // right only. Progress is shown by that width, not by a fill amount: 300 of the track's 600 is
    // half a stage.
    barRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    barRect->SetPivot({0, 0.5f});
    barRect->SetAnchoredPosition({0, 0});
    ui::Text& levels = Label(track.transform(), "0/0", {300, 56}, 40, look::kTextDark, {0.5f, 0.5f}, {0, 0});
    // Centred on the stage badge: the badge's middle is at 55, and a ring 160 wide starting at -25
    // has its middle at -25 + 80 = 55. Change either size and the offset must follow.
    ui::Image& effect = Plate(progress, look::kGold.WithAlpha(0.4f), {160, 160}, 0, "ProgressEffect");
    effect.shape = engine::ShapeKind::Ring;
    effect.thickness = 12;
    ui::Place(effect, {0, 0.5f}, {-25, 0});
    effect.gameObject().SetActive(false);

    // The column titles use the same -250 and 250 as the reward cards in BuildStageRow, so both
    // places have to change together.
    Label(card.transform(), "FREE", {300, 60}, look::kSmallSize, look::kTextMuted, {0.5f, 1}, {-250, -390});
    Label(card.transform(), "PASS", {300, 60}, look::kSmallSize, kPassDeep, {0.5f, 1}, {250, -390});

    // The list runs from 450 to 1550 below the card's top. The buy block's top edge is at 1760 -
    // 170 = 1590, which leaves a gap of 40.
    ui::ScrollRect& scroll = ui::MakeScrollView(card.transform(), {920, 1100}, 12, "StagesScroll");
    ui::Place(scroll, {0.5f, 1}, {0, -450});
    scroll.horizontal = false;

    ui::RectTransform& buyBlock = ui::MakeRect(card.transform(), "BuyBlock", {600, 130});
    ui::Place(buyBlock, {0.5f, 0}, {0, 40});
    ui::Button& open = look::MakeButton(buyBlock, "GET THE PASS", {600, look::kMainButtonHeight}, kPassViolet,
                                        {}, "OpenBuyPopup");
    (void)open;

    ui::RectTransform& bottom = ui::MakeRect(card.transform(), "BottomTarget", {10, 10});
    ui::Place(bottom, {0.5f, 0}, {0, 0});
    // Made after the scroll view and outside it, so rewards flying in this container are drawn
    // over the rows and aren't cut off at the list's edge. The tooltip comes later still and lies
    // above them.
    ui::RectTransform& fly = ui::MakeStretched(card.transform(), "FlyContainer");

    ui::Image& tip = Plate(card.transform(), look::kTextDark.WithAlpha(0.92f), {520, 130}, 30, "Tooltip");
    ui::Text& tipText =
        Label(tip.transform(), "", {490, 120}, 34, look::kTextLight, {0.5f, 0.5f}, {0, 0}, false);

    panel.closeButton = &close;
    panel.stageTemplate = engine::Template("BattlePassStage", &BuildStageRow);
    panel.stagesParent = scroll.content.Get();
    panel.timeRemaining = &time;
    panel.stagesScroll = &scroll;
    panel.tooltip = ui::RectOf(tip);
    panel.tooltipText = &tipText;
    panel.bottomTarget = &bottom;
    panel.flyContainer = &fly;
    panel.levelsProgress = &levels;
    panel.progressBlock = &progress.gameObject();
    panel.progressBar = barRect;
    panel.stageText = &stage;
    panel.progressEffect = ui::RectOf(effect);
    panel.buyPopup = &buy;
    panel.buyBlock = &buyBlock.gameObject();
    panel.openBuyPopup = &open;
    (void)engine;
    return panel;
}

BattlePassWidget& BuildWidget(engine::Transform& parent, engine::Transform& keySource) {
    ui::RectTransform& root = ui::MakeRect(parent, "BattlePassWidget", {210, 230});
    auto& widget = root.gameObject().AddComponent<BattlePassWidget>();
    ui::Image& plate = Plate(root, kPassViolet, {190, 170}, 40, "Plate");
    // The button component is on the root but its graphic is the plate, so the plate has to accept
    // raycasts for taps to arrive.
    plate.raycastTarget = true;
    ui::Place(plate, {0.5f, 1}, {0, 0});
    ui::RectTransform& key = icons::Key(plate.transform(), 100);
    ui::Place(key, {0.5f, 0.5f}, {0, 18});
    ui::Image& bar = Plate(plate.transform(), Color{0, 0, 0, 0.3f}, {150, 24}, 12, "Track");
    ui::Place(bar, {0.5f, 0}, {0, 16});
    ui::Image& fill = Plate(bar.transform(), look::kGold, {150, 24}, 12, "Progress");
    fill.fillMethod = engine::FillMethod::Horizontal;
    ui::Button& button = root.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &plate;
    ui::Image& badge = ui::MakeCircle(root, look::kDanger, 56, "Notification");
    badge.raycastTarget = false;
    ui::Place(badge, {1, 1}, {4, 8});
    Label(badge.transform(), "!", {50, 50}, 40, look::kTextLight, {0.5f, 0.5f}, {0, 0});
    badge.gameObject().SetActive(false);
    ui::Image& pill = Plate(root, Color{0, 0, 0, 0.55f}, {210, 62}, 31, "TimerPill");
    ui::Place(pill, {0.5f, 0}, {0, 0});
    ui::RectTransform& clock = icons::Clock(pill.transform(), 40, look::kTextLight);
    ui::Place(clock, {0, 0.5f}, {12, 0});
    ui::Text& timer = Label(pill.transform(), "", {150, 54}, 32, look::kTextLight, {1, 0.5f}, {-6, 0});
    timer.wrap = false;
    ui::Image& stars = Plate(plate.transform(), look::kGold.WithAlpha(0.6f), {200, 200}, 0, "StarsParticles");
    stars.shape = engine::ShapeKind::Ring;
    stars.thickness = 10;
    stars.gameObject().SetActive(false);
    // Marks where the key's flight begins. BattlePassWidget::Fly creates the flying copy under
    // this object's parent, so the copy shares a parent with the marker and not with the widget.
    ui::RectTransform& source = ui::MakeRect(keySource, "KeySource", {10, 10});

    widget.button = &button;
    widget.notification = &badge.gameObject();
    widget.timerText = &timer;
    widget.keySource = &source;
    widget.keyTarget = &key;
    // Builds a key of the same size as the one on the plate, so the flying copy matches its target
    // when it lands. The lambda captures nothing and can run long after this function has
    // returned.
    widget.keyTemplate =
        engine::Template("FlyingKey", [](engine::Engine& e, engine::Transform* at) -> engine::GameObject& {
            ui::RectTransform& holder =
                *ui::RectOf(e.CreateGameObject<ui::RectTransform>("FlyingKey", at).transform());
            holder.SetSizeDelta({100, 100});
            icons::Key(holder, 100);
            return holder.gameObject();
        });
    widget.progressBar = &fill;
    widget.starsParticles = ui::RectOf(stars);
    return widget;
}

}  // namespace

BattlePassViews BuildBattlePassViews(engine::Transform& widgetParent, engine::Transform& popupParent,
                                     engine::Transform& keySource) {
    BattlePassViews views;
    views.widget = &BuildWidget(widgetParent, keySource);
    views.buyPopup = &BuildBuyPopup(popupParent);
    views.panel = &BuildPanel(popupParent.engine(), popupParent, *views.buyPopup);
    views.infoPanel = &BuildInfo(popupParent);
    // The buy popup opens over the panel.
    views.buyPopup->transform().SetAsLastSibling();
    // Has to follow the same call for the buy popup: the last one to move ends up on top, so the
    // info panel lies over both the popup and the panel.
    views.infoPanel->transform().SetAsLastSibling();
    views.widget->panel = views.panel;
    return views;
}

// The panel and both popups are initialised at once, while the widget's Init is handed to the main
// panel as a callback to run later.
void BuildBattlePassLobbyPieces(LobbySceneParts& parts) {
    const BattlePassViews views = BuildBattlePassViews(parts.screen, parts.popups, parts.screen);
    views.panel->Init();
    views.buyPopup->Init();
    views.infoPanel->Init();
    views.panel->livesWidget = parts.ui.livesWidget;
    views.panel->hideTutorial = [] { TutorOverlayPanel::HideCurrent(); };
    views.infoPanel->hideTutorial = [] { TutorOverlayPanel::HideCurrent(); };
    // The callback outlives the local views struct, so it captures a copy of the widget pointer
    // and not a reference to views.
    BattlePassWidget* widget = views.widget;
    parts.mainPanel.AddWidget(LobbyWidgetSlot::BattlePass, LobbyWidgetArea::Right, *ui::RectOf(*widget),
                              [widget] { widget->Init(); });
    parts.ui.Register(*views.widget);
    parts.ui.Register(*views.panel);
    parts.ui.Register(*views.buyPopup);
    parts.ui.Register(*views.infoPanel);
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::BattlePassMissingReward,
                                std::make_shared<LobbyBattlePassMissingRewardDisplayer>(
                                    event_views::LobbyRewardPanel(RewardPanelTheme::BattlePass)));
}

}  // namespace game
