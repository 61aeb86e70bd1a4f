/*
 * Runs one slice from its place on a tile through timed size changes to its vanishing. While it
 * lives it follows its parent tile; once vanishing it stays at a stored position. ChangeTo and
 * DestroyAnimation lay out the scale over time and note when it ends, and Tick acts when that
 * moment has passed. The vanishing takes precedence over size changes and cannot be restarted.
 * NextDueTime tells the caller when the next Tick matters.
 */
#include "game/board/sliced_blomp_entity.h"

#include <algorithm>
#include <utility>

#include "game/board/board_controller.h"
#include "game/board/tile_entity.h"

namespace game {

namespace {

using engine::tween::Ease;

}  // namespace

SlicedBlompEntity::SlicedBlompEntity(BoardController& board) : board_(board) {}

SlicedBlompEntity::~SlicedBlompEntity() = default;

void SlicedBlompEntity::Init(TileEntity& parentTile, int id, int sliceIndex, float size) {
    parentTile_ = &parentTile;
    // The serial is kept beside the pointer to recognise the same tile later.
    parentSerial_ = parentTile.Serial();
    id_ = id;
    sliceIndex_ = sliceIndex;
    size_ = size;
    scale_.Set({size, size, EvalScaleZ(sliceIndex)});
    leftAt_ = parentTile.WorldPositionAt(board_.Now());
}

TileEntity* SlicedBlompEntity::GetParentTile() const {
    // The tile counts as the parent only while its serial is the one noted in Init and it is not
    // retired; callers must handle null.
    return parentTile_ != nullptr && parentTile_->Serial() == parentSerial_ && !parentTile_->IsRetired()
               ? parentTile_
               : nullptr;
}

void SlicedBlompEntity::CompleteChange() {
    if (!changing_) {
        return;
    }
    // Cleared before the listener runs, so a listener that calls ChangeTo does not complete the
    // same change twice.
    changing_ = false;
    scale_.Set(scale_.Final());
    if (auto listener = std::move(changeListener_)) {
        listener();
    }
}

void SlicedBlompEntity::ChangeTo(int sliceIndex, float size, float delay, float duration,
                                 std::function<void()> completeListener) {
    // A change still running is finished first, so its listener is called before the new one takes
    // its place.
    CompleteChange();
    size_ = size;
    sliceIndex_ = sliceIndex;
    if (vanishing_ || destroyed_) {
        // Its scale belongs to the vanishing now; a wait on the change must not hang.
        if (completeListener) {
            completeListener();
        }
        return;
    }
    const double now = board_.Now();
    const engine::Vector3 target{size, size, EvalScaleZ(sliceIndex)};
    // Only a change with neither delay nor duration is applied at once. A delay of 0.2 with a
    // duration of 0 still goes through the timeline and ends after the wait.
    if (delay <= 0 && duration <= 0) {
        scale_.Set(target);
        if (completeListener) {
            completeListener();
        }
        return;
    }
    scale_.Begin(now);
    scale_.Then(target, std::max(duration, 0.0f), Ease::OutSine, std::max(delay, 0.0f));
    changeEndsAt_ = scale_.End();
    changeListener_ = std::move(completeListener);
    changing_ = true;
}

void SlicedBlompEntity::DestroyAnimation(float duration, float minSize, const engine::Object& linkObject) {
    if (vanishing_ || destroyed_) {
        return;
    }
    // Jumps a running change to its final size and calls its listener now, since the scale is
    // about to be taken over by the vanishing.
    CompleteChange();
    const double now = board_.Now();
    const MergeLook& look = board_.Settings().mergeLook;
    const float d = std::max(duration, 0.0f);
    // Kept within 0 to 1 so that neither the growing share r * d nor the shrinking share (1 - r) *
    // d can be negative.
    const float r = std::clamp(look.mergeUpScaleDurationRatio, 0.0f, 1.0f);
    const float g = std::max(groupDestroyMaxDelay_, 0.0f);
    vanishing_ = true;
    link_ = engine::Handle<const engine::Object>(linkObject);
    leftAt_ = WorldCentreAt(now);
    burstAt_ = now + g;

    const engine::Vector3 scale = scale_.ValueAt(now);
    targetPart_->Place(leftAt_, kTargetPartShare * std::max(scale.x, scale.y));
    targetPart_->TryAnimate(id_, g + r * d, board_);

    // Waits g, grows to the puff size, then shrinks to minSize. With g = 0.1, d = 1 and r = 0.4 it
    // grows from 0.1 to 0.5 and is down at 1.1.
    scale_.Begin(now);
    scale_.Then({kDestroyPuff, kDestroyPuff, scale.z}, r * d, look.mergeUpScaleEase, g)
        .Then({minSize, minSize, scale.z}, (1 - r) * d, look.mergeDownScaleEase);
    destroyEndsAt_ = scale_.End();
    if (look.enableHighlight) {
        const double highlightAt = now + destroyDelay_ * look.highlightDelayRate;
        highlight_.Set(0);
        highlight_.MoveTo(1, now, 0.25f * d, Ease::OutCubic, highlightAt - now);
        // The slice stays until both scale and highlight are done: with g = 0 and d = 1, a
        // highlight starting at 0.9 ends at 1.15 and moves the end from 1 to 1.15.
        destroyEndsAt_ = std::max(destroyEndsAt_, highlight_.End());
    }
}

void SlicedBlompEntity::Tick(double now) {
    if (destroyed_) {
        return;
    }
    if (changing_ && now >= changeEndsAt_) {
        CompleteChange();
    }
    if (!vanishing_) {
        if (const TileEntity* tile = GetParentTile()) {
            // Stored on each tick so that a slice whose tile goes away keeps its last known place.
            leftAt_ = tile->WorldPositionAt(now);
        }
        return;
    }
    // Its sequence dies with the object it is bound to, and the slice with it.
    if (link_ == nullptr || now >= destroyEndsAt_) {
        Destroy();
    }
}

std::optional<double> SlicedBlompEntity::NextDueTime() const {
    if (destroyed_) {
        return std::nullopt;
    }
    // Tested before the size change, as the vanishing decides what happens next. A lost link has
    // no due time and is noticed at the next Tick.
    if (vanishing_) {
        return destroyEndsAt_;
    }
    if (changing_) {
        return changeEndsAt_;
    }
    return std::nullopt;
}

engine::Vector3 SlicedBlompEntity::WorldCentreAt(double now) const {
    if (!vanishing_) {
        if (const TileEntity* tile = GetParentTile()) {
            return tile->WorldPositionAt(now);
        }
    }
    return leftAt_;
}

std::optional<double> SlicedBlompEntity::BurstStartsAt() const {
    // No burst is reported before the vanishing starts or once the linked object is gone.
    if (!vanishing_ || link_ == nullptr) {
        return std::nullopt;
    }
    return burstAt_;
}

}  // namespace game
