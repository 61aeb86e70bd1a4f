/*
 * Builds small pictures out of flat rectangles, ellipses, rings and triangles. Each builder makes
 * a square root under the given parent, then adds shapes whose sizes and offsets are fractions of
 * the icon's side, measured from the centre with y up. Shapes added later are drawn over earlier
 * ones, so the order of the calls is part of the picture: shadows and outlines go in before the
 * faces they edge. Angles are in degrees and turn left when positive. Nothing is cached, so each
 * call creates new objects.
 */
#include "game/ui/icons.h"

#include <cmath>
#include <string>

#include "engine/ui/builders.h"
#include "engine/ui/graphic.h"
#include "game/ui/look.h"

namespace game::icons {

namespace ui = engine::ui;
using engine::Color;
using engine::ShapeKind;
using engine::Vector2;
using engine::ui::Rgb;

namespace {

constexpr float kPi = 3.14159265f;

// Scales the three colour channels and keeps alpha: a `by` of 0.25 leaves three quarters of each
// channel, and 1 gives black.
Color Darker(Color c, float by) {
    return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a};
}
Color Lighter(Color c, float by) {
    return Color::Lerp(c, Color::White(), by);
}

// One shape of an icon; sizes and places in fractions of the icon, y up.
ui::Image& Piece(ui::RectTransform& root, float s, Color color, Vector2 size, Vector2 at, float rotation = 0,
                 ShapeKind kind = ShapeKind::Rect, float radius = 0) {
    ui::Image& image = ui::MakeImage(root, color, {size.x * s, size.y * s}, "Piece");
    image.shape = kind;
    image.SetCornerRadius(radius * s);
    // Keeps the shape out of pointer hit tests, so an icon on a button does not take the press
    // itself.
    image.raycastTarget = false;
    ui::Place(image, {0.5f, 0.5f}, {at.x * s, at.y * s});
    if (rotation != 0) {
        image.transform().SetLocalEulerAngles({0, 0, rotation});
    }
    return image;
}

ui::Image& Disc(ui::RectTransform& root, float s, Color color, float diameter, Vector2 at) {
    return Piece(root, s, color, {diameter, diameter}, at, 0, ShapeKind::Ellipse);
}

// The stroke scales with the icon too, so `thickness` is a fraction like the sizes.
ui::Image& Ring(ui::RectTransform& root, float s, Color color, Vector2 size, Vector2 at, float thickness,
                float rotation = 0) {
    ui::Image& image = Piece(root, s, color, size, at, rotation, ShapeKind::Ring);
    image.thickness = thickness * s;
    return image;
}

// A triangle from its apex: `height` long along `direction` (degrees, 0 to the right, turning
// left) backwards from the apex, `width` across its base. Drawn as the two halves a box's radial
// fill leaves between its centre and its bottom corners.
void Triangle(ui::RectTransform& root, float s, Color color, Vector2 apex, float width, float height,
              float direction) {
    // The box is twice the triangle's height and centred on the apex, so its bottom edge is the
    // triangle's base. Turning the box turns the triangle about its apex, which stays where the
    // caller put it.
    ui::RectTransform& holder = ui::MakeRect(root, "Triangle", {width * s, 2 * height * s});
    ui::Place(holder, {0.5f, 0.5f}, {apex.x * s, apex.y * s});
    // Unturned, the triangle points up, which is direction 90.
    holder.SetLocalEulerAngles({0, 0, direction - 90});
    // The fill measures its angles in the box scaled to a square: a bottom corner lies an eighth
    // of a turn from straight down whatever the box's shape.
    for (const bool clockwise : {true, false}) {
        ui::Image& half = ui::MakeImage(holder, color, {width * s, 2 * height * s}, "Half");
        half.raycastTarget = false;
        half.fillMethod = engine::FillMethod::Radial360;
        half.fillOrigin = 0;
        half.fillClockwise = clockwise;
        // An eighth of a turn from the bottom, once each way, ends on the two bottom corners; the
        // halves meet on the centre line.
        half.SetFillAmount(0.125f);
    }
}

ui::RectTransform& Root(engine::Transform& parent, float size, const char* name) {
    return ui::MakeRect(parent, name, {size, size});
}

}  // namespace

