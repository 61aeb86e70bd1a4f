/*
 * Builds the lobby's event popups, widgets and level badges in code and joins them to the lobby
 * scene. The builders that return a component create its objects and fill its references, but do
 * not call its Init. The functions that take the LobbySceneParts call those builders, register the
 * results with the lobby UI manager, run or schedule the Init calls, and add fly targets and
 * opening-queue entries. Registration matters because the items flyer and the tutorial overlay
 * look their pieces up by type through the manager when asked.
 */
#include "game/events/lobby_event_views.h"

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/builders.h"
#include "game/events/battle_pass_panel.h"
#include "game/events/battle_pass_widget.h"
#include "game/events/challenge_event_widget.h"
#include "game/events/collectible_event_widget.h"
#include "game/events/event_info_panels.h"
#include "game/events/event_view_parts.h"
#include "game/events/lava_event_start_panel.h"
#include "game/events/lava_event_widget.h"
#include "game/events/lobby_effects.h"
#include "game/events/lobby_skill_widget.h"
#include "game/events/lobby_winstreak_widget.h"
#include "game/events/tokens_winscreen_widget.h"
#include "game/events/tutor_overlay_panel.h"
#include "game/events/wheel_of_fortune_ball.h"
#include "game/events/wheel_of_fortune_panel.h"
#include "game/events/wheel_of_fortune_split_wind.h"
#include "game/events/wheel_of_fortune_widget.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/meta/challenge_event_panel.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/event_specific_decor.h"
#include "game/meta/lobby_items_flyer.h"
#include "game/meta/lobby_level_widget.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_scene.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/reward_display.h"
#include "game/meta/single_reward_display.h"
#include "game/state/designer_settings.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::ui::Rgb;

namespace {

using IconBuilder = std::function<void(engine::Transform&, float)>;

constexpr float kPi = 3.14159265f;

// The wheel's machine, in the machine's own canvas units: the glass's centre and inner radius,
// a ball's radius, and the zones inside.
constexpr Vector2 kGlassCentre{0, 100};
// The wall pieces are set so that their inner faces lie at this distance from the centre. The
// glass pictures, force zones and fly points are sized or placed from it too.
constexpr float kGlassRadius = 370;
// Sets both the picture and the collider of a ball, so the two stay the same size.
constexpr float kBallRadius = 60;
// One wall piece each 11.25 degrees. GlassSegment works out the length of a piece from this count,
// so changing it keeps the ring closed.
constexpr int kGlassSegments = 32;
constexpr float kWindHeight = 200;
// Half the height of the split zone. The trigger box uses twice this value and
// WheelOfFortuneSplitWind gets it as it is, so both must come from here.
constexpr float kSplitHalfHeight = 110;
constexpr float kSplitForce = 2400;
// How far the middle of the split zone lies above the glass's centre. With the half height of 110
// the zone covers 10 to 230 units above it.
constexpr float kSplitHeight = 120;

const Color kGlassBack = Rgb(0x2A2F55);
const Color kGlassRim = Rgb(0xB9C8E8);
const Color kCommon = Rgb(0x3F8CF2);
// Also colours the progress bar of the win screen's token widget, so a new ball colour changes
// that bar as well.
const Color kRare = Rgb(0xB36BF2);
const Color kEpic = Rgb(0xFFC933);

// Scales the three colour channels and leaves alpha alone. With by at 0.3 a channel of 0.5 becomes
// 0.35; by is expected between 0 and 1.
Color Darker(Color c, float by) {
    return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a};
}

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize, Color color,
                Vector2 anchor, Vector2 at, bool bold = true) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold);
    ui::Place(label, anchor, at);
    return label;
}

ui::Image& Shape(engine::Transform& parent, Color color, Vector2 size, Vector2 at, engine::ShapeKind kind,
                 const std::string& name) {
    ui::Image& image = ui::MakeImage(parent, color, size, name);
    image.shape = kind;
    // These shapes are decoration, often drawn over or inside something that can be tapped, so
    // they must not catch the tap themselves.
    image.raycastTarget = false;
    ui::Place(image, {0.5f, 0.5f}, at);
    return image;
}

// A popup whose title stays on one line, smaller when it must.
look::Popup EventPopup(engine::Transform& canvas, const std::string& name, Vector2 size,
                       const std::string& title) {
    look::Popup popup = look::MakePopup(canvas, name, size, title);
    popup.title->wrap = false;
    // Set for every event popup, so a long title such as WHEEL OF FORTUNE fits the card without a
    // second line.
    popup.title->fontSize = 64;
    return popup;
}

// A lobby widget's plate button with its picture on top, and where the rest of its content goes.
struct WidgetFace {
    // Both are references into the scene, which owns the objects; the struct is only a way to
    // return two results.
    ui::Button& button;
    engine::Transform& content;
};
WidgetFace MakeWidgetFace(engine::Transform& parent, const std::string& name,
                          const std::function<void(engine::Transform&)>& picture) {
    ui::Button& button = look::MakeButton(parent, "", {220, 240}, look::kPlate, {}, name);
    engine::Transform* content = button.transform().Find("Plate/Content");
    // Content goes inside the plate when the button has that child, and straight onto the button
    // otherwise, so the caller always gets somewhere to build.
    engine::Transform& at = content != nullptr ? *content : button.transform();
    ui::RectTransform& iconHolder = ui::MakeRect(at, "Icon", {150, 150});
    ui::Place(iconHolder, {0.5f, 1}, {0, -12});
    picture(iconHolder);
    return {button, at};
}

// The dark pill along a lobby widget's foot that holds its status.
ui::Image& StatusPill(engine::Transform& content, const std::string& name) {
    ui::Image& pill = ui::MakeImage(content, look::kNavyBottom, {200, 70}, name);
    // Half the height of 70, which makes the ends full half circles.
    pill.SetCornerRadius(35);
    pill.raycastTarget = false;
    ui::Place(pill, {0.5f, 0}, {0, 10});
    return pill;
}

// The offset pushes the button 24 units out past the card's top left corner, so it overlaps the
// edge and leaves the title its room.
ui::Button& InfoButton(ui::Image& card) {
    ui::Button& info = look::MakeRoundButton(
        card.transform(), 104, look::kSecondary,
        [](engine::Transform& at, float size) { icons::Info(at, size * 1.25f); }, {}, "Info");
    ui::Place(info, {0, 1}, {-24, 24});
    return info;
}

// A dark pill holding an icon and a number, as the counters of the top bar.
ui::Text& CounterPill(engine::Transform& parent, Vector2 at, float width, const IconBuilder& icon,
                      ui::RectTransform** iconRoot, const std::string& name) {
    ui::Image& pill = ui::MakeImage(parent, look::kPlate, {width, 96}, name);
    pill.SetCornerRadius(48);
    pill.raycastTarget = false;
    ui::Place(pill, {0.5f, 0.5f}, at);
    ui::RectTransform& holder = ui::MakeRect(pill.transform(), "Icon", {100, 100});
    ui::Place(holder, {0, 0.5f}, {-10, 0});
    icon(holder, 100);
    // Only callers that need the icon later, such as the wheel panel for its spin token, pass a
    // pointer here; others pass null.
    if (iconRoot != nullptr) {
        *iconRoot = &holder;
    }
    // The text is 110 units narrower than the pill, which keeps a long number off the icon at the
    // left end.
    ui::Text& text = Label(pill.transform(), "0", {width - 110, 80}, look::kCounterSize, look::kTextLight,
                           {1, 0.5f}, {-20, 0});
    text.alignment = ui::TextAnchor::MiddleCenter;
    return text;
}

// A ball's back in one rarity: a rim, the colour and a highlight.
engine::GameObject& BallBack(ui::RectTransform& ball, Color color, const char* name) {
    // Stretched over the ball, so the backs of all three rarities lie on the same spot and the
    // ball can switch between them.
    ui::RectTransform& back = ui::MakeStretched(ball, name);
    const float d = 2 * kBallRadius;
    Shape(back, Darker(color, 0.3f), {d, d}, {}, engine::ShapeKind::Ellipse, "Rim");
    // Ten units smaller than the rim and raised by 3, so the rim shows 2 units at the top and 8 at
    // the bottom, which reads as a shaded underside.
    Shape(back, color, {d - 10, d - 10}, {0, 3}, engine::ShapeKind::Ellipse, "Face");
    ui::Image& glint = Shape(back, Color{1, 1, 1, 0.45f}, {d * 0.34f, d * 0.2f}, {-d * 0.22f, d * 0.28f},
                             engine::ShapeKind::Ellipse, "Glint");
    glint.transform().SetLocalEulerAngles({0, 0, 35});
    return back.gameObject();
}

