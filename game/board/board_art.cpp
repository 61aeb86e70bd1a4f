/*
 * Draws the board's pieces, their attachments, covers and logic tiles as stacks of flat shapes
 * handed to p_, for the single moment held in now_. The methods are const and store no animation
 * progress: the entities supply start times and positions at a given time, and the code here turns
 * those into eased sizes, offsets and colours. The larger methods, such as Tile, VanishingPart,
 * LooseRocket and Covers, work out which stage an animation has reached and pass the result to
 * small painters like PartShape, Rocket, Star and Burst. Within one layer shapes are issued back
 * to front, so the order of calls matters as much as the layer passed in. Negative z is towards
 * the eye, and small z offsets separate shapes that would otherwise share a plane.
 */
#include "game/board/board_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/board/blomp_target_part.h"
#include "game/board/board_controller.h"
#include "game/board/collectible_event_group.h"
#include "game/board/colors_manager.h"
#include "game/board/logic_tile_entity.h"
#include "game/board/rocket_group.h"
#include "game/board/sliced_blomp_entity.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kInk{0.247f, 0.549f, 0.949f, 1};  // the interface's secondary blue
constexpr Color kLogicPlate{0.93f, 0.94f, 0.98f, 1};
constexpr Color kDarkText{0.169f, 0.176f, 0.259f, 1};
constexpr Color kGold{1, 0.788f, 0.2f, 1};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Clamped at both ends, so callers may pass a start still in the future (0) or long gone (1). With
// start 10 and duration 0.4, now 10.1 gives 0.25. A zero or negative duration becomes a step at
// start instead of a division by zero, and the subtraction is done in double so a large clock
// value keeps its fine steps.
float Progress(double now, double start, float duration) {
    if (duration <= 0) {
        return now >= start ? 1.0f : 0.0f;
    }
    return Clamp01(static_cast<float>((now - start) / duration));
}

// Only the input is clamped. Curves such as InBack leave the 0 to 1 range on their way, so callers
// that use the result as a size have to allow for that.
float Ease01(Ease ease, double now, double start, float duration) {
    return engine::tween::EvaluateEase(ease, Progress(now, start, duration));
}

// Multiplies the colour's own alpha instead of replacing it, so a translucent colour stays
// translucent in proportion while it fades.
Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// A punch: a few shrinking swings round 0 over its span, t from 0 to 1.
float Punch(float t, int vibrations) {
    // Both ends return exactly 0, so a finished punch leaves no residue in the scale it is added
    // to. With 10 vibrations there are ten half waves: t = 0.05 gives 0.95, t = 0.15 gives -0.85,
    // and so on down to nothing.
    if (t <= 0 || t >= 1) {
        return 0;
    }
    return std::sin(t * static_cast<float>(vibrations) * kPi) * (1 - t);
}

}  // namespace

// A negative id means no colour and yields neutral white with a greyish rim, without looking
// anything up in the scheme. For other ids the highlight and rim are requested with a lighter and
// a darker version of the base as their fallbacks.
BoardArt::PartColors BoardArt::ColorsOf(int colorId) const {
    if (colorId < 0) {
        return {Color::White(), Color::White(), Color{0.8f, 0.8f, 0.85f, 1}};
    }
    const engine::Material& m = SchemePart(scheme_, colorId);
    return {m.color(), m.GetColor(ColorScheme::kHighlight, Lighter(m.color(), 0.3f)),
            m.GetColor(ColorScheme::kRim, Darker(m.color(), 0.25f))};
}

// Builds the common look of a coloured piece from three shapes: a dark rim, a gradient face and a
// shine. The radii run bottom left, bottom right, top right, top left, which is the order Tile
// fills them in. Tiny or nearly invisible shapes are dropped here, so callers can pass a size that
// is shrinking to zero.
void BoardArt::PartShape(Vector3 centre, Vector2 size, const std::array<float, 4>& radii,
                         const PartColors& colors, float rotation, int order, float alpha) const {
    if (size.x <= 0.004f || size.y <= 0.004f || alpha <= 0.01f) {
        return;
    }
    // The lip is 5% of the shorter side, so a 1 by 0.5 part gets 0.025. Its offset goes through
    // Turned, which keeps the rim on the part's own lower side while the part rotates.
    const float lip = 0.05f * std::min(size.x, size.y);
    p_.Draw({centre + Turned({0, -lip, 0}, rotation), size, WithAlpha(colors.rim, alpha), std::nullopt, radii,
             rotation, order});
    // Shortening the face by 0.7 lip and raising it by 0.35 lip leaves its top edge exactly at the
    // nominal top, while the rim stays visible underneath. It has to come after the rim, which it
    // covers.
    p_.Draw({centre + Turned({0, lip * 0.35f, 0}, rotation),
             {size.x, size.y - lip * 0.7f},
             WithAlpha(colors.base, alpha),
             WithAlpha(Color::Lerp(colors.base, colors.light, 0.45f), alpha),
             radii,
             rotation,
             order});
    // The caps keep the shine small on large parts: a width of 1 would give 0.38 but is held at
    // 0.22, while a width of 0.5 gives 0.19.
    const Vector2 shine{std::min(size.x * 0.38f, 0.22f), std::min(size.y * 0.22f, 0.13f)};
    p_.Ellipse(
        centre + Turned({-size.x * 0.5f + shine.x * 0.85f, size.y * 0.5f - shine.y * 1.35f, 0}, rotation),
        shine, Color{1, 1, 1, 0.42f * alpha}, order, rotation + 12);
}