ui::RectTransform& Coin(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "CoinIcon");
    Disc(root, size, Rgb(0xD99A12), 0.96f, {0, -0.02f});
    Disc(root, size, look::kGold, 0.88f, {0, 0.02f});
    Ring(root, size, Rgb(0xE5A91A), {0.58f, 0.58f}, {0, 0.02f}, 0.07f);
    Piece(root, size, Rgb(0xE5A91A), {0.1f, 0.3f}, {0, 0.02f}, 0, ShapeKind::Rect, 0.05f);
    Piece(root, size, Color{1, 1, 1, 0.55f}, {0.24f, 0.12f}, {-0.2f, 0.24f}, 35, ShapeKind::Ellipse);
    return root;
}

// A square turned 45 degrees makes the lower point, and the discs sit near the middles of its two
// upper edges. They are wider than its side, 0.52 against 0.44, so they cover its side and top
// corners. One red for all three hides the joins.
ui::RectTransform& Heart(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "HeartIcon");
    const Color red = look::kDanger;
    Piece(root, size, red, {0.44f, 0.44f}, {0, -0.08f}, 45, ShapeKind::Rect, 0.04f);
    Disc(root, size, red, 0.52f, {-0.15f, 0.1f});
    Disc(root, size, red, 0.52f, {0.15f, 0.1f});
    Piece(root, size, Color{1, 1, 1, 0.5f}, {0.16f, 0.1f}, {-0.2f, 0.2f}, 35, ShapeKind::Ellipse);
    return root;
}

ui::RectTransform& Hand(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "HandIcon");
    const Color skin = Rgb(0xFFD9B8);
    const Color rim = Rgb(0xD9A47E);
    // Rim first, the hand over it a little smaller: an outline that reads over any board.
    Piece(root, size, rim, {0.24f, 0.56f}, {-0.06f, 0.16f}, 0, ShapeKind::Rect, 0.12f);
    Piece(root, size, rim, {0.58f, 0.5f}, {0.04f, -0.18f}, 0, ShapeKind::Rect, 0.2f);
    // Each skin shape is 0.07 narrower than the rim shape under it, which leaves 0.035 of outline
    // on either side. Both rims are already down, so the palm's rim cannot cut across the finger.
    Piece(root, size, skin, {0.17f, 0.5f}, {-0.06f, 0.17f}, 0, ShapeKind::Rect, 0.085f);
    Piece(root, size, skin, {0.51f, 0.43f}, {0.04f, -0.18f}, 0, ShapeKind::Rect, 0.17f);
    Piece(root, size, rim, {0.03f, 0.14f}, {0.08f, -0.03f}, 0, ShapeKind::Rect, 0.015f);
    Piece(root, size, rim, {0.03f, 0.12f}, {0.2f, -0.04f}, 0, ShapeKind::Rect, 0.015f);
    Piece(root, size, Color{1, 1, 1, 0.6f}, {0.08f, 0.1f}, {-0.06f, 0.36f}, 0, ShapeKind::Ellipse);
    return root;
}

// The handle is tall and the head wide, so the same -45 turn sets them at right angles. The
// handle's upper end falls near (0.13, 0.13), under the middle of the head drawn over it.
ui::RectTransform& Hammer(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "HammerIcon");
    Piece(root, size, Rgb(0xC78A4B), {0.14f, 0.66f}, {-0.1f, -0.1f}, -45, ShapeKind::Rect, 0.06f);
    Piece(root, size, Rgb(0x8E96AD), {0.6f, 0.26f}, {0.12f, 0.12f}, -45, ShapeKind::Rect, 0.06f);
    Piece(root, size, Rgb(0xB9C0D2), {0.5f, 0.08f}, {0.09f, 0.15f}, -45, ShapeKind::Rect, 0.04f);
    return root;
}

