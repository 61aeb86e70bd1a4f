/*
 * Builds the lobby's race event from shapes, labels and buttons made in code. Each panel builder
 * makes a tree of rects, adds the panel's component to its root and stores handles to the parts in
 * the component's fields; what they show afterwards is up to the component. BuildRaceEventViews
 * runs the builders and links the panels to one another, making the rules before the intro because
 * the intro and the welcome inside it take a reference to them. BuildRaceEventLobbyPieces then
 * adds what comes from the lobby: the reward panel, the play action, the Init calls and the places
 * in the opening queue. Order of creation matters, since later siblings are drawn over earlier
 * ones.
 */
#include "game/events/race_event_views.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_start_time_randomizer.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/events/blomp_racer.h"
#include "game/events/event_view_parts.h"
#include "game/events/race_event_debug_buttons.h"
#include "game/events/race_event_info_panel.h"
#include "game/events/race_event_intro_panel.h"
#include "game/events/race_event_panel.h"
#include "game/events/race_event_welcome_panel.h"
#include "game/events/race_event_widget.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_scene.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/reward_display.h"
#include "game/meta/rewards_tooltip.h"
#include "game/online/name_change_panel.h"
#include "game/state/game_data.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::ui::Rgb;

namespace {

constexpr Color kRaceBlue = Rgb(0x3F8CF2);
constexpr Color kRaceDeep = Rgb(0x2A5FB8);
constexpr Color kShelf = Rgb(0xC9D6EE);
// The racers' colours by team slot; the player (slot 2) is red.
constexpr unsigned kRacerColors[5] = {0xFCCC40, 0x3FB6F2, 0xF25C6B, 0x6BD66B, 0xB36BF2};
// The reward boxes' colours by stage.
constexpr unsigned kBoxColors[5] = {0x6BD66B, 0x3FB6F2, 0xB36BF2, 0xFF9A3C, 0xF25C6B};
// There are more boxes than colours, so BoxColor starts over after the fifth: box 7 takes colour
// 2. The panels' box lists and the gift's two halves all use this count, which keeps one index
// valid in each of them.
constexpr int kBoxCount = 10;
// Measured from the board's middle, the lowest shelf first, in steps of 185. The fog and the
// podium have fixed places of their own, so they do not follow a change made here.
constexpr float kShelfYs[5] = {-470, -285, -100, 85, 270};
// The lanes are 140 apart around x = 40, which is also the middle of the planks and the podium.
// The outer racers, 120 wide, reach from -300 to 380 on a plank that spans -320 to 400, so wider
// lanes would need wider planks.
constexpr float kLaneXs[5] = {-240, -100, 40, 180, 320};

using event_views::Label;
using event_views::Plate;

// The header image is returned but its title label is not. A panel whose title changes therefore
// passes an empty title and lays a label of its own over the header, as the board does with its
// stage.
ui::Image& Header(ui::Image& card, Vector2 size, Color color, const std::string& title) {
    ui::Image& header = Plate(card.transform(), color, {size.x, 150}, 0, "Header");
    // Two of the four corners are rounded, by the panel radius, so the header follows the card's
    // outline there and meets the card's body in a straight edge.
    header.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    ui::Place(header, {0.5f, 1});
    // The 260 taken off the width leaves 130 free at either side for the round buttons in the
    // card's corners: an info button is 96 wide and set in by 26, so it needs 122.
    Label(header.transform(), title, {size.x - 260, 110}, look::kTitleSize, look::kTextLight, {0.5f, 0.5f},
          {0, 0});
    return header;
}

// Nothing is bound to a click here. The callers place the button and store it in their component's
// infoButton field, through which the component can reach it.
ui::Button& InfoButton(engine::Transform& parent) {
    ui::Button& button = look::MakeRoundButton(
        parent, 96, look::kGold,
        [](engine::Transform& at, float size) {
            look::MakeLabel(at, "?", {size, size}, size * 0.9f, look::kTextLight);
        },
        {}, "Info");
    return button;
}

// A gift box of a colour: its bottom and its lid apart, so that the lid can fly off.
struct Box {
    ui::RectTransform* root = nullptr;
    ui::RectTransform* bottom = nullptr;
    ui::RectTransform* lid = nullptr;
};
// All measures are fractions of the size, so one drawing serves the 140 prize, the 260 final gift
// and the 300 intro box. The returned pointers are plain ones to objects that belong to the tree
// under the parent.
Box GiftBox(engine::Transform& parent, float size, Color color, const std::string& name) {
    Box box;
    box.root = &ui::MakeRect(parent, name, {size, size});
    const Color darker{color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, 1};
    // Both halves are full-size rects on the same centre, with their shapes offset inside them. At
    // rest they need no placing of their own, and moving or turning one half takes its ribbon
    // along.
    box.bottom = &ui::MakeRect(*box.root, "Down", {size, size});
    ui::Image& base = Plate(*box.bottom, darker, {size * 0.72f, size * 0.5f}, size * 0.06f, "Base");
    ui::Place(base, {0.5f, 0.5f}, {0, -size * 0.18f});
    ui::Image& ribbon = Plate(*box.bottom, look::kGold, {size * 0.13f, size * 0.5f}, 0, "Ribbon");
    ui::Place(ribbon, {0.5f, 0.5f}, {0, -size * 0.18f});
    box.lid = &ui::MakeRect(*box.root, "Up", {size, size});
    // The lid reaches a little below the base's upper edge, so no gap shows while the box is
    // closed. At size 260 the base ends at 18.2 above the middle and the lid starts at 7.8. It is
    // created after the base and so is drawn over it.
    ui::Image& lid = Plate(*box.lid, color, {size * 0.84f, size * 0.2f}, size * 0.05f, "Lid");
    ui::Place(lid, {0.5f, 0.5f}, {0, size * 0.13f});
    ui::Image& lidRibbon = Plate(*box.lid, look::kGold, {size * 0.13f, size * 0.2f}, 0, "Ribbon");
    ui::Place(lidRibbon, {0.5f, 0.5f}, {0, size * 0.13f});
    // The side mirrors both the offset and the tilt: the left half of the bow is turned by +25
    // degrees and the right half by -25. They are children of the lid and leave with it.
    for (const float side : {-1.0f, 1.0f}) {
        ui::Image& bow = Plate(*box.lid, look::kGold, {size * 0.28f, size * 0.16f}, 0, "Bow");
        bow.shape = engine::ShapeKind::Ellipse;
        ui::Place(bow, {0.5f, 0.5f}, {side * size * 0.12f, size * 0.3f});
        bow.transform().SetLocalEulerAngles({0, 0, -side * 25});
    }
    return box;
}

// The index must not be negative. Anything above 4 wraps around, so stage lists longer than the
// palette still get a colour.
Color BoxColor(int index) {
    return Rgb(kBoxColors[index % 5]);
}

// The racers' idle: their eyes blink once every few seconds, each racer in its own moment.
void Blinking(ui::RectTransform& eyes) {
    constexpr float kLoop = 3.2f;
    auto blink = std::make_shared<engine::AnimationClip>("Blink", kLoop, true);
    // The eyes stay open until 2.96 s, close by 3.08 s and are open again at 3.2 s. The first and
    // the last key are both 1, so the loop restarts without a jump. The lowest height is 0.1
    // rather than 0, which leaves a thin line visible.
    blink->AddTrack<float>({{0, 1}, {kLoop - 0.24f, 1}, {kLoop - 0.12f, 0.1f}, {kLoop, 1}},
                           [target = engine::Handle<ui::RectTransform>(&eyes)](float height) {
                               if (ui::RectTransform* shown = target.Get()) {
                                   shown->SetLocalScale({1, height, 1});
                               }
                           });
    engine::AnimatorController controller;
    controller.AddState("Idle", std::move(blink));
    eyes.gameObject().AddComponent<engine::Animator>().SetController(std::move(controller));
    // Each racer gets the same clip length, so without differing start times all five would blink
    // in unison.
    eyes.gameObject().AddComponent<engine::AnimatorStartTimeRandomizer>();
}

// A racer standing with its feet on its place: the body, the crown over it, its rank beside it and
// a tooltip with its name and progress.
BlompRacer& Racer(engine::Transform& lane, int slot) {
    ui::RectTransform& root = ui::MakeRect(lane, "Racer", {120, 120});
    auto& racer = root.gameObject().AddComponent<BlompRacer>();
    ui::RectTransform& body = ui::MakeRect(root, "Body", {100, 100});
    // With the pivot at the bottom middle, the body stands on the root's point and any scaling
    // grows up from the feet instead of sinking them into the shelf.
    body.SetPivot({0.5f, 0});
    body.SetAnchoredPosition({0, 0});
    icons::Part(body, 96, Rgb(kRacerColors[slot]));
    // The eyes have a rect of their own so that the blink squeezes whites and pupils together and
    // leaves the body as it is.
    ui::RectTransform& eyes = ui::MakeRect(body, "Eyes", {100, 100});
    Blinking(eyes);
    for (const float x : {-0.15f, 0.17f}) {
        ui::Image& eye = ui::MakeCircle(eyes, Color::White(), 22, "Eye");
        // The racer's small pictures take no part in hit tests, so they cannot swallow a tap meant
        // for something behind them.
        eye.raycastTarget = false;
        ui::Place(eye, {0.5f, 0.5f}, {x * 100, 6});
        ui::Image& pupil = ui::MakeCircle(eye.transform(), look::kTextDark, 11, "Pupil");
        pupil.raycastTarget = false;
    }
    ui::RectTransform& crown = icons::Crown(root, 64);
    // The body is 100 high from the feet, so at 122 a crown of 64 starts near 90 and sits slightly
    // over the head.
    ui::Place(crown, {0.5f, 0.5f}, {0, 122});
    ui::Image& place = ui::MakeCircle(root, look::kTextDark, 44, "Place");
    place.raycastTarget = false;
    ui::Place(place, {0.5f, 0.5f}, {-56, 24});
    ui::Text& placeText = Label(place.transform(), "1", {44, 44}, 28, look::kTextLight, {0.5f, 0.5f}, {0, 0});
    ui::Image& tooltip = Plate(root, look::kPanel, {132, 84}, 24, "Tooltip");
    ui::Place(tooltip, {0.5f, 0.5f}, {0, -70});
    ui::Text& name = Label(tooltip.transform(), "", {124, 34}, 24, look::kTextMuted, {0.5f, 1}, {0, -4});
    name.wrap = false;
    ui::Text& progress = Label(tooltip.transform(), "0/5", {124, 44}, 32, look::kTextDark, {0.5f, 0}, {0, 4});
    // Created last, so that it covers the body, crown, rank and tooltip alike when it is switched
    // on. It starts hidden, and the racer gets it as its mask.
    ui::Image& mask = Plate(root, Color{0.93f, 0.95f, 1, 0.92f}, {130, 130}, 65, "Fog");
    ui::Place(mask, {0.5f, 0.5f}, {0, 50});
    mask.gameObject().SetActive(false);

    // The texts set above, \"1\" and \"0/5\", are just starting values; the racer's component
    // holds the handles through which they can be changed.
    racer.nameText = &name;
    racer.progressText = &progress;
    racer.placeText = &placeText;
    racer.mask = &mask;
    racer.crown = &crown.gameObject();
    racer.tooltip = ui::RectOf(tooltip);
    racer.body = &body;
    return racer;
}

// The result states are built on top of one another: timer, win and lose headers share the place
// under the title, and the play, claim and close buttons share the bottom edge. The panel has a
// handle to each one so that it can pick which to show. Nothing is hidden in this function, so a
// new alternative needs a field in the panel as well.
RaceEventPanel& BuildBoard(engine::Transform& parent) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "RaceEventPanel");
    auto& panel = root.gameObject().AddComponent<RaceEventPanel>();
    event_views::Dimmer(root);
    const Vector2 size{1000, 1720};
    ui::Image& card = look::MakeCard(root, size);
    // The title is left empty because the stage label made next has to be reachable through the
    // panel's stageText.
    ui::Image& header = Header(card, size, kRaceBlue, "");
    ui::Text& stage = Label(header.transform(), "1 STAGE", {600, 110}, look::kTitleSize, look::kTextLight,
                            {0.5f, 0.5f}, {0, 0});
    ui::Button& back = event_views::CloseButton(card.transform(), {});
    ui::Button& info = InfoButton(card.transform());
    ui::Place(info, {0, 1}, {26, -27});

    ui::RectTransform& timerHeader = ui::MakeRect(card.transform(), "TimerHeader", {340, 76});
    ui::Place(timerHeader, {0.5f, 1}, {0, -172});
    ui::Text& timer = event_views::TimerPill(timerHeader, {340, 76});
    ui::Text& win =
        Label(card.transform(), "YOU WON!", {700, 90}, look::kTitleSize, look::kGold, {0.5f, 1}, {0, -165});
    ui::Text& lose =
        Label(card.transform(), "YOU LOST", {700, 90}, look::kTitleSize, look::kDanger, {0.5f, 1}, {0, -165});

    ui::Image& board = Plate(card.transform(), look::kPanelInset, {920, 1250}, 32, "Board");
    ui::Place(board, {0.5f, 0.5f}, {0, -30});
    // The mask clips the board's children to its 920 by 1250 area, so light, confetti and racers
    // cannot spill over the header or the buttons.
    board.gameObject().AddComponent<ui::RectMask2D>();
    ui::Image& winLight = Plate(board.transform(), look::kGold.WithAlpha(0.3f), {560, 560}, 0, "WinLight");
    winLight.shape = engine::ShapeKind::Ellipse;
    ui::Place(winLight, {0.5f, 0.5f}, {40, 430});
    ui::Image& loseLight =
        Plate(board.transform(), Color{0.2f, 0.2f, 0.3f, 0.18f}, {560, 560}, 0, "LoseLight");
    loseLight.shape = engine::ShapeKind::Ellipse;
    ui::Place(loseLight, {0.5f, 0.5f}, {40, 430});

    // The winner's podium at the top, the shelves below it.
    ui::Image& podium = Plate(board.transform(), look::kGold, {220, 40}, 20, "Podium");
    // The podium is 40 high and centred on 420, so its upper edge lies at 440, exactly where
    // TopShelfPoint stands. The two numbers have to change together, or a racer placed on that
    // point would float or sink.
    ui::Place(podium, {0.5f, 0.5f}, {40, 420});
    ui::RectTransform& cup = icons::Trophy(board.transform(), 90);
    ui::Place(cup, {0.5f, 0.5f}, {220, 455});
    ui::RectTransform& top = ui::MakeRect(board.transform(), "TopShelfPoint", {10, 10});
    ui::Place(top, {0.5f, 0.5f}, {40, 440});
    for (int i = 0; i < 5; ++i) {
        ui::Image& plank = Plate(board.transform(), kShelf, {720, 22}, 11, "Shelf" + std::to_string(i));
        // The plank is drawn below the point that marks the shelf: for shelf 0 its centre is at
        // -484 and its upper edge at -473, just under the point at -470. The racers' feet belong
        // on the point, not on the plank's centre.
        ui::Place(plank, {0.5f, 0.5f}, {40, kShelfYs[i] - 14});
        ui::RectTransform& point =
            ui::MakeRect(board.transform(), "ShelfPoint" + std::to_string(i), {10, 10});
        ui::Place(point, {0.5f, 0.5f}, {40, kShelfYs[i]});
        // Points and labels are added in the same pass, lowest first, so one index in shelves and
        // shelvesTexts means the same shelf.
        panel.shelves.emplace_back(&point);
        ui::Text& label = Label(board.transform(), "", {150, 50}, 30, look::kTextMuted, {0.5f, 0.5f},
                                {-375, kShelfYs[i] + 30});
        label.alignment = ui::TextAnchor::MiddleLeft;
        label.wrap = false;
        panel.shelvesTexts.emplace_back(&label);
    }
    // The fog over the upper shelves; its text stands in the labels' column.
    ui::Image& fog = Plate(board.transform(), Color{0.96f, 0.97f, 1, 0.9f}, {750, 170}, 60, "Fog");
    ui::Place(fog, {0.5f, 0.5f}, {85, 215});
    ui::Text& fogText =
        Label(fog.transform(), "", {150, 90}, 28, look::kTextMuted, {0.5f, 0.5f}, {-425, -10});
    for (int slot = 0; slot < 5; ++slot) {
        ui::RectTransform& lane = ui::MakeRect(board.transform(), "Lane" + std::to_string(slot), {10, 10});
        ui::Place(lane, {0.5f, 0.5f}, {kLaneXs[slot], 0});
        // The racers are stored by slot, so the index in this list is also the one for colour and
        // lane.
        panel.racers.emplace_back(&Racer(lane, slot));
    }

    // The stage's prize and its rewards, top right.
    ui::RectTransform& boxRoot = ui::MakeRect(board.transform(), "BoxRoot", {140, 140});
    ui::Place(boxRoot, {0, 1}, {30, -30});
    ui::RectTransform& prize = ui::MakeRect(boxRoot, "Box", {140, 140});
    // All ten boxes stand on the same spot, and the list keeps them in colour order. Only one
    // should be active at a time, or the last would cover the rest.
    for (int i = 0; i < kBoxCount; ++i) {
        panel.boxes.emplace_back(
            &GiftBox(prize, 140, BoxColor(i), "Box" + std::to_string(i)).root->gameObject());
    }
    ui::Image& tip = Plate(board.transform(), look::kPanel, {250, 150}, 30, "RewardsTooltip");
    ui::Place(tip, {0, 1}, {180, -25});
    ui::RectTransform& tipReward = ui::MakeRect(tip.transform(), "Reward", {370, 200});
    // The reward display is laid out at 370 by 200 and shrunk to fit the plate: 0.62 of that is
    // about 229 by 124, inside 250 by 150.
    tipReward.SetLocalScale({0.62f, 0.62f, 1});

    ui::RectTransform& confetti = ui::MakeStretched(board.transform(), "Confetti");
    // Multiplying by numbers unrelated to the ranges scatters the pieces without a random source,
    // so the picture is the same each time. Piece 5 lands at x = -420 + 685 % 840 = 265 and y =
    // 560 - 1055 % 600 = 105, turned by 265 % 180 = 85 degrees.
    for (int i = 0; i < 24; ++i) {
        ui::Image& piece = Plate(confetti, Rgb(kRacerColors[i % 5]), {18, 30}, 4, "Piece");
        ui::Place(
            piece, {0.5f, 0.5f},
            {-420.0f + static_cast<float>((i * 137) % 840), 560.0f - static_cast<float>((i * 211) % 600)});
        piece.transform().SetLocalEulerAngles({0, 0, static_cast<float>((i * 53) % 180)});
    }

    ui::Button& play = look::MakeButton(card.transform(), "PLAY", {560, look::kMainButtonHeight},
                                        look::kPrimary, {}, "Play");
    ui::Place(play, {0.5f, 0}, {0, 40});
    ui::Button& claim = look::MakeButton(card.transform(), "CLAIM", {560, look::kMainButtonHeight},
                                         look::kPrimary, {}, "Claim");
    ui::Place(claim, {0.5f, 0}, {0, 40});
    ui::Button& close = look::MakeButton(card.transform(), "CLOSE", {560, look::kMainButtonHeight},
                                         look::kSecondary, {}, "PlayClose");
    ui::Place(close, {0.5f, 0}, {0, 40});

    // The gift opening, in front of everything.
    ui::RectTransform& front = ui::MakeRect(root, "Front", {10, 10});
    ui::RectTransform& giftLayer = event_views::PanelRoot(root, "GiftPanel");
    ui::Button& tapArea = giftLayer.gameObject().AddComponent<ui::Button>();
    ui::Image& shade = ui::MakeBlocker(giftLayer, Color{0, 0, 0, 0.7f}, "Shade");
    // The button's graphic is the blocker, so a tap anywhere on the shade counts and does not
    // reach the board beneath.
    tapArea.targetGraphic = &shade;
    ui::Image& glow = Plate(giftLayer, Color{1, 0.8f, 0.3f, 0.35f}, {560, 560}, 0, "Glow");
    glow.shape = engine::ShapeKind::Ellipse;
    ui::Text& tapText = Label(giftLayer, "TAP TO OPEN", {800, 100}, look::kTitleSize, look::kTextLight,
                              {0.5f, 0.5f}, {0, -330});
    // The gift starts inside the board, at its upper left, and not in the gift panel, so at rest
    // it is clipped and ordered like the rest of the board.
    ui::RectTransform& gift = ui::MakeRect(board.transform(), "FinalGift", {260, 260});
    ui::Place(gift, {0.5f, 0.5f}, {-360, 525});
    for (int i = 0; i < kBoxCount; ++i) {
        // Bottom and lid go into separate lists so that they can be switched apart. Both lists are
        // filled in one pass: entry i of each belongs to the same gift and has the colour of
        // boxes[i].
        const Box parts = GiftBox(gift, 260, BoxColor(i), "Gift" + std::to_string(i));
        panel.giftDowns.emplace_back(&parts.bottom->gameObject());
        panel.giftUps.emplace_back(&parts.lid->gameObject());
    }

    panel.group = &event_views::GroupOf(root.gameObject());
    panel.tooltip = ui::RectOf(tip);
    panel.tooltipRewards = &tipReward.gameObject().AddComponent<RewardDisplay>();
    panel.fog = &fog.gameObject();
    panel.fogText = &fogText;
    panel.timerHeader = &timerHeader.gameObject();
    panel.winHeader = &win.gameObject();
    panel.loseHeader = &lose.gameObject();
    panel.winLight = &winLight.gameObject();
    panel.loseLight = &loseLight.gameObject();
    panel.confetti = &confetti;
    panel.box = &prize;
    panel.boxRoot = &boxRoot;
    panel.backButton = &back;
    panel.infoButton = &info;
    panel.playButton = &play;
    panel.playCloseButton = &close;
    panel.playClaimButton = &claim;
    panel.timerText = &timer;
    panel.stageText = &stage;
    panel.topShelfPoint = &top;
    panel.finalGift = &gift;
    panel.frontOrderHolder = &front;
    panel.giftPanel = &event_views::GroupOf(giftLayer.gameObject());
    panel.giftTapArea = &tapArea;
    panel.giftTapToOpenText = &tapText;
    // The burst time comes from the panel's own constant, 1.8 s, so the animation and any code
    // that reads the constant agree on when the gift opens.
    const event_views::GiftAnimation opening =
        event_views::AddGiftAnimation(gift.gameObject(), RaceEventPanel::GiftBurstAt);
    panel.finalGiftAnimator = &opening.animator;
    panel.giftEventReceiver = &opening.receiver;
    panel.finalGiftOpenParticles = &event_views::Sparkles(giftLayer, 300, 12, 56, "FinalGiftOpenParticles");
    return panel;
}