// Draws a tile as its separate coloured parts, each placed by its rectangle in tile fractions
// measured from the bottom left corner. extraAngle is added to the tile's own angle and turns the
// whole tile about its centre. Rockets and stars on the parts are left to TileAttachments.
void BoardArt::Tile(const TileEntity& tile, int order, float extraAngle, bool shadow) const {
    const double now = now_;
    const float scale = tile.WorldScaleAt(now);
    if (scale <= 0.002f) {
        return;
    }
    const Vector3 centre = tile.WorldPositionAt(now);
    const float angle = tile.AngleAt(now) + extraAngle;
    const float size = kTileSize * scale;
    // Height above the board is the negated z, floored at 0 so that a tile pushed behind the board
    // plane does not count as lifted.
    const float lifted = std::max(0.0f, -centre.z);
    // Tiles at rest sit on their plates; only a lifted or growing one casts a shadow.
    if (shadow && (lifted > 0.05f || scale < 0.98f || scale > 1.02f)) {
        // The higher the tile, the further down its shadow falls and the fainter it gets: a lift
        // of 1 gives an offset of -0.13 and an alpha of 0.23. The fading stops at a lift of 2,
        // which keeps the alpha at 0.18 or more. The small positive z puts the shadow behind the
        // tile.
        p_.Rect(centre + Vector3{0.02f, -0.07f - 0.06f * lifted, 0.001f}, {size, size},
                Color{0, 0, 0.05f, 0.28f - 0.05f * std::min(lifted, 2.0f)}, order, 0.3f * size, angle);
    }
    // Neighbouring parts each give up half of the gap on the side they share, while sides on the
    // tile's border stay flush. At scale 1 a part filling the left half ends 0.02 short of the
    // middle and its neighbour starts 0.02 past it.
    constexpr float kGap = 0.04f;
    // Tolerance for deciding that a part touches the tile's border, so a rectangle ending at
    // 0.9995 through rounding still counts as reaching 1.
    constexpr float kEdge = 0.001f;
    for (const auto& [id, part] : tile.GetUniqueBlomps()) {
        const PartRect r = part->RectAt(now);
        const bool left = r.x0 <= kEdge;
        const bool right = r.x0 + r.w >= 1 - kEdge;
        const bool bottom = r.y0 <= kEdge;
        const bool top = r.y0 + r.h >= 1 - kEdge;
        float x0 = r.x0 * size + (left ? 0 : kGap * 0.5f * scale);
        float x1 = (r.x0 + r.w) * size - (right ? 0 : kGap * 0.5f * scale);
        float y0 = r.y0 * size + (bottom ? 0 : kGap * 0.5f * scale);
        float y1 = (r.y0 + r.h) * size - (top ? 0 : kGap * 0.5f * scale);
        // The preview lifts a part a little towards the eye; a clear candidate bobs.
        const float lift = part->LiftAt(now);
        float grow = 1 + 0.07f * lift;
        float highlight = part->HighlightAt(now);
        if (part->IsClearCandidate()) {
            // Measured from the moment the part became a candidate, so the bob starts at 0 without
            // a jump. It peaks at 1 after 0.35 seconds and is back at 0 after 0.7. Taking the
            // larger of bob and highlight below keeps an already bright part from dimming.
            const auto t = static_cast<float>(now - part->ClearCandidateSince());
            const float bob = 0.5f - 0.5f * std::cos(t / 0.35f * kPi);
            highlight = std::max(highlight, bob);
            grow += 0.05f * bob;
        }
        const Vector3 shake = part->GetJiggleBone().OffsetAt(now);
        // The part's centre relative to the tile's centre, which is what Turned needs in order to
        // swing the parts round together. A part covering the left half sits about a quarter of
        // the size to the left.
        const Vector3 local{(x0 + x1) * 0.5f - size * 0.5f, (y0 + y1) * 0.5f - size * 0.5f + 0.03f * lift, 0};
        // The jiggle is added after the turn, so it moves along the board's axes whatever the
        // tile's angle. The lift also brings the part slightly nearer in z, which puts it over its
        // neighbours.
        const Vector3 at = centre + Turned(local, angle) + Vector3{shake.x, shake.y, -0.01f * lift};
        const float outer = 0.32f * scale * grow;
        const float inner = 0.07f * scale;
        // A corner gets the large radius only where two border sides meet. The parts together
        // therefore outline one rounded tile, while the corners between them stay nearly square: a
        // left half is round at its two left corners only.
        const auto corner = [&](bool a, bool b) { return a && b ? outer : inner; };
        PartColors colors = ColorsOf(id);
        colors.base = Color::Lerp(colors.base, colors.light, highlight * 0.85f);
        colors.light = Color::Lerp(colors.light, Color::White(), highlight * 0.5f);
        // Applied after the highlight so that grey wins: once the one second fade is complete, the
        // original colour and any brightening are gone.
        if (const auto failed = part->FailStartedAt(); failed && now >= *failed) {
            const float f = Ease01(Ease::InSine, now, *failed, 1);
            const engine::Material& grey = scheme_.blompFailMaterial;
            colors.base = Color::Lerp(colors.base, grey.color(), f);
            colors.light = Color::Lerp(colors.light, grey.GetColor(ColorScheme::kHighlight, grey.color()), f);
            colors.rim = Color::Lerp(colors.rim, grey.GetColor(ColorScheme::kRim, grey.color()), f);
        }
        PartShape(at, {(x1 - x0) * grow, (y1 - y0) * grow},
                  {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)},
                  colors, angle, order);
    }
}

// Draws what sits on the parts, following the tile's scale and each part's lift but not the tile's
// angle, so rockets and stars stay upright while a tile turns. An attachment that is neither a
// rocket group nor a star draws nothing.
void BoardArt::TileAttachments(const TileEntity& tile, int order) const {
    const float scale = tile.WorldScaleAt(now_);
    if (scale <= 0.01f) {
        return;
    }
    for (const auto& [id, part] : tile.GetUniqueBlomps()) {
        const BlompAttachedEntity* attached = part->GetAttachedEntity();
        if (attached == nullptr) {
            continue;
        }
        const float lift = part->LiftAt(now_);
        if (const auto* group = dynamic_cast<const RocketGroup*>(attached)) {
            if (group->RocketsHidden()) {
                continue;
            }
            const float spawn = group->SpawnScaleAt(now_) * scale;
            for (std::size_t i = 0; i < group->Count(); ++i) {
                const RocketEntity& rocket = group->GetRocket(i);
                if (!rocket.IsShownAt(now_)) {
                    continue;
                }
                // The trail goes down before the rocket so that the rocket covers its near end.
                if (rocket.ShowsComboTrailAt(now_)) {
                    ComboTrail(rocket, order);
                }
                // Swings between 0.2 and 1 and so never switches off while the rocket is idle. It
                // runs on the shared clock, which makes idle rockets pulse in step.
                const float glow =
                    rocket.IsIdle() ? 0.6f + 0.4f * std::sin(static_cast<float>(now_) * 9) : 0.0f;
                Rocket(rocket.WorldPositionAt(now_) + Vector3{0, 0.03f * lift, -0.02f}, 0,
                       spawn * (1 + 0.08f * lift), rocket.GetTargetColorId(), glow, order);
            }
        } else if (const auto* star = dynamic_cast<const CollectibleEventGroup*>(attached)) {
            // Dividing by kBigScale normalises the star, so one at that scale is 0.62 wide times
            // the tile's scale. LooseAttachment uses the same formula without the tile, which
            // keeps the size unchanged when a star comes off a tile at scale 1.
            const float size = star->StarScaleAt(now_) / CollectibleEventGroup::kBigScale * 0.62f * scale;
            Star(attached->AnchorAt(now_) + Vector3{0, 0.03f * lift, -0.02f}, size, 1, order);
        }
    }
}

// No past positions are stored: the rocket is asked where it was at eight moments 0.03 seconds
// apart, reaching 0.24 seconds back.
void BoardArt::ComboTrail(const RocketEntity& rocket, int order) const {
    // Warm sparks along where it came from, smaller and fainter with age.
    for (int k = 1; k <= 8; ++k) {
        const double back = now_ - 0.03 * k;
        // Walking backwards, the first moment at which the rocket was not shown ends the trail, so
        // no sparks appear from before it existed.
        if (!rocket.IsShownAt(back)) {
            break;
        }
        // Runs from about 0.89 for the newest spark to 0.11 for the oldest. Dividing by 9 and not
        // 8 keeps the last one faintly visible.
        const float fade = 1 - static_cast<float>(k) / 9;
        const Vector3 at = rocket.WorldPositionAt(back) + Vector3{0, 0, -0.01f};
        p_.Disc(at, 0.18f * fade + 0.04f, Color{1, 0.82f, 0.4f, 0.5f * fade}, order);
        p_.Disc(at, 0.09f * fade + 0.03f, Color{1, 0.98f, 0.85f, 0.95f * fade}, order);
    }
}

