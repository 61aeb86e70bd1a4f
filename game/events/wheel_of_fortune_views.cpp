/*
 * Builds the wheel of fortune as trees of scene objects: the reward ball, the info popup, the main
 * popup with its machine, and the lobby widget. The build functions create the objects and store
 * references to them in the panel and widget components, which do the work later. Pictures and
 * physics bodies share the machine's canvas units, so the constants below tie the drawn glass to
 * the walls and force zones. Siblings made later are drawn in front, which makes the order of
 * creation part of the layout. BuildWheelOfFortuneLobbyPieces joins it all, from info popup to
 * panel to widget, since each later piece takes a pointer or reference to the one before.
 */
#include "game/events/wheel_of_fortune_views.h"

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
#include "game/events/event_specific_decor.h"
#include "game/events/event_view_parts.h"
#include "game/events/lava_event_start_panel.h"
#include "game/events/lava_event_widget.h"
#include "game/events/lobby_effects.h"
#include "game/events/lobby_level_widget.h"
#include "game/events/lobby_skill_widget.h"
#include "game/events/lobby_view_parts.h"
#include "game/events/lobby_winstreak_widget.h"
#include "game/events/wheel_of_fortune_ball.h"
#include "game/events/wheel_of_fortune_panel.h"
#include "game/events/wheel_of_fortune_split_wind.h"
#include "game/events/wheel_of_fortune_widget.h"
#include "game/level_ui/challenge_event_panel.h"
#include "game/level_ui/event_info_panels.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/tokens_winscreen_widget.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_scene_parts.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/records/designer_settings.h"
#include "game/shop/content_reward_panel.h"
#include "game/shop/reward_display.h"
#include "game/shop/single_reward_display.h"
#include "game/ui/icons.h"
#include "game/ui/lobby_items_flyer.h"
#include "game/ui/look.h"
#include "game/ui/rewarded_button_handler.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::ui::Rgb;
using namespace lobby_views;