// Makes one ball with its body, collider, three backs and reward display. The engine creates the
// object under the given parent; the returned reference does not own it.
engine::GameObject& MakeBall(engine::Engine& engine, engine::Transform* parent) {
    const float d = 2 * kBallRadius;
    engine::GameObject& object = engine.CreateGameObject<ui::RectTransform>("WheelBall", parent);
    auto& rect = static_cast<ui::RectTransform&>(object.transform());
    rect.SetSizeDelta({d, d});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    // The balls take no gravity from the physics world. The panel's Gravity zone pulls them down
    // instead, so the pull can be changed for the machine alone.
    body.SetGravityScale(0);
    body.SetLinearDrag(0.15f);
    body.SetAngularDrag(0.6f);
    auto& shape = object.AddComponent<engine::CircleCollider2D>();
    shape.SetRadius(kBallRadius);
    // The force zones' collider mask is made from this same layer; a ball on another layer would
    // feel neither gravity nor wind.
    shape.SetLayer(WheelOfFortunePanel::BallLayer);
    shape.SetBounciness(0.35f);
    shape.SetFriction(0.2f);
    auto& ball = object.AddComponent<WheelOfFortuneBall>();
    ball.commonBack = &BallBack(rect, kCommon, "CommonBack");
    ball.rareBack = &BallBack(rect, kRare, "RareBack");
    ball.epicBack = &BallBack(rect, kEpic, "EpicBack");
    ui::Image& inner =
        Shape(rect, look::kPanel, {d * 0.7f, d * 0.7f}, {0, 2}, engine::ShapeKind::Ellipse, "Inner");
    // The reward display is laid out for 220 units; the ball holds it smaller.
    ui::RectTransform& reward = ui::MakeRect(inner.transform(), "Reward", {220, 220});
    // The ball is 120 units wide, so the scale is 120 * 0.74 / 220, about 0.40, and the 220-unit
    // display comes out about 89 units wide.
    const float fit = d * 0.74f / 220;
    reward.SetLocalScale({fit, fit, 1});
    ball.rewardDisplay = &reward.gameObject().AddComponent<SingleRewardDisplay>();
    return object;
}

// A still wall piece of the glass.
void GlassSegment(ui::RectTransform& bodies, int index) {
    // Places one piece on the ring by its angle. Piece 0 stands at the right of the glass and
    // piece 8, at 90 degrees, at its top.
    const float degrees = 360.0f * static_cast<float>(index) / kGlassSegments;
    const float rad = degrees * kPi / 180;
    // The boxes are 40 thick, so moving their centres out by half of that puts the inner faces
    // right at the glass radius.
    const float ring = kGlassRadius + 20;
    ui::RectTransform& wall = ui::MakeRect(bodies, "Glass", {10, 10});
    ui::Place(wall, {0.5f, 0.5f}, kGlassCentre + Vector2{ring * std::cos(rad), ring * std::sin(rad)});
    // A quarter turn past its angle lays the long side of the box along the circle instead of
    // pointing it at the centre.
    wall.SetLocalEulerAngles({0, 0, degrees + 90});
    auto& box = wall.gameObject().AddComponent<engine::BoxCollider2D>();
    // The ring's length is shared out evenly and 12 units are added: 2 * pi * 390 / 32 is about
    // 77, so each box is about 89 long. The overlap closes the wedge-shaped gaps between
    // neighbours.
    box.SetSize({2 * kPi * ring / kGlassSegments + 12, 40});
    box.SetBounciness(0.3f);
    box.SetFriction(0.1f);
}

// A trigger zone with an area force on the balls, pointing `degrees` in the world.
engine::AreaEffector2D& ForceZone(ui::RectTransform& bodies, const std::string& name, Vector2 at,
                                  Vector2 size, bool circle, float degrees) {
    ui::RectTransform& zone = ui::MakeRect(bodies, name, size);
    ui::Place(zone, {0.5f, 0.5f}, at);
    if (circle) {
        auto& shape = zone.gameObject().AddComponent<engine::CircleCollider2D>();
        // A circle uses only the width, so callers give a square size.
        shape.SetRadius(size.x / 2);
        // A trigger lets the balls pass through, so the zone pushes them without acting as a wall.
        shape.SetIsTrigger(true);
    } else {
        auto& shape = zone.gameObject().AddComponent<engine::BoxCollider2D>();
        shape.SetSize(size);
        shape.SetIsTrigger(true);
    }
    auto& effector = zone.gameObject().AddComponent<engine::AreaEffector2D>();
    // The angle is taken in world space, so 270 is down and 90 is up however the zone or its
    // parents are turned.
    effector.SetUseGlobalAngle(true);
    effector.SetForceAngle(degrees);
    // The mask is a bit set, one bit for each layer, hence the shift of the layer's number.
    effector.SetColliderMask(1 << WheelOfFortunePanel::BallLayer);
    return effector;
}

// The fan at the bottom of the glass that turns while the machine blows.
ui::RectTransform& Fan(engine::Transform& parent, Vector2 at) {
    ui::RectTransform& fan = ui::MakeRect(parent, "Fan", {150, 150});
    ui::Place(fan, {0.5f, 0.5f}, at);
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform& arm = ui::MakeRect(fan, "Arm", {150, 150});
        // Each arm is as large as the fan and turns about its middle, so the same blade offset of
        // 40 up lands at 0, 120 and 240 degrees.
        arm.SetLocalEulerAngles({0, 0, 120.0f * static_cast<float>(i)});
        ui::Image& blade = Shape(arm, Rgb(0x4A5186), {46, 70}, {0, 40}, engine::ShapeKind::Ellipse, "Blade");
        (void)blade;
    }
    Shape(fan, Rgb(0x6B73A8), {40, 40}, {}, engine::ShapeKind::Ellipse, "Hub");
    return fan;
}

// Rays that turn behind a presented reward, hidden until shown.
engine::GameObject& Rays(engine::Transform& parent, float size) {
    ui::RectTransform& rays = ui::MakeRect(parent, "Rays", {size, size});
    for (int i = 0; i < 12; ++i) {
        ui::RectTransform& arm = ui::MakeRect(rays, "Ray", {size, size});
        arm.SetLocalEulerAngles({0, 0, 30.0f * static_cast<float>(i)});
        // Long and short beams alternate: for a size of 900 they are 450 and 342 units. Each beam
        // is moved out by half its length, so all of them start at the centre.
        const float length = size * (i % 2 == 0 ? 0.5f : 0.38f);
        ui::Image& ray = Shape(arm, Color{1, 0.97f, 0.85f, 0.17f}, {size * 0.045f, length}, {0, length / 2},
                               engine::ShapeKind::Rect, "Beam");
        ray.SetCornerRadius(size * 0.02f);
    }
    // A full turn takes 12 seconds. The object starts hidden, and showing it is left to the panel
    // that holds it.
    rays.gameObject().AddComponent<Spinner>().degreesPerSecond = 30;
    rays.gameObject().SetActive(false);
    return rays.gameObject();
}

// Stars about a presented reward, turning the other way.
engine::GameObject& StarRing(engine::Transform& parent, float radius) {
    ui::RectTransform& ring = ui::MakeRect(parent, "Stars", {2 * radius, 2 * radius});
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) * kPi / 180;
        ui::RectTransform& holder = ui::MakeRect(ring, "Star", {60, 60});
        // Eight stars 45 degrees apart. With a radius of 330 the first stands at (330, 0) and the
        // third at (0, 330).
        ui::Place(holder, {0.5f, 0.5f}, {radius * std::cos(a), radius * std::sin(a)});
        icons::Star(holder, i % 2 == 0 ? 64.0f : 40.0f);
    }
    // The negative speed turns the ring against the rays, one turn in 8 seconds.
    ring.gameObject().AddComponent<Spinner>().degreesPerSecond = -45;
    ring.gameObject().SetActive(false);
    return ring.gameObject();
}

// The rewarded spin: a button with the ad badge that greys while no ad is ready.
// What a button shows at its right end (an ad badge, a ticket) takes this much of its width.
constexpr float kBadgeRoom = 150;

