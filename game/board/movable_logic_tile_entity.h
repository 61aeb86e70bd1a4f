#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/board/logic_tile_entity.h"
#include "game/board/movable_tile.h"
#include "game/board/tile_entity.h"
#include "game/board/timed_value.h"
#include "game/levels/level_info.h"

namespace game {

class BlompAttachedEntity;
class BoardEntity;
class CellEntity;

// Sends a game analytics event: its name and one context.
using BoardEventSink = std::function<void(const std::string& eventName, const std::string& context)>;

// A logic tile in the tray: lifted and dragged like a figure, and once dropped on a filled cell
// it plays its move on that cell's tile (a jump and quarter turn, or a slide one cell along,
// passing over the tile it swaps with), then makes the change and hands the cells to the turn.
class MovableLogicTileEntity final : public MovableTile {
  public:
    using OnOperationAnimated = std::function<void(std::span<CellEntity* const>)>;

    static constexpr float kPickUpScale = 0.85f;
    static constexpr float kPickUpDuration = 0.35f;
    static constexpr float kCancelScaleDuration = 0.2f;
    static constexpr float kCancelMoveDuration = 0.3f;
    static constexpr float kRotationWait = 0.2f;

    explicit MovableLogicTileEntity(BoardEntity& board) : board_(board) {}
    ~MovableLogicTileEntity() override;
    MovableLogicTileEntity(const MovableLogicTileEntity&) = delete;
    MovableLogicTileEntity& operator=(const MovableLogicTileEntity&) = delete;

    // Sends "logic_tile_created" ("rotate" or "shift") to `events`, which also hears the
    // placement. Throws std::out_of_range naming "tileType" for a bad type.
    void Init(LogicTileType tileType, BoardEventSink events = {});
    [[nodiscard]] LogicTileType GetLogicType() const { return tile_.GetLogicType(); }
    [[nodiscard]] LogicTileType GetLogicTileType() const { return tile_.GetLogicType(); }
    [[nodiscard]] const LogicTileEntity& GetTile() const { return tile_; }

    [[nodiscard]] MovableTileType GetTileType() const override { return MovableTileType::Logic; }
    [[nodiscard]] bool IsSimpleTile() const override { return true; }
    void AnimateAppearance() override;
    [[nodiscard]] bool IsPickupBlocked() const override { return pickupBlocked_; }
    void SetPickupBlocked(bool blocked) override { pickupBlocked_ = blocked; }
    [[nodiscard]] engine::Vector3 WorldPositionAt(double now) const override {
        return position_.ValueAt(now);
    }
    [[nodiscard]] engine::Vector2 TouchHalfExtents(double now) const override {
        const float s = scale_.ValueAt(now);
        return {0.5f * s, 0.5f * s};
    }
    void SetHome(engine::Vector3 home) override {
        home_ = home;
        position_.Set(home);
    }
    [[nodiscard]] float ScaleAt(double now) const { return scale_.ValueAt(now); }
    // Follows the finger at once.
    void SetWorldPosition(engine::Vector3 position) { position_.Set(position); }
    [[nodiscard]] bool InPlacingProcess() const { return inPlacingProcess_; }

    void OnPickUp();
    void OnCancel();
    void TryKillScaleTween();

    // Plays the operation on the cell, then applies it and calls `onOperationAnimated` with the
    // affected cells; the tile is then done and its board lets it go.
    void PLaceTile(CellEntity& cell, OnOperationAnimated onOperationAnimated);
    // The board's clock.
    void Tick(double now);
    [[nodiscard]] std::optional<double> NextDueTime() const;
    [[nodiscard]] bool IsFinished() const { return finished_; }

  private:
    enum class Step : std::uint8_t { None, RotateWait, RotateTurn, Shift };

    void StartShift(double now);
    void StartRotation(double now);
    void Finish();
    void Hold(TileEntity* tile, bool hold);
    void Send(const std::string& eventName, const std::string& context) const;

    BoardEntity& board_;
    LogicTileEntity tile_;
    BoardEventSink events_;
    bool pickupBlocked_ = false;
    bool inPlacingProcess_ = false;
    bool finished_ = false;
    Timed<engine::Vector3> position_;
    Timed<float> scale_{1.0f};
    engine::Vector3 home_;

    Step step_ = Step::None;
    double stepEndsAt_ = 0;
    CellEntity* cell_ = nullptr;
    OnOperationAnimated onOperationAnimated_;
    TileEntity* moving_ = nullptr;
    TileEntity* other_ = nullptr;
    TileMotion movingMotion_;
    TileMotion otherMotion_;
};

}  // namespace game