// The shapes are laid out in the rocket's own units with the nose along +y, so an angle of 0
// points up. The place helper scales and turns those coordinates, which means a new detail only
// needs unscaled numbers for its position, with its sizes multiplied by s.
void BoardArt::Rocket(Vector3 at, float angle, float scale, int colorId, float glow, int order) const {
    if (scale <= 0.01f) {
        return;
    }
    const float s = scale * 1.45f;
    const PartColors hue = ColorsOf(colorId);
    const auto place = [&](float x, float y) { return at + Turned({x * s, y * s, 0}, angle); };
    if (glow > 0) {
        p_.Disc(at, 0.62f * s, Color{1, 1, 0.85f, 0.22f * glow}, order);
    }
    // Fins, the body, the coloured nose and a window.
    p_.Triangle(place(-0.1f, -0.2f), 0.14f * s, 0.13f * s, angle + 215, hue.rim, order);
    p_.Triangle(place(0.1f, -0.2f), 0.14f * s, 0.13f * s, angle - 35, hue.rim, order);
    p_.Draw({place(0, -0.015f),
             {0.22f * s, 0.36f * s},
             Color{0.8f, 0.83f, 0.9f, 1},
             Color{0.98f, 0.98f, 1, 1},
             {0.07f * s, 0.07f * s, 0.11f * s, 0.11f * s},
             angle,
             order});
    // The nose has the body's width and top radius. It reaches from 0.07 up to 0.2 while the body
    // ends at 0.165, so it hides the body's rounded top completely and has to be drawn after it.
    p_.Draw({place(0, 0.135f),
             {0.22f * s, 0.13f * s},
             hue.base,
             hue.light,
             {0.0f, 0.0f, 0.11f * s, 0.11f * s},
             angle,
             order});
    p_.Disc(place(0, 0.02f), 0.11f * s, Color::White(), order);
    p_.Disc(place(0, 0.02f), 0.075f * s, kInk, order);
    p_.Rect(place(0, -0.2f), {0.12f * s, 0.05f * s}, Color{0.45f, 0.48f, 0.58f, 1}, order, 0.02f * s, angle);
}

void BoardArt::Star(Vector3 at, float size, float alpha, int order) const {
    if (size <= 0.01f || alpha <= 0.01f) {
        return;
    }
    const Color rim = WithAlpha(Color{0.78f, 0.52f, 0.06f, 1}, alpha);
    const Color gold = WithAlpha(kGold, alpha);
    // The same star is drawn twice, first 16% larger in the dark colour and then in gold, which
    // leaves an even outline. Swapping the two entries would bury the gold.
    for (const auto& [grow, color] : {std::pair{1.16f, rim}, std::pair{1.0f, gold}}) {
        const float r = size * grow;
        for (int i = 0; i < 5; ++i) {
            // Starting at 90 degrees puts the first point straight up; the others follow at 162,
            // 234, 306 and 378. The disc after the loop fills the middle between the five
            // triangles.
            const float a = 90 + 72.0f * static_cast<float>(i);
            const float rad = a * kPi / 180;
            p_.Triangle(at + Vector3{0.48f * r * std::cos(rad), 0.48f * r * std::sin(rad) - 0.03f * r, 0},
                        0.36f * r, 0.33f * r, a, color, order);
        }
        p_.Disc(at + Vector3{0, -0.03f * r, 0}, 0.5f * r, color, order);
    }
    p_.Ellipse(at + Vector3{-0.07f * size, 0.07f * size, 0}, {0.16f * size, 0.09f * size},
               Color{1, 1, 1, 0.5f * alpha}, order, 30);
}

// Draws a rocket that is no longer on a tile, through launch flash, flight and explosion. The
// flash comes before the explosion check, so the two can overlap when a rocket bursts soon after
// launch.
void BoardArt::LooseRocket(const RocketEntity& rocket) const {
    const PartColors hue = ColorsOf(rocket.GetTargetColorId());
    if (const auto launched = rocket.LaunchedAt(); launched && rocket.ShowsLaunchEffect()) {
        const float t = Progress(now_, *launched, 0.45f);
        if (t < 1) {
            // The flash stays where the rocket was at the moment of launch and does not follow it.
            // Its ring grows from 0.2 to 0.8 across while its line thins to nothing over 0.45
            // seconds.
            const Vector3 from = rocket.WorldPositionAt(*launched);
            p_.Ring(from, Vector2{0.5f, 0.5f} * (0.4f + 1.2f * t), 0.08f * (1 - t),
                    Color{1, 0.9f, 0.6f, 0.8f * (1 - t)}, kLayerFlying);
            Burst(from, Color{1, 0.95f, 0.8f, 1}, t, 7, 0.5f, 0.12f, kLayerFlying);
        }
    }
    // From the explosion on, only the effect is drawn and the early return drops the body. The
    // alpha factors reach 0 at the end of the duration, so a rocket kept for longer shows nothing.
    if (const auto exploded = rocket.ExplodedAt()) {
        const float t = Progress(now_, *exploded, RocketEntity::kExplosionDuration);
        const Vector3 at = rocket.WorldPositionAt(now_);
        p_.Disc(at, 0.9f * (0.3f + t), Color{1, 0.98f, 0.85f, 0.55f * (1 - t)}, kLayerFlying);
        p_.Ring(at, Vector2{1.3f, 1.3f} * (0.3f + t), 0.12f * (1 - t), WithAlpha(hue.light, 1 - t),
                kLayerFlying);
        Burst(at, hue.base, t, 10, 0.9f, 0.2f, kLayerFlying);
        return;
    }
    const float scale = rocket.ScaleAt(now_);
    if (scale <= 0.01f) {
        return;
    }
    const Vector3 at = rocket.WorldPositionAt(now_);
    const float angle = rocket.AngleAt(now_);
    if (rocket.IsFlying() && now_ >= rocket.FlightStartsAt()) {
        for (int k = 1; k <= 6; ++k) {
            // Early in the flight the older samples are held at its start, so the trail grows out
            // of that point and does not reach back to where the rocket was before. Samples are
            // 0.025 seconds apart, and the offset moves them to the tail using the present angle.
            const double back = std::max(rocket.FlightStartsAt(), now_ - 0.025 * k);
            const Vector3 trail = rocket.WorldPositionAt(back) + Turned({0, -0.22f, 0}, angle);
            const float fade = 1 - static_cast<float>(k) / 7;
            p_.Disc(trail, 0.16f * fade + 0.04f, Color{1, 0.85f, 0.5f, 0.45f * fade}, kLayerFlying);
        }
    }
    if (rocket.GetPhase() == RocketEntity::Phase::Launched) {
        // Varies the flame between 0.7 and 1 of its size. The orange flame, the smaller yellow one
        // and then the body follow in that order, so each covers part of the one before.
        const float flicker = 0.85f + 0.15f * std::sin(static_cast<float>(now_) * 40);
        p_.Ellipse(at + Turned({0, -0.27f * scale, 0}, angle), Vector2{0.13f, 0.2f} * scale * flicker,
                   Color{1, 0.6f, 0.2f, 0.95f}, kLayerFlying, angle);
        p_.Ellipse(at + Turned({0, -0.25f * scale, 0}, angle), Vector2{0.07f, 0.11f} * scale * flicker,
                   Color{1, 0.93f, 0.55f, 1}, kLayerFlying, angle);
    }
    Rocket(at, angle, scale, rocket.GetTargetColorId(), 0, kLayerFlying);
}

