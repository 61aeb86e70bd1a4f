/*
 * Builds the online popups, the sign-in block, the leaderboard row and the lobby button from code.
 * The panel builders create the visuals, fill the component's fields with the parts it will drive
 * and return it; the popups end switched off. Buttons are made with empty actions, so a press does
 * nothing until something subscribes. Order of creation matters inside a parent, since later
 * siblings are drawn over earlier ones. The leaderboards popup nests BuildPage, which in turn uses
 * BuildEntryRow through LeaderboardEntryTemplate.
 */
#include "game/online/online_panels.h"

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/meta/reward_display.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/cloud_save_sign_in_panel.h"
#include "game/online/leaderboard_entry_block.h"
#include "game/online/leaderboard_page.h"
#include "game/online/leaderboards_panel.h"
#include "game/online/leaderboards_widget.h"
#include "game/online/name_change_panel.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

using IconBuilder = std::function<void(engine::Transform&, float)>;

constexpr Color kFacebookBlue = ui::Rgb(0x4267B2);
constexpr Color kSilver = ui::Rgb(0xC3C9D9);
constexpr Color kBronze = ui::Rgb(0xE09A5B);
constexpr Color kOtherPlace = ui::Rgb(0xE4E6F0);
constexpr Color kTooltip = ui::Rgb(0xFFF4D1);

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize, Color color,
                Vector2 anchor, Vector2 at, bool bold = true,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold, alignment);
    ui::Place(label, anchor, at);
    return label;
}

ui::Image& Plate(engine::Transform& parent, Color color, Vector2 size, float corner,
                 const std::string& name) {
    ui::Image& plate = ui::MakeImage(parent, color, size, name);
    plate.SetCornerRadius(corner);
    // Plates are decoration: taking raycasts, one lying over a button would swallow its presses.
    plate.raycastTarget = false;
    return plate;
}

void ListenToBackground(const look::Popup& popup, BackgroundClickHandler*& handler) {
    handler = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();
}

// One side of the conflict popup: its picture, name and progress, with the highlight behind it
// and the check mark on its corner.
ui::Button& ConflictSide(CloudSaveConflictPanel& panel, ui::Image& card, int side) {
    constexpr Vector2 kSize{400, 560};
    const bool device = side == CloudSaveConflictPanel::DeviceSide;
    ui::Button& button =
        look::MakeButton(card.transform(), "", kSize, look::kPanelInset, {}, device ? "Device" : "Cloud");
    // Centres 215 left and right of the middle put the 400 wide cards 15 from it, a gap of 30; the
    // highlights, 10 wider on each side, still leave 10 between them.
    ui::Place(button, {0.5f, 1}, {device ? -215.0f : 215.0f, -330});
    ui::Image& highlight = Plate(button.transform(), look::kSecondary, {kSize.x + 20, kSize.y + 20},
                                 look::kButtonCorner + 8, "Highlight");
    // Created after the button's own plate, the highlight would cover it; as first sibling only
    // its rim can show, and alpha 0 keeps even that unseen at first.
    highlight.transform().SetAsFirstSibling();
    highlight.SetAlpha(0);
    // The path must match the child names look::MakeButton gives its parts; renaming them there
    // breaks the lookup here.
    engine::Transform& content = *button.transform().Find("Plate/Content");
    ui::RectTransform& icon = ui::MakeRect(content, "Icon", {150, 150});
    ui::Place(icon, {0.5f, 1}, {0, -40});
    if (device) {
        icons::Device(icon, 150, look::kSecondary);
    } else {
        icons::Cloud(icon, 150, look::kSecondary);
    }
    Label(content, device ? "THIS DEVICE" : "CLOUD", {360, 70}, look::kBodySize, look::kTextDark, {0.5f, 1},
          {0, -210});
    ui::Text& info = Label(content, "", {360, 200}, 30, look::kTextDark, {0.5f, 1}, {0, -290}, false,
                           ui::TextAnchor::UpperLeft);
    info.wrap = true;
    ui::Image& check = ui::MakeCircle(button.transform(), look::kPrimary, 90, "Check");
    check.raycastTarget = false;
    ui::Place(check, {1, 1}, {30, 30});
    icons::Check(check.transform(), 60, look::kTextLight);
    // Flattened to nothing in x and y, the mark stays invisible until it is scaled up; the panel
    // gets its transform below.
    check.transform().SetLocalScale({0, 0, 1});

    // The side number is also the array index, so DeviceSide and CloudSide must stay within the
    // bounds of both arrays.
    const auto index = static_cast<std::size_t>(side);
    panel.chainChecks[index] = &check.transform();
    panel.chainActiveBgs[index] = &highlight;
    (device ? panel.localInfo : panel.cloudInfo) = &info;
    return button;
}

