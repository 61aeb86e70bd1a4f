#pragma once

#include <memory>
#include <vector>

#include "game/board/grid_position.h"
#include "game/board/movable_tile.h"
#include "game/board/movable_tile_entity_info.h"
#include "game/board/rotation.h"
#include "game/board/tile_cell_pair.h"
#include "game/board/tile_entity.h"
#include "game/board/timed_value.h"

namespace game {

// One tile of a figure and the step to the next one (up or right), if any.
struct LinkedTileEntity {
    explicit LinkedTileEntity(TileEntity& tile) : TileEntity(&tile) {}
    void SetNextTile(game::TileEntity& next, GridPos direction) {
        NextTileEntity = &next;
        NextTileDirection = direction;
    }

    game::TileEntity* TileEntity;
    game::TileEntity* NextTileEntity = nullptr;
    GridPos NextTileDirection;
};

// Told when a placed figure's tiles have all landed.
class FigurePlacementListener {
  public:
    virtual void OnFigurePlaced(const Placement& placement) = 0;

  protected:
    ~FigurePlacementListener() = default;
};

// A tray figure: one tile, or two side by side or one above the other. It shows the rotation the
// player taps in, is lifted and sent back, and flies its tiles onto their cells.
class MovableTileEntity final : public MovableTile, public TileParent {
  public:
    static constexpr float kPickUpScale = 0.85f;

    explicit MovableTileEntity(TileHost& host) : host_(host) {}
    ~MovableTileEntity() override;
    MovableTileEntity(const MovableTileEntity&) = delete;
    MovableTileEntity& operator=(const MovableTileEntity&) = delete;

    void Init(const MovableTileEntityInfo& info);

    [[nodiscard]] MovableTileType GetTileType() const override { return MovableTileType::Blomp; }
    [[nodiscard]] bool IsSimpleTile() const override { return linked_.size() == 1; }
    void AnimateAppearance() override;
    [[nodiscard]] bool IsPickupBlocked() const override { return pickupBlocked_; }
    void SetPickupBlocked(bool blocked) override { pickupBlocked_ = blocked; }
    [[nodiscard]] engine::Vector3 WorldPositionAt(double now) const override {
        return position_.ValueAt(now);
    }
    [[nodiscard]] engine::Vector2 TouchHalfExtents(double now) const override;
    void SetHome(engine::Vector3 home) override;

    [[nodiscard]] bool InPlacingProcess() const { return inPlacingProcess_; }
    [[nodiscard]] const std::vector<LinkedTileEntity>& GetTileEntities() const { return linked_; }

    // A tap: a single tile of more than one part turns a quarter clockwise (shown only).
    void TryRotate();
    [[nodiscard]] Rotation ShownRotation() const { return rotation_; }
    [[nodiscard]] float AngleAt(double now) const { return angle_.ValueAt(now); }
    void OnPickUp();
    void OnCancel();
    // Follows the finger at once.
    void SetWorldPosition(engine::Vector3 position) { position_.Set(position); }
    [[nodiscard]] float ScaleAt(double now) const { return scale_.ValueAt(now); }

    // Flies the tiles onto their cells; the listener hears when all have landed, and the tiles
    // then belong to the board.
    void PLaceTiles(const Placement& figurePlacement, engine::Handle<FigurePlacementListener> onFigurePlaced);
    // The board's clock: lands the figure once its flights are over; true when it landed.
    bool TryFinishPlacement(double now);
    [[nodiscard]] double PlacementEndsAt() const { return placementEndsAt_; }

    void RestoreOriginalScale();
    void RestoreOriginalPosition();
    void TryKillScaleTween() { scale_.Kill(host_.Now()); }

    [[nodiscard]] engine::Vector3 TileParentPositionAt(double now) const override {
        return WorldPositionAt(now);
    }
    [[nodiscard]] float TileParentScaleAt(double now) const override { return scale_.ValueAt(now); }

  private:
    TileEntity& CreateTile(const TileLayout& layout, engine::Vector3 local);
    void TryApplyRotation();

    TileHost& host_;
    std::vector<std::unique_ptr<TileEntity>> tiles_;  // until they land
    std::vector<LinkedTileEntity> linked_;
    bool inPlacingProcess_ = false;
    Rotation rotation_ = Rotation::Deg0;
    bool pickupBlocked_ = false;
    Timed<engine::Vector3> position_;
    Timed<float> scale_{1.0f};
    Timed<float> angle_{0.0f};
    engine::Vector3 home_;

    Placement placement_;
    // The turn engine, which may go before the figure does.
    engine::Handle<FigurePlacementListener> placementListener_;
    double placementEndsAt_ = 0;
};

}  // namespace game
