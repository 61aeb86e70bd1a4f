/*
 * Builds the lava event's four views in code: the lobby widget, the map, the start popup and the
 * cooldown popup. The Build functions each lay out one tree of objects and store handles to the
 * parts that its component works with later. BuildLavaEventViews links the views to each other,
 * InitLavaEventPopups sets up the popups, and BuildLavaEventLobbyPieces does both before it
 * registers the views with the lobby. Children made later draw over earlier ones, so the order of
 * the calls is part of the layout.
 */
#include "game/events/lava_event_views.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"
#include "game/events/lava_event_cooldown_panel.h"
#include "game/events/lava_event_panel.h"
#include "game/events/lava_event_start_panel.h"
#include "game/events/lava_event_widget.h"
#include "game/events/tutor_overlay_panel.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_scene.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/reward_display.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::ui::Rgb;

namespace {

constexpr Color kLavaDeep = Rgb(0x4A1A1E);
constexpr Color kLavaGlow = Rgb(0xFF6A2C);
constexpr Color kLavaBright = Rgb(0xFFB23C);
constexpr Color kRock = Rgb(0x6B4A3C);
constexpr Color kGrass = Rgb(0x6BD66B);
constexpr Color kIce = Rgb(0x9FD4F5);
constexpr Color kIceLight = Rgb(0xDDF1FD);
// std::atan2 gives radians, while the euler angles are set in degrees.
constexpr float kDegrees = 180.0f / 3.14159265f;

using event_views::Label;
using event_views::Plate;

// The player's blomp: a red part with eyes, standing on its pin place.
ui::RectTransform& Blomp(engine::Transform& parent, float size) {
    ui::RectTransform& root = ui::MakeRect(parent, "PlayerPin", {size, size});
    ui::RectTransform& body = ui::MakeRect(root, "Body", {size, size});
    icons::Part(body, size, look::kDanger);
    // Eyes and pupils sit a little to the right of centre, so the blomp looks that way: at size 70
    // the eyes are at -9.8 and 12.6, with the pupils 2.1 further right. They are no raycast
    // targets, so they take no taps from what lies below.
    for (const float x : {-0.14f, 0.18f}) {
        ui::Image& eye = ui::MakeCircle(body, Color::White(), size * 0.22f, "Eye");
        eye.raycastTarget = false;
        ui::Place(eye, {0.5f, 0.5f}, {x * size, 0.06f * size});
        ui::Image& pupil = ui::MakeCircle(eye.transform(), look::kTextDark, size * 0.11f, "Pupil");
        pupil.raycastTarget = false;
        ui::Place(pupil, {0.5f, 0.5f}, {size * 0.03f, 0});
    }
    return root;
}

// A bubble over an island holding the reward of its step.
ui::RectTransform& RewardBubble(engine::Transform& parent, Vector2 at, RewardDisplay*& display) {
    ui::Image& bubble = Plate(parent, look::kPanel, {230, 150}, 30, "RewardTooltip");
    ui::Place(bubble, {0.5f, 0.5f}, at);
    // The scale shrinks the 340 by 200 holder to about 211 by 124, which fits into the bubble of
    // 230 by 150.
    ui::RectTransform& holder = ui::MakeRect(bubble.transform(), "Reward", {340, 200});
    holder.SetLocalScale({0.62f, 0.62f, 1});
    display = &holder.gameObject().AddComponent<RewardDisplay>();
    return *ui::RectOf(bubble);
}

// Builds the island in its frozen state. tooltipSide is -1 or 1 and puts the bubble 250 units to
// the left or right; as the bubble is 230 wide and the island 190, a gap of 40 stays between them.
LavaEventPanelIsland& Island(engine::Transform& map, Vector2 at, int number, float tooltipSide) {
    ui::RectTransform& root = ui::MakeRect(map, "Island" + std::to_string(number), {190, 130});
    ui::Place(root, {0.5f, 0.5f}, at);
    auto& island = root.gameObject().AddComponent<LavaEventPanelIsland>();
    ui::Image& glow = Plate(root, Color{1, 0.6f, 0.2f, 0.35f}, {210, 90}, 45, "Glow");
    ui::Place(glow, {0.5f, 0.5f}, {0, -34});
    glow.shape = engine::ShapeKind::Ellipse;
    ui::Image& rock = Plate(root, kRock, {180, 96}, 44, "Rock");
    ui::Place(rock, {0.5f, 0.5f}, {0, -18});

    // The frozen and the thawed look share one size and place, and the number and the check are
    // children of their own look, so switching the two objects swaps everything on the island's
    // face.
    ui::Image& frozen = Plate(root, kIce, {170, 80}, 38, "Frozen");
    ui::Place(frozen, {0.5f, 0.5f}, {0, -6});
    ui::Image& frost = Plate(frozen.transform(), kIceLight, {120, 22}, 11, "Frost");
    ui::Place(frost, {0.5f, 0.5f}, {-10, 16});
    Label(frozen.transform(), std::to_string(number), {80, 60}, 44, look::kSecondary, {0.5f, 0.5f}, {0, -8});

    ui::Image& thawed = Plate(root, kGrass, {170, 80}, 38, "Thawed");
    ui::Place(thawed, {0.5f, 0.5f}, {0, -6});
    ui::Image& shine = Plate(thawed.transform(), Rgb(0x9CEB9C), {120, 22}, 11, "Shine");
    ui::Place(shine, {0.5f, 0.5f}, {-10, 16});
    ui::RectTransform& check = icons::Check(thawed.transform(), 60, look::kTextLight);
    ui::Place(check, {0.5f, 0.5f}, {0, -6});
    thawed.gameObject().SetActive(false);

    ui::RectTransform& pinPlace = ui::MakeRect(root, "PinPlace", {10, 10});
    ui::Place(pinPlace, {0.5f, 0.5f}, {0, 52});

    RewardDisplay* display = nullptr;
    ui::RectTransform& tooltip = RewardBubble(root, {tooltipSide * 250, 30}, display);
    tooltip.gameObject().SetActive(false);

    island.frozen = &frozen;
    island.thawed = &thawed;
    island.pinPlace = &pinPlace;
    island.rewardTooltip = &tooltip;
    island.rewardDisplay = display;
    return island;
}

// A path from `from` to `to` (map coordinates) that fills from its start.
ui::Image& Path(engine::Transform& map, Vector2 from, Vector2 to, int number) {
    const Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    ui::Image& back =
        Plate(map, Color{0, 0, 0, 0.35f}, {length, 26}, 13, "PathBack" + std::to_string(number));
    auto* backRect = ui::RectOf(back);
    // The pivot at the left middle puts the bar's start on `from` and makes it turn around that
    // point. From (-250, -470) to (190, -338.4) the length is about 459 and the angle about 16.7
    // degrees; std::atan2 also handles paths that run to the left.
    backRect->SetPivot({0, 0.5f});
    backRect->SetAnchoredPosition(from);
    backRect->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kDegrees});
    // As a child of the dark back it shares its position and turn, so a horizontal fill grows
    // along the path whatever its direction. At a fill of 0 only the back can be seen.
    ui::Image& path = Plate(back.transform(), kLavaBright, {length, 18}, 9, "Path" + std::to_string(number));
    path.fillMethod = engine::FillMethod::Horizontal;
    path.SetFillAmount(0);
    return path;
}