// A button's label keeps to the room left of what its right end shows.
void LabelLeftOf(engine::Transform& content, float buttonWidth, float rightRoom) {
    // A button without a Label child is left as it is.
    if (engine::Transform* text = content.Find("Label")) {
        auto& rect = static_cast<ui::RectTransform&>(*text);
        // For a 600-wide button with 150 kept free, the label becomes 426 wide and moves 75 to the
        // left. It then runs from -288 to 138, which leaves 12 units on either side of its share.
        rect.SetSizeDelta({buttonWidth - rightRoom - 24, rect.sizeDelta().y});
        ui::Place(rect, {0.5f, 0.5f}, {-rightRoom / 2, 0});
    }
}

// Builds a button whose right end holds both an ad badge and a loading ring, and gives both to a
// RewardedIconGroup. The returned handler sits on the button's own object, so placing the
// handler's rectangle places the button.
RewardedButtonHandler& RewardedButton(engine::Transform& parent, const std::string& label, Vector2 size,
                                      Color color) {
    ui::Button& button = look::MakeButton(parent, label, size, color, {}, "RewardedSpin");
    auto& handler = button.gameObject().AddComponent<RewardedButtonHandler>();
    handler.button = &button;
    engine::Transform* content = button.transform().Find("Plate/Content");
    // Without the plate's content there is nowhere to put the badge, so the handler goes back with
    // its button set and no icon group.
    if (content == nullptr) {
        return handler;
    }
    LabelLeftOf(*content, size.x, kBadgeRoom);
    ui::RectTransform& badge = ui::MakeRect(*content, "AdBadge", {110, 70});
    ui::Place(badge, {1, 0.5f}, {-30, 0});
    auto& group = badge.gameObject().AddComponent<RewardedIconGroup>();
    ui::Image& ad = ui::MakeImage(badge, look::kTextLight, {110, 70}, "AdIcon");
    ad.SetCornerRadius(18);
    ad.raycastTarget = false;
    Label(ad.transform(), "AD", {100, 60}, 40, color, {0.5f, 0.5f}, {});
    group.adIcon = &ad.gameObject();
    ui::Image& loader = ui::MakeImage(badge, Color{1, 1, 1, 0.6f}, {60, 60}, "Loader");
    loader.shape = engine::ShapeKind::Ring;
    loader.thickness = 10;
    loader.raycastTarget = false;
    loader.fillMethod = engine::FillMethod::Radial360;
    // Seven tenths of a ring, 252 degrees, so the open part makes the turning visible.
    loader.SetFillAmount(0.7f);
    loader.gameObject().AddComponent<Spinner>().degreesPerSecond = -360;
    group.loader = &loader.gameObject();
    handler.iconGroup = &group;
    return handler;
}

}  // namespace

engine::Template WheelOfFortuneBallTemplate() {
    // Nothing is built yet: the template keeps a function that makes a new ball under the parent
    // it is given whenever the engine calls it.
    return engine::Template("WheelOfFortuneBall",
                            [](engine::Engine& engine, engine::Transform* parent) -> engine::GameObject& {
                                return MakeBall(engine, parent);
                            });
}

// Builds the help popup of the wheel and fills its references. The caller must run Init, which
// BuildWheelOfFortuneLobbyPieces does right after building it.
WheelOfFortuneInfoPanel& BuildWheelOfFortuneInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "WheelOfFortuneInfoPanel", {900, 900}, "WHEEL OF FORTUNE");

    auto& panel = popup.root->AddComponent<WheelOfFortuneInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    ui::RectTransform& ball = icons::WheelSpin(popup.card->transform(), 200);
    ui::Place(ball, {0.5f, 1}, {0, -190});
    ui::Text& text =
        Label(popup.card->transform(),
              "Spin once a day for free, or with spin tokens and videos. Every spin wins one of the "
              "balls in the machine: the rarer the ball, the better the prize. The balls come back "
              "with the free spin.",
              {780, 400}, look::kBodySize, look::kTextDark, {0.5f, 0}, {0, 60}, false);
    panel.description = &text;
    return panel;
}