ui::RectTransform& Shuffle(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "ShuffleIcon");
    const float angle = 30;
    for (const float sign : {1.0f, -1.0f}) {
        Piece(root, size, color, {0.6f, 0.1f}, {-0.05f, 0}, sign * angle, ShapeKind::Rect, 0.05f);
        const float rad = sign * angle * kPi / 180;
        // The bar's right end: half its length, 0.3, along its angle from the centre at -0.05. At
        // 30 degrees that is about (0.21, 0.15).
        const Vector2 end{-0.05f + 0.3f * std::cos(rad), 0.3f * std::sin(rad)};
        // The apex lies 0.12 past the bar's end and the head is 0.2 long, so its base sits 0.08
        // back over the bar and no gap shows.
        Triangle(root, size, color, {end.x + 0.12f * std::cos(rad), end.y + 0.12f * std::sin(rad)}, 0.26f,
                 0.2f, sign * angle);
    }
    return root;
}

ui::RectTransform& Rocket(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "RocketIcon");
    // The parts are laid out upright in this inner holder and turned together. The root stays
    // unturned, so a caller can set its rotation without losing the tilt.
    ui::RectTransform& body = ui::MakeRect(root, "Body", {size, size});
    body.SetLocalEulerAngles({0, 0, -45});
    Piece(body, size, Rgb(0xFF9A3C), {0.18f, 0.22f}, {0, -0.33f}, 0, ShapeKind::Ellipse);
    Piece(body, size, Rgb(0xFFE07D), {0.1f, 0.14f}, {0, -0.3f}, 0, ShapeKind::Ellipse);
    // Directions 200 and -20 mirror each other, so the fins point outward and a little down. The
    // middles of their bases fall near the axis, under the hull drawn after them.
    Triangle(body, size, look::kDanger, {-0.2f, -0.28f}, 0.24f, 0.2f, 200);
    Triangle(body, size, look::kDanger, {0.2f, -0.28f}, 0.24f, 0.2f, -20);
    Piece(body, size, Rgb(0xC9D1E6), {0.34f, 0.66f}, {0, 0.02f}, 0, ShapeKind::Rect, 0.17f);
    Piece(body, size, Rgb(0xEEF1F8), {0.28f, 0.6f}, {0, 0.03f}, 0, ShapeKind::Rect, 0.14f);
    Triangle(body, size, look::kDanger, {0, 0.44f}, 0.3f, 0.2f, 90);
    Disc(body, size, look::kSecondary, 0.15f, {0, 0.06f});
    return root;
}

// Five spikes, 72 degrees apart from straight up, each point away from a centre at y = -0.03. A
// spike's base is 0.17 from that centre and runs 0.17 to either side, so its corners are 0.24 out,
// within the disc's radius of 0.25.
ui::RectTransform& Star(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "StarIcon");
    const Color gold = look::kGold;
    for (int i = 0; i < 5; ++i) {
        const float a = (90 + 72.0f * static_cast<float>(i)) * kPi / 180;
        Triangle(root, size, gold, {0.48f * std::cos(a), 0.48f * std::sin(a) - 0.03f}, 0.34f, 0.31f,
                 90 + 72.0f * static_cast<float>(i));
    }
    // Over the spikes' feet, where their edges cross.
    Disc(root, size, gold, 0.5f, {0, -0.03f});
    Piece(root, size, Color{1, 1, 1, 0.45f}, {0.14f, 0.08f}, {-0.08f, 0.06f}, 30, ShapeKind::Ellipse);
    return root;
}

// The shackle ring spans -0.12 to 0.44 and the body, drawn over it, reaches up to 0.08, so only an
// arch is left showing. The keyhole is a disc and a bar that overlap.
ui::RectTransform& Lock(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "LockIcon");
    Ring(root, size, Rgb(0xB9C0D2), {0.44f, 0.56f}, {0, 0.16f}, 0.09f);
    Piece(root, size, look::kGold, {0.66f, 0.48f}, {0, -0.16f}, 0, ShapeKind::Rect, 0.1f);
    Disc(root, size, Rgb(0x7A5B0F), 0.12f, {0, -0.12f});
    Piece(root, size, Rgb(0x7A5B0F), {0.06f, 0.14f}, {0, -0.2f});
    return root;
}