// A row's place badge: a disc of the place's colour.
engine::GameObject& Badge(engine::Transform& holder, Color color, const std::string& name) {
    ui::Image& disc = ui::MakeCircle(holder, color, 92, name);
    disc.raycastTarget = false;
    return disc.gameObject();
}

// A gift box on a disc of its rank's colour.
engine::GameObject& GiftBox(engine::Transform& holder, Color color) {
    ui::Image& disc = ui::MakeCircle(holder, color, 96, "Box");
    disc.raycastTarget = false;
    icons::Gift(disc.transform(), 72);
    return disc.gameObject();
}

// Serves as the template's builder, so it knows only the engine and the parent, no entry data. The
// variants of a row, from odd to own and from gold to other, are all built up front and handed to
// LeaderboardEntryBlock.
engine::GameObject& BuildEntryRow(engine::Engine& engine, engine::Transform* parent) {
    constexpr Vector2 kSize{920, 130};
    ui::RectTransform& root =
        *ui::RectOf(engine.CreateGameObject<ui::RectTransform>("LeaderboardEntry", parent).transform());
    root.SetSizeDelta(kSize);
    auto& row = root.gameObject().AddComponent<LeaderboardEntryBlock>();
    // Three plates of one size lie on top of each other: the base, the odd-row shade and the
    // player's tint. The tint has alpha 0.16, so whichever plate is under it still shows through.
    Plate(root, look::kPanel, kSize, 28, "Bg");
    row.OddPlayerBg = &Plate(root, look::kPanelInset, kSize, 28, "OddBg").gameObject();
    row.CurrentPlayerBg =
        &Plate(root, look::kSecondary.WithAlpha(0.16f), kSize, 28, "CurrentBg").gameObject();

    // The four discs share one spot, and the place number is made last so that it draws over
    // whichever of them is on.
    ui::RectTransform& badges = ui::MakeRect(root, "Badge", {96, 96});
    ui::Place(badges, {0, 0.5f}, {22, 0});
    row.GoldBadge = &Badge(badges, look::kGold, "Gold");
    row.SilverBadge = &Badge(badges, kSilver, "Silver");
    row.BronzeBadge = &Badge(badges, kBronze, "Bronze");
    row.OtherBadge = &Badge(badges, kOtherPlace, "Other");
    row.PlaceText = &look::MakeLabel(badges, "1", {84, 70}, 38, look::kTextDark);

    row.NicknameText = &Label(root, "", {330, 80}, 42, look::kTextDark, {0, 0.5f}, {140, 0}, true,
                              ui::TextAnchor::MiddleLeft);
    // The player's own row: the name on a blue tag over the plain one.
    ui::Image& tag = Plate(root, look::kSecondary, {250, 80}, 40, "CurrentPlayer");
    ui::Place(tag, {0, 0.5f}, {128, 0});
    row.BlockCurrentPlayer = &tag.gameObject();
    row.NicknameText2 = &look::MakeLabel(tag.transform(), "", {220, 70}, 42, look::kTextLight);

    ui::RectTransform& pass = ui::MakeRect(root, "BattlePass", {64, 64});
    ui::Place(pass, {0, 0.5f}, {480, 0});
    ui::RectTransform& crown = icons::Crown(pass, 60);
    row.BattlePassActive = &crown.gameObject();
    // An empty object with nothing to draw: the component gets a valid target for the state
    // without a pass too.
    row.BattlePassInactive = &ui::MakeRect(pass, "NoPass", {60, 60}).gameObject();

    ui::Image& levels = Plate(root, look::kPlate, {190, 80}, 40, "Levels");
    // Right to left the row is packed by numbers: levels take 22 to 212 from the right edge, the
    // 110 wide gift button 232 to 342, and the tooltip's holder starts at 360. Widening one means
    // moving those to its left.
    ui::Place(levels, {1, 0.5f}, {-22, 0});
    row.LevelsText = &look::MakeLabel(levels.transform(), "0", {170, 70}, 38, look::kTextLight);

    ui::Button& boxes = ui::MakeButton(root, "", {110, 110}, {}, {Color::Clear(), 0, {}}, "Boxes");
    ui::Place(boxes, {1, 0.5f}, {-232, 0});
    // Gold, silver, bronze, the same order as the badges: index 0 in Boxes is the gold one.
    row.Boxes = {&GiftBox(boxes.transform(), look::kGold), &GiftBox(boxes.transform(), kSilver),
                 &GiftBox(boxes.transform(), kBronze)};
    row.BoxesRoot = &boxes;

    // The tooltip's card is the display's own image: the display rebuilds its children.
    ui::RectTransform& tipHolder = ui::MakeRect(root, "TooltipHolder", {460, 220});
    ui::Place(tipHolder, {1, 0.5f}, {-360, 0});
    // The scale sits on the holder, so the tooltip inside keeps its own scale; 460 by 220 comes
    // out as 276 by 132, about the height of a row.
    tipHolder.SetLocalScale({0.6f, 0.6f, 1});
    ui::RectTransform& tip = ui::MakeRect(tipHolder, "RewardTooltip", {460, 220});
    ui::Image& card = tip.gameObject().AddComponent<ui::Image>();
    card.SetColor(kTooltip);
    card.SetCornerRadius(40);
    card.raycastTarget = false;
    row.RewardTooltip = &tip.gameObject().AddComponent<RewardDisplay>();
    tip.gameObject().SetActive(false);
    boxes.gameObject().SetActive(false);
    return root.gameObject();
}

