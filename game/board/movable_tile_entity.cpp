/*
 * Builds a tray figure from its info and runs its life as timed values: resting at home, turning
 * on a tap, being lifted, flying back or landing on cells. Position, scale and angle are tweens
 * read for a given time, so callers pass or fetch the clock instead of stepping them. The figure
 * owns its tiles until a placement hands them to the host, while the links keep plain pointers in
 * chain order. Placement has two steps: PLaceTiles starts the flights, and TryFinishPlacement must
 * then be polled until it reports the landing.
 */
#include "game/board/movable_tile_entity.h"

#include <algorithm>
#include <utility>

#include "game/board/cell_entity.h"

namespace game {

namespace {

using engine::tween::Ease;

constexpr float kRotationDuration = 0.5f;
constexpr float kPickUpDuration = 0.35f;
constexpr float kCancelScaleDuration = 0.2f;
constexpr float kCancelMoveDuration = 0.3f;
constexpr float kLandScaleDuration = 0.15f;
constexpr float kLandMoveDuration = 0.2f;

}  // namespace

MovableTileEntity::~MovableTileEntity() = default;

// The returned reference survives later growth of tiles_, because the vector holds pointers and
// the tile itself does not move.
TileEntity& MovableTileEntity::CreateTile(const TileLayout& layout, engine::Vector3 local) {
    auto& tile = *tiles_.emplace_back(host_.NewTile());
    tile.Init(layout);
    tile.AttachToFigure(*this, local);
    return tile;
}

void MovableTileEntity::Init(const MovableTileEntityInfo& info) {
    tiles_.clear();
    linked_.clear();
    if (info.IsSimple()) {
        linked_.emplace_back(CreateTile(info.FirstTile(), {0, 0, 0}));
        return;
    }
    TileEntity* first = nullptr;
    TileEntity* second = nullptr;
    GridPos direction;
    // Two rows make an upright pair; otherwise row 0 must hold two entries. The lower or left tile
    // comes first, so the link direction is (0, 1) or (1, 0), and the drop search starts from that
    // tile.
    if (info.Tiles.size() == 2) {
        first = &CreateTile(info.Tiles[0][0], {0, -0.5f, 0});
        second = &CreateTile(info.Tiles[1][0], {0, 0.5f, 0});
        direction = {0, 1};
    } else {
        first = &CreateTile(info.Tiles[0][0], {-0.5f, 0, 0});
        second = &CreateTile(info.Tiles[0][1], {0.5f, 0, 0});
        direction = {1, 0};
    }
    linked_.emplace_back(*first).SetNextTile(*second, direction);
    linked_.emplace_back(*second);
}

void MovableTileEntity::AnimateAppearance() {
    for (const auto& linked : linked_) {
        linked.TileEntity->AnimateAppearance(0, false);
    }
}

// At scale 1 a side by side pair gives 1 by 0.5, and at the pick-up scale of 0.85 it gives 0.85 by
// 0.425.
engine::Vector2 MovableTileEntity::TouchHalfExtents(double now) const {
    const float scale = scale_.ValueAt(now);
    const bool wide = linked_.size() == 2 && linked_[0].NextTileDirection.x != 0;
    const bool tall = linked_.size() == 2 && linked_[0].NextTileDirection.y != 0;
    return {(wide ? 1.0f : 0.5f) * scale, (tall ? 1.0f : 0.5f) * scale};
}

void MovableTileEntity::SetHome(engine::Vector3 home) {
    home_ = home;
    position_.Set(home);
}

void MovableTileEntity::TryRotate() {
    if (linked_.size() != 1 || linked_[0].TileEntity->GetUniqueBlomps().size() <= 1) {
        return;
    }
    // A tap during a turn starts from that turn's end value, so quick taps lose no quarter. The
    // wrap then keeps the angle small: -360 becomes 0.
    angle_.Complete();
    float current = angle_.to;
    while (current <= -360) {
        current += 360;
    }
    angle_.Set(current);
    rotation_ = RotationUtils::NextRotation(rotation_);
    // The shown angle only ever falls: a negative angle turns clockwise on screen.
    float target = -static_cast<float>(RotationUtils::ToDegrees(rotation_));
    // From -270 with the next rotation at 0 degrees, the target 0 would turn backwards, so it
    // becomes -360.
    if (target > current) {
        target -= 360;
    }
    angle_.MoveTo(target, host_.Now(), kRotationDuration, Ease::OutQuad);
}

void MovableTileEntity::TryApplyRotation() {
    // Moves the shown turn into the tiles' own layout and then zeroes the angle, or the same turn
    // would count twice. Merge checks during the drag read that layout.
    angle_.Complete();
    if (rotation_ != Rotation::Deg0) {
        for (const auto& linked : linked_) {
            linked.TileEntity->ApplyRotation(rotation_);
        }
    }
    angle_.Set(0);
    rotation_ = Rotation::Deg0;
}

void MovableTileEntity::OnPickUp() {
    TryApplyRotation();
    const double now = host_.Now();
    scale_.Kill(now);
    position_.Kill(now);
    scale_.MoveTo(kPickUpScale, now, kPickUpDuration, Ease::OutSine);
}

void MovableTileEntity::OnCancel() {
    const double now = host_.Now();
    scale_.Kill(now);
    scale_.MoveTo(1, now, kCancelScaleDuration, Ease::OutSine);
    position_.MoveTo(home_, now, kCancelMoveDuration, Ease::OutSine);
}

void MovableTileEntity::RestoreOriginalScale() {
    const double now = host_.Now();
    scale_.Kill(now);
    scale_.MoveTo(1, now, 0.4f, Ease::OutBack);
}

void MovableTileEntity::RestoreOriginalPosition() {
    const double now = host_.Now();
    position_.Kill(now);
    position_.MoveTo(home_, now, 0.5f, Ease::OutSine);
}

void MovableTileEntity::PLaceTiles(const Placement& figurePlacement,
                                   engine::Handle<FigurePlacementListener> onFigurePlaced) {
    inPlacingProcess_ = true;
    const double now = host_.Now();
    scale_.Kill(now);
    placement_ = figurePlacement;
    placementListener_ = std::move(onFigurePlaced);
    for (const TileCellPair& pair : figurePlacement) {
        TileEntity& tile = *pair.Tile;
        tile.AttachToCell(pair.Cell->GetPosition());
        tile.LocalScale().MoveTo(1, now, kLandScaleDuration, Ease::OutSine);
        tile.LocalPosition().MoveTo({0, 0, 0}, now, kLandMoveDuration, Ease::OutSine);
        const auto owned =
            std::find_if(tiles_.begin(), tiles_.end(),
                         [&](const std::unique_ptr<TileEntity>& t) { return t.get() == &tile; });
        // The emptied pointer is erased, so the figure no longer owns a placed tile, though
        // linked_ still points to it.
        if (owned != tiles_.end()) {
            host_.AdoptTile(std::move(*owned));
            tiles_.erase(owned);
        }
    }
    // The longer tween decides: the scale is done after 0.15 but the move takes 0.2, so the figure
    // lands at now + 0.2.
    placementEndsAt_ = now + std::max(kLandScaleDuration, kLandMoveDuration);
}

bool MovableTileEntity::TryFinishPlacement(double now) {
    if (placementListener_ == nullptr || now < placementEndsAt_) {
        return false;
    }
    // The listener is taken out before the call, so a landing is reported once even if the
    // callback polls again. If the listener is gone, the landing still counts.
    if (FigurePlacementListener* listener = std::exchange(placementListener_, nullptr).Get()) {
        listener->OnFigurePlaced(placement_);
    }
    return true;
}

}  // namespace game