RaceEventInfoPanel& BuildInfo(engine::Transform& parent) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "RaceEventInfoPanel");
    auto& panel = root.gameObject().AddComponent<RaceEventInfoPanel>();
    ui::Image& dimmer = event_views::Dimmer(root);
    // The handler sits on the dimmer, behind the card, so the panel can tell a tap beside the card
    // from one on it. It is handed over as closeBg, next to the ordinary close button.
    auto& background = dimmer.gameObject().AddComponent<BackgroundClickHandler>();
    const Vector2 size{900, 1000};
    ui::Image& card = look::MakeCard(root, size);
    Header(card, size, kRaceBlue, "HOW TO RACE");
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    const char* rules[4] = {"Win levels in a row to climb the shelves.",
                            "The first to reach the top wins the stage's prize.",
                            "A lost level sends you back to the bottom.",
                            "Every stage is harder, and a new race starts each week."};
    for (int i = 0; i < 4; ++i) {
        // The rows start at -230 and step down by 170, the last one at -740. A fifth rule would
        // begin at -910, and its text, 140 high, would run past the bottom of the 1000-high card.
        const float y = -230.0f - 170.0f * static_cast<float>(i);
        ui::Image& number = ui::MakeCircle(card.transform(), kRaceBlue, 80, "Number");
        number.raycastTarget = false;
        ui::Place(number, {0, 1}, {60, y});
        Label(number.transform(), std::to_string(i + 1), {80, 80}, look::kCounterSize, look::kTextLight,
              {0.5f, 0.5f}, {0, 0});
        // The text is 60 higher than the number's circle, so it starts 30 further up and both
        // share one middle line.
        ui::Text& text = Label(card.transform(), rules[i], {660, 140}, look::kBodySize, look::kTextDark,
                               {0, 1}, {170, y + 30}, false);
        text.alignment = ui::TextAnchor::MiddleLeft;
    }
    panel.closeButton = &close;
    panel.closeBg = &background;
    panel.fade = &event_views::GroupOf(root.gameObject());
    return panel;
}