// The head's base lies at y = 0 and the shaft runs down to -0.05, so the two overlap instead of
// meeting edge to edge.
ui::RectTransform& Arrow(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "ArrowIcon");
    Piece(root, size, color, {0.26f, 0.5f}, {0, 0.2f}, 0, ShapeKind::Rect, 0.06f);
    Triangle(root, size, color, {0, -0.46f}, 0.72f, 0.46f, -90);
    return root;
}

ui::RectTransform& Chain(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "ChainIcon");
    const Color steel = Rgb(0xB9C0D2);
    Ring(root, size, steel, {0.52f, 0.3f}, {-0.15f, -0.09f}, 0.08f, 30);
    Ring(root, size, Rgb(0xDDE2EE), {0.52f, 0.3f}, {0.15f, 0.09f}, 0.08f, 30);
    return root;
}

// The inner square sits 0.02 up, so the darker edge is 0.05 at the top and 0.09 at the bottom.
ui::RectTransform& Ice(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "IceIcon");
    Piece(root, size, Rgb(0x9FD4F5), {0.84f, 0.84f}, {0, 0}, 0, ShapeKind::Rect, 0.18f);
    Piece(root, size, Rgb(0xC9EAFF), {0.7f, 0.7f}, {0, 0.02f}, 0, ShapeKind::Rect, 0.14f);
    Piece(root, size, Color::White(), {0.34f, 0.06f}, {-0.1f, 0.18f}, 45, ShapeKind::Rect, 0.03f);
    Piece(root, size, Color::White(), {0.16f, 0.06f}, {0.16f, -0.16f}, 45, ShapeKind::Rect, 0.03f);
    return root;
}

// The lid overlaps the box by 0.06. The ribbon runs from the box's bottom at -0.42 to 0.28, which
// is 0.06 above the lid, where the bow's loops join it.
ui::RectTransform& Gift(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "GiftIcon");
    const Color red = look::kDanger;
    Piece(root, size, Darker(red, 0.12f), {0.68f, 0.5f}, {0, -0.17f}, 0, ShapeKind::Rect, 0.06f);
    Piece(root, size, red, {0.8f, 0.2f}, {0, 0.12f}, 0, ShapeKind::Rect, 0.05f);
    Piece(root, size, look::kGold, {0.13f, 0.7f}, {0, -0.07f});
    Piece(root, size, look::kGold, {0.28f, 0.16f}, {-0.12f, 0.3f}, 25, ShapeKind::Ellipse);
    Piece(root, size, look::kGold, {0.28f, 0.16f}, {0.12f, 0.3f}, -25, ShapeKind::Ellipse);
    return root;
}

ui::RectTransform& Trophy(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "TrophyIcon");
    const Color gold = look::kGold;
    Ring(root, size, Darker(gold, 0.12f), {0.3f, 0.3f}, {-0.26f, 0.16f}, 0.06f);
    Ring(root, size, Darker(gold, 0.12f), {0.3f, 0.3f}, {0.26f, 0.16f}, 0.06f);
    ui::Image& cup = Piece(root, size, gold, {0.54f, 0.46f}, {0, 0.14f});
    // Piece takes one radius for all corners, so the two pairs are set here afterwards. These
    // values bypass its scaling and have to be multiplied by `size`.
    cup.cornerRadii = {0.24f * size, 0.24f * size, 0.04f * size, 0.04f * size};
    Piece(root, size, Darker(gold, 0.12f), {0.12f, 0.2f}, {0, -0.18f});
    Piece(root, size, Darker(gold, 0.2f), {0.46f, 0.12f}, {0, -0.33f}, 0, ShapeKind::Rect, 0.04f);
    Piece(root, size, Color{1, 1, 1, 0.5f}, {0.08f, 0.26f}, {-0.13f, 0.17f}, 0, ShapeKind::Rect, 0.04f);
    return root;
}