// The counterpart of TileAttachments for attachments that are no longer drawn with a tile. A group
// passes its rockets one by one to LooseRocket; a star is either waiting at its anchor or playing
// its collection.
void BoardArt::LooseAttachment(const BlompAttachedEntity& attachment) const {
    if (const auto* group = dynamic_cast<const RocketGroup*>(&attachment)) {
        for (std::size_t i = 0; i < group->Count(); ++i) {
            LooseRocket(group->GetRocket(i));
        }
        return;
    }
    if (const auto* star = dynamic_cast<const CollectibleEventGroup*>(&attachment)) {
        const Vector3 at = attachment.AnchorAt(now_);
        if (const auto collected = star->CollectedAt()) {
            const float t = Progress(now_, *collected, 0.9f);
            const float rise = engine::tween::EvaluateEase(Ease::OutCubic, t);
            // The star swells to one and a half times 0.62 at half time. From t = 0.7 a second
            // factor falls from 1 to 0, so it is gone exactly when the 0.9 seconds end.
            const float size =
                0.62f * (1 + 0.5f * std::sin(t * kPi)) * (t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f);
            Star(at + Vector3{0, 0.9f * rise, -0.5f}, size, 1, kLayerFlying);
            // The burst remains at the anchor while the star rises away from it, and finishes
            // sooner, after 0.6 seconds.
            Burst(at, kGold, Progress(now_, *collected, 0.6f), 8, 0.8f, 0.14f, kLayerFlying);
            return;
        }
        Star(at, star->StarScaleAt(now_) / CollectibleEventGroup::kBigScale * 0.62f, 1, kLayerFlying);
    }
}

// Replays the end of a part that has left its tile, using only the rectangle, centre and times
// recorded when it was detached. A rocket hit shrinks the part on the spot and then bursts it.
// Otherwise it is a merge: after the group delay the part puffs up, backs off, rushes to the
// gather point if there is one, and either shrinks away or flies on as a small piece.
void BoardArt::VanishingPart(const BlompEntity& part) const {
    const double now = now_;
    const double t0 = part.DetachedAt();
    const float d = part.DestroyDuration();
    const PartColors hue = ColorsOf(part.GetId());
    const PartRect rect = part.DetachedRect();
    const Vector3 q = part.DetachedCentre();
    // DetachedSize serves only as a switch here: a part detached at size 0 gets zero dimensions,
    // and PartShape then draws nothing for it.
    const float tile = part.DetachedSize() > 0 ? kTileSize : 0;
    // The floor of 0.05 keeps a part that was squeezed flat when it was detached from becoming too
    // thin to see.
    const Vector2 own{std::max(rect.w, 0.05f) * tile, std::max(rect.h, 0.05f) * tile};
    if (part.DestroyKind() == BlompDestroyKind::Rocket) {
        const float t = Progress(now, t0, d);
        p_.Ring(q, Vector2{0.9f, 0.9f} * (0.4f + t), 0.1f * (1 - t), WithAlpha(hue.light, 1 - t),
                kLayerVanishing);
        // InBack dips below 0 at first, so the part swells a little past its own size before it
        // collapses.
        const float s = std::max(0.0f, 1 - engine::tween::EvaluateEase(Ease::InBack, t));
        if (t < 1) {
            PartShape(q, own * s, {0.28f * s, 0.28f * s, 0.28f * s, 0.28f * s}, hue, 0, kLayerVanishing);
        }
        // The burst starts only when the shrinking is over, at t0 + d, and so lasts beyond the
        // destroy duration. The part has to be kept and drawn for that extra time for the burst to
        // show.
        const float burst = Progress(now, t0 + d, look_.destroyEffectDuration);
        if (now >= t0 + d && burst < 1) {
            Burst(q, hue.light, burst, 9, 0.75f, 0.17f, kLayerVanishing);
        }
        return;
    }
    const float g = part.GetGroupDestroyMaxDelay();
    const float r = look_.mergeUpScaleDurationRatio;
    const bool flies = part.FlyTarget().has_value();
    const auto& gather = part.GetDestroyTargetPoint();
    // Movement and scaling are timed from here, after the group delay. The highlight further down
    // is timed from t0 with the part's own delay and can therefore begin earlier.
    const double u0 = t0 + g;
    // The merge puffs the part up, then shrinks it away or to the small piece that flies.
    float s = 1;
    // Only 30% of the configured enlargement is used: a merge scale of 1.5 puffs the part up to
    // 1.15.
    const float puff = 1 + (look_.mergeScaleRateZ - 1) * 0.3f;
    const float up = Ease01(look_.mergeUpScaleEase, now, u0, r * d);
    s = 1 + (puff - 1) * up;
    Vector2 size = own * s;
    // Both branches start from own times puff, the size the puff has just reached, so there is no
    // jump at the handover. With r = 0.4 and d = 0.5, the part grows for 0.2 seconds and then
    // shrinks for 0.3, or becomes a piece of 0.35 tile within 0.2.
    if (now >= u0 + r * d) {
        if (flies) {
            const float k = Ease01(Ease::OutCubic, now, u0 + r * d, 0.2f);
            const Vector2 piece{0.35f * tile, 0.35f * tile};
            size = own * puff + (piece - own * puff) * k;
        } else {
            const float down = Ease01(look_.mergeDownScaleEase, now, u0 + r * d, (1 - r) * d);
            size = own * (puff * (1 - down));
        }
    }
    Vector3 at = q;
    float flightT = 0;
    // Without a gather point the part stays where it was and only changes size. A flight also
    // needs this point, because that is where it departs from.
    if (gather) {
        const Vector3 p{gather->x, gather->y, q.z};
        // A fifth of the distance to the gather point, in the opposite direction, as a wind-up: a
        // part at x = 2 gathering at x = 1 first moves to 2.2.
        const Vector3 backOff = q + Vector3{(q.x - p.x) * 0.2f, (q.y - p.y) * 0.2f, 0};
        const double shiftStart = u0 + look_.shiftDelayDurationRate * d;
        const float back = look_.shiftDurationRate * d * 0.5f;
        // With a shift span of 0.4 seconds, backing off takes 0.2 and rushing in another 0.2, or
        // 0.3 for a part that flies on. The flight start below is built from the same sum, so a
        // change here moves it too.
        const float in = look_.shiftDurationRate * d * (flies ? 0.75f : 0.5f);
        if (now >= shiftStart) {
            at = Vector3::Lerp(q, backOff, Ease01(Ease::OutQuad, now, shiftStart, back));
        }
        // Overrides the position set just above once the back-off is over. It starts from backOff,
        // where the first move ended, so the path stays continuous; a flier also comes forward to
        // z = -1 for its flight.
        if (now >= shiftStart + back) {
            at = Vector3::Lerp(backOff, flies ? Vector3{p.x, p.y, -1} : p,
                               Ease01(Ease::InCubic, now, shiftStart + back, in));
        }
        if (flies) {
            const Vector2 target = *part.FlyTarget();
            flightT = MergeLook::FlightTime(Vector2::Distance(*gather, target));
            const double flightStart = shiftStart + back + in;
            if (now >= flightStart) {
                const float k = Ease01(Ease::InCubic, now, flightStart, flightT);
                at = Vector3::Lerp({p.x, p.y, -1}, {target.x, target.y, -1}, k);
                // The piece gains 0.245 of a tile over the first 60% of the flight and gives back
                // 0.105 over the rest. A piece of 0.35 tile therefore peaks at 0.595 and arrives
                // at 0.49.
                const float pulse =
                    0.245f * Ease01(Ease::InCubic, now, flightStart, 0.6f * flightT) -
                    0.105f * Ease01(Ease::InCubic, now, flightStart + 0.6f * flightT, 0.4f * flightT);
                size += Vector2{pulse, pulse} * tile;
                // A few sparks trail the piece.
                for (int k2 = 1; k2 <= 3; ++k2) {
                    // Each spark runs the same eased path up to 0.09 seconds late. Before the
                    // flight start the easing stays at 0, so late sparks wait at the gather point.
                    const float kb = Ease01(Ease::InCubic, now - 0.03 * k2, flightStart, flightT);
                    const Vector3 trail = Vector3::Lerp({p.x, p.y, -1}, {target.x, target.y, -1}, kb);
                    p_.Disc(trail, 0.12f / static_cast<float>(k2), WithAlpha(hue.light, 0.6f), kLayerFlying);
                }
                if (now >= flightStart + flightT) {
                    size = {0, 0};
                }
            }
        }
    }
    // A part that was highlighted before it was detached starts at full brightness, so it does not
    // go dark and light up a second time.
    float highlight = part.WasAlreadyHighlighted() ? 1.0f : 0.0f;
    if (look_.enableHighlight && highlight < 1) {
        highlight =
            Ease01(Ease::OutCubic, now, t0 + part.GetDestroyDelay() * look_.highlightDelayRate, 0.25f * d);
    }
    PartColors colors = hue;
    colors.base = Color::Lerp(colors.base, colors.light, highlight * 0.8f);
    // The corner radius follows the current size, so the piece stays rounded while it shrinks. The
    // floor under the divisor matters when tile is 0, where it would otherwise divide by zero.
    const float radius = 0.3f * std::min(size.x, size.y) / std::max(0.05f, tile) + 0.0f;
    if (size.x > 0.01f && size.y > 0.01f) {
        PartShape(at, size, {radius, radius, radius, radius}, colors, 0,
                  flies ? kLayerFlying : kLayerVanishing);
    }
    const double burstAt = u0 + look_.destroyEffectDelay;
    const float burst = Progress(now, burstAt, look_.destroyEffectDuration);
    // Timed separately from the shrinking and drawn at the part's current position, so it moves
    // along with a gathering part. Parts that fly on get no burst here.
    if (now >= burstAt && burst < 1 && !flies) {
        Burst(at, hue.light, burst, 8, 0.55f, 0.15f, kLayerVanishing);
    }
}