// The parent is the intro's root, so the welcome lies over the intro's card and depends on that
// root being active. It makes no dimmer of its own because the intro's already darkens the screen
// behind it.
RaceEventWelcomePanel& BuildWelcome(engine::Transform& parent, RaceEventInfoPanel& info) {
    ui::RectTransform& root = ui::MakeStretched(parent, "RaceEventWelcomePanel");
    auto& panel = root.gameObject().AddComponent<RaceEventWelcomePanel>();
    const Vector2 size{900, 1100};
    // The card hangs in a view below the root, and the panel gets both: the group covers the whole
    // panel, while the view can be moved or scaled without touching the root.
    ui::RectTransform& view = ui::MakeRect(root, "View", size);
    ui::Image& card = look::MakeCard(view, size);
    Header(card, size, kRaceBlue, "THE RACE");
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    ui::Button& rules = InfoButton(card.transform());
    ui::Place(rules, {0, 1}, {26, -27});
    ui::RectTransform& trophy = icons::Trophy(card.transform(), 260);
    ui::Place(trophy, {0.5f, 1}, {0, -200});
    Label(card.transform(), "WELCOME!", {700, 90}, look::kTitleSize, look::kTextDark, {0.5f, 1}, {0, -480});
    Label(card.transform(),
          "Race four rivals: win levels in a row to reach the top first. Choose your name and go!",
          {760, 220}, look::kBodySize, look::kTextDark, {0.5f, 1}, {0, -580}, false);
    ui::Button& start = look::MakeButton(card.transform(), "START", {560, look::kMainButtonHeight},
                                         look::kPrimary, {}, "Start");
    ui::Place(start, {0.5f, 0}, {0, 50});
    panel.startButton = &start;
    panel.closeButton = &close;
    panel.infoButton = &rules;
    panel.info = &info;
    panel.group = &event_views::GroupOf(root.gameObject());
    panel.view = &view;
    return panel;
}