// Builds a page with its three states as sibling roots of equal size: list, loading and error.
// Only the list is left on. With weekly set, timer must point to a place for the countdown label,
// since it is written through; otherwise null is fine, as it is not touched.
LeaderboardPage& BuildPage(engine::Transform& card, const std::string& name, bool weekly, ui::Text** timer) {
    constexpr float kWidth = 920;
    constexpr float kHeight = 1290;
    ui::RectTransform& root = ui::MakeRect(card, name, {kWidth, kHeight});
    ui::Place(root, {0.5f, 1}, {0, -310});
    auto& page = root.gameObject().AddComponent<LeaderboardPage>();
    page.entryTemplate = LeaderboardEntryTemplate();

    ui::RectTransform& normal = ui::MakeRect(root, "Normal", {kWidth, kHeight});
    float top = 0;
    if (weekly) {
        ui::RectTransform& row = ui::MakeRect(normal, "WeekEnds", {kWidth, 70});
        ui::Place(row, {0.5f, 1});
        Label(row, "Week ends in", {420, 70}, look::kBodySize, look::kTextMuted, {0.5f, 1}, {-215, 0}, false,
              ui::TextAnchor::MiddleRight);
        *timer = &Label(row, "", {300, 70}, look::kBodySize, look::kSecondary, {0.5f, 1}, {180, 0}, true,
                        ui::TextAnchor::MiddleLeft);
        // The weekly line is 70 high plus a gap of 10, and the list gives up just that much.
        top = 80;
    }
    // 170 is kept free under the list for the separator at 146 and the pinned row, 130 high. The
    // list is therefore 1120 high on the global page and 1040 on the weekly one.
    ui::ScrollRect& scroll = ui::MakeScrollView(normal, {kWidth, kHeight - 170 - top}, 12, "Rows");
    ui::Place(scroll, {0.5f, 1}, {0, -top});
    page.entriesContainer = scroll.content.Get();
    ui::Image& line = Plate(normal, look::kPanelHeader, {kWidth, 4}, 2, "Separator");
    ui::Place(line, {0.5f, 0}, {0, 146});
    // Made from the same template the page holds for its entries so they look alike, but parented
    // outside the scroll view, so it stays in place while the list moves.
    auto& pinned = engine::InstantiateAs<LeaderboardEntryBlock>(page.entryTemplate, &normal);
    ui::Place(*ui::RectOf(pinned), {0.5f, 0}, {0, 0});
    pinned.gameObject().SetActive(false);
    page.pinnedEntry = &pinned;
    page.stateNormal = &normal.gameObject();

    ui::RectTransform& refreshing = ui::MakeRect(root, "Refreshing", {kWidth, kHeight});
    Label(refreshing, "Loading...", {kWidth, 100}, look::kCounterSize, look::kTextMuted, {0.5f, 0.5f},
          {0, 120});
    page.stateRefreshing = &refreshing.gameObject();
    ui::RectTransform& error = ui::MakeRect(root, "Error", {kWidth, kHeight});
    ui::Text& message =
        Label(error, "The leaderboard could not be loaded.\nPlease try again later.", {kWidth - 80, 200},
              look::kBodySize, look::kTextMuted, {0.5f, 0.5f}, {0, 120}, false);
    message.wrap = true;
    page.stateError = &error.gameObject();
    // The states overlap fully; leaving more than one on would draw their texts over the list.
    refreshing.gameObject().SetActive(false);
    error.gameObject().SetActive(false);
    return page;
}