// The spikes' bases lie between about -0.09 and -0.14, below the band's top edge at -0.07, so they
// run into the band without a gap. The side spikes lean 10 degrees outward.
ui::RectTransform& Crown(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "CrownIcon");
    const Color gold = look::kGold;
    Triangle(root, size, gold, {-0.3f, 0.3f}, 0.3f, 0.42f, 100);
    Triangle(root, size, gold, {0.3f, 0.3f}, 0.3f, 0.42f, 80);
    Triangle(root, size, gold, {0, 0.36f}, 0.34f, 0.48f, 90);
    Piece(root, size, Darker(gold, 0.08f), {0.74f, 0.26f}, {0, -0.2f}, 0, ShapeKind::Rect, 0.05f);
    Disc(root, size, look::kDanger, 0.1f, {0, -0.2f});
    Disc(root, size, look::kSecondary, 0.08f, {-0.22f, -0.2f});
    Disc(root, size, look::kSecondary, 0.08f, {0.22f, -0.2f});
    return root;
}

ui::RectTransform& Info(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "InfoIcon");
    Disc(root, size, Darker(look::kSecondary, 0.2f), 0.92f, {0, -0.02f});
    Disc(root, size, look::kSecondary, 0.88f, {0, 0.01f});
    Disc(root, size, look::kTextLight, 0.14f, {0, 0.22f});
    Piece(root, size, look::kTextLight, {0.13f, 0.36f}, {0, -0.11f}, 0, ShapeKind::Rect, 0.05f);
    return root;
}

ui::RectTransform& Finger(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "FingerIcon");
    const Color skin = Rgb(0xFFD3B0);
    const Color rim = Rgb(0xC98F6B);
    // Drawn twice, the rim a little larger below, so the hand reads on light and dark.
    for (const bool outline : {true, false}) {
        const Color c = outline ? rim : skin;
        // The whole rim goes down before any skin; pairing them shape by shape would let a later
        // rim cut across earlier skin. Growing by 0.05 leaves 0.025 on each side, and the skin's
        // fingertip is at (0, 0.46).
        const float grow = outline ? 0.05f : 0;
        Piece(root, size, c, {0.2f + grow, 0.52f + grow}, {0, 0.2f}, 0, ShapeKind::Rect, 0.1f);
        Piece(root, size, c, {0.56f + grow, 0.46f + grow}, {0.08f, -0.2f}, 0, ShapeKind::Rect, 0.16f);
        Piece(root, size, c, {0.18f + grow, 0.3f + grow}, {-0.22f, -0.1f}, 30, ShapeKind::Rect, 0.09f);
    }
    Piece(root, size, Darker(skin, 0.12f), {0.3f, 0.04f}, {0.16f, -0.1f}, 0, ShapeKind::Rect, 0.02f);
    Piece(root, size, Darker(skin, 0.12f), {0.3f, 0.04f}, {0.16f, -0.22f}, 0, ShapeKind::Rect, 0.02f);
    Piece(root, size, Color{1, 1, 1, 0.7f}, {0.1f, 0.1f}, {0, 0.4f}, 0, ShapeKind::Ellipse);
    return root;
}

ui::RectTransform& Gear(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "GearIcon");
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        const float rad = a * kPi / 180;
        // Teeth reach from 0.25 to 0.47 out and the ring's outer radius is 0.34, so their feet are
        // rooted in it. Turning by a - 90 points a tooth's height along its spoke.
        Piece(root, size, color, {0.2f, 0.22f}, {0.36f * std::cos(rad), 0.36f * std::sin(rad)}, a - 90,
              ShapeKind::Rect, 0.04f);
    }
    Ring(root, size, color, {0.68f, 0.68f}, {0, 0}, 0.2f);
    return root;
}

// The roof's base is at y = 0 and the walls rise to 0.04, which closes the seam.
ui::RectTransform& House(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "HouseIcon");
    Triangle(root, size, color, {0, 0.42f}, 0.92f, 0.42f, 90);
    Piece(root, size, color, {0.6f, 0.44f}, {0, -0.18f}, 0, ShapeKind::Rect, 0.04f);
    Piece(root, size, color, {0.12f, 0.2f}, {0.24f, 0.26f});
    return root;
}

ui::RectTransform& Retry(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "RetryIcon");
    ui::Image& arc = Ring(root, size, color, {0.66f, 0.66f}, {0, -0.02f}, 0.14f);
    arc.fillMethod = engine::FillMethod::Radial360;
    arc.fillOrigin = 2;
    // Leaves a fifth of the ring, 72 degrees, open beside the arrowhead.
    arc.SetFillAmount(0.8f);
    Triangle(root, size, color, {-0.2f, 0.31f}, 0.32f, 0.24f, 180);
    return root;
}