// Lays out the map of one chain length. Paths[i] ends at Islands[i]: the first path starts at the
// ledge, each later one at the island before. Path names count from 0 and island names from 1, so
// Path0 leads to Island1.
LavaEventMapVariant MapVariant(engine::Transform& parent, int length) {
    LavaEventMapVariant variant;
    ui::RectTransform& root = ui::MakeStretched(parent, "Map" + std::to_string(length));
    variant.VariantRoot = &root.gameObject();
    const Vector2 start{-250, -470};
    ui::RectTransform& zero = ui::MakeRect(root, "IslandZero", {10, 10});
    ui::Place(zero, {0.5f, 0.5f}, start + Vector2{0, 40});
    ui::Image& ledge = Plate(root, kRock, {200, 70}, 35, "StartLedge");
    ui::Place(ledge, {0.5f, 0.5f}, start);
    variant.IslandZero = &zero;
    std::vector<Vector2> places;
    // Both maps use about the same height, so the longer one is denser: islands rise by 176 units
    // each for 5 levels and by about 126 for 7.
    const float step = 880.0f / static_cast<float>(length);
    for (int i = 0; i < length; ++i) {
        // Islands alternate between right and left, and those with i % 3 == 1 move 40 to the
        // right: for 5 levels the x values are 190, -150, 190, -190 and 230.
        const float x = i % 2 == 0 ? 190.0f : -190.0f;
        places.push_back(
            {x + (i % 3 == 1 ? 40.0f : 0.0f), -400 + step * static_cast<float>(i) + step * 0.35f});
    }
    Vector2 previous = start;
    // The paths are all made before the first island, so the islands cover the path ends.
    for (int i = 0; i < length; ++i) {
        variant.Paths.emplace_back(&Path(root, previous, places[static_cast<std::size_t>(i)], i));
        previous = places[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < length; ++i) {
        // The bubble opens towards the middle of the map. At x = 190 it is centred on -60;
        // outwards it would reach 555, past the lava's edge at 450, where the mask cuts it off.
        const float inward = places[static_cast<std::size_t>(i)].x > 0 ? -1.0f : 1.0f;
        variant.Islands.emplace_back(&Island(root, places[static_cast<std::size_t>(i)], i + 1, inward));
    }
    return variant;
}

// Builds the map popup. Both maps, the gift's place and the pin are children of the masked lava
// field; the pin is made after the maps, so it stands in front of the islands.
LavaEventPanel& BuildMap(engine::Transform& parent) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "LavaEventPanel");
    auto& panel = root.gameObject().AddComponent<LavaEventPanel>();
    event_views::Dimmer(root);
    ui::RectTransform& container = ui::MakeRect(root, "ScaleContainer", {980, 1640});
    ui::Image& card = look::MakeCard(container, {980, 1640});
    ui::Image& header = Plate(card.transform(), look::kPanelHeader, {980, 150}, 0, "Header");
    header.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    ui::Place(header, {0.5f, 1});
    Label(header.transform(), "LAVA ISLANDS", {700, 110}, look::kTitleSize, look::kTextDark, {0.5f, 0.5f},
          {0, 0});
    ui::Button& close = event_views::CloseButton(card.transform(), {});

    ui::Text& timer = event_views::TimerPill(card.transform(), {300, 70});
    // TimerPill returns the text inside the pill, so the pill itself is reached through the
    // parent. The same parent becomes timerGroup, so hiding that hides the whole pill.
    ui::Place(*ui::RectOf(*timer.transform().parent()), {0.5f, 1}, {0, -170});

    ui::Image& lava = Plate(card.transform(), kLavaDeep, {900, 1200}, 32, "Lava");
    ui::Place(lava, {0.5f, 0.5f}, {0, -50});
    lava.gameObject().AddComponent<ui::RectMask2D>();
    for (const Vector2 at :
         {Vector2{-260, 300}, Vector2{240, -120}, Vector2{-180, -420}, Vector2{260, 430}}) {
        ui::Image& pool = Plate(lava.transform(), Color{kLavaGlow.r, kLavaGlow.g, kLavaGlow.b, 0.3f},
                                {360, 200}, 0, "Glow");
        pool.shape = engine::ShapeKind::Ellipse;
        ui::Place(pool, {0.5f, 0.5f}, at);
    }
    ui::Image& levelsPill = Plate(lava.transform(), Color{0, 0, 0, 0.4f}, {220, 80}, 40, "LevelsPill");
    ui::Place(levelsPill, {1, 0}, {-24, 24});
    ui::Text& levels = Label(levelsPill.transform(), "0/7", {200, 70}, look::kCounterSize, look::kTextLight,
                             {0.5f, 0.5f}, {0, 0});

    panel.variant5 = MapVariant(lava.transform(), 5);
    panel.variant7 = MapVariant(lava.transform(), 7);

    ui::RectTransform& giftHome = ui::MakeRect(lava.transform(), "GiftContainer", {170, 170});
    ui::Place(giftHome, {0.5f, 1}, {-20, -110});
    ui::RectTransform& gift = icons::Gift(giftHome, 170);
    ui::Place(gift, {0.5f, 0.5f}, {0, 0});
    RewardDisplay* finalDisplay = nullptr;
    ui::RectTransform& finalTooltip = RewardBubble(lava.transform(), {-250, 470}, finalDisplay);

    ui::RectTransform& pin = Blomp(lava.transform(), 70);

    ui::Button& play = look::MakeButton(card.transform(), "PLAY", {560, look::kMainButtonHeight},
                                        look::kPrimary, {}, "Play");
    ui::Place(play, {0.5f, 0}, {0, 40});

    // The gift layer hangs from the popup's root and not from the lava, so the lava's mask does
    // not cut it, and as the root's last child it covers the card. Its button takes the full shade
    // as its graphic, so a tap need not hit the gift itself.
    ui::RectTransform& giftLayer = event_views::PanelRoot(root, "GiftPanel");
    ui::Button& tapArea = giftLayer.gameObject().AddComponent<ui::Button>();
    ui::Image& shade = ui::MakeBlocker(giftLayer, Color{0, 0, 0, 0.7f}, "Shade");
    tapArea.targetGraphic = &shade;
    ui::Image& glow = Plate(giftLayer, Color{1, 0.8f, 0.3f, 0.35f}, {520, 520}, 0, "Glow");
    glow.shape = engine::ShapeKind::Ellipse;
    // Front lies above the shade and outside the lava's mask, while GiftContainer is the gift's
    // place on the map.
    ui::RectTransform& front = ui::MakeRect(giftLayer, "Front", {10, 10});
    ui::Text& tapText = Label(giftLayer, "TAP TO OPEN", {800, 100}, look::kTitleSize, look::kTextLight,
                              {0.5f, 0.5f}, {0, -300});

    panel.scaleContainer = &container;
    panel.closeButton = &close;
    panel.playButton = &play;
    panel.levelsText = &levels;
    panel.timerText = &timer;
    panel.timerGroup = &timer.transform().parent()->gameObject();
    panel.playerPin = &pin;
    panel.finalGift = &gift;
    panel.finalRewardsTooltip = &finalTooltip;
    panel.finalRewardsDisplay = finalDisplay;
    panel.giftContainer = &giftHome;
    panel.frontOrderHolder = &front;
    panel.giftPanel = &event_views::GroupOf(giftLayer.gameObject());
    panel.giftTapArea = &tapArea;
    panel.giftTapToOpenText = &tapText;
    // The burst time comes from the panel's own constant, so the animation and the panel work with
    // the same 1.6 s.
    const event_views::GiftAnimation opening =
        event_views::AddGiftAnimation(gift.gameObject(), LavaEventPanel::GiftBurstAt);
    panel.finalGiftAnimator = &opening.animator;
    panel.giftEventReceiver = &opening.receiver;
    panel.finalGiftOpenParticles = &event_views::Sparkles(giftLayer, 280, 12, 56, "FinalGiftOpenParticles");
    return panel;
}

