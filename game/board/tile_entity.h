#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/board/blomp_entity.h"
#include "game/board/grid_position.h"
#include "game/board/inline_vector.h"
#include "game/board/rotation.h"
#include "game/board/tile_layout.h"
#include "game/board/timed_track.h"
#include "game/board/timed_value.h"

namespace game {

class TileEntity;

// Told once when a tile's re-layout has finished, or when a newer re-layout or the tile's end
// cuts it short: a wait on it never hangs. Tiles hold it by weak handle: the board's tiles
// outlive the turn engine that waits on them, and a wait that has gone hears nothing.
class ReinitListener {
  public:
    virtual void OnTileReinitComplete(TileEntity& tile) = 0;

  protected:
    ~ReinitListener() = default;
};

// What a tile needs of the board it belongs to: the clock, the collection of removed parts,
// somewhere to keep vanishing parts until their animation ends, and the watch on re-layouts.
class TileHost {
  public:
    virtual ~TileHost() = default;
    [[nodiscard]] virtual double Now() const = 0;
    virtual void ReportCollected(BlompEntity& blomp) = 0;
    virtual void KeepDetachedBlomp(std::unique_ptr<BlompEntity> blomp) = 0;
    // A part object to build a tile with: a spare one when there is.
    virtual std::unique_ptr<BlompEntity> NewBlomp(TileEntity& tile) = 0;
    // A figure's tile that has landed on the board.
    virtual void AdoptTile(std::unique_ptr<TileEntity> tile) = 0;
    virtual std::unique_ptr<TileEntity> NewTile() = 0;
    virtual void TrackRelayout(TileEntity& tile) = 0;
    virtual void OnTileAppearing(TileEntity& tile, double growthStartsAt, bool playSound) = 0;
    virtual void ForgetTile(TileEntity& tile) = 0;
    [[nodiscard]] virtual engine::Vector3 CellWorldPos(GridPos cell) const = 0;
    // How a part removed now leaves: how long it stays to be seen, and where it flies.
    [[nodiscard]] virtual BlompExit PlanBlompExit(const BlompEntity& /*blomp*/, BlompDestroyKind /*kind*/,
                                                  float duration) const {
        return {duration, std::nullopt};
    }
};

// Where a tile hangs before it lands on the board: its figure.
class TileParent {
  public:
    [[nodiscard]] virtual engine::Vector3 TileParentPositionAt(double now) const = 0;
    [[nodiscard]] virtual float TileParentScaleAt(double now) const = 0;

  protected:
    ~TileParent() = default;
};

enum class TileType : std::int32_t { Common = 0, Sliced = 1 };

// A logic tile's hold on a tile while it acts: the tile lifts, squeezes and turns, or passes over
// another along a path of its own (local to its cell).
struct TileMotion {
    Track<float> depth{0.0f};
    Track<float> scale{1.0f};
    Track<float> angle{0.0f};
    Track<engine::Vector3> local;
    bool overridesLocal = false;
};

// A tile's parts by colour id, in id order.
struct BlompSlot {
    int first = 0;
    std::unique_ptr<BlompEntity> second;
};

class BlompMap {
  public:
    // Room for the odd layout outside the tile forms, which the re-layout then refuses.
    static constexpr std::size_t kCapacity = 8;

    [[nodiscard]] std::size_t size() const { return slots_.size(); }
    [[nodiscard]] bool empty() const { return slots_.empty(); }
    [[nodiscard]] const BlompSlot* begin() const { return slots_.begin(); }
    [[nodiscard]] const BlompSlot* end() const { return slots_.end(); }
    [[nodiscard]] const BlompSlot* find(int id) const;
    [[nodiscard]] bool contains(int id) const { return find(id) != end(); }
    // Throws std::out_of_range for an id the tile does not hold.
    [[nodiscard]] const std::unique_ptr<BlompEntity>& at(int id) const;

    void Insert(int id, std::unique_ptr<BlompEntity> blomp);
    // Out of the map: a slot `find` gave.
    std::unique_ptr<BlompEntity> Take(const BlompSlot* slot);
    void clear() { slots_.clear(); }

  private:
    InlineVector<BlompSlot, kCapacity> slots_;
};

// The square piece on one cell, divided into one to four parts. Rows list the parts bottom row
// first, left first; a part spanning both rows stands in both, a part spanning a row stands once.
// Without a host (a bare tile in a test) nothing is reported and re-layouts finish at once.
class TileEntity {
  public:
    using BlompRow = InlineVector<BlompEntity*, 4>;
    using BlompRows = InlineVector<BlompRow, 4>;

    explicit TileEntity(TileHost* host = nullptr) : host_(host) {}
    ~TileEntity();
    TileEntity(const TileEntity&) = delete;
    TileEntity& operator=(const TileEntity&) = delete;

    // Builds the parts from a layout; called once, on a fresh tile. Throws std::length_error for
    // more than four rows or entries in a row.
    void Init(const TileLayout& blompsInfo);
    // Leaves the board: a wait on its re-layout is told, its parts go with it. `Serial` then
    // tells a reused tile from the one that went.
    void Retire();
    void Revive();
    [[nodiscard]] std::uint64_t Serial() const { return serial_; }
    // Off the board, waiting to be reused.
    [[nodiscard]] bool IsRetired() const { return retired_; }
    // Where its board keeps it, so it leaves without a search; stale once it has left.
    void SetBoardSlot(std::size_t slot) { boardSlot_ = slot; }
    [[nodiscard]] std::size_t BoardSlot() const { return boardSlot_; }