ui::RectTransform& Close(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "CloseIcon");
    Piece(root, size, color, {0.72f, 0.16f}, {0, 0}, 45, ShapeKind::Rect, 0.08f);
    Piece(root, size, color, {0.72f, 0.16f}, {0, 0}, -45, ShapeKind::Rect, 0.08f);
    return root;
}

ui::RectTransform& Plus(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "PlusIcon");
    Piece(root, size, color, {0.7f, 0.18f}, {0, 0}, 0, ShapeKind::Rect, 0.09f);
    Piece(root, size, color, {0.18f, 0.7f}, {0, 0}, 0, ShapeKind::Rect, 0.09f);
    return root;
}

// A stroke is placed and turned by its centre, so changing a length or an angle moves the corner.
// As set, the lower ends fall near (-0.06, -0.21) and (-0.12, -0.22) and overlap.
ui::RectTransform& Check(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "CheckIcon");
    Piece(root, size, color, {0.36f, 0.16f}, {-0.18f, -0.08f}, -48, ShapeKind::Rect, 0.08f);
    Piece(root, size, color, {0.66f, 0.16f}, {0.1f, 0.03f}, 49, ShapeKind::Rect, 0.08f);
    return root;
}

ui::RectTransform& Speaker(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "SpeakerIcon");
    Piece(root, size, color, {0.2f, 0.3f}, {-0.26f, 0}, 0, ShapeKind::Rect, 0.04f);
    // The cone points left into the box, and its base lies at x = 0.04, where the waves below are
    // centred.
    Triangle(root, size, color, {-0.36f, 0}, 0.62f, 0.4f, 180);
    for (const float d : {0.32f, 0.56f}) {
        for (const bool upper : {true, false}) {
            ui::Image& arc = Ring(root, size, color, {d, d}, {0.04f, 0}, 0.07f);
            arc.fillMethod = engine::FillMethod::Radial360;
            arc.fillOrigin = 1;
            arc.fillClockwise = !upper;
            // Each fill covers about 43 degrees from the right-hand side, one turning up and one
            // down, so a pair makes a single wave, even about the axis.
            arc.SetFillAmount(0.12f);
        }
    }
    return root;
}

ui::RectTransform& Vibration(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "VibrationIcon");
    Piece(root, size, color, {0.36f, 0.66f}, {0, 0}, 0, ShapeKind::Rect, 0.08f);
    // The screen is painted in the plate's colour, not cut out, so it looks like an opening only
    // on a ground of that colour.
    Piece(root, size, look::kPlate, {0.26f, 0.44f}, {0, 0.02f}, 0, ShapeKind::Rect, 0.03f);
    for (const float x : {-0.33f, 0.33f}) {
        Piece(root, size, color, {0.07f, 0.34f}, {x, 0}, 0, ShapeKind::Rect, 0.035f);
    }
    return root;
}

ui::RectTransform& Clock(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "ClockIcon");
    Ring(root, size, color, {0.82f, 0.82f}, {0, 0}, 0.12f);
    Piece(root, size, color, {0.1f, 0.3f}, {0, 0.12f}, 0, ShapeKind::Rect, 0.05f);
    // Turned 60 degrees left, this hand runs from about (-0.02, 0.01) to (0.18, -0.11), from the
    // centre towards four o'clock. The offset suits that angle, so change the two together.
    Piece(root, size, color, {0.1f, 0.24f}, {0.08f, -0.05f}, 60, ShapeKind::Rect, 0.05f);
    return root;
}

