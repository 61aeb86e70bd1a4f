#pragma once

#include "engine/math.h"
#include "game/board/board_painter.h"
#include "game/board/color_scheme.h"
#include "game/board/merge_look.h"
#include "game/levels/level_info.h"

namespace game {

class BlompAttachedEntity;
class BlompEntity;
class BlompTargetPart;
class SlicedBlompEntity;
class CellEntity;
class RocketEntity;
class TileEntity;
struct ChainFlight;

// Draw orders of the board's layers.
enum BoardLayer : int {
    kLayerBackground = -100,
    kLayerPlateShadow = 0,
    kLayerPlate = 1,
    kLayerCell = 2,
    kLayerTile = 4,
    kLayerCover = 6,
    kLayerAttachment = 7,
    kLayerVanishing = 8,
    kLayerFlying = 9,
    kLayerHeld = 10,
};

// The board's pictures: each draws one kind of piece from its model at the painter's moment, in
// the colour scheme's colours.
class BoardArt {
  public:
    // A tile drawn this much of its cell, leaving a gap between neighbours.
    static constexpr float kTileSize = 0.9f;

    BoardArt(BoardPainter& painter, const ColorScheme& scheme, const MergeLook& look, double now)
        : p_(painter), scheme_(scheme), look_(look), now_(now) {}

    [[nodiscard]] double Now() const { return now_; }
    [[nodiscard]] BoardPainter& Painter() const { return p_; }
    [[nodiscard]] const ColorScheme& Scheme() const { return scheme_; }

    // A tile and its parts, at its place on the clock; `extraAngle` turns it more (a tray figure
    // being rotated), `shadow` lays a soft shadow under it (deeper when lifted).
    void Tile(const TileEntity& tile, int order, float extraAngle = 0, bool shadow = true) const;
    // The attachments of a tile's parts: rockets and stars.
    void TileAttachments(const TileEntity& tile, int order) const;
    // A part leaving the board: its merge, its shift to the group's middle, its flight to a
    // counter, its burst.
    void VanishingPart(const BlompEntity& part) const;
    // A rocket or star off its part.
    void LooseAttachment(const BlompAttachedEntity& attachment) const;
    // A rocket on its way: its take-off, flight and explosion.
    void LooseRocket(const RocketEntity& rocket) const;
    void Rocket(engine::Vector3 at, float angle, float scale, int colorId, float glow, int order) const;
    // The sparks behind a rocket that just came in with a combo.
    void ComboTrail(const RocketEntity& rocket, int order) const;
    void Star(engine::Vector3 at, float size, float alpha, int order) const;
    // A collected part flying to a chain.
    void ChainPiece(const ChainFlight& flight) const;
    // A slice of a sliced tile: a rounded disc on the tile, its side thicker the deeper its index;
    // and its burst while it vanishes.
    void SlicedPart(const SlicedBlompEntity& slice, int order) const;
    // A sliced part's piece on its way to a counter, turning as it flies.
    void TargetPiece(const BlompTargetPart& piece) const;
    // The covers of a cell, while they show.
    void Covers(const CellEntity& cell, engine::Vector3 centre) const;
    // A logic tile: a light plate with the arrow of its kind.
    void LogicTile(engine::Vector3 centre, float scale, LogicTileType type, int order) const;
    // The preview a logic tile plays over its target cell.
    void LogicPreview(const CellEntity& cell, engine::Vector3 centre, engine::Vector3 next,
                      const TileEntity* tile) const;
    // A ring of small discs flying out and fading, t from 0 to 1.
    void Burst(engine::Vector3 centre, engine::Color color, float t, int count, float radius, float dot,
               int order) const;
    // Grey puffs where a cover opened.
    void Smoke(engine::Vector3 centre, float t, int order) const;

    // A rounded part of a tile: its rim below, the body with a light top and a shine.
    struct PartColors {
        engine::Color base;
        engine::Color light;
        engine::Color rim;
    };
    void PartShape(engine::Vector3 centre, engine::Vector2 size, const std::array<float, 4>& radii,
                   const PartColors& colors, float rotation, int order, float alpha = 1) const;
    [[nodiscard]] PartColors ColorsOf(int colorId) const;

  private:
    void Lock(const class LockedTileEntity& cover, engine::Vector3 centre, float scale) const;
    void Chain(const class ChainedTileEntity& cover, engine::Vector3 centre, float scale) const;
    void Ice(const class FrozenTileEntity& cover, engine::Vector3 centre, float scale) const;
    void Rewarded(const class RewardedTileEntity& cover, engine::Vector3 centre, float scale) const;

    BoardPainter& p_;
    const ColorScheme& scheme_;
    const MergeLook& look_;
    double now_;
};

}  // namespace game