// The rules panel must exist already, since its reference goes both to the intro and to the
// welcome built here.
RaceEventIntroPanel& BuildIntro(engine::Transform& parent, RaceEventInfoPanel& info) {
    ui::RectTransform& root = event_views::PanelRoot(parent, "RaceEventIntroPanel");
    auto& panel = root.gameObject().AddComponent<RaceEventIntroPanel>();
    const Vector2 size{900, 1150};
    event_views::Dimmer(root);
    ui::RectTransform& view = ui::MakeRect(root, "View", size);
    ui::RectTransform& cardHolder = view;
    ui::Image& card = look::MakeCard(cardHolder, size);
    Header(card, size, kRaceBlue, "THE RACE");
    ui::Button& close = event_views::CloseButton(card.transform(), {});
    ui::Button& rules = InfoButton(card.transform());
    ui::Place(rules, {0, 1}, {26, -27});
    ui::Text& stage = Label(card.transform(), "Stage 1", {700, 100}, look::kTitleSize, look::kTextDark,
                            {0.5f, 1}, {0, -180});
    ui::RectTransform& boxes = ui::MakeRect(card.transform(), "Boxes", {300, 300});
    ui::Place(boxes, {0.5f, 1}, {0, -290});
    for (int i = 0; i < kBoxCount; ++i) {
        panel.boxes.emplace_back(
            &GiftBox(boxes, 300, BoxColor(i), "Box" + std::to_string(i)).root->gameObject());
    }
    ui::Image& goalPlate = Plate(card.transform(), kRaceDeep, {420, 90}, 45, "Goal");
    ui::Place(goalPlate, {0.5f, 1}, {0, -610});
    Label(goalPlate.transform(), "GOAL", {150, 70}, look::kSmallSize, look::kTextLight, {0, 0.5f}, {30, 0});
    ui::Text& goal = Label(goalPlate.transform(), "5 LVL", {220, 80}, look::kCounterSize, look::kGold,
                           {1, 0.5f}, {-30, 0});
    RewardsTooltip& reward = MakeRewardsTooltip(card.transform());
    // The tooltip's card stands in a holder with its shadow: the holder is what is placed.
    ui::Place(*ui::RectOf(*reward.transform().parent()), {0.5f, 1}, {0, -720});
    // The plate is fully transparent and serves as a holder, so that the coin and the price keep
    // their distance and move or hide as one.
    ui::Image& costPlate = Plate(card.transform(), Color{0, 0, 0, 0}, {220, 70}, 0, "Cost");
    ui::Place(costPlate, {0.5f, 0}, {0, 190});
    ui::RectTransform& coin = icons::Coin(costPlate.transform(), 60);
    ui::Place(coin, {0, 0.5f}, {20, 0});
    ui::Text& cost = Label(costPlate.transform(), "0", {130, 64}, look::kCounterSize, look::kTextDark,
                           {1, 0.5f}, {-10, 0});
    ui::Button& start = look::MakeButton(card.transform(), "START", {560, look::kMainButtonHeight},
                                         look::kPrimary, {}, "Start");
    ui::Place(start, {0.5f, 0}, {0, 50});

    RaceEventWelcomePanel& welcome = BuildWelcome(root, info);
    // The race asks for a name through the lobby's name popup; a lobby without one keeps the
    // profile's name.
    welcome.openNamePanel = [](std::function<void()> onNameTaken) {
        LobbyManager* lobby = LobbyManager::Instance();
        NameChangePanel* names = lobby != nullptr ? lobby->GetUiManager().Find<NameChangePanel>() : nullptr;
        // A missing lobby and a lobby without the popup both end up here. The race data is told
        // first, so the continuation finds the name settled; then the callback runs at once, since
        // no popup will close to trigger it and the start of the race would otherwise stall.
        if (names == nullptr) {
            GameData::Inst().RaceData().NameChanged();
            onNameTaken();
            return;
        }
        // The callback is set before the popup is shown, so even a popup that closes immediately
        // finds it. Assigning it replaces whatever OnClose held before.
        names->OnClose = std::move(onNameTaken);
        names->Show();
    };
    panel.rewardsTooltip = &reward;
    panel.welcomePanel = &welcome;
    panel.infoPanel = &info;
    panel.view = &view;
    panel.stageText = &stage;
    panel.goalText = &goal;
    panel.costText = &cost;
    panel.startButton = &start;
    panel.closeButton = &close;
    panel.infoButton = &rules;
    return panel;
}