// Builds the wheel popup from the back to the front: the counters, the machine, the spin buttons
// with their cover, then the reward presentation above the card. The order of creation is the
// drawing order, so moving a block can put the balls over the glass rim or the fade under the
// card.
WheelOfFortunePanel& BuildWheelOfFortunePanel(engine::Transform& canvas, WheelOfFortuneInfoPanel* info) {
    constexpr Vector2 kCard{1000, 1640};
    look::Popup popup = EventPopup(canvas, "WheelOfFortunePanel", kCard, "WHEEL OF FORTUNE");

    auto& panel = popup.root->AddComponent<WheelOfFortunePanel>();
    panel.popup = popup;
    panel.infoPanel = info;
    ui::Image& card = *popup.card;
    panel.CloseButton = &event_views::CloseButton(card.transform(), {});
    panel.InfoButton = &InfoButton(card);

    // Filled by CounterPill below, since that function returns the number's text and not the icon.
    ui::RectTransform* tokenIcon = nullptr;
    panel.SpinTokensText = &CounterPill(
        card.transform(), {-300, 560}, 240,
        [](engine::Transform& at, float s) { icons::WheelSpin(at, s * 0.9f); }, &tokenIcon, "SpinTokens");
    panel.SpinTokenIcon = tokenIcon;
    ui::Text& timer = event_views::TimerPill(card.transform(), {300, 96});
    // TimerPill returns the text inside the pill, so the parent is what has to be placed for the
    // whole pill to move.
    ui::Place(*static_cast<ui::RectTransform*>(timer.transform().parent()), {0.5f, 0.5f}, {290, 560});
    panel.TimerText = &timer;

    // The machine: the glass with its fan, the balls' bodies and zones, the balls, then the rim
    // in front of them.
    ui::RectTransform& machine = ui::MakeRect(card.transform(), "Machine", {1000, 1000});
    // From here on, positions inside the machine are in its own units, with the glass's centre at
    // (0, 100).
    ui::Place(machine, {0.5f, 0.5f}, {0, -40});
    const float glass = 2 * kGlassRadius;
    Shape(machine, Darker(kGlassBack, 0.2f), {glass + 60, glass + 60}, kGlassCentre,
          engine::ShapeKind::Ellipse, "GlassShadow");
    Shape(machine, kGlassBack, {glass + 20, glass + 20}, kGlassCentre, engine::ShapeKind::Ellipse,
          "GlassBack");
    // Works out to y = 100 - 370 - 70 = -340, so the stand's top edge at -265 reaches a little
    // above the glass's lowest point at -270.
    ui::Image& stand = Shape(machine, look::kPlate, {520, 150}, {0, kGlassCentre.y - kGlassRadius - 70},
                             engine::ShapeKind::Rect, "Stand");
    stand.cornerRadii = {40, 40, 16, 16};
    ui::Image& band =
        Shape(stand.transform(), look::kGold, {440, 26}, {0, 30}, engine::ShapeKind::Rect, "Band");
    band.SetCornerRadius(13);
    // Sits 90 units above the lowest point of the glass, at y = -180, inside the wind zone, so the
    // fan appears to make the wind.
    panel.SpinMachine = &Fan(machine, kGlassCentre + Vector2{0, -kGlassRadius + 90});

    ui::RectTransform& bodies = ui::MakeStretched(machine, "Bodies");
    for (int i = 0; i < kGlassSegments; ++i) {
        GlassSegment(bodies, i);
    }
    // The zone's radius is 410 against 370 for the glass, so balls pressed against the wall still
    // feel the pull.
    panel.Gravity = &ForceZone(bodies, "Gravity", kGlassCentre, {glass + 80, glass + 80}, true, 270);
    // Centred half its height above the bottom of the glass, so it fills the lowest 200 units,
    // where the balls rest.
    panel.Wind = &ForceZone(bodies, "Wind", kGlassCentre + Vector2{0, -kGlassRadius + kWindHeight / 2},
                            {glass, kWindHeight}, false, 90);
    // Built by hand and not through ForceZone, because this zone has its own force component in
    // place of a plain area effector.
    ui::RectTransform& split = ui::MakeRect(bodies, "SplitWind", {glass, 2 * kSplitHalfHeight});
    // Above where the balls rest, so it only throws the ones the wind blows up.
    ui::Place(split, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kSplitHeight});
    auto& splitZone = split.gameObject().AddComponent<engine::BoxCollider2D>();
    splitZone.SetSize({glass, 2 * kSplitHalfHeight});
    splitZone.SetIsTrigger(true);
    auto& splitWind = split.gameObject().AddComponent<WheelOfFortuneSplitWind>();
    splitWind.ForceAmount = kSplitForce;
    splitWind.HalfHeight = kSplitHalfHeight;

    // Created after the glass's back and before its rim, so the balls appear to lie inside the
    // glass.
    ui::RectTransform& balls = ui::MakeStretched(machine, "Balls");
    panel.PhysicsContainer = &balls;
    panel.ballTemplate = WheelOfFortuneBallTemplate();
    panel.MinBallScale = 0.92f;
    panel.MaxBallScale = 1.0f;

    ui::Image& rim = Shape(machine, kGlassRim, {glass + 24, glass + 24}, kGlassCentre,
                           engine::ShapeKind::Ring, "GlassRim");
    rim.thickness = 22;
    ui::Image& shine = Shape(machine, Color{1, 1, 1, 0.22f}, {glass - 60, glass - 60}, kGlassCentre,
                             engine::ShapeKind::Ring, "Shine");
    shine.thickness = 18;
    shine.fillMethod = engine::FillMethod::Radial360;
    shine.fillOrigin = 2;
    // Draws 0.18 of the ring, about 65 degrees, which reads as a reflection on the glass.
    shine.SetFillAmount(0.18f);
    ui::Image& nozzle = Shape(machine, kGlassRim, {150, 80}, kGlassCentre + Vector2{0, kGlassRadius + 30},
                              engine::ShapeKind::Rect, "Nozzle");
    nozzle.cornerRadii = {8, 8, 30, 30};
    ui::RectTransform& suck = ui::MakeRect(machine, "SuckPoint", {10, 10});
    // Works out to (0, 400), 70 units inside the top of the glass and below the nozzle at (0,
    // 500).
    ui::Place(suck, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kGlassRadius - 70});
    panel.SuckPoint = &suck;
    ui::RectTransform& rewardPoint = ui::MakeRect(machine, "RewardPoint", {10, 10});
    // Works out to (0, 590), above the nozzle, so a ball that goes there is clear of the glass.
    ui::Place(rewardPoint, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kGlassRadius + 120});
    panel.RewardPoint = &rewardPoint;
    ui::RectTransform& tokenTarget = ui::MakeRect(machine, "TokenTarget", {10, 10});
    // The same point as the middle of the nozzle.
    ui::Place(tokenTarget, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kGlassRadius + 30});
    panel.SpinTokenIconTarget = &tokenTarget;

    // The spin buttons, one shown at a time, the shutter over them, and the block for no balls.
    ui::RectTransform& buttons = ui::MakeRect(card.transform(), "Buttons", {640, 160});
    ui::Place(buttons, {0.5f, 0}, {0, 90});
    constexpr Vector2 kButton{600, 150};
    // All three spin buttons share one place in the holder, so showing two at once would stack
    // them.
    ui::Button& free = look::MakeButton(buttons, "FREE SPIN", kButton, look::kPrimary, {}, "FreeSpin");
    panel.FreeSpinButton = &free;
    ui::Button& token = look::MakeButton(buttons, "SPIN", kButton, look::kSecondary, {}, "TokenSpin");
    if (engine::Transform* content = token.transform().Find("Plate/Content")) {
        LabelLeftOf(*content, kButton.x, kBadgeRoom);
        ui::RectTransform& holder = ui::MakeRect(*content, "Cost", {100, 100});
        ui::Place(holder, {1, 0.5f}, {-40, 0});
        icons::WheelSpin(holder, 90);
    }
    panel.TokenSpinButton = &token;
    panel.RewardedSpinButton = &RewardedButton(buttons, "SPIN", kButton, look::kPrimary);
    ui::Image& noBalls =
        ui::MakeImage(buttons, look::kPanelInset, {kButton.x + 40, kButton.y + 10}, "NoBalls");
    noBalls.SetCornerRadius(look::kButtonCorner);
    noBalls.raycastTarget = false;
    Label(noBalls.transform(), "NO BALLS LEFT", {600, 70}, look::kCounterSize, look::kTextDark, {0.5f, 0.5f},
          {0, 26});
    Label(noBalls.transform(), "New balls come with the free spin", {600, 50}, look::kSmallSize,
          look::kTextMuted, {0.5f, 0.5f}, {0, -34}, false);
    panel.NoBallsBlock = &noBalls.gameObject();
    // Slightly larger than the buttons and created after them, so it hides them fully when filled.
    ui::Image& closer =
        ui::MakeImage(buttons, Rgb(0xD5D8E6), {kButton.x + 20, kButton.y + 16}, "ButtonCloser");
    closer.SetCornerRadius(look::kButtonCorner);
    // The buttons under it stop taking clicks themselves while it covers them.
    closer.raycastTarget = false;
    closer.fillMethod = engine::FillMethod::Vertical;
    closer.fillOrigin = 1;
    // Starts empty, so the buttons are visible until the panel fills it.
    closer.SetFillAmount(0);
    panel.ButtonCloser = &closer;
    ui::Text& spinning = Label(closer.transform(), "GOOD LUCK!", {kButton.x - 40, kButton.y - 20},
                               look::kButtonTextSize, look::kTextMuted, {0.5f, 0.5f}, {});
    // The fill cuts only the cover's own picture, not its children, so the label is switched on
    // and off by itself.
    spinning.gameObject().SetActive(false);
    panel.ButtonCloserLabel = &spinning.gameObject();

    // The presentation over everything: the fade, then the ball between its rays and stars.
    ui::Image& fade = ui::MakeImage(popup.root->transform(), look::kNavyBottom, {10, 10}, "Fade");
    // Replaces the 10 by 10 size given above; the fade covers the whole popup, not just the card.
    fade.rectTransform()->Stretch();
    fade.raycastTarget = false;
    fade.SetAlpha(0);
    panel.fadePanel = &fade;
    // Under the popup's root and after the fade, so the presented ball stays bright while the card
    // behind it darkens.
    ui::RectTransform& presented = ui::MakeStretched(popup.root->transform(), "RewardBallParent");
    ui::RectTransform& end = ui::MakeRect(presented, "RewardEndPoint", {10, 10});
    ui::Place(end, {0.5f, 0.5f}, {0, 80});
    panel.RewardEndPoint = &end;
    // A child of the end point, so the rays are centred on the spot where the ball comes to rest.
    engine::GameObject& rays = Rays(end, 900);
    panel.backParticles = &rays;
    panel.RewardBallParent = &presented;
    ui::RectTransform& front = ui::MakeRect(popup.root->transform(), "Front", {10, 10});
    // Has the same offset as the reward's end point but is created later, so the stars circle in
    // front of the ball. The two offsets must stay equal.
    ui::Place(front, {0.5f, 0.5f}, {0, 80});
    panel.frontParticles = &StarRing(front, 330);
    return panel;
}

// Needs the finished panel, because the widget keeps a pointer to it for opening. The component
// sits on the button's own object, so the widget's rectangle is the whole plate.
WheelOfFortuneWidget& BuildWheelOfFortuneWidget(engine::Transform& parent, WheelOfFortunePanel& panel) {
    const WidgetFace face = MakeWidgetFace(parent, "WheelOfFortuneWidget",
                                           [](engine::Transform& at) { icons::WheelSpin(at, 150); });
    auto& widget = face.button.gameObject().AddComponent<WheelOfFortuneWidget>();
    widget.openButton = &face.button;
    widget.panel = &panel;
    ui::Image& status = StatusPill(face.content, "Status");
    ui::RectTransform& timer = ui::MakeRect(status.transform(), "IconTimer", {54, 54});
    ui::Place(timer, {0, 0.5f}, {8, 0});
    icons::Clock(timer, 44, look::kTextLight);
    widget.IconTimer = &timer.gameObject();
    // Same place and size as the timer icon, since only one of the two is meant to be seen at a
    // time.
    ui::RectTransform& tokens = ui::MakeRect(status.transform(), "IconSpinTokens", {54, 54});
    ui::Place(tokens, {0, 0.5f}, {8, 0});
    icons::WheelSpin(tokens, 48);
    widget.IconSpinTokens = &tokens.gameObject();
    // Right of the icon, whichever shows.
    widget.StatusText = &Label(status.transform(), "0", {126, 60}, 38, look::kTextLight, {1, 0.5f}, {-10, 0});
    widget.starsParticles = &event_views::Sparkles(face.content, 150);
    return widget;
}