namespace {

constexpr float kPi = 3.14159265f;

// The wheel's machine, in the machine's own canvas units: the glass's centre and inner radius,
// a ball's radius, and the zones inside.
constexpr Vector2 kGlassCentre{0, 100};
// Walls, force zones, fan and nozzle are all placed from this radius, so changing it moves them
// together; the stand's width, the machine's size and the card stay fixed.
constexpr float kGlassRadius = 370;
constexpr float kBallRadius = 60;
constexpr int kGlassSegments = 32;
// Measured up from the glass's lowest point: the wind covers 370 to 170 units below the centre,
// and above that a ball gets no lift from it.
constexpr float kWindHeight = 200;
constexpr float kSplitHalfHeight = 110;
constexpr float kSplitForce = 2400;
// The split zone's centre line above the glass's centre, not the zone's own height: with the half
// height of 110 it spans 10 to 230 above the centre.
constexpr float kSplitHeight = 120;

const Color kGlassBack = Rgb(0x2A2F55);
const Color kGlassRim = Rgb(0xB9C8E8);

// A ball's back in one rarity: a rim, the colour and a highlight.
engine::GameObject& BallBack(ui::RectTransform& ball, Color color, const char* name) {
    // The shapes share one parent, so a whole back can be switched through the single object
    // returned.
    ui::RectTransform& back = ui::MakeStretched(ball, name);
    const float d = 2 * kBallRadius;
    Shape(back, Darker(color, 0.3f), {d, d}, {}, engine::ShapeKind::Ellipse, "Rim");
    // The face is 10 smaller than the rim and raised by 3, which leaves 2 units of rim at the top
    // and 8 at the bottom, like a shaded underside.
    Shape(back, color, {d - 10, d - 10}, {0, 3}, engine::ShapeKind::Ellipse, "Face");
    ui::Image& glint = Shape(back, Color{1, 1, 1, 0.45f}, {d * 0.34f, d * 0.2f}, {-d * 0.22f, d * 0.28f},
                             engine::ShapeKind::Ellipse, "Glint");
    glint.transform().SetLocalEulerAngles({0, 0, 35});
    return back.gameObject();
}

// Makes one complete ball with its body, collider, three backs and reward display. It sets no
// sector, reward or position; those are left to whoever creates the ball.
engine::GameObject& MakeBall(engine::Engine& engine, engine::Transform* parent) {
    const float d = 2 * kBallRadius;
    engine::GameObject& object = engine.CreateGameObject<ui::RectTransform>("WheelBall", parent);
    auto& rect = static_cast<ui::RectTransform&>(object.transform());
    rect.SetSizeDelta({d, d});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    // World gravity is switched off because the machine's Gravity zone pulls the balls down; with
    // both, a ball would be weighed twice.
    body.SetGravityScale(0);
    body.SetLinearDrag(0.15f);
    body.SetAngularDrag(0.6f);
    auto& shape = object.AddComponent<engine::CircleCollider2D>();
    shape.SetRadius(kBallRadius);
    // The force zones mask their effect to this layer, so a ball on another layer would feel
    // neither the wind nor the pull to the floor.
    shape.SetLayer(WheelOfFortunePanel::BallLayer);
    shape.SetBounciness(0.35f);
    shape.SetFriction(0.2f);
    auto& ball = object.AddComponent<WheelOfFortuneBall>();
    // The three backs lie in the same place and are made before the inner disc and the reward, so
    // those stay in front whichever back shows.
    ball.commonBack = &BallBack(rect, kCommon, "CommonBack");
    ball.rareBack = &BallBack(rect, kRare, "RareBack");
    ball.epicBack = &BallBack(rect, kEpic, "EpicBack");
    ui::Image& inner =
        Shape(rect, look::kPanel, {d * 0.7f, d * 0.7f}, {0, 2}, engine::ShapeKind::Ellipse, "Inner");
    // The reward display is laid out for 220 units; the ball holds it smaller.
    ui::RectTransform& reward = ui::MakeRect(inner.transform(), "Reward", {220, 220});
    // With d at 120 the scale is 88.8 / 220, about 0.40, so the display's square is slightly wider
    // than the 84 unit disc behind it.
    const float fit = d * 0.74f / 220;
    reward.SetLocalScale({fit, fit, 1});
    ball.rewardDisplay = &reward.gameObject().AddComponent<SingleRewardDisplay>();
    return object;
}

// A still wall piece of the glass.
void GlassSegment(ui::RectTransform& bodies, int index) {
    // Index 8 of 32 gives 90 degrees: the piece sits straight above the centre and is turned by
    // 180, its long side along the circle.
    const float degrees = 360.0f * static_cast<float>(index) / kGlassSegments;
    const float rad = degrees * kPi / 180;
    // The boxes are 40 thick and centred 20 outside the glass radius, so their inner faces touch
    // the circle of radius 370 where the balls must stop.
    const float ring = kGlassRadius + 20;
    ui::RectTransform& wall = ui::MakeRect(bodies, "Glass", {10, 10});
    ui::Place(wall, {0.5f, 0.5f}, kGlassCentre + Vector2{ring * std::cos(rad), ring * std::sin(rad)});
    wall.SetLocalEulerAngles({0, 0, degrees + 90});
    auto& box = wall.gameObject().AddComponent<engine::BoxCollider2D>();
    // One piece's share of the ring is about 76.6 units; the extra 12 makes neighbours overlap, so
    // no gap opens at the corners for a ball to catch in or slip through.
    box.SetSize({2 * kPi * ring / kGlassSegments + 12, 40});
    box.SetBounciness(0.3f);
    box.SetFriction(0.1f);
}

// A trigger zone with an area force on the balls, pointing `degrees` in the world.
engine::AreaEffector2D& ForceZone(ui::RectTransform& bodies, const std::string& name, Vector2 at,
                                  Vector2 size, bool circle, float degrees) {
    // Sets the zone's shape, direction and mask but no strength, which is left to the holder of
    // the returned effector.
    ui::RectTransform& zone = ui::MakeRect(bodies, name, size);
    ui::Place(zone, {0.5f, 0.5f}, at);
    if (circle) {
        auto& shape = zone.gameObject().AddComponent<engine::CircleCollider2D>();
        // A circle takes its radius from the width alone and ignores size.y, so callers should
        // pass equal sides.
        shape.SetRadius(size.x / 2);
        // As a trigger the zone lets balls pass through it; a solid shape would push them out
        // instead of blowing them about.
        shape.SetIsTrigger(true);
    } else {
        auto& shape = zone.gameObject().AddComponent<engine::BoxCollider2D>();
        shape.SetSize(size);
        shape.SetIsTrigger(true);
    }
    auto& effector = zone.gameObject().AddComponent<engine::AreaEffector2D>();
    // The angle counts in the world rather than from the zone's own rotation: 90 lifts and 270
    // pulls down.
    effector.SetUseGlobalAngle(true);
    effector.SetForceAngle(degrees);
    // The mask is a bit set, not a layer number: layer 8 becomes 1 << 8, which is 256.
    effector.SetColliderMask(1 << WheelOfFortunePanel::BallLayer);
    return effector;
}

// The fan at the bottom of the glass that turns while the machine blows.
ui::RectTransform& Fan(engine::Transform& parent, Vector2 at) {
    ui::RectTransform& fan = ui::MakeRect(parent, "Fan", {150, 150});
    ui::Place(fan, {0.5f, 0.5f}, at);
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform& arm = ui::MakeRect(fan, "Arm", {150, 150});
        // The arm turns about the fan's centre and takes its blade along, so one blade offset
        // serves all three at 0, 120 and 240 degrees.
        arm.SetLocalEulerAngles({0, 0, 120.0f * static_cast<float>(i)});
        ui::Image& blade = Shape(arm, Rgb(0x4A5186), {46, 70}, {0, 40}, engine::ShapeKind::Ellipse, "Blade");
        (void)blade;
    }
    // Made after the blades so that it covers their inner ends, which start 5 units from the
    // centre.
    Shape(fan, Rgb(0x6B73A8), {40, 40}, {}, engine::ShapeKind::Ellipse, "Hub");
    return fan;
}