RaceEventWidget& BuildWidget(engine::Transform& parent) {
    ui::RectTransform& root = ui::MakeRect(parent, "RaceEventWidget", {210, 230});
    auto& widget = root.gameObject().AddComponent<RaceEventWidget>();
    ui::Image& plate = Plate(root, kRaceBlue, {190, 170}, 40, "Plate");
    // The button sits on the root, which has no graphic; the plate has to accept hits for a tap to
    // reach it.
    plate.raycastTarget = true;
    ui::Place(plate, {0.5f, 1}, {0, 0});
    ui::RectTransform& trophy = icons::Trophy(plate.transform(), 110);
    ui::Place(trophy, {0.5f, 0.5f}, {0, 8});
    ui::Button& button = root.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &plate;
    ui::Image& timerPill = Plate(root, Color{0, 0, 0, 0.55f}, {210, 62}, 31, "TimerGroup");
    ui::Place(timerPill, {0.5f, 0}, {0, 0});
    ui::RectTransform& clock = icons::Clock(timerPill.transform(), 40, look::kTextLight);
    ui::Place(clock, {0, 0.5f}, {12, 0});
    ui::Text& timer = Label(timerPill.transform(), "", {150, 54}, 32, look::kTextLight, {1, 0.5f}, {-6, 0});
    timer.wrap = false;
    // It takes the same place as the timer pill and starts hidden, so a new widget shows the
    // timer. The widget holds both groups in order to swap them.
    ui::Image& finish = Plate(root, look::kGold, {210, 62}, 31, "FinishGroup");
    ui::Place(finish, {0.5f, 0}, {0, 0});
    Label(finish.transform(), "FINISH", {190, 54}, 36, look::kTextDark, {0.5f, 0.5f}, {0, 0});
    finish.gameObject().SetActive(false);

    widget.button = &button;
    widget.timerText = &timer;
    widget.timerGroup = &timerPill.gameObject();
    widget.finishGroup = &finish.gameObject();
    return widget;
}