ChallengeInfoPanel& BuildChallengeInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "ChallengeInfoPanel", {900, 820}, "CHALLENGE");
    auto& panel = popup.root->AddComponent<ChallengeInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    ui::RectTransform& ticket = icons::Token(popup.card->transform(), 200);
    ui::Place(ticket, {0.5f, 1}, {0, -190});
    // Built with no text; the panel keeps the reference so that it can fill in the description
    // itself.
    panel.description = &Label(popup.card->transform(), "", {780, 200}, look::kBodySize, look::kTextDark,
                               {0.5f, 0}, {0, 200}, false);
    Label(popup.card->transform(), "A ticket or a video plays the next challenge level. No life is needed.",
          {780, 120}, look::kSmallSize, look::kTextMuted, {0.5f, 0}, {0, 60}, false);
    return panel;
}

// Builds the popup that offers the next challenge level, with its reward, the ticket count and two
// ways to play.
ChallengeEventPanel& BuildChallengeEventPanel(engine::Transform& canvas, ChallengeInfoPanel* info) {
    constexpr Vector2 kCard{920, 1220};
    look::Popup popup = EventPopup(canvas, "ChallengeEventPanel", kCard, "CHALLENGE");
    auto& panel = popup.root->AddComponent<ChallengeEventPanel>();
    panel.popup = popup;
    panel.infoPanel = info;
    ui::Image& card = *popup.card;
    panel.CloseButton = &event_views::CloseButton(card.transform(), {});
    panel.InfoButton = &InfoButton(card);

    ui::RectTransform& crown = icons::Crown(card.transform(), 220);
    ui::Place(crown, {0.5f, 1}, {0, -170});
    panel.CurrentLevelText = &Label(card.transform(), "Level 1", {700, 100}, look::kTitleSize,
                                    look::kTextDark, {0.5f, 1}, {0, -400});
    ui::Image& rewards = ui::MakeImage(card.transform(), look::kPanelInset, {800, 290}, "RewardPlate");
    rewards.SetCornerRadius(32);
    rewards.raycastTarget = false;
    ui::Place(rewards, {0.5f, 1}, {0, -520});
    Label(rewards.transform(), "REWARD", {700, 60}, look::kSmallSize, look::kTextMuted, {0.5f, 1}, {0, -14});
    auto& display = ui::MakeRect(rewards.transform(), "LevelReward", {760, 200})
                        .gameObject()
                        .AddComponent<RewardDisplay>();
    // Placed from the bottom of the plate, while the REWARD caption hangs from its top, so the two
    // keep apart.
    ui::Place(display, {0.5f, 0}, {0, 16});
    panel.LevelReward = &display;

    ui::Text& tickets = CounterPill(
        card.transform(), {0, -280}, 240,
        [](engine::Transform& at, float size) { icons::Token(at, size * 0.9f); }, nullptr, "Tickets");
    panel.TokensCountText = &tickets;

    constexpr Vector2 kButton{600, 150};
    // The ticket button and the rewarded one are given the same size and place, so only one of
    // them should be shown at a time.
    ui::Button& token = look::MakeButton(card.transform(), "PLAY", kButton, look::kPrimary, {}, "TokenPlay");
    if (engine::Transform* content = token.transform().Find("Plate/Content")) {
        LabelLeftOf(*content, kButton.x, kBadgeRoom);
        ui::RectTransform& cost = ui::MakeRect(*content, "Cost", {100, 100});
        ui::Place(cost, {1, 0.5f}, {-40, 0});
        icons::Token(cost, 90);
    }
    ui::Place(token, {0.5f, 0}, {0, 60});
    panel.TokenPlayButton = &token;
    RewardedButtonHandler& rewarded = RewardedButton(card.transform(), "PLAY", kButton, look::kPrimary);
    // The handler is a component on the button, so the rectangle of its object is the button's.
    ui::Place(*ui::RectOf(rewarded), {0.5f, 0}, {0, 60});
    panel.RewardedPlayButton = &rewarded;
    return panel;
}

// Follows the same pattern as the wheel's widget: the component goes on the plate button and
// points at a panel that must already exist.
ChallengeEventWidget& BuildChallengeEventWidget(engine::Transform& parent, ChallengeEventPanel& panel) {
    const WidgetFace face =
        MakeWidgetFace(parent, "ChallengeEventWidget", [](engine::Transform& at) { icons::Crown(at, 140); });
    auto& widget = face.button.gameObject().AddComponent<ChallengeEventWidget>();
    widget.openButton = &face.button;
    widget.panel = &panel;
    ui::Image& count = StatusPill(face.content, "Count");
    ui::RectTransform& ticket = ui::MakeRect(count.transform(), "Ticket", {54, 54});
    ui::Place(ticket, {0, 0.5f}, {8, 0});
    icons::Token(ticket, 48);
    widget.TokensCount = &Label(count.transform(), "0", {130, 60}, 38, look::kTextLight, {1, 0.5f}, {-14, 0});
    widget.starsParticles = &event_views::Sparkles(face.content, 150);
    return widget;
}

TokensWinscreenWidget& BuildTokensWinscreenWidget(engine::Transform& parent, engine::Transform& flyTarget,
                                                  ChallengeInfoPanel* info) {
    // Slim, to sit between the win screen's targets and its reward.
    ui::Button& button =
        look::MakeButton(parent, "", {440, 70}, look::kPanelInset, {}, "TokensWinscreenWidget");
    auto& widget = button.gameObject().AddComponent<TokensWinscreenWidget>();
    widget.button = &button;
    widget.infoPanel = info;
    engine::Transform* content = button.transform().Find("Plate/Content");
    engine::Transform& at = content != nullptr ? *content : button.transform();
    // Holds the ticket and its shine, so a pump of the scaler moves both, while the ticket can
    // still fly on its own.
    ui::RectTransform& scaler = ui::MakeRect(at, "Scaler", {76, 76});
    ui::Place(scaler, {0, 0.5f}, {6, 0});
    ui::RectTransform& ticket = icons::Token(scaler, 70);
    widget.Scaler = &scaler;
    widget.TokenToFly = &ticket;
    ui::Image& shine =
        Shape(scaler, Color{1, 0.9f, 0.4f, 0.5f}, {110, 110}, {}, engine::ShapeKind::Ellipse, "Shine");
    // The shine is created after the ticket, so it has to be moved to the front of the child list
    // to be drawn behind it.
    shine.transform().SetAsFirstSibling();
    shine.gameObject().SetActive(false);
    widget.particles = &shine.gameObject();
    ui::Image& bar = event_views::ProgressBar(at, {320, 44}, kRare);
    // ProgressBar returns the moving fill; its parent is the track, which is the part to place.
    ui::Place(*static_cast<ui::RectTransform*>(bar.transform().parent()), {1, 0.5f}, {-16, 0});
    widget.LevelProgressBar = &bar;
    widget.LevelProgressText =
        &Label(*bar.transform().parent(), "0/10", {300, 40}, 30, look::kTextLight, {0.5f, 0.5f}, {});
    // The cast is not checked at run time, so the caller must pass the transform of a UI object.
    widget.FlyTarget = static_cast<ui::RectTransform*>(&flyTarget);
    return widget;
}

CollectibleEventInfoPanel& BuildCollectibleEventInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "CollectibleEventInfoPanel", {900, 820}, "STAR COLLECTION");
    auto& panel = popup.root->AddComponent<CollectibleEventInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    ui::RectTransform& star = icons::Star(popup.card->transform(), 200);
    ui::Place(star, {0.5f, 1}, {0, -190});
    panel.description =
        &Label(popup.card->transform(),
               "Collect the stars on the board: each won level adds its stars to the bar. A full "
               "bar opens its gift, and a new bar begins.",
               {780, 300}, look::kBodySize, look::kTextDark, {0.5f, 0}, {0, 70}, false);
    return panel;
}