// One of the start popup's two chain cards.
void ChainCard(LavaEventStartPanel& panel, engine::Transform& card, int index) {
    const float x = index == 0 ? -215.0f : 215.0f;
    ui::RectTransform& holder = ui::MakeRect(card, index == 0 ? "Chain5" : "Chain7", {390, 560});
    ui::Place(holder, {0.5f, 0.5f}, {x, -10});
    ui::RectTransform& rays = ui::MakeRect(holder, "Rays", {500, 500});
    // Each bar runs through the centre and shows as two rays, so 8 bars in steps of 22.5 degrees
    // cover the full circle with 16 rays.
    for (int i = 0; i < 8; ++i) {
        ui::Image& ray = Plate(rays, Color{1, 0.8f, 0.25f, 0.3f}, {48, 500}, 24, "Ray");
        ray.transform().SetLocalEulerAngles({0, 0, 22.5f * static_cast<float>(i)});
    }
    // Rays, highlight and check all start in the unselected state; SelectChain brings them up for
    // the chosen card.
    rays.gameObject().SetActive(false);
    // Lies behind the face and is 24 larger in both directions, so it shows as a rim of 12.
    ui::Image& highlight = Plate(holder, look::kGold, {390, 560}, 44, "ActiveBg");
    highlight.SetAlpha(0);
    ui::Image& face = Plate(holder, index == 0 ? Rgb(0xFFE9D6) : Rgb(0xFFD9C7), {366, 536}, 36, "Face");
    // The holder has no graphic of its own, so the face has to receive the taps for its button.
    ui::Button& button = holder.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &face;
    face.raycastTarget = true;
    Label(face.transform(), index == 0 ? "5 LEVELS" : "7 LEVELS", {340, 80}, 52, look::kTextDark, {0.5f, 1},
          {0, -30});
    ui::RectTransform& islands = ui::MakeRect(face.transform(), "Islands", {300, 150});
    ui::Place(islands, {0.5f, 1}, {0, -130});
    const int count = index == 0 ? 5 : 7;
    for (int i = 0; i < count; ++i) {
        // The dots spread evenly from -130 to 130, alternately low and high: 5 dots stand at -130,
        // -65, 0, 65 and 130. The last one is gold and marks the end of the chain.
        ui::Image& dot = Plate(islands, i == count - 1 ? look::kGold : kIce, {34, 26}, 13, "Dot");
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        ui::Place(dot, {0.5f, 0.5f}, {-130 + 260 * t, (i % 2 == 0 ? -30.0f : 30.0f)});
    }
    Label(face.transform(), "REWARDS", {300, 50}, look::kSmallSize, look::kTextMuted, {0.5f, 0}, {0, 200});
    ui::RectTransform& reward = ui::MakeRect(face.transform(), "Reward", {330, 200});
    ui::Place(reward, {0.5f, 0}, {0, 10});
    reward.SetLocalScale({0.8f, 0.8f, 1});
    ui::Image& check = ui::MakeCircle(holder, look::kPrimary, 90, "Check");
    check.raycastTarget = false;
    ui::Place(check, {1, 1}, {20, 20});
    icons::Check(check.transform(), 60, look::kTextLight);
    check.transform().SetLocalScale({0, 0, 1});

    const auto at = static_cast<std::size_t>(index);
    panel.chainButtons[at] = &button;
    panel.chainChecks[at] = ui::RectOf(check);
    panel.chainActiveBgs[at] = &highlight;
    panel.chainRays[at] = &rays;
    panel.chainRewards[at] = &reward.gameObject().AddComponent<RewardDisplay>();
}

