#pragma once

#include <optional>

#include "engine/math.h"
#include "engine/object.h"

namespace game {

class BlompEntity;
class BoardEffects;

// Something a part carries (a rocket group, a collectible star): at most one per part. While on
// its part it hangs at the part's centre; once the part is gone it is the board's, and stays
// where it was until its own effect has played.
class BlompAttachedEntity {
  public:
    virtual ~BlompAttachedEntity() = default;

    // The part is lit as about to merge, and no longer.
    virtual void SetIdleState() = 0;
    virtual void SetOffState() = 0;
    // The part was collected: the attachment does its effect.
    virtual void Activate() = 0;
    // The part vanished without being collected: it goes away without effect.
    virtual void Destroy() = 0;
    // The merge preview's lift.
    virtual void SetOffsetZ(float offset) = 0;
    // Its part's tile now stands on this cell (dropped from the tray, or shifted).
    virtual void OnTileMoved(int /*cellX*/, int /*cellY*/) {}

    // The board's clock, once off its part.
    virtual void Tick(double /*now*/) {}
    [[nodiscard]] virtual std::optional<double> NextDueTime() const { return std::nullopt; }
    // Nothing of it is left to show or do.
    [[nodiscard]] virtual bool IsFinished(double now) const = 0;

    // Turned tiles keep their attachments upright while this is set.
    void SetHoldDefaultRotation(bool hold) { holdDefaultRotation_ = hold; }
    [[nodiscard]] bool HoldsDefaultRotation() const { return holdDefaultRotation_; }

    void AttachTo(BlompEntity& part) { part_ = &part; }
    // Leaves its part, staying at `world`.
    void Release(engine::Vector3 world) {
        part_ = nullptr;
        anchor_ = world;
    }
    [[nodiscard]] BlompEntity* GetPart() const { return part_; }
    // Who keeps it once its part is gone; none once the keeper has gone (the part lives on the
    // board, which outlasts its keeper).
    void SetKeeper(engine::Handle<BoardEffects> keeper) { keeper_ = std::move(keeper); }
    [[nodiscard]] BoardEffects* Keeper() const { return keeper_.Get(); }
    // Where it hangs: its part's centre, or where it was left.
    [[nodiscard]] engine::Vector3 AnchorAt(double now) const;

  private:
    bool holdDefaultRotation_ = false;
    BlompEntity* part_ = nullptr;
    engine::Handle<BoardEffects> keeper_;
    engine::Vector3 anchor_;
};

}  // namespace game