// Returns null where the buttons are not allowed, and the caller has to check for it. Hanging them
// under the board makes them appear and vanish with it.
RaceEventDebugButtons* BuildDebugButtons(engine::Transform& parent, RaceEventPanel& board) {
    if (!RaceEventDebugButtons::Allowed()) {
        return nullptr;
    }
    ui::RectTransform& root = ui::MakeRect(parent, "RaceEventDebugButtons", {1040, 90});
    ui::Place(root, {0.5f, 0}, {0, 20});
    auto& buttons = root.gameObject().AddComponent<RaceEventDebugButtons>();
    buttons.panel = &board;
    const char* labels[7] = {"+10M", "+5M", "WIN1", "WIN", "RETRY", "RESET", "NEXT"};
    // Labels and fields are matched by position alone: \"WIN1\" fills OneWin and \"RETRY\" fills
    // RestartRoundButton. Inserting or reordering one list without the other would wire a button
    // to the wrong action.
    engine::Handle<ui::Button>* slots[7] = {
        &buttons.TenMin,      &buttons.FiveMin,  &buttons.OneWin, &buttons.Win, &buttons.RestartRoundButton,
        &buttons.RestartRace, &buttons.NextRound};
    for (int i = 0; i < 7; ++i) {
        ui::Button& button = look::MakeButton(root, labels[i], {140, 80}, look::kTextMuted, {},
                                              std::string("Debug") + labels[i]);
        // Seven buttons, 140 wide at a pitch of 150, run from -520 to 520 and fill the 1040 of the
        // root exactly. One more would stick out on the right.
        ui::Place(button, {0.5f, 0.5f}, {-450.0f + 150.0f * static_cast<float>(i), 0});
        *slots[i] = &button;
    }
    return &buttons;
}

}  // namespace