// Position and scale come from the flight itself. The two sides may scale differently, so the
// radius is taken from the shorter one.
void BoardArt::ChainPiece(const ChainFlight& flight) const {
    const Vector3 at = flight.PositionAt(now_, look_);
    const Vector2 scale = flight.ScaleAt(now_, look_);
    const Vector2 size = scale * kTileSize;
    if (size.x <= 0.01f || size.y <= 0.01f) {
        return;
    }
    const float radius = 0.3f * std::min(size.x, size.y);
    PartShape(at, size, {radius, radius, radius, radius}, ColorsOf(flight.colorId), 0, kLayerFlying);
}

void BoardArt::SlicedPart(const SlicedBlompEntity& slice, int order) const {
    const double now = now_;
    const Vector3 centre = slice.WorldCentreAt(now);
    const PartColors hue = ColorsOf(slice.GetId());
    // Drawn before the size check below, because the burst must go on playing after the slice
    // itself has shrunk to nothing.
    if (const auto burstAt = slice.BurstStartsAt(); burstAt && now >= *burstAt) {
        Burst(centre, hue.light, Progress(now, *burstAt, look_.destroyEffectDuration), 8, 0.55f, 0.15f,
              kLayerVanishing);
    }
    const Vector3 scale = slice.ScaleAt(now);
    const TileEntity* tile = slice.GetParentTile();
    // A slice follows its tile's scale only while it is still part of it; a vanishing or
    // parentless slice keeps its own size.
    const float tileScale = tile != nullptr && !slice.IsVanishing() ? tile->WorldScaleAt(now) : 1;
    const float size = std::max(scale.x, scale.y) * kTileSize * tileScale;
    if (size <= 0.01f) {
        return;
    }
    // The colour brightened by the vanishing, each channel raised by the same gain.
    const float gain = 1 + (SlicedBlompEntity::kHighlightGain - 1) * slice.HighlightAt(now);
    // Channels stop at 1 and alpha is untouched. With a gain of 1.5, a channel of 0.4 becomes 0.6
    // and one of 0.8 becomes 1, so strong highlights drift towards white.
    const auto bright = [gain](Color c) {
        return Color{std::min(c.r * gain, 1.0f), std::min(c.g * gain, 1.0f), std::min(c.b * gain, 1.0f), c.a};
    };
    // Deeper slices stand taller: their dark side shows more under the face.
    const float side = 0.06f * size * scale.z;
    const float radius = 0.5f * size * 0.92f;
    // Shadow, side and face are drawn in that order at the same size, and the side shows only
    // through its downward offset.
    p_.Ellipse(centre + Vector3{0.02f, -side - 0.03f, 0.001f}, {size, size}, Color{0, 0, 0.05f, 0.22f},
               order);
    p_.Draw({centre + Vector3{0, -side, 0},
             {size, size},
             bright(hue.rim),
             std::nullopt,
             {radius, radius, radius, radius},
             0,
             order});
    p_.Draw({centre,
             {size, size},
             bright(hue.base),
             bright(Color::Lerp(hue.base, hue.light, 0.45f)),
             {radius, radius, radius, radius},
             0,
             order});
    // A ring a little inside the edge, and the soft shine of every part.
    p_.Ring(centre, {size * 0.78f, size * 0.78f}, 0.03f * size, WithAlpha(bright(hue.light), 0.55f), order);
    const float shine = std::min(size * 0.3f, 0.22f);
    p_.Ellipse(centre + Vector3{-size * 0.2f, size * 0.22f, 0}, {shine, shine * 0.55f}, Color{1, 1, 1, 0.4f},
               order, 25);
}