// Builds the star bar with its gift. Unlike the other event widgets the plate is no button: only
// the small info button on it opens a popup.
CollectibleEventWidget& BuildCollectibleEventWidget(engine::Transform& parent,
                                                    CollectibleEventInfoPanel* info) {
    constexpr Vector2 kSize{580, 124};
    ui::RectTransform& root = ui::MakeRect(parent, "CollectibleEventWidget", kSize);
    auto& widget = root.gameObject().AddComponent<CollectibleEventWidget>();
    widget.infoPanel = info;
    ui::Image& plate = ui::MakeImage(root, look::kPlate, kSize, "Plate");
    plate.SetCornerRadius(kSize.y / 2);
    plate.raycastTarget = false;

    ui::Image& bar = event_views::ProgressBar(root, {370, 60}, look::kGold);
    auto& track = *static_cast<ui::RectTransform*>(bar.transform().parent());
    ui::Place(track, {0, 0.5f}, {90, 0});
    widget.ProgressBar = &bar;
    widget.ProgressText = &Label(track, "0/10", {360, 60}, 40, look::kTextLight, {0.5f, 0.5f}, {});
    // Created after the bar, so the star covers the start of the track.
    ui::RectTransform& star = icons::Star(root, 120);
    ui::Place(star, {0, 0.5f}, {10, 0});
    widget.StarTarget = &star;
    ui::RectTransform& source = ui::MakeRect(root, "StarSource", {10, 10});
    // An empty marker 420 units below the widget's middle; StarTarget is the star picture on the
    // bar.
    ui::Place(source, {0.5f, 0.5f}, {0, -420});
    widget.StarSource = &source;

    ui::Image& gift = ui::MakeCircle(root, look::kPanel, 136, "Gift");
    gift.raycastTarget = false;
    ui::Place(gift, {1, 0.5f}, {0, 0});
    ui::RectTransform& display = ui::MakeRect(gift.transform(), "RewardDisplay", {220, 220});
    // The display is laid out for 220 units and comes out 121 wide, inside the 136-wide gift
    // circle.
    display.SetLocalScale({0.55f, 0.55f, 1});
    widget.RewardDisplay = &display.gameObject().AddComponent<SingleRewardDisplay>();
    ui::RectTransform& place = ui::MakeRect(root, "RewardPlace", {10, 10});
    // An empty marker 700 units above the widget, well clear of the bar.
    ui::Place(place, {0.5f, 0.5f}, {0, 700});
    widget.RewardPlace = &place;
    widget.giftParticles = &event_views::Sparkles(gift.transform(), 200);
    widget.starsParticles = &event_views::Sparkles(star, 120);

    ui::Button& infoButton = look::MakeRoundButton(
        root, 64, look::kSecondary, [](engine::Transform& at, float size) { icons::Info(at, size * 1.25f); },
        {}, "Info");
    ui::Place(infoButton, {1, 1}, {-110, 20});
    widget.InfoButton = &infoButton;
    return widget;
}

TutorOverlayPanel& BuildTutorOverlayPanel(engine::Transform& parent) {
    ui::RectTransform& root = ui::MakeStretched(parent, "TutorOverlayPanel");
    auto& overlay = root.gameObject().AddComponent<TutorOverlayPanel>();
    ui::RectTransform& hand = ui::MakeRect(root, "Finger", {170, 170});
    // With the pivot at the middle of the top edge, moving the hand puts that point on the target
    // and the rest of it hangs below.
    hand.SetPivot({0.5f, 1});
    icons::Finger(hand, 170);
    overlay.finger = &hand;
    return overlay;
}

// Builds the level plate with its bar, its hard level marks and the two badges on its sides. The
// win streak and skill badges are children of this widget, which is why the tutorial overlay
// reaches them through it.
LobbyLevelWidget& BuildLobbyLevelWidget(engine::Transform& parent) {
    constexpr Vector2 kSize{460, 170};
    ui::RectTransform& root = ui::MakeRect(parent, "LobbyLevelWidget", kSize);
    auto& widget = root.gameObject().AddComponent<LobbyLevelWidget>();
    // Sixteen units larger than the plate and created first, so it shows as an 8-unit red frame
    // around it. The corner radius is larger by the same 8 units to keep the frame even.
    ui::Image& frame = ui::MakeImage(root, look::kDanger, {kSize.x + 16, kSize.y + 16}, "SuperHardBar");
    frame.SetCornerRadius(68);
    frame.raycastTarget = false;
    widget.superHardLevelBar = &frame.gameObject();
    ui::Image& plate = ui::MakeImage(root, look::kPlate, kSize, "Plate");
    plate.SetCornerRadius(60);
    plate.raycastTarget = false;
    widget.levelText = &Label(plate.transform(), "LEVEL 1", {420, 90}, 64, look::kGold, {0.5f, 1}, {0, -10});
    ui::Image& bar = event_views::ProgressBar(plate.transform(), {340, 34}, look::kDanger);
    ui::Place(*static_cast<ui::RectTransform*>(bar.transform().parent()), {0.5f, 0}, {-20, 24});
    widget.hardLevelProgress = &bar;
    // The bar says what it counts down to.
    ui::Text& caption = Label(*bar.transform().parent(), "HARD LEVEL AHEAD", {320, 30}, 22, look::kTextLight,
                              {0.5f, 0.5f}, {0, 0});
    widget.hardLevelCaption = &caption.gameObject();

    // The mark of the next hard level at the bar's end.
    ui::RectTransform& target = ui::MakeRect(plate.transform(), "HardLevelTarget", {56, 56});
    ui::Place(target, {0.5f, 0}, {175, 13});
    // Lets the mark and its exclamation sign fade together with one alpha value.
    target.gameObject().AddComponent<ui::CanvasGroup>();
    ui::Image& mark = Shape(target, look::kDanger, {56, 56}, {}, engine::ShapeKind::Ellipse, "Mark");
    Label(mark.transform(), "!", {50, 50}, 40, look::kTextLight, {0.5f, 0.5f}, {});
    widget.hardLevelTarget = &target;
    widget.hardLevelTargetCanvasGroup = target.gameObject().GetComponent<ui::CanvasGroup>();

    // Makes one difficulty pill on the top edge of the widget. Both pills use the same spot, so at
    // most one should be visible.
    const auto badge = [&](const std::string& text, float width, Color color, const char* name) {
        ui::Image& pill = ui::MakeImage(root, color, {width, 60}, name);
        pill.SetCornerRadius(30);
        pill.raycastTarget = false;
        ui::Place(pill, {0.5f, 1}, {0, 34});
        Label(pill.transform(), text, {width - 20, 50}, 36, look::kTextLight, {0.5f, 0.5f}, {});
        return &pill.gameObject();
    };
    widget.hardLevelBadge = badge("HARD", 170, look::kDanger, "HardBadge");
    widget.superHardLevelBadge = badge("SUPER HARD", 280, Rgb(0xB83A48), "SuperHardBadge");
    widget.winstreakWidget = &BuildLobbyWinstreakWidget(root).gameObject();
    widget.skillWidget = &BuildLobbySkillWidget(root).gameObject();
    return widget;
}

namespace {

constexpr float kBadge = 130;
// Indexed by streak level in the lobby badge and in the info popup, so neither of their arrays may
// be longer than this one.
const Color kStreakTints[3] = {Rgb(0x3FB6F2), Rgb(0xB36BF2), look::kGold};
const Color kSkillViolet = Rgb(0x7E43B8);
const Color kSkillGold = Rgb(0xC79A1E);

ui::Button& BadgeButton(ui::RectTransform& root, ui::Image& plate) {
    ui::Button& button = root.gameObject().AddComponent<ui::Button>();
    // The button sits on the bare root and uses the plate as its picture. What lies over the plate
    // is taken out of raycasts, so a tap on the icon still counts for the button.
    button.targetGraphic = &plate;
    return button;
}

}  // namespace

LobbyWinstreakWidget& BuildLobbyWinstreakWidget(engine::Transform& levelWidget) {
    ui::RectTransform& root = ui::MakeRect(levelWidget, "LobbyWinstreakWidget", {kBadge, kBadge});
    ui::Place(root, {0, 0.5f}, {-kBadge / 2 - 20, 0});
    auto& widget = root.gameObject().AddComponent<LobbyWinstreakWidget>();
    ui::Image& plate = ui::MakeCircle(root, look::kPlate, kBadge, "Plate");
    widget.button = &BadgeButton(root, plate);
    // Makes one ring for each streak level, all on the same spot and all hidden, so nothing but
    // the plate shows until the widget picks one. At 116 units a ring leaves 7 units of the plate
    // visible around it.
    for (std::size_t i = 0; i < widget.WinstreakIcons.size(); ++i) {
        ui::Image& ring =
            ui::MakeCircle(plate.transform(), kStreakTints[i], kBadge - 14, "Level" + std::to_string(i + 1));
        ring.raycastTarget = false;
        icons::Rocket(ring.transform(), 80);
        ring.gameObject().SetActive(false);
        widget.WinstreakIcons[i] = &ring.gameObject();
    }
    return widget;
}