// Rays that turn behind a presented reward, hidden until shown.
engine::GameObject& Rays(engine::Transform& parent, float size) {
    ui::RectTransform& rays = ui::MakeRect(parent, "Rays", {size, size});
    for (int i = 0; i < 12; ++i) {
        ui::RectTransform& arm = ui::MakeRect(rays, "Ray", {size, size});
        arm.SetLocalEulerAngles({0, 0, 30.0f * static_cast<float>(i)});
        // Long and short rays alternate: for a size of 900 they are 450 and 342 units. Placing a
        // beam at half its length puts its inner end on the centre.
        const float length = size * (i % 2 == 0 ? 0.5f : 0.38f);
        ui::Image& ray = Shape(arm, Color{1, 0.97f, 0.85f, 0.17f}, {size * 0.045f, length}, {0, length / 2},
                               engine::ShapeKind::Rect, "Beam");
        ray.SetCornerRadius(size * 0.02f);
    }
    rays.gameObject().AddComponent<Spinner>().degreesPerSecond = 30;
    rays.gameObject().SetActive(false);
    return rays.gameObject();
}

// Stars about a presented reward, turning the other way.
engine::GameObject& StarRing(engine::Transform& parent, float radius) {
    ui::RectTransform& ring = ui::MakeRect(parent, "Stars", {2 * radius, 2 * radius});
    for (int i = 0; i < 8; ++i) {
        // The stars are placed by angle instead of by turned arms, so they start upright; index 2
        // gives 90 degrees and sits straight above the centre.
        const float a = 45.0f * static_cast<float>(i) * kPi / 180;
        ui::RectTransform& holder = ui::MakeRect(ring, "Star", {60, 60});
        ui::Place(holder, {0.5f, 0.5f}, {radius * std::cos(a), radius * std::sin(a)});
        icons::Star(holder, i % 2 == 0 ? 64.0f : 40.0f);
    }
    ring.gameObject().AddComponent<Spinner>().degreesPerSecond = -45;
    ring.gameObject().SetActive(false);
    return ring.gameObject();
}

}  // namespace

// Gives other code the file's private MakeBall as a template. The function inside captures
// nothing, so a stored copy depends on no object made here.
engine::Template WheelOfFortuneBallTemplate() {
    return engine::Template("WheelOfFortuneBall",
                            [](engine::Engine& engine, engine::Transform* parent) -> engine::GameObject& {
                                return MakeBall(engine, parent);
                            });
}

// Builds the popup under the canvas and returns its component without calling Init; the caller has
// to do that.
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