void BoardArt::TargetPiece(const BlompTargetPart& piece) const {
    const double now = now_;
    if (!piece.IsActiveAt(now)) {
        return;
    }
    const float size = piece.ScaleAt(now) * kTileSize;
    // The angles are in degrees. A y turn of 60 narrows the piece to half its width; at 90 the
    // cosine is 0, and the floor of 0.15 leaves a thin sliver where the piece would otherwise
    // blink out. The absolute value makes the back look like the front.
    const Vector3 turn = piece.RotationAt(now);
    // Its half turn about y shows as a flip across; its quarter turn about z as a spin.
    const float across = std::max(std::abs(std::cos(turn.y * kPi / 180)), 0.15f);
    if (size <= 0.01f) {
        return;
    }
    const Vector3 at = piece.PositionAt(now);
    const float radius = 0.3f * size;
    PartShape(at, {size * across, size}, {radius, radius, radius, radius}, ColorsOf(piece.GetId()), turn.z,
              kLayerFlying);
}

// Throws dots outwards while they shrink and fade. Callers may pass raw progress, since nothing is
// drawn at or beyond either end.
void BoardArt::Burst(Vector3 centre, Color color, float t, int count, float radius, float dot,
                     int order) const {
    if (t <= 0 || t >= 1) {
        return;
    }
    const float out = engine::tween::EvaluateEase(Ease::OutCubic, t);
    for (int i = 0; i < count; ++i) {
        const float a = (static_cast<float>(i) * 360.0f / static_cast<float>(count) + 17) * kPi / 180;
        // The remainder runs 0, 3, 2, 1 and repeats, giving reaches of 0.75, 1, 0.92 and 0.83 of
        // the radius. The ring looks irregular, yet each dot keeps its path from frame to frame,
        // which a fresh random number per frame would not allow.
        const float reach = radius * out * (0.75f + 0.25f * static_cast<float>((i * 7) % 4) / 3);
        p_.Disc(centre + Vector3{std::cos(a) * reach, std::sin(a) * reach, -0.05f}, dot * (1 - t * 0.8f),
                WithAlpha(color, 1 - t), order);
    }
}

// Six puffs spread from 0.2 to 0.55 off the centre while they grow and fade, with a few bright
// sparks on top that run on the same t.
void BoardArt::Smoke(Vector3 centre, float t, int order) const {
    if (t <= 0 || t >= 1) {
        return;
    }
    for (int i = 0; i < 6; ++i) {
        const float a = (static_cast<float>(i) * 60 + 30) * kPi / 180;
        const float reach = 0.2f + 0.35f * t;
        p_.Disc(centre + Vector3{std::cos(a) * reach, std::sin(a) * reach, -0.1f}, 0.28f + 0.35f * t,
                Color{0.82f, 0.85f, 0.93f, 0.45f * (1 - t)}, order);
    }
    Burst(centre, Color{1, 1, 0.9f, 1}, t, 6, 0.7f, 0.09f, order);
}

// ------------------------------------------------------------------------------------------ covers

void BoardArt::Covers(const CellEntity& cell, Vector3 centre) const {
    // A cell may carry several covers at once. The sequence locked, rewarded, frozen, chained is
    // also their stacking order, as they share one layer and one position.
    const CellCovers& covers = cell.Covers();
    // Yields the cover's scale: 1 while it is closed, then a slight swell and a fall to 0 over the
    // opening time. The painters below drop a scale near 0.
    const auto opening = [&](const CoverBase& cover) -> float {
        const auto opened = cover.OpenedAt();
        if (!opened) {
            return 1;
        }
        const float t = Progress(now_, *opened, CoverBase::kOpenDuration);
        return std::max(0.0f, 1 - engine::tween::EvaluateEase(Ease::InBack, t));
    };
    // The smoke begins when the opening has finished and the cover has shrunk away. That is why it
    // is called outside the IsShownAt checks: inside them it could be cut off together with the
    // cover.
    const auto smoke = [&](const CoverBase& cover) {
        if (const auto opened = cover.OpenedAt()) {
            Smoke(centre, Progress(now_, *opened + CoverBase::kOpenDuration, 0.7f), kLayerCover);
        }
    };
    const Vector3 at = centre + Vector3{0, 0, -0.05f};
    if (covers.locked != nullptr) {
        if (covers.locked->IsShownAt(now_)) {
            Lock(*covers.locked, at, opening(*covers.locked));
        }
        smoke(*covers.locked);
    }
    if (covers.rewarded != nullptr) {
        if (covers.rewarded->IsShownAt(now_)) {
            Rewarded(*covers.rewarded, at, opening(*covers.rewarded));
        }
        smoke(*covers.rewarded);
    }
    if (covers.frozen != nullptr && covers.frozen->IsShownAt(now_)) {
        float scale = opening(*covers.frozen);
        if (const auto bounced = covers.frozen->BouncedAt(); bounced && !covers.frozen->OpenedAt()) {
            // One half sine, up 15% in the middle and back to 1 at the end. An opened cover
            // ignores the bounce, so the two scalings do not mix.
            scale *= 1 + 0.15f * std::sin(Progress(now_, *bounced, FrozenTileEntity::kBounceDuration) * kPi);
        }
        Ice(*covers.frozen, at, scale);
    }
    if (covers.chained != nullptr) {
        if (covers.chained->IsShownAt(now_)) {
            Chain(*covers.chained, at, opening(*covers.chained));
        }
        smoke(*covers.chained);
    }
}

// Offsets, sizes and radii are all multiplied by the scale, so the whole lock shrinks towards c as
// one object. Chain, Ice and Rewarded follow the same rule, and a detail added without the factor
// would stay behind during the opening.
void BoardArt::Lock(const LockedTileEntity& cover, Vector3 c, float scale) const {
    if (scale <= 0.01f) {
        return;
    }
    const float s = scale;
    p_.Draw({c + Vector3{0, -0.03f * s, 0},
             Vector2{0.92f, 0.92f} * s,
             Darker(scheme_.lockPlate, 0.35f),
             std::nullopt,
             {0.2f * s, 0.2f * s, 0.2f * s, 0.2f * s},
             0,
             kLayerCover});
    p_.Draw({c,
             Vector2{0.92f, 0.9f} * s,
             scheme_.lockPlate,
             Lighter(scheme_.lockPlate, 0.18f),
             {0.2f * s, 0.2f * s, 0.2f * s, 0.2f * s},
             0,
             kLayerCover});
    // The shackle over the body, the body with the count on it.
    p_.Ring(c + Vector3{0, 0.1f * s, 0}, Vector2{0.36f, 0.46f} * s, 0.095f * s,
            Darker(scheme_.chainMetal, 0.15f), kLayerCover, 0, 0.5f, 3);
    p_.Draw({c + Vector3{0, -0.14f * s, 0},
             Vector2{0.54f, 0.4f} * s,
             Darker(scheme_.lockBody, 0.2f),
             std::nullopt,
             {0.09f * s, 0.09f * s, 0.09f * s, 0.09f * s},
             0,
             kLayerCover});
    p_.Draw({c + Vector3{0, -0.125f * s, 0},
             Vector2{0.54f, 0.37f} * s,
             scheme_.lockBody,
             Lighter(scheme_.lockBody, 0.3f),
             {0.09f * s, 0.09f * s, 0.09f * s, 0.09f * s},
             0,
             kLayerCover});
    p_.Text(c + Vector3{0, -0.13f * s, 0}, std::to_string(cover.Amount()), 0.27f * s, kDarkText, kLayerCover);
}