// Connects the panels but calls no Init, so the caller can still set callbacks such as the board's
// play first.
RaceEventViews BuildRaceEventViews(engine::Transform& widgetParent, engine::Transform& popupParent) {
    RaceEventViews views;
    views.widget = &BuildWidget(widgetParent);
    views.board = &BuildBoard(popupParent);
    views.info = &BuildInfo(popupParent);
    views.intro = &BuildIntro(popupParent, *views.info);
    // The rules open over the board and the intro.
    views.info->transform().SetAsLastSibling();
    views.welcome = views.intro->welcomePanel.Get();
    // The links run both ways between board and intro, so they can be set only once both exist.
    views.board->info = views.info;
    views.board->intro = views.intro;
    views.intro->board = views.board;
    views.widget->intro = views.intro;
    views.widget->board = views.board;
    // The welcome's callback holds a handle, so closing the welcome after the intro is gone has no
    // effect instead of reaching a dead object.
    engine::Handle<RaceEventIntroPanel> intro(views.intro);
    views.welcome->closeIntro = [intro] {
        if (RaceEventIntroPanel* panel = intro.Get()) {
            panel->Close();
        }
    };
    // Built last, as the board's last child, so the buttons lie above the gift panel's shade and
    // stay reachable during the opening.
    views.debugButtons = BuildDebugButtons(views.board->transform(), *views.board);
    return views;
}