// Builds the whole popup and fills the panel's scene fields, but neither calls Init nor sets
// presentReward. The caller must add both, since without presentReward a prize's presentation ends
// at once. The info pointer is stored as it is given.
WheelOfFortunePanel& BuildWheelOfFortunePanel(engine::Transform& canvas, WheelOfFortuneInfoPanel* info) {
    constexpr Vector2 kCard{1000, 1640};
    look::Popup popup = EventPopup(canvas, "WheelOfFortunePanel", kCard, "WHEEL OF FORTUNE");

    auto& panel = popup.root->AddComponent<WheelOfFortunePanel>();
    panel.popup = popup;
    panel.infoPanel = info;
    ui::Image& card = *popup.card;
    panel.CloseButton = &event_views::CloseButton(card.transform(), {});
    panel.InfoButton = &InfoButton(card);

    ui::RectTransform* tokenIcon = nullptr;
    panel.SpinTokensText = &CounterPill(
        card.transform(), {-300, 560}, 240,
        [](engine::Transform& at, float s) { icons::WheelSpin(at, s * 0.9f); }, &tokenIcon, "SpinTokens");
    // CounterPill fills this pointer through its out parameter, so it is null until that call has
    // returned.
    panel.SpinTokenIcon = tokenIcon;
    ui::Text& timer = event_views::TimerPill(card.transform(), {300, 96});
    // TimerPill returns the text, not the pill around it, so the pill is reached through the
    // parent. The cast relies on that parent being a RectTransform.
    ui::Place(*static_cast<ui::RectTransform*>(timer.transform().parent()), {0.5f, 0.5f}, {290, 560});
    panel.TimerText = &timer;

    // The machine: the glass with its fan, the balls' bodies and zones, the balls, then the rim
    // in front of them.
    ui::RectTransform& machine = ui::MakeRect(card.transform(), "Machine", {1000, 1000});
    // The machine's centre is 40 below the card's, and the glass's centre 100 above the machine's,
    // so the glass sits 60 above the middle of the card.
    ui::Place(machine, {0.5f, 0.5f}, {0, -40});
    const float glass = 2 * kGlassRadius;
    Shape(machine, Darker(kGlassBack, 0.2f), {glass + 60, glass + 60}, kGlassCentre,
          engine::ShapeKind::Ellipse, "GlassShadow");
    Shape(machine, kGlassBack, {glass + 20, glass + 20}, kGlassCentre, engine::ShapeKind::Ellipse,
          "GlassBack");
    // The stand's centre is at -340 and its top at -265, just above the glass's lowest point at
    // -270, so the two meet without a gap.
    ui::Image& stand = Shape(machine, look::kPlate, {520, 150}, {0, kGlassCentre.y - kGlassRadius - 70},
                             engine::ShapeKind::Rect, "Stand");
    stand.cornerRadii = {40, 40, 16, 16};
    ui::Image& band =
        Shape(stand.transform(), look::kGold, {440, 26}, {0, 30}, engine::ShapeKind::Rect, "Band");
    band.SetCornerRadius(13);
    // The fan reaches 75 from its hub, which is 90 above the glass's lowest point, leaving 15
    // units clear. Made before the balls, it turns behind them.
    panel.SpinMachine = &Fan(machine, kGlassCentre + Vector2{0, -kGlassRadius + 90});

    ui::RectTransform& bodies = ui::MakeStretched(machine, "Bodies");
    for (int i = 0; i < kGlassSegments; ++i) {
        GlassSegment(bodies, i);
    }
    // Its radius of 410 equals the outer faces of the wall pieces, so a ball has weight everywhere
    // inside the glass, even pressed against a wall.
    panel.Gravity = &ForceZone(bodies, "Gravity", kGlassCentre, {glass + 80, glass + 80}, true, 270);
    // The wind's box starts at the glass's lowest point and ends 200 higher. A ball blown out of
    // its top rises on its speed alone until the pull brings it back.
    panel.Wind = &ForceZone(bodies, "Wind", kGlassCentre + Vector2{0, -kGlassRadius + kWindHeight / 2},
                            {glass, kWindHeight}, false, 90);
    ui::RectTransform& split = ui::MakeRect(bodies, "SplitWind", {glass, 2 * kSplitHalfHeight});
    // Above where the balls rest, so it only throws the ones the wind blows up.
    ui::Place(split, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kSplitHeight});
    auto& splitZone = split.gameObject().AddComponent<engine::BoxCollider2D>();
    // The trigger's height must stay twice the HalfHeight given below, so that the side push
    // reaches its full strength just at the zone's edge.
    splitZone.SetSize({glass, 2 * kSplitHalfHeight});
    splitZone.SetIsTrigger(true);
    auto& splitWind = split.gameObject().AddComponent<WheelOfFortuneSplitWind>();
    splitWind.ForceAmount = kSplitForce;
    splitWind.HalfHeight = kSplitHalfHeight;

    ui::RectTransform& balls = ui::MakeStretched(machine, "Balls");
    panel.PhysicsContainer = &balls;
    panel.ballTemplate = WheelOfFortuneBallTemplate();
    // Replaces the default range of 1 to 1 so that balls can differ in size: 0.92 of the 120 unit
    // diameter is 110.4.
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
    // The fill cuts the ring to 0.18 of a full turn, an arc of about 65 degrees, so it reads as a
    // reflection and not a second rim.
    shine.SetFillAmount(0.18f);
    ui::Image& nozzle = Shape(machine, kGlassRim, {150, 80}, kGlassCentre + Vector2{0, kGlassRadius + 30},
                              engine::ShapeKind::Rect, "Nozzle");
    nozzle.cornerRadii = {8, 8, 30, 30};
    ui::RectTransform& suck = ui::MakeRect(machine, "SuckPoint", {10, 10});
    // The point lies 300 above the glass's centre, so a ball of radius 60 held there ends 10 units
    // short of the wall.
    ui::Place(suck, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kGlassRadius - 70});
    panel.SuckPoint = &suck;
    ui::RectTransform& rewardPoint = ui::MakeRect(machine, "RewardPoint", {10, 10});
    // This point is 490 above the centre, outside the walls. Their ring has no opening under the
    // nozzle, so a ball has to be carried here and cannot simply be blown out.
    ui::Place(rewardPoint, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kGlassRadius + 120});
    panel.RewardPoint = &rewardPoint;
    ui::RectTransform& tokenTarget = ui::MakeRect(machine, "TokenTarget", {10, 10});
    // Uses the same offset as the nozzle, so the token's target is the nozzle's middle; move the
    // two together.
    ui::Place(tokenTarget, {0.5f, 0.5f}, kGlassCentre + Vector2{0, kGlassRadius + 30});
    panel.SpinTokenIconTarget = &tokenTarget;

    // The spin buttons, one shown at a time, the shutter over them, and the block for no balls.
    ui::RectTransform& buttons = ui::MakeRect(card.transform(), "Buttons", {640, 160});
    ui::Place(buttons, {0.5f, 0}, {0, 90});
    constexpr Vector2 kButton{600, 150};
    ui::Button& free = look::MakeButton(buttons, "FREE SPIN", kButton, look::kPrimary, {}, "FreeSpin");
    panel.FreeSpinButton = &free;
    ui::Button& token = look::MakeButton(buttons, "SPIN", kButton, look::kSecondary, {}, "TokenSpin");
    // The cost icon goes inside the button's own content. If that path is not found, the button
    // keeps its plain label and still works.
    if (engine::Transform* content = token.transform().Find("Plate/Content")) {
        // Moves the label aside first, so that it does not run under the icon placed at the right
        // edge.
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
    // Made last in this group to lie over the buttons, and larger than them by 10 units at each
    // side and 8 at top and bottom.
    ui::Image& closer =
        ui::MakeImage(buttons, Rgb(0xD5D8E6), {kButton.x + 20, kButton.y + 16}, "ButtonCloser");
    closer.SetCornerRadius(look::kButtonCorner);
    // The buttons under it stop taking clicks themselves while it covers them.
    closer.raycastTarget = false;
    closer.fillMethod = engine::FillMethod::Vertical;
    closer.fillOrigin = 1;
    // An amount of 0 leaves the shutter active but undrawn, which is its open state; raising it
    // towards 1 draws it over the buttons.
    closer.SetFillAmount(0);
    panel.ButtonCloser = &closer;
    ui::Text& spinning = Label(closer.transform(), "GOOD LUCK!", {kButton.x - 40, kButton.y - 20},
                               look::kButtonTextSize, look::kTextMuted, {0.5f, 0.5f}, {});
    // The text is drawn by its own object, so the closer's empty fill does not hide it and it has
    // to be switched off separately.
    spinning.gameObject().SetActive(false);
    panel.ButtonCloserLabel = &spinning.gameObject();

    // The presentation over everything: the fade, then the ball between its rays and stars.
    ui::Image& fade = ui::MakeImage(popup.root->transform(), look::kNavyBottom, {10, 10}, "Fade");
    fade.rectTransform()->Stretch();
    // The image covers the popup even while its alpha is 0, so as a click target it would swallow
    // the clicks meant for the buttons below.
    fade.raycastTarget = false;
    fade.SetAlpha(0);
    panel.fadePanel = &fade;
    ui::RectTransform& presented = ui::MakeStretched(popup.root->transform(), "RewardBallParent");
    ui::RectTransform& end = ui::MakeRect(presented, "RewardEndPoint", {10, 10});
    ui::Place(end, {0.5f, 0.5f}, {0, 80});
    panel.RewardEndPoint = &end;
    // The rays are made before a ball can join RewardBallParent, so a ball added later is drawn in
    // front of them.
    engine::GameObject& rays = Rays(end, 900);
    panel.backParticles = &rays;
    panel.RewardBallParent = &presented;
    ui::RectTransform& front = ui::MakeRect(popup.root->transform(), "Front", {10, 10});
    // Must match RewardEndPoint's place, or the stars would not circle the presented ball. They
    // have a parent of their own, made later, to stay in front of it.
    ui::Place(front, {0.5f, 0.5f}, {0, 80});
    panel.frontParticles = &StarRing(front, 330);
    return panel;
}