// A tab; the popup colours the open one (not clickable) and the other.
ui::Button& Tab(engine::Transform& card, const std::string& label, float x) {
    ui::Button& tab = look::MakeButton(card, label, {420, 110}, look::kSecondary, {}, label);
    ui::Place(tab, {0.5f, 1}, {x, -180});
    // The tint multiplies the button's colour; white leaves it as it is, so the open, disabled tab
    // is not greyed out.
    tab.colors.disabledColor = Color::White();
    return tab;
}

}  // namespace

CloudSaveConflictPanel& BuildCloudSaveConflictPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "CloudSaveConflictPanel", {940, 1240}, "CLOUD SAVE");
    auto& panel = popup.root->AddComponent<CloudSaveConflictPanel>();
    ui::Image& card = *popup.card;
    ui::Text& question =
        Label(card.transform(), "Your progress here and in the cloud differ. Which one do you keep?",
              {840, 130}, look::kBodySize, look::kTextDark, {0.5f, 1}, {0, -170}, false);
    question.wrap = true;
    panel.localButton = &ConflictSide(panel, card, CloudSaveConflictPanel::DeviceSide);
    panel.cloudButton = &ConflictSide(panel, card, CloudSaveConflictPanel::CloudSide);
    ui::Button& choose =
        look::MakeButton(card.transform(), "CHOOSE", {600, 140}, look::kPrimary, {}, "Choose");
    ui::Place(choose, {0.5f, 0}, {0, 80});
    panel.choseButton = &choose;
    panel.closeButton = &look::MakeCloseButton(card, {});
    panel.panelScaler = card.transform().parent();
    BackgroundClickHandler* background = nullptr;
    ListenToBackground(popup, background);
    panel.background = background;
    popup.root->SetActive(false);
    return panel;
}

CloudSaveSignInPanel& BuildCloudSaveSignInPanel(engine::Transform& parent, float width) {
    constexpr float kHeight = 280;
    ui::Image& plate = Plate(parent, look::kPanelInset, {width, kHeight}, 32, "CloudSaveSignInPanel");
    auto& panel = plate.gameObject().AddComponent<CloudSaveSignInPanel>();
    ui::Image& badge = ui::MakeCircle(plate.transform(), look::kSecondary, 100, "Badge");
    badge.raycastTarget = false;
    ui::Place(badge, {0, 1}, {26, -22});
    icons::Cloud(badge.transform(), 72, look::kTextLight);
    Label(plate.transform(), "Cloud save", {340, 90}, look::kCounterSize, look::kTextDark, {0, 1}, {150, -27},
          true, ui::TextAnchor::MiddleLeft);
    // The title ends at 150 + 340 = 490; the status, 30 from the right and width - 520 wide,
    // starts at 490 too. The block must be wider than 520 for the status to have room.
    panel.statusText = &Label(plate.transform(), "Sign in", {width - 520, 90}, look::kBodySize,
                              look::kSecondary, {1, 1}, {-30, -27}, true, ui::TextAnchor::MiddleRight);
    // Three margins of 26, left, right and between, make the 78: a width of 878 gives two buttons
    // of 400.
    const Vector2 buttonSize{(width - 78) / 2, 110};
    ui::Button& google =
        look::MakeButton(plate.transform(), "Google", buttonSize, look::kSecondary, {}, "Google");
    ui::Place(google, {0, 0}, {26, 26});
    ui::Button& facebook =
        look::MakeButton(plate.transform(), "Facebook", buttonSize, kFacebookBlue, {}, "Facebook");
    ui::Place(facebook, {1, 0}, {-26, 26});
    panel.signInButton = &google;
    panel.signInFbButton = &facebook;
    return panel;
}