    // Its parts' attachments hear of the move too.
    void SetBoardPosition(int cellX, int cellY);
    [[nodiscard]] int GetCellX() const { return cellX_; }
    [[nodiscard]] int GetCellY() const { return cellY_; }
    [[nodiscard]] TileType GetType() const { return type_; }

    [[nodiscard]] const BlompRows& GetBlomps() const { return commonBlomps_; }
    [[nodiscard]] const BlompMap& GetUniqueBlomps() const { return uniqueBlomps_; }
    [[nodiscard]] bool IsSingleBlomp() const { return uniqueBlomps_.size() == 1; }
    [[nodiscard]] bool HasBlomps() const { return !uniqueBlomps_.empty(); }
    [[nodiscard]] bool HasAttachments() const;
    // The colour ids of the rows, in list order.
    [[nodiscard]] TileLayout ToLayout() const;

    // Merged parts: each plays its destroy animation over `animDuration` after its own delay and
    // is reported collected.
    void RemoveBlomps(std::span<BlompEntity* const> removedBlomps, float animDuration);
    void RemoveBlompByRocket(BlompEntity& removedBlomp, float animDuration);
    void RemoveBlompsImmediatelySilently(std::span<BlompEntity* const> removedBlomps);
    void RemoveAllBlomps(float animDuration, bool useDestroyByRocketAnimation, bool destroyRockets,
                         bool highlight);

    // The remaining parts grow to fill the tile over `duration`; the listener hears once when every
    // move has finished. A re-layout still running is cut short first and its listener told.
    // Throws std::logic_error for shapes outside the tile forms.
    void Reinit(float duration, engine::Handle<ReinitListener> completeListener);
    [[nodiscard]] bool IsReinitInProgress() const { return pendingBlompReinits_ > 0; }
    [[nodiscard]] double ReinitEndsAt() const { return reinitEndsAt_; }
    // The board's clock: ends the re-layout when its moves are done; true when it ended.
    bool FinishReinitIfDue(double now);

    // Turns the division at once; the caller turns the view.
    void ApplyRotation(Rotation rotation);

    // Shrinks to nothing at once, then grows back after `delay` seconds over 0.4 s.
    void AnimateAppearance(float delay, bool playSound);
    void AnimateFail();
    void AnimateBlompsForHammerUse();
    void AnimateCandidatesForClear();
    void ResetAnimateCandidatesForClear(bool dontChangeColorAndPosZ);

    // Where the tile is drawn: in its figure, or on its cell.
    void AttachToFigure(TileParent& figure, engine::Vector3 localPosition);
    // Hangs it under the cell, keeping where it is now; the caller moves it in.
    void AttachToCell(GridPos cell);
    // Puts it on the cell at once.
    void PlaceOnCell(GridPos cell);
    [[nodiscard]] GridPos AttachedCell() const { return attachedCell_; }
    [[nodiscard]] bool IsOnBoard() const { return parent_ == nullptr; }
    Timed<engine::Vector3>& LocalPosition() { return localPosition_; }
    Timed<float>& LocalScale() { return localScale_; }
    // Lifted off the board plane (the shuffle), added to the local depth.
    Timed<float>& Depth() { return depth_; }
    // Held by a logic tile's animation; none to let go.
    void SetMotion(const TileMotion* motion) { motion_ = motion; }
    [[nodiscard]] const TileMotion* Motion() const { return motion_; }
    // Degrees counter-clockwise the tile shows turned by.
    [[nodiscard]] float AngleAt(double now) const {
        return motion_ != nullptr ? motion_->angle.ValueAt(now) : 0;
    }
    [[nodiscard]] engine::Vector3 WorldPositionAt(double now) const;
    [[nodiscard]] float WorldScaleAt(double now) const;
    [[nodiscard]] float AppearanceScaleAt(double now) const { return appearance_.ValueAt(now); }
    [[nodiscard]] engine::Vector3 PartWorldCentreAt(const BlompEntity& blomp, double now) const;

  private:
    void DetachBlomp(BlompEntity& removedBlomp, BlompDestroyKind kind, float animDuration, bool report,
                     AttachmentEnd attachment, double now);
    void DropEmptyRows();
    void MoveBlomp(BlompEntity& blomp, int x, int y, float w, float h, float duration, double now);
    // The world centre of a part's slot, given the tile's world scale.
    [[nodiscard]] engine::Vector3 PartWorldCentre(const PartRect& rect, float scale, double now) const;
    void OnBlompChangeComplete();
    void OnReinitCompleted();
    [[nodiscard]] double Now() const;

    TileHost* host_;
    std::uint64_t serial_ = 0;
    bool retired_ = false;
    std::size_t boardSlot_ = 0;
    BlompRows commonBlomps_;
    engine::Handle<ReinitListener> reinitCompleteListener_;
    int pendingBlompReinits_ = 0;
    double reinitEndsAt_ = 0;
    int cellX_ = 0;
    int cellY_ = 0;
    TileType type_ = TileType::Common;
    BlompMap uniqueBlomps_;

    TileParent* parent_ = nullptr;
    GridPos attachedCell_;
    Timed<engine::Vector3> localPosition_;
    Timed<float> localScale_{1.0f};
    Timed<float> appearance_{1.0f};
    Timed<float> depth_{0.0f};
    const TileMotion* motion_ = nullptr;
};

}  // namespace game