// The widget keeps a pointer to the panel, so the panel has to be built first and stay alive as
// long as the widget uses it. Init is left to the caller.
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
    ui::RectTransform& tokens = ui::MakeRect(status.transform(), "IconSpinTokens", {54, 54});
    // Both icons take the same spot at the pill's left edge, so they are meant to be shown one at
    // a time.
    ui::Place(tokens, {0, 0.5f}, {8, 0});
    icons::WheelSpin(tokens, 48);
    widget.IconSpinTokens = &tokens.gameObject();
    // Right of the icon, whichever shows.
    widget.StatusText = &Label(status.transform(), "0", {126, 60}, 38, look::kTextLight, {1, 0.5f}, {-10, 0});
    widget.starsParticles = &event_views::Sparkles(face.content, 150);
    return widget;
}

void BuildWheelOfFortuneLobbyPieces(LobbySceneParts& parts) {
    WheelOfFortuneInfoPanel& info = BuildWheelOfFortuneInfoPanel(parts.popups);
    // The info popup is initialised right here, while the panel and widget hand their Init to the
    // lobby as callbacks.
    info.Init();
    WheelOfFortunePanel& panel = BuildWheelOfFortunePanel(parts.popups, &info);
    panel.presentReward = event_views::LobbyRewardPanel(event_views::RewardTheme::Normal);
    WheelOfFortuneWidget& widget = BuildWheelOfFortuneWidget(parts.screen, panel);
    // The callback's reference is to the widget in the scene, not to a local of this function, so
    // it stays valid after the return for as long as the widget exists.
    parts.mainPanel.AddWidget(LobbyWidgetSlot::WheelOfFortune, LobbyWidgetArea::Right, *ui::RectOf(widget),
                              [&widget] { widget.Init(); });
    parts.ui.Register(info);
    parts.ui.Register(panel);
    parts.ui.Register(widget);
    parts.ui.AddInit(LobbyInitSlot::WheelOfFortunePanel, [&panel] { panel.Init(); });
    // Without a content reward panel this step is skipped, and the wheel's own pieces are already
    // complete by then.
    if (ContentRewardPanel* rewards = parts.ui.GetContentRewardPanel()) {
        rewards->wheelSpinFlyTarget = ui::RectOf(widget);
        // The rewards panel may keep this callback longer than the widget lives, so it holds a
        // handle and does nothing once the handle gives null.
        rewards->onWheelSpinsLanded = [handle = engine::Handle<WheelOfFortuneWidget>(&widget)] {
            if (WheelOfFortuneWidget* landed = handle.Get()) {
                landed->Pop();
            }
        };
    }
}

}  // namespace game