NameChangePanel& BuildNameChangePanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "NameChangePanel", {920, 640}, "YOUR NAME");
    auto& panel = popup.root->AddComponent<NameChangePanel>();
    ui::Image& card = *popup.card;
    Label(card.transform(), "Pick the name others see on the leaderboards.", {820, 100}, look::kBodySize,
          look::kTextDark, {0.5f, 1}, {0, -175}, false)
        .wrap = true;
    ui::InputFieldStyle style;
    style.background = look::kPanelInset;
    style.cornerRadius = look::kButtonCorner;
    style.text = {look::kCounterSize, look::kTextDark, ui::TextAnchor::MiddleCenter};
    style.placeholderColor = look::kTextMuted;
    // The input's limit and content type are not set here; NameChangePanel::Init does that.
    ui::InputField& input = ui::MakeInputField(card.transform(), {600, 120}, "Your name", style, "NameInput");
    ui::Place(input, {0.5f, 1}, {0, -300});
    ui::Button& confirm = look::MakeButton(card.transform(), "OK", {420, look::kMainButtonHeight},
                                           look::kPrimary, {}, "Confirm");
    ui::Place(confirm, {0.5f, 0}, {0, 60});
    panel.NameInput = &input;
    panel.ConfirmButton = &confirm;
    // Show and Hide fade this group; without one the panel switches on and off with no animation.
    panel.group = popup.root->GetComponent<ui::CanvasGroup>();
    popup.root->SetActive(false);
    return panel;
}

engine::Template LeaderboardEntryTemplate() {
    // Passes the function itself rather than a finished row, so the building is left to the
    // template.
    return engine::Template("LeaderboardEntry", BuildEntryRow);
}

LeaderboardsPanel& BuildLeaderboardsPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "LeaderboardsPanel", {980, 1660}, "LEADERBOARDS");
    auto& panel = popup.root->AddComponent<LeaderboardsPanel>();
    panel.popup = popup;
    ui::Image& card = *popup.card;
    panel.globalButton = &Tab(card.transform(), "GLOBAL", -220);
    panel.weeklyButton = &Tab(card.transform(), "WEEKLY", 220);
    ui::Text* timer = nullptr;
    // Both pages take the same place under the tabs and stay active here; picking one is left to
    // the panel. Only the weekly call fills timer, so it must come before weeklyTimerText is set.
    panel.globalPage = &BuildPage(card.transform(), "GlobalPage", false, nullptr);
    panel.weeklyPage = &BuildPage(card.transform(), "WeeklyPage", true, &timer);
    panel.weeklyTimerText = timer;
    panel.closeButton = &look::MakeCloseButton(card, {});
    popup.root->SetActive(false);
    return panel;
}

LeaderboardsWidget& BuildLeaderboardsWidget(engine::Transform& parent, LeaderboardsPanel& panel) {
    ui::RectTransform& root = ui::MakeRect(parent, "LeaderboardsWidget", {170, 220});
    auto& widget = root.gameObject().AddComponent<LeaderboardsWidget>();
    ui::Button& button = look::MakeRoundButton(
        root, 150, look::kSecondary, [](engine::Transform& at, float size) { icons::Trophy(at, size); }, {},
        "Button");
    ui::Place(button, {0.5f, 1});
    Label(root, "Ranks", {170, 60}, look::kSmallSize, look::kTextLight, {0.5f, 0}, {0, 0});
    ui::Image& dot = ui::MakeCircle(root, look::kDanger, 40, "Notification");
    // The dot overlaps the button's corner and must let presses through to it.
    dot.raycastTarget = false;
    ui::Place(dot, {1, 1}, {-4, -4});
    widget.button = &button;
    widget.Notification = &dot.gameObject();
    widget.panel = &panel;
    return widget;
}

}  // namespace game