void BoardArt::Chain(const ChainedTileEntity& cover, Vector3 c, float scale) const {
    if (scale <= 0.01f) {
        return;
    }
    float s = scale;
    float label = 1;
    // A punch shakes the whole cover a little and the badge more, as the badge is scaled by both s
    // and label. At the first peak, where Punch gives 0.95, s is 1.086 and label 1.171, so the
    // badge is about 1.27 times its size.
    if (const auto punched = cover.PunchedAt(); punched && !cover.OpenedAt()) {
        const float t = Progress(now_, *punched, ChainedTileEntity::kPunchDuration);
        s *= 1 + 0.03f * Punch(t, 10) * 3;
        label += 0.06f * Punch(t, 10) * 3;
    }
    const Color metal = scheme_.chainMetal;
    const Color dark = Darker(metal, 0.45f);
    // Two crossing chains of links, every other link turned across.
    for (const float direction : {45.0f, -45.0f}) {
        for (int i = -2; i <= 2; ++i) {
            const float along = 0.2f * static_cast<float>(i) * s;
            const float rad = direction * kPi / 180;
            const Vector3 at = c + Vector3{std::cos(rad) * along, std::sin(rad) * along, 0};
            // Adding 2 keeps the left operand from being negative; in C++ -1 % 2 is -1 and would
            // fail the comparison. The links at i = -1 and 1 are the ones turned across.
            const bool across = (i + 2) % 2 == 1;
            const Vector2 link = across ? Vector2{0.24f, 0.13f} * s : Vector2{0.3f, 0.18f} * s;
            const float turn = direction + (across ? 90.0f : 0.0f);
            // Three rings make one link: a wider dark one shifted down as its shadow, the metal,
            // and a thin white glint towards the upper left.
            p_.Ring(at + Vector3{0.01f * s, -0.025f * s, 0}, link + Vector2{0.02f, 0.02f} * s, 0.085f * s,
                    WithAlpha(dark, 0.9f), kLayerCover, turn);
            p_.Ring(at, link, 0.065f * s, metal, kLayerCover, turn);
            p_.Ring(at + Vector3{-0.008f * s, 0.01f * s, -0.001f}, link * 0.92f, 0.02f * s,
                    Color{1, 1, 1, 0.7f}, kLayerCover, turn, 0.3f, 2);
        }
    }
    const PartColors hue = ColorsOf(cover.ColorId());
    const float badge = 0.5f * s * label;
    p_.Disc(c + Vector3{0, -0.03f * s * label, 0}, badge, Darker(hue.rim, 0.35f), kLayerCover);
    p_.Disc(c, badge, Color::White(), kLayerCover);
    p_.Draw({c,
             Vector2{badge, badge} * 0.84f,
             hue.base,
             hue.light,
             {badge * 0.42f, badge * 0.42f, badge * 0.42f, badge * 0.42f},
             0,
             kLayerCover});
    p_.Text(c, std::to_string(cover.ShownCount()), 0.28f * s * label, Color::White(), kLayerCover,
            scheme_.labelShadow);
}

void BoardArt::Ice(const FrozenTileEntity& cover, Vector3 c, float scale) const {
    if (scale <= 0.01f) {
        return;
    }
    const float s = scale;
    const Color ice = scheme_.icePlate;
    p_.Draw({c,
             Vector2{0.95f, 0.95f} * s,
             ice,
             Color{0.92f, 0.98f, 1, ice.a + 0.12f},
             {0.2f * s, 0.2f * s, 0.2f * s, 0.2f * s},
             0,
             kLayerCover});
    p_.Ring(c, Vector2{0.93f, 0.93f} * s, 0.035f * s, Color{1, 1, 1, 0.55f}, kLayerCover);
    const Color glint = WithAlpha(scheme_.iceGlint, 0.9f);
    p_.Rect(c + Vector3{-0.18f * s, 0.2f * s, 0}, Vector2{0.32f, 0.055f} * s, glint, kLayerCover, 0.025f * s,
            45);
    p_.Rect(c + Vector3{-0.02f * s, 0.27f * s, 0}, Vector2{0.12f, 0.045f} * s, glint, kLayerCover, 0.02f * s,
            45);
    p_.Rect(c + Vector3{0.22f * s, -0.2f * s, 0}, Vector2{0.16f, 0.05f} * s, glint, kLayerCover, 0.02f * s,
            45);
    // The hit count sits on its own badge near the top right corner, leaving the tile under the
    // ice visible, and is left out altogether when the cover asks for no label.
    if (cover.ShowsLabel()) {
        const Vector3 badge = c + Vector3{0.24f * s, 0.24f * s, -0.01f};
        p_.Disc(badge + Vector3{0, -0.02f * s, 0}, 0.34f * s, Color{0.08f, 0.26f, 0.45f, 1}, kLayerCover);
        p_.Disc(badge, 0.34f * s, Color{0.15f, 0.45f, 0.72f, 1}, kLayerCover);
        p_.Text(badge, std::to_string(cover.HitsLeft()), 0.22f * s, Color::White(), kLayerCover);
    }
}