LavaEventStartPanel& BuildStart(engine::Transform& parent) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "LavaEventStartPanel");
    auto& panel = root.gameObject().AddComponent<LavaEventStartPanel>();
    // Kept as the panel's background, where a tap closes the popup. The scaler is a separate
    // child, so the opening animation scales the card and leaves the dimmer at full size.
    ui::Image& dimmer = event_views::Dimmer(root);
    ui::RectTransform& scaler = ui::MakeRect(root, "PanelScaler", {960, 1240});
    ui::Image& card = look::MakeCard(scaler, {960, 1240});
    ui::Image& header = Plate(card.transform(), kLavaGlow, {960, 150}, 0, "Header");
    header.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    ui::Place(header, {0.5f, 1});
    Label(header.transform(), "LAVA ISLANDS", {700, 110}, look::kTitleSize, look::kTextLight, {0.5f, 0.5f},
          {0, 0});
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    ui::Text& hint = look::MakeLabel(card.transform(),
                                     "Win levels in a row to cross the lava. Choose your path:", {840, 110},
                                     look::kBodySize, look::kTextDark, false);
    ui::Place(hint, {0.5f, 1}, {0, -175});
    ChainCard(panel, card.transform(), 0);
    ChainCard(panel, card.transform(), 1);
    ui::Text& timer = event_views::TimerPill(card.transform(), {300, 70});
    ui::Place(*ui::RectOf(*timer.transform().parent()), {0.5f, 0}, {0, 200});
    ui::Button& start = look::MakeButton(card.transform(), "START", {560, look::kMainButtonHeight},
                                         look::kPrimary, {}, "Start");
    ui::Place(start, {0.5f, 0}, {0, 50});

    panel.panelScaler = &scaler;
    panel.timerText = &timer;
    panel.startButton = &start;
    panel.closeButton = &close;
    panel.background = &dimmer;
    return panel;
}