ui::RectTransform& Key(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "KeyIcon");
    // Laid out upright and turned as one, as in Rocket: the ring ends up at the upper left, over
    // the shaft, which runs to the lower right.
    ui::RectTransform& body = ui::MakeRect(root, "Body", {size, size});
    body.SetLocalEulerAngles({0, 0, 45});
    const Color gold = look::kGold;
    Piece(body, size, Darker(gold, 0.15f), {0.14f, 0.6f}, {0, -0.16f}, 0, ShapeKind::Rect, 0.05f);
    Piece(body, size, Darker(gold, 0.15f), {0.2f, 0.1f}, {0.1f, -0.3f}, 0, ShapeKind::Rect, 0.03f);
    Piece(body, size, Darker(gold, 0.15f), {0.16f, 0.1f}, {0.08f, -0.16f}, 0, ShapeKind::Rect, 0.03f);
    Ring(body, size, gold, {0.44f, 0.44f}, {0, 0.2f}, 0.13f);
    Piece(body, size, Color{1, 1, 1, 0.5f}, {0.12f, 0.07f}, {-0.1f, 0.32f}, 35, ShapeKind::Ellipse);
    return root;
}

// All three tones come from `base`, so the edge and gloss follow its colour. The darker shape
// shows 0.05 below the face, from -0.46 to -0.41.
ui::RectTransform& Part(engine::Transform& parent, float size, Color base) {
    ui::RectTransform& root = Root(parent, size, "PartIcon");
    Piece(root, size, Darker(base, 0.25f), {0.86f, 0.86f}, {0, -0.03f}, 0, ShapeKind::Rect, 0.28f);
    Piece(root, size, base, {0.86f, 0.84f}, {0, 0.01f}, 0, ShapeKind::Rect, 0.28f);
    Piece(root, size, Lighter(base, 0.45f), {0.3f, 0.18f}, {-0.16f, 0.2f}, 25, ShapeKind::Ellipse);
    return root;
}

ui::RectTransform& AnyColor(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "AnyColorIcon");
    constexpr unsigned kColors[4] = {0xF25C6B, 0xFCCC40, 0x3FB6F2, 0x6BD66B};
    constexpr Vector2 kPlaces[4] = {{-0.21f, 0.21f}, {0.21f, 0.21f}, {-0.21f, -0.21f}, {0.21f, -0.21f}};
    // Colours and places are paired by index. Centres at 0.21 with sides of 0.4 leave a gap of
    // 0.02 between neighbours.
    for (int i = 0; i < 4; ++i) {
        Piece(root, size, Rgb(kColors[i]), {0.4f, 0.4f}, kPlaces[i], 0, ShapeKind::Rect, 0.12f);
    }
    return root;
}

// One radius rounds all four corners of the dome, so the second rectangle, from -0.23 to 0.07,
// squares off its lower part down to the rim.
ui::RectTransform& Bell(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "BellIcon");
    Piece(root, size, color, {0.5f, 0.56f}, {0, 0.06f}, 0, ShapeKind::Rect, 0.25f);
    Piece(root, size, color, {0.5f, 0.3f}, {0, -0.08f}, 0, ShapeKind::Rect, 0.02f);
    Piece(root, size, color, {0.76f, 0.12f}, {0, -0.24f}, 0, ShapeKind::Rect, 0.06f);
    Disc(root, size, color, 0.18f, {0, -0.35f});
    Disc(root, size, color, 0.12f, {0, 0.38f});
    return root;
}

// The bar reaches down to -0.25, lower than the discs' -0.22, so it gives the cloud a flat
// underside.
ui::RectTransform& Cloud(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "CloudIcon");
    Disc(root, size, color, 0.36f, {-0.22f, -0.04f});
    Disc(root, size, color, 0.5f, {0.04f, 0.08f});
    Disc(root, size, color, 0.34f, {0.25f, -0.05f});
    Piece(root, size, color, {0.8f, 0.26f}, {0, -0.12f}, 0, ShapeKind::Rect, 0.13f);
    return root;
}

// Screen and button are tints of the ink, three quarters of the way to white, so they follow
// `color`; the closer the ink is to white, the less they stand out.
ui::RectTransform& Device(engine::Transform& parent, float size, Color color) {
    ui::RectTransform& root = Root(parent, size, "DeviceIcon");
    Piece(root, size, color, {0.5f, 0.86f}, {0, 0}, 0, ShapeKind::Rect, 0.09f);
    Piece(root, size, Lighter(color, 0.75f), {0.4f, 0.62f}, {0, 0.02f}, 0, ShapeKind::Rect, 0.03f);
    Disc(root, size, Lighter(color, 0.75f), 0.08f, {0, -0.36f});
    return root;
}