void BuildRaceEventLobbyPieces(LobbySceneParts& parts) {
    const RaceEventViews views = BuildRaceEventViews(parts.screen, parts.popups);
    // The rules, the welcome and the debug buttons are initialised right here; the widget, the
    // intro and the board hand their Init to the lobby to run in its own slots.
    views.info->Init();
    views.welcome->Init();
    if (views.debugButtons != nullptr) {
        views.debugButtons->Init();
    }
    // The reward panel and the play action are set before the board's Init is handed over, so both
    // are in place whenever the lobby runs it.
    views.board->presentReward = event_views::LobbyRewardPanel(RewardPanelTheme::Normal);
    engine::Handle<LobbyMainPanel> main(&parts.mainPanel);
    views.board->play = [main] {
        if (LobbyMainPanel* panel = main.Get()) {
            panel->PlayClicked();
        }
    };
    RaceEventWidget* widget = views.widget;
    // The lambda holds a plain pointer, as do the two for the intro and the board below, so these
    // objects must live until the lobby has run their Init.
    parts.mainPanel.AddWidget(LobbyWidgetSlot::RaceEvent, LobbyWidgetArea::Right, *ui::RectOf(*widget),
                              [widget] { widget->Init(); });
    RaceEventIntroPanel* intro = views.intro;
    RaceEventPanel* board = views.board;
    parts.ui.AddInit(LobbyInitSlot::RaceEventIntroPanel, [intro] { intro->Init(); });
    parts.ui.AddInit(LobbyInitSlot::RaceEventPanel, [board] { board->Init(); });
    parts.ui.Register(*views.widget);
    parts.ui.Register(*views.intro);
    parts.ui.Register(*views.welcome);
    parts.ui.Register(*views.board);
    parts.ui.Register(*views.info);
    // The intro and the board are the two that the lobby may open by itself, so they alone join
    // the queue. The rules and the welcome are opened from other panels.
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::RaceIntro, *views.intro);
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::Race, *views.board);
}

}  // namespace game