LavaEventCooldownPanel& BuildCooldown(engine::Transform& parent) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "LavaEventCooldownPanel");
    auto& panel = root.gameObject().AddComponent<LavaEventCooldownPanel>();
    event_views::Dimmer(root);
    ui::RectTransform& container = ui::MakeRect(root, "ScaleContainer", {860, 720});
    ui::Image& card = look::MakeCard(container, {860, 720});
    ui::Image& header = Plate(card.transform(), kLavaGlow, {860, 150}, 0, "Header");
    header.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    ui::Place(header, {0.5f, 1});
    Label(header.transform(), "LAVA ISLANDS", {640, 110}, look::kTitleSize, look::kTextLight, {0.5f, 0.5f},
          {0, 0});
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    ui::Text& body =
        look::MakeLabel(card.transform(), "The lava is cooling down.\nNew islands rise in:", {760, 140},
                        look::kBodySize, look::kTextDark, false);
    ui::Place(body, {0.5f, 1}, {0, -190});
    // Clock and timer form one row near the bottom edge. The timer starts empty; its text comes
    // from the panel through timerText.
    ui::RectTransform& clock = icons::Clock(card.transform(), 110, look::kSecondary);
    ui::Place(clock, {0.5f, 0}, {-170, 130});
    ui::Text& timer =
        Label(card.transform(), "", {360, 110}, look::kTitleSize, look::kTextDark, {0.5f, 0}, {70, 130});

    panel.scaleContainer = &container;
    panel.closeButton = &close;
    panel.timerText = &timer;
    return panel;
}

