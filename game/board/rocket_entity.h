#pragma once

#include <cstdint>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "game/board/level_flow.h"
#include "game/board/timed_track.h"
#include "game/board/timed_value.h"

namespace game {

class BlompEntity;
class BoardController;
class RocketGroup;

// One rocket: it rides on a part, lifts off when the part is collected, turns towards a part of
// its colour, flies there and destroys it. It takes part in the turn from lift-off to explosion.
class RocketEntity final : public BoosterTurnParticipant {
  public:
    static constexpr float kLiftDepth = -3;
    static constexpr float kLiftDuration = 0.2f;
    static constexpr float kTurnDuration = 0.5f;
    static constexpr float kShrinkDuration = 0.2f;
    static constexpr float kShrinkPause = 0.5f;
    static constexpr float kExplosionDuration = 0.45f;
    // The flight ends half a unit above the target.
    static constexpr float kDestinationDepth = -0.5f;
    static constexpr float kComboTrailLifetime = 1.6f;

    enum class Phase : std::uint8_t { Idle, Launched, Shrinking, Exploded };

    RocketEntity() = default;
    ~RocketEntity();
    RocketEntity(const RocketEntity&) = delete;
    RocketEntity& operator=(const RocketEntity&) = delete;

    // 0.7 s up to 3 units, 1 s from 4, between the two in a line.
    static float FlightDuration(float distance);

    // A rocket of a group, hunting `targetColorId`; (cellX, cellY) is its tile's cell now.
    void Init(BoardController& board, int targetColorId, int cellX, int cellY);
    // A free rocket with its target fixed.
    void Init(BoardController& board, BlompEntity& targetOverride);
    // Its tile's cell now; the target search starts from it.
    void SetCell(int cellX, int cellY) {
        cellX_ = cellX;
        cellY_ = cellY;
    }
    // Where it hangs before lift-off: in its group, `local` from the group's centre.
    void SetGroup(const RocketGroup& group, engine::Vector3 local) {
        group_ = &group;
        local_ = local;
    }
    // A free rocket's place.
    void SetWorldPosition(engine::Vector3 world) { freePosition_ = world; }

    [[nodiscard]] int GetTargetColorId() const { return targetColorId_; }
    [[nodiscard]] int GetCellX() const { return cellX_; }
    [[nodiscard]] int GetCellY() const { return cellY_; }
    void SuppressLaunchEffect() { suppressLaunchEffect_ = true; }

    void SetIdleState();
    void SetOffState();
    [[nodiscard]] bool IsIdle() const { return idle_; }
    // Lift-off: it joins the turn, rises towards the camera and pulses.
    void SetFlightState();
    // The same lift-off, moving by `shift` on the way up (rockets launched side by side from
    // outside the board).
    void SetFlightState(engine::Vector3 shift);
    // The rockets skill's lift-off: silent, a small rise at once.
    void SetFlightStateForSkill();
    bool ActivateLogic() override;
    // Shrinks away without effect.
    void Destroy();
    // Noses towards its fixed target at once.
    void LookAtTarget();
    // A rocket of a group comes in from `from` to its place in `duration` from `start`; it is
    // not seen before.
    void FlyIn(engine::Vector3 from, double start, float duration);
    [[nodiscard]] bool IsShownAt(double now) const { return !flyIn_ || now >= flyIn_->start; }
    // The glowing trail of a rocket that came in with a combo, for the next 1.6 s.
    void SetComboTrailEnabled();
    [[nodiscard]] bool ShowsComboTrailAt(double now) const {
        return comboTrailFrom_ && now >= *comboTrailFrom_ && now < *comboTrailFrom_ + kComboTrailLifetime;
    }

    void Tick(double now);
    [[nodiscard]] std::optional<double> NextDueTime() const;
    [[nodiscard]] bool IsFinished(double now) const { return endsAt_ && now >= *endsAt_; }

    [[nodiscard]] Phase GetPhase() const { return phase_; }
    [[nodiscard]] BlompEntity* GetTarget() const { return target_; }
    [[nodiscard]] bool IsPrepared(double now) const { return launchedAt_ && now >= *launchedAt_ + liftTime_; }
    [[nodiscard]] bool IsFlying() const { return flying_; }
    [[nodiscard]] double FlightStartsAt() const { return flight_.start; }
    [[nodiscard]] double FlightEndsAt() const { return flight_.End(); }
    [[nodiscard]] std::optional<double> LaunchedAt() const { return launchedAt_; }
    [[nodiscard]] std::optional<double> ExplodedAt() const { return explodedAt_; }
    [[nodiscard]] bool ShowsLaunchEffect() const { return !suppressLaunchEffect_; }

    // The view: where it is, which way its nose points (degrees counter-clockwise from up), how big.
    [[nodiscard]] engine::Vector3 WorldPositionAt(double now) const;
    [[nodiscard]] float AngleAt(double now) const { return angle_.ValueAt(now); }
    [[nodiscard]] float ScaleAt(double now) const;

  private:
    void Launch(float liftDepth, float liftTime, bool sound, engine::Vector3 shift = {});
    void StartFlight(double now);
    void Explode(double now);
    void Shrink(double now);
    [[nodiscard]] double Now() const;

    // A rocket on a part of the board may outlast the turn engine.
    engine::Handle<BoardController> board_;
    const RocketGroup* group_ = nullptr;
    engine::Vector3 local_;
    engine::Vector3 freePosition_;
    int targetColorId_ = 0;
    int cellX_ = 0;
    int cellY_ = 0;
    BlompEntity* target_ = nullptr;
    bool suppressLaunchEffect_ = false;
    bool idle_ = false;
    Phase phase_ = Phase::Idle;
    std::optional<double> launchedAt_;
    float liftTime_ = kLiftDuration;
    Timed<engine::Vector3> lift_;
    Track<float> pulse_{1.0f};
    Timed<float> angle_{0.0f};
    bool waitingForPrepared_ = false;
    bool flying_ = false;
    Timed<engine::Vector3> flight_;
    std::optional<double> explodedAt_;
    std::optional<double> shrinkStartsAt_;
    engine::Vector3 restPosition_;
    std::optional<double> endsAt_;
    struct FlyInPath {
        engine::Vector3 from;
        double start = 0;
        float duration = 0;
    };
    std::optional<FlyInPath> flyIn_;
    std::optional<double> comboTrailFrom_;
};

}  // namespace game