void BoardArt::Rewarded(const RewardedTileEntity& cover, Vector3 c, float scale) const {
    if (scale <= 0.01f) {
        return;
    }
    const float s = scale;
    const Color plate = scheme_.rewardedPlate;
    p_.Draw({c + Vector3{0, -0.03f * s, 0},
             Vector2{0.92f, 0.92f} * s,
             Darker(plate, 0.35f),
             std::nullopt,
             {0.2f * s, 0.2f * s, 0.2f * s, 0.2f * s},
             0,
             kLayerCover});
    p_.Draw({c,
             Vector2{0.92f, 0.9f} * s,
             plate,
             Lighter(plate, 0.3f),
             {0.2f * s, 0.2f * s, 0.2f * s, 0.2f * s},
             0,
             kLayerCover});
    // The video icon while an ad is ready, a turning loader while one is on its way.
    const float video = cover.VideoIconScale() * 2 * s;
    // The icon scale is doubled, so 0.5 draws the icon at its laid-out size. Video and loader are
    // tested separately, and both appear while one is shrinking and the other growing.
    if (video > 0.01f) {
        p_.Draw({c + Vector3{-0.04f * video, 0, 0},
                 Vector2{0.42f, 0.32f} * video,
                 Color::White(),
                 std::nullopt,
                 {0.07f * video, 0.07f * video, 0.07f * video, 0.07f * video},
                 0,
                 kLayerCover});
        p_.Triangle(c + Vector3{0.27f * video, 0, 0}, 0.24f * video, 0.13f * video, 180, Color::White(),
                    kLayerCover);
        // Painted in the plate's colour and slightly nearer, the play sign looks like a hole cut
        // through the white camera body.
        p_.Triangle(c + Vector3{0.05f * video, 0, -0.01f}, 0.17f * video, 0.15f * video, 0, plate,
                    kLayerCover);
    }
    const float loading = cover.LoadingIconScale() * 2 * s;
    if (loading > 0.01f) {
        // One full turn per second, wrapped to less than 360. It is negated below because positive
        // angles run counter-clockwise and the loader is to turn clockwise.
        const float turn = std::fmod(static_cast<float>(now_) * 360.0f, 360.0f);
        p_.Ring(c, Vector2{0.42f, 0.42f} * loading, 0.07f * loading, Color{1, 1, 1, 0.35f}, kLayerCover);
        p_.Ring(c, Vector2{0.42f, 0.42f} * loading, 0.07f * loading, Color::White(), kLayerCover, -turn,
                0.3f);
    }
}

// ------------------------------------------------------------------------------------ logic tiles

void BoardArt::LogicTile(Vector3 centre, float scale, LogicTileType type, int order) const {
    if (scale <= 0.01f) {
        return;
    }
    const float s = scale * kTileSize;
    p_.Draw({centre + Vector3{0, -0.045f * s, 0},
             Vector2{1, 1} * s,
             Color{0.64f, 0.68f, 0.8f, 1},
             std::nullopt,
             {0.3f * s, 0.3f * s, 0.3f * s, 0.3f * s},
             0,
             order});
    p_.Draw({centre + Vector3{0, 0.01f * s, 0},
             Vector2{1, 0.96f} * s,
             kLogicPlate,
             Color::White(),
             {0.3f * s, 0.3f * s, 0.3f * s, 0.3f * s},
             0,
             order});
    if (LogicTileEntity::IsRotation(type)) {
        const bool clockwise = type == LogicTileType::RotateClockwise;
        // The arc covers 0.72 of a circle, and the remaining gap leaves room for the arrow head.
        // The last argument mirrors it for the clockwise tile.
        p_.Ring(centre, Vector2{0.52f, 0.52f} * s, 0.12f * s, kInk, order, 0, 0.72f, 0, clockwise);
        // The arrow head where the arc ends, pointing on round.
        const float endX = clockwise ? 0.2f : -0.2f;
        // Pointing down suits both directions: on the right side of the circle, down is clockwise,
        // and on the left side it is counter-clockwise. Only the sign of endX has to change.
        p_.Triangle(centre + Vector3{endX * s, -0.16f * s, 0}, 0.28f * s, 0.2f * s, -90, kInk, order);
        return;
    }
    const GridPos step = LogicTileEntity::StepOf(type);
    // Turns the grid step into degrees, so a step of (0, 1) gives 90 and points up. One arrow
    // drawn along that direction then serves all the move types.
    const float direction = std::atan2(static_cast<float>(step.y), static_cast<float>(step.x)) * 180 / kPi;
    const Vector3 along = Turned({1, 0, 0}, direction);
    p_.Rect(centre - along * (0.08f * s), Vector2{0.38f, 0.14f} * s, kInk, order, 0.05f * s, direction);
    p_.Triangle(centre + along * (0.32f * s), 0.4f * s, 0.26f * s, direction, kInk, order);
}

// Shows in advance what a highlighted logic tile will do, as a pulsing ring and a looping ghost of
// the tile. next is the centre the ghost slides to and is ignored for rotations.
void BoardArt::LogicPreview(const CellEntity& cell, Vector3 centre, Vector3 next,
                            const TileEntity* tile) const {
    const auto type = cell.LogicHighlight();
    if (!type) {
        return;
    }
    const auto since = static_cast<float>(now_ - cell.LogicHighlightSince());
    const float pulse = 0.5f + 0.5f * std::sin(since * 6);
    p_.Ring(centre + Vector3{0, 0, -0.2f}, {1.02f, 1.02f}, 0.07f, Color{1, 1, 1, 0.45f + 0.35f * pulse},
            kLayerCover);
    // The ghost: it fades in and grows, shows the move, fades out, and again.
    const float t = std::fmod(since, 1.0f);
    // One loop lasts a second: fade in until 0.2, move until 0.7, fade out until 1. The ghost is
    // invisible at both ends, which hides its jump back to the start.
    float alpha = 0.35f * Clamp01(t / 0.2f);
    if (t > 0.7f) {
        alpha = 0.35f * (1 - Clamp01((t - 0.7f) / 0.3f));
    }
    const float grow = 1 + 0.1f * Clamp01(t / 0.2f);
    const float move = engine::tween::EvaluateEase(Ease::InOutSine, Clamp01((t - 0.2f) / 0.5f));
    Vector3 at = centre;
    float angle = 0;
    if (LogicTileEntity::IsRotation(*type)) {
        // Follows the eased move up to a quarter turn, negative for clockwise. At t = 0.45 the
        // ghost is halfway, at 45 degrees.
        angle = (*type == LogicTileType::RotateClockwise ? -90.0f : 90.0f) * move;
    } else {
        at = Vector3::Lerp(centre, next, move);
    }
    const float size = kTileSize * grow;
    // With no tile to copy, a plain white rounded square shows the motion.
    if (tile == nullptr) {
        p_.Rect(at + Vector3{0, 0, -0.3f}, {size, size}, Color{1, 1, 1, alpha}, kLayerCover, 0.3f * size,
                angle);
        return;
    }
    for (const auto& [id, part] : tile->GetUniqueBlomps()) {
        const PartRect r = part->RectAt(now_);
        // The part's centre relative to the tile's centre, so that Turned swings the parts round
        // the middle of the ghost. A part filling the left half sits at -0.25 of the size.
        const Vector3 local{(r.x0 + r.w * 0.5f - 0.5f) * size, (r.y0 + r.h * 0.5f - 0.5f) * size, 0};
        const PartColors hue = ColorsOf(id);
        // The doubled alpha peaks at 0.7, making the coloured parts stand out more than the plain
        // square. Subtracting 0.04 from both sides leaves a gap between neighbouring parts.
        p_.Rect(at + Turned(local, angle) + Vector3{0, 0, -0.3f}, {r.w * size - 0.04f, r.h * size - 0.04f},
                WithAlpha(Color::Lerp(hue.light, Color::White(), 0.4f), alpha * 2), kLayerCover, 0.2f * size,
                angle);
    }
}

}  // namespace game