LobbySkillWidget& BuildLobbySkillWidget(engine::Transform& levelWidget) {
    ui::RectTransform& root = ui::MakeRect(levelWidget, "LobbySkillWidget", {kBadge, kBadge});
    ui::Place(root, {1, 0.5f}, {kBadge / 2 + 20, 0});
    auto& widget = root.gameObject().AddComponent<LobbySkillWidget>();
    ui::Image& plate = ui::MakeCircle(root, look::kPlate, kBadge, "Plate");
    widget.button = &BadgeButton(root, plate);
    // This background and the gold one below have the same size and place; they stand for the two
    // states of the badge.
    ui::Image& nonMax = ui::MakeCircle(plate.transform(), kSkillViolet, kBadge - 14, "BgNonMax");
    nonMax.raycastTarget = false;
    widget.BgNonMax = &nonMax.gameObject();
    ui::Image& max = ui::MakeCircle(plate.transform(), kSkillGold, kBadge - 14, "BgMax");
    max.raycastTarget = false;
    widget.BgMax = &max.gameObject();
    ui::RectTransform& icon = ui::MakeRect(plate.transform(), "SkillIcon", {76, 76});
    ui::Place(icon, {0.5f, 0.5f}, {0, 8});
    widget.SkillIcon = &icon;

    // The level under the icon; at the last skill a gold MAX block stands there instead.
    ui::Image& block = ui::MakeImage(root, kSkillViolet, {110, 44}, "LevelBlock");
    block.SetCornerRadius(22);
    block.raycastTarget = false;
    // The same place as the MAX block further down, so the two can take turns.
    ui::Place(block, {0.5f, 0}, {0, -14});
    widget.LevelBlock = &block.gameObject();
    widget.LevelText = &Label(block.transform(), "lvl 1", {104, 40}, 30, look::kTextLight, {0.5f, 0.5f}, {});
    ui::Image& maxBlock = ui::MakeImage(root, look::kGold, {110, 44}, "MaxLevelBlock");
    maxBlock.SetCornerRadius(22);
    maxBlock.raycastTarget = false;
    ui::Place(maxBlock, {0.5f, 0}, {0, -14});
    Label(maxBlock.transform(), "MAX", {104, 40}, 30, look::kTextDark, {0.5f, 0.5f}, {});
    widget.MaxLevelBlock = &maxBlock.gameObject();

    // Loaded while building, so the widget already has its table of skill levels when the lobby
    // initialises it.
    widget.selectedSkillLevels =
        LoadDesignerSettings<SkillLevelsScriptable>(SkillLevelsScriptable::Resource).Build();
    return widget;
}

WinstreakInfoPanel& BuildWinstreakInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "WinstreakInfoPanel", {900, 820}, "WIN STREAK");
    auto& panel = popup.root->AddComponent<WinstreakInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    engine::Transform& card = popup.card->transform();
    panel.description = &Label(card,
                               "Win levels in a row to power up: every level of the streak adds rockets "
                               "at the start of the next level. Losing a level ends the streak.",
                               {780, 260}, look::kBodySize, look::kTextDark, {0.5f, 0}, {0, 60}, false);
    ui::Image& bar = event_views::ProgressBar(card, {660, 44}, look::kGold);
    ui::Place(*static_cast<ui::RectTransform*>(bar.transform().parent()), {0.5f, 1}, {0, -300});
    panel.progressBarFill = &bar;
    // A mark per streak level along the bar, checked at the reached one.
    for (std::size_t i = 0; i < panel.progressBarChecks.size(); ++i) {
        // The bar is 660 wide and centred, so its left end is at -330. The fills are read from
        // index 1, so index 0 gets no mark; a fill of 0.5 would put its mark at 0.
        const float x = -330 + 660 * WinstreakInfoPanel::progressBarFills[i + 1];
        ui::Image& mark = ui::MakeCircle(card, kStreakTints[i], 110, "Level" + std::to_string(i + 1));
        mark.raycastTarget = false;
        // The third mark is pulled left by 55, half its width, so it does not hang out past its
        // point on the bar.
        ui::Place(mark, {0.5f, 1}, {x - (i == 2 ? 55 : 0), -266});
        icons::Rocket(mark.transform(), 70);
        ui::RectTransform& check = icons::Check(mark.transform(), 56, look::kPrimary);
        ui::Place(check, {1, 0}, {-8, 8});
        // All checks start hidden, and the panel switches them when it knows the streak.
        check.gameObject().SetActive(false);
        panel.progressBarChecks[i] = &check.gameObject();
    }
    return panel;
}

SkillInfoPanel& BuildSkillInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "SkillInfoPanel", {900, 820}, "SKILLS");
    auto& panel = popup.root->AddComponent<SkillInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    engine::Transform& card = popup.card->transform();
    ui::Image& disc = ui::MakeCircle(card, kSkillViolet, 200, "Icon");
    disc.raycastTarget = false;
    ui::Place(disc, {0.5f, 1}, {0, -210});
    // The current skill's picture goes in when the badge opens the popup.
    panel.SkillIcon = &ui::MakeRect(disc.transform(), "SkillIcon", {120, 120});
    panel.description = &Label(card,
                               "Your skill helps by itself every few moves in a level. Each won level "
                               "raises its level, and higher levels bring stronger skills.",
                               {780, 300}, look::kBodySize, look::kTextDark, {0.5f, 0}, {0, 70}, false);
    return panel;
}

// Only the two popups are made here. The badges that open them are built with the level widget,
// and registering the popups is what lets other code find them by type.
void BuildLobbyBadgesPieces(LobbySceneParts& parts) {
    WinstreakInfoPanel& streak = BuildWinstreakInfoPanel(parts.popups);
    streak.Init();
    parts.ui.Register(streak);
    SkillInfoPanel& skill = BuildSkillInfoPanel(parts.popups);
    skill.Init();
    parts.ui.Register(skill);
}

void BuildLobbyWidgetsPieces(LobbySceneParts& parts) {
    LobbyLevelWidget& level = BuildLobbyLevelWidget(parts.screen);
    parts.mainPanel.AddWidget(LobbyWidgetSlot::Level, LobbyWidgetArea::Middle, *ui::RectOf(level),
                              [&level] { level.Init(); });
    // Where the plain level plate stood, which it replaces.
    ui::Place(level, {0.5f, 0}, {0, 10});
    // The label sits on the old plate, so hiding its parent removes both. A label that is gone or
    // has no parent is skipped.
    if (ui::Text* plain = parts.mainPanel.labelLevel.Get(); plain != nullptr && plain->transform().parent()) {
        plain->transform().parent()->gameObject().SetActive(false);
    }
    parts.ui.Register(level);

    engine::Handle<LobbyUiManager> ui(&parts.ui);
    // One lookup for each widget that can receive flying items. They run when the flyer asks, so
    // the battle pass and collectible widgets may be built later, and one that is not in this
    // lobby gives null.
    std::vector<LobbyItemsFlyer::ElementLookup> elements{
        [ui]() -> ILobbyItemsFlyElement* {
            LobbyUiManager* lobby = ui.Get();
            return lobby != nullptr ? lobby->Find<LobbyLevelWidget>() : nullptr;
        },
        [ui]() -> ILobbyItemsFlyElement* {
            LobbyUiManager* lobby = ui.Get();
            return lobby != nullptr ? lobby->Find<BattlePassWidget>() : nullptr;
        },
        [ui]() -> ILobbyItemsFlyElement* {
            LobbyUiManager* lobby = ui.Get();
            return lobby != nullptr ? lobby->Find<CollectibleEventWidget>() : nullptr;
        },
    };
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::ItemsFlyer,
                                std::make_shared<LobbyItemsFlyer>(std::move(elements), parts.ui));

    if (ui::RectTransform* middle = parts.mainPanel.middle.Get()) {
        ui::Image& glow = ui::MakeCircle(*middle, Rgb(0xFF9A3C).WithAlpha(0.45f), 520, "LavaGlow");
        glow.raycastTarget = false;
        ui::Place(glow, {0.5f, 0.5f}, {0, 10});
        // Index 1 puts the glow right after the first child, so it is drawn over that one and
        // behind the rest.
        glow.transform().SetSiblingIndex(1);
        glow.gameObject().AddComponent<EventSpecificDecor>().enabledType =
            DecorEnabledType::EnabledWhenLavaEvent;
    }
}