LavaEventWidget& BuildWidget(engine::Transform& parent) {
    ui::RectTransform& root = ui::MakeRect(parent, "LavaEventWidget", {210, 230});
    auto& widget = root.gameObject().AddComponent<LavaEventWidget>();
    ui::Image& plate = Plate(root, kLavaGlow, {190, 170}, 40, "Plate");
    // The button is on the root, but the plate is its graphic and takes the taps, so it must be a
    // raycast target.
    plate.raycastTarget = true;
    ui::Place(plate, {0.5f, 1}, {0, 0});
    ui::Image& pool = Plate(plate.transform(), kLavaDeep, {150, 80}, 40, "Pool");
    pool.shape = engine::ShapeKind::Ellipse;
    ui::Place(pool, {0.5f, 0.5f}, {0, -22});
    ui::Image& island = Plate(plate.transform(), kGrass, {80, 40}, 20, "Island");
    ui::Place(island, {0.5f, 0.5f}, {0, -12});
    ui::RectTransform& pin = Blomp(plate.transform(), 56);
    ui::Place(pin, {0.5f, 0.5f}, {0, 32});
    ui::Button& button = root.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &plate;
    ui::Image& pill = Plate(root, Color{0, 0, 0, 0.55f}, {210, 62}, 31, "StatusPill");
    ui::Place(pill, {0.5f, 0}, {0, 0});
    ui::RectTransform& clock = icons::Clock(pill.transform(), 40, look::kTextLight);
    ui::Place(clock, {0, 0.5f}, {12, 0});
    ui::Text& status = Label(pill.transform(), "", {150, 54}, 32, look::kTextLight, {1, 0.5f}, {-6, 0});
    // Keeps the status on one line; at size 32 a second line would not fit into the label's height
    // of 54.
    status.wrap = false;

    widget.button = &button;
    widget.timerIcon = &clock.gameObject();
    widget.statusText = &status;
    return widget;
}

}  // namespace