ui::RectTransform& Token(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "TokenIcon");
    const Color violet = Rgb(0xB36BF2);
    Disc(root, size, Darker(violet, 0.3f), 0.96f, {0, -0.02f});
    Disc(root, size, violet, 0.88f, {0, 0.02f});
    Ring(root, size, Lighter(violet, 0.35f), {0.7f, 0.7f}, {0, 0.02f}, 0.05f);
    ui::RectTransform& star = Star(root, size * 0.5f);
    // Lifts the star to the face's centre. Place takes canvas units, so unlike the fractions given
    // to Piece this offset is multiplied by `size`.
    ui::Place(star, {0.5f, 0.5f}, {0, 0.02f * size});
    Piece(root, size, Color{1, 1, 1, 0.45f}, {0.24f, 0.12f}, {-0.2f, 0.26f}, 35, ShapeKind::Ellipse);
    return root;
}

ui::RectTransform& WheelSpin(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "WheelSpinIcon");
    constexpr unsigned kColors[6] = {0xF25C6B, 0xFCCC40, 0x3FB6F2, 0x6BD66B, 0xB36BF2, 0xFF9A3C};
    Disc(root, size, Rgb(0xD99A12), 0.98f, {0, 0});
    for (int i = 0; i < 6; ++i) {
        ui::Image& sector = Disc(root, size, Rgb(kColors[i]), 0.86f, {0, 0});
        sector.fillMethod = engine::FillMethod::Radial360;
        sector.fillOrigin = 0;
        // Each disc is filled one sixth less than the one beneath: 1, 5/6, 4/6 and so on to 1/6. A
        // new disc leaves 60 degrees of the last one showing, so the sectors touch without gaps.
        // The reverse order would bury the smaller fills.
        sector.SetFillAmount(static_cast<float>(6 - i) / 6);
    }
    Disc(root, size, look::kGold, 0.26f, {0, 0});
    Disc(root, size, Rgb(0xD99A12), 0.12f, {0, 0});
    Triangle(root, size, look::kTextLight, {0, 0.34f}, 0.18f, 0.2f, -90);
    return root;
}

ui::RectTransform& NoAds(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "NoAdsIcon");
    Piece(root, size, Darker(look::kGold, 0.25f), {0.9f, 0.62f}, {0, -0.03f}, 0, ShapeKind::Rect, 0.14f);
    Piece(root, size, look::kGold, {0.9f, 0.6f}, {0, 0.01f}, 0, ShapeKind::Rect, 0.14f);
    ui::Text& text = look::MakeLabel(root, "AD", {size, size * 0.5f}, size * 0.36f, look::kTextDark);
    ui::Place(text, {0.5f, 0.5f}, {0, 0.01f * size});
    // Drawn last so that the stroke crosses the letters too.
    Piece(root, size, look::kDanger, {1.0f, 0.1f}, {0, 0}, -30, ShapeKind::Rect, 0.05f);
    return root;
}

ui::RectTransform& Snowflake(engine::Transform& parent, float size) {
    ui::RectTransform& root = Root(parent, size, "SnowflakeIcon");
    const Color white{1, 1, 1, 0.9f};
    // Three bars through the centre give six arms, each 0.45 long.
    for (int i = 0; i < 3; ++i) {
        Piece(root, size, white, {0.9f, 0.08f}, {0, 0}, 60.0f * static_cast<float>(i), ShapeKind::Rect,
              0.04f);
    }
    for (int i = 0; i < 6; ++i) {
        const float a = 60.0f * static_cast<float>(i) * kPi / 180;
        // A crossbar 0.3 out along each arm; the added 90 degrees sets it square to the arm.
        Piece(root, size, white, {0.22f, 0.07f}, {0.3f * std::cos(a), 0.3f * std::sin(a)},
              60.0f * static_cast<float>(i) + 90, ShapeKind::Rect, 0.03f);
    }
    Disc(root, size, white, 0.16f, {0, 0});
    return root;
}

}  // namespace game::icons