// The order follows the references: the panel needs the info popup, and the widget needs the
// panel.
void BuildWheelOfFortuneLobbyPieces(LobbySceneParts& parts) {
    WheelOfFortuneInfoPanel& info = BuildWheelOfFortuneInfoPanel(parts.popups);
    info.Init();
    WheelOfFortunePanel& panel = BuildWheelOfFortunePanel(parts.popups, &info);
    panel.presentReward = event_views::LobbyRewardPanel(event_views::RewardTheme::Normal);
    WheelOfFortuneWidget& widget = BuildWheelOfFortuneWidget(parts.screen, panel);
    parts.mainPanel.AddWidget(LobbyWidgetSlot::WheelOfFortune, LobbyWidgetArea::Right, *ui::RectOf(widget),
                              [&widget] { widget.Init(); });
    parts.ui.Register(info);
    parts.ui.Register(panel);
    parts.ui.Register(widget);
    // Unlike the info popup, whose Init runs at once, the panel waits for its slot in the lobby's
    // start-up order.
    parts.ui.AddInit(LobbyInitSlot::WheelOfFortunePanel, [&panel] { panel.Init(); });
    if (ContentRewardPanel* rewards = parts.ui.GetContentRewardPanel()) {
        // Spins granted by the reward panel fly to this widget, and it pops when they land. A
        // lobby without that panel skips both.
        rewards->wheelSpinFlyTarget = ui::RectOf(widget);
        // Keeps a handle and not a reference, since the reward panel may call this after the
        // widget is gone.
        rewards->onWheelSpinsLanded = [handle = engine::Handle<WheelOfFortuneWidget>(&widget)] {
            if (WheelOfFortuneWidget* landed = handle.Get()) {
                landed->Pop();
            }
        };
    }
}

void BuildChallengeEventLobbyPieces(LobbySceneParts& parts) {
    ChallengeInfoPanel& info = BuildChallengeInfoPanel(parts.popups);
    info.Init();
    ChallengeEventPanel& panel = BuildChallengeEventPanel(parts.popups, &info);
    ChallengeEventWidget& widget = BuildChallengeEventWidget(parts.screen, panel);
    parts.mainPanel.AddWidget(LobbyWidgetSlot::ChallengeEvent, LobbyWidgetArea::Right, *ui::RectOf(widget),
                              [&widget] { widget.Init(); });
    parts.ui.Register(info);
    parts.ui.Register(panel);
    parts.ui.Register(widget);
    parts.ui.AddInit(LobbyInitSlot::ChallengeEventPanel, [&panel] { panel.Init(); });
    // The panel is its own queue element, so the lobby can open it without a tap.
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::ChallengeEvent, panel);
    if (ContentRewardPanel* rewards = parts.ui.GetContentRewardPanel()) {
        rewards->tokenFlyTarget = ui::RectOf(widget);
        rewards->onTokensLanded = [handle = engine::Handle<ChallengeEventWidget>(&widget)] {
            if (ChallengeEventWidget* landed = handle.Get()) {
                landed->Pop();
            }
        };
    }
}

void BuildCollectibleEventLobbyPieces(LobbySceneParts& parts) {
    CollectibleEventInfoPanel& info = BuildCollectibleEventInfoPanel(parts.popups);
    info.Init();
    CollectibleEventWidget& widget = BuildCollectibleEventWidget(parts.screen, &info);
    widget.presentReward = event_views::LobbyRewardPanel(event_views::RewardTheme::Normal);
    engine::Handle<LobbyMainPanel> main(&parts.mainPanel);
    // The widget knows nothing of the main panel and blocks Play through this function, which does
    // nothing once the panel is gone.
    widget.setPlayButtonEnabled = [main](bool enabled) {
        if (LobbyMainPanel* panel = main.Get()) {
            panel->SetPlayButtonEnabled(enabled);
        }
    };
    // Started by its own Start; below the middle, over Play.
    parts.mainPanel.AddWidget(LobbyWidgetSlot::CollectibleEvent, LobbyWidgetArea::Middle, *ui::RectOf(widget),
                              {});
    // The negative offset puts it 150 units below the lower edge of the middle area.
    ui::Place(widget, {0.5f, 0}, {0, -150});
    parts.ui.Register(info);
    parts.ui.Register(widget);
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::CollectibleEvent, widget);
    engine::Handle<CollectibleEventWidget> handle(&widget);
    // The queue asks this to learn whether a gift is coming; a widget that is gone counts as no
    // gift.
    parts.ui.GetOpenQueue().SetCollectibleGiftCheck([handle] {
        const CollectibleEventWidget* collectible = handle.Get();
        return collectible != nullptr && collectible->WillShowGift();
    });
}

void BuildTutorOverlayLobbyPieces(LobbySceneParts& parts) {
    TutorOverlayPanel& overlay = BuildTutorOverlayPanel(parts.screen);
    engine::Handle<LobbyUiManager> ui(&parts.ui);
    using Feature = TutorOverlayPanel::Feature;
    // The pieces are looked up when the queue asks, so the order of the features' builders does
    // not matter.
    const auto widget = [ui]<class T>(std::type_identity<T>) {
        return [ui]() -> ui::RectTransform* {
            const LobbyUiManager* lobby = ui.Get();
            const T* found = lobby != nullptr ? lobby->Find<T>() : nullptr;
            return found != nullptr ? ui::RectOf(*found) : nullptr;
        };
    };
    const auto shown = [ui]<class T>(std::type_identity<T>) {
        return [ui]() {
            const LobbyUiManager* lobby = ui.Get();
            const T* found = lobby != nullptr ? lobby->Find<T>() : nullptr;
            // A panel that is not registered counts as not shown.
            return found != nullptr && found->IsShown();
        };
    };
    // Each entry pairs what the finger points at with a test for the panel that the tap should
    // open.
    overlay.targets[Feature::Challenge] = {widget(std::type_identity<ChallengeEventWidget>{}),
                                           shown(std::type_identity<ChallengeEventPanel>{})};
    overlay.targets[Feature::Wheel] = {widget(std::type_identity<WheelOfFortuneWidget>{}),
                                       shown(std::type_identity<WheelOfFortunePanel>{})};
    overlay.targets[Feature::LavaStart] = {widget(std::type_identity<LavaEventWidget>{}),
                                           shown(std::type_identity<LavaEventStartPanel>{})};
    // Written out by hand because the finger points at the gift inside the widget and not at the
    // whole widget. The test looks for the info popup.
    overlay.targets[Feature::CollectibleEvent] = {
        [ui]() -> ui::RectTransform* {
            const LobbyUiManager* lobby = ui.Get();
            const CollectibleEventWidget* found =
                lobby != nullptr ? lobby->Find<CollectibleEventWidget>() : nullptr;
            return found != nullptr && found->RewardDisplay ? ui::RectOf(*found->RewardDisplay) : nullptr;
        },
        shown(std::type_identity<CollectibleEventInfoPanel>{})};
    // The badges sit on the level widget, and are pointed at only while shown.
    const auto badge = [ui](auto member) {
        return [ui, member]() -> ui::RectTransform* {
            const LobbyUiManager* lobby = ui.Get();
            const LobbyLevelWidget* level = lobby != nullptr ? lobby->Find<LobbyLevelWidget>() : nullptr;
            engine::GameObject* found = level != nullptr ? (level->*member)() : nullptr;
            // A badge hidden by itself or through a parent gives null, so the finger never points
            // at an empty place.
            return found != nullptr && found->activeInHierarchy() ? ui::RectOf(found->transform()) : nullptr;
        };
    };
    overlay.targets[Feature::Winstreak] = {badge(&LobbyLevelWidget::WinstreakWidget),
                                           shown(std::type_identity<WinstreakInfoPanel>{})};
    overlay.targets[Feature::Skill] = {badge(&LobbyLevelWidget::SkillWidget),
                                       shown(std::type_identity<SkillInfoPanel>{})};
    overlay.targets[Feature::BattlePass] = {widget(std::type_identity<BattlePassWidget>{}),
                                            shown(std::type_identity<BattlePassPanel>{})};
    parts.ui.Register(overlay);
    // Init runs in its own start-up slot, by which time the targets above are filled in.
    parts.ui.AddInit(LobbyInitSlot::TutorOverlayPanel, [&overlay] { overlay.Init(); });
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::TutorOverlay, overlay);
}

}  // namespace game