// Builds and links the views without setting them up: the popups still need InitLavaEventPopups,
// and the widget its own Init.
LavaEventViews BuildLavaEventViews(engine::Transform& widgetParent, engine::Transform& popupParent) {
    LavaEventViews views;
    views.widget = &BuildWidget(widgetParent);
    views.panel = &BuildMap(popupParent);
    views.startPanel = &BuildStart(popupParent);
    views.cooldownPanel = &BuildCooldown(popupParent);
    views.startPanel->lavaPanel = views.panel;
    views.widget->startPanel = views.startPanel;
    views.widget->cooldownPanel = views.cooldownPanel;
    views.widget->lavaPanel = views.panel;
    // The callback copies a handle, since views is a local that is gone by the time it runs. If
    // the widget no longer exists, nothing happens.
    engine::Handle<LavaEventWidget> widget(views.widget);
    views.panel->onWinAnimationEnd = [widget] {
        if (LavaEventWidget* w = widget.Get()) {
            w->AnimatePop();
        }
    };
    return views;
}

// Has to run after the views are built: the start popup's Init, for one, skips an empty handle,
// and the button behind it would then stay without a listener. That Init also hides the popup
// until Show.
void InitLavaEventPopups(const LavaEventViews& views) {
    views.startPanel->Init();
    views.panel->Init();
    views.cooldownPanel->Init();
}

void BuildLavaEventLobbyPieces(LobbySceneParts& parts) {
    const LavaEventViews views = BuildLavaEventViews(parts.screen, parts.popups);
    InitLavaEventPopups(views);
    // The hooks into the lobby are set here and not in the builders, so the views can be built
    // without a lobby around them.
    views.panel->presentReward = event_views::LobbyRewardPanel(RewardPanelTheme::Snowflakes);
    views.startPanel->hideTutorial = [] { TutorOverlayPanel::HideCurrent(); };
    engine::Handle<LobbyMainPanel> main(&parts.mainPanel);
    views.panel->play = [main] {
        if (LobbyMainPanel* panel = main.Get()) {
            panel->PlayClicked();
        }
    };
    LavaEventWidget* widget = views.widget;
    // The widget's Init is handed to the main panel as a callback, which is why
    // InitLavaEventPopups leaves the widget out.
    parts.mainPanel.AddWidget(LobbyWidgetSlot::LavaEvent, LobbyWidgetArea::Left, *ui::RectOf(*widget),
                              [widget] { widget->Init(); });
    parts.ui.Register(*views.widget);
    parts.ui.Register(*views.startPanel);
    parts.ui.Register(*views.panel);
    parts.ui.Register(*views.cooldownPanel);
    // The start popup and the map are the event's two queue elements; the widget and the cooldown
    // popup are registered but take no turn in the queue.
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::LavaEventStart, *views.startPanel);
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::LavaEvent, *views.panel);
}

}  // namespace game
