/*
 * Carries a rocket from resting in its group through lift and flight to an explosion, or to a
 * shrink when it has no target. Position and scale are worked out on request from the phase and
 * the stored tweens, while Tick moves a launched rocket on to its next phase. Launch starts the
 * lift, and ActivateLogic picks the target and turns the rocket towards it. The flight begins once
 * the rocket is prepared, and Explode reports the hit to the board. A rocket with a target holds a
 * turn blocker from ActivateLogic until the board is told of the explosion.
 */
#include "game/board/rocket_entity.h"

#include <algorithm>
#include <cmath>

#include "game/board/blomp_entity.h"
#include "game/board/board_controller.h"
#include "game/board/rocket_group.h"
#include "game/board/rocket_target_search_util.h"
#include "game/level_ui/audio_manager.h"

namespace game {

namespace {

using engine::tween::Ease;

// Degrees counter-clockwise from straight up to the direction.
float HeadingTo(engine::Vector3 from, engine::Vector3 to) {
    // A target straight to the right gives atan2(-1, 0), which is -90 degrees; one to the left
    // gives 90.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Points this close have no meaningful direction, so the heading stays up instead of following
    // rounding noise.
    if (std::abs(dx) < 1e-6f && std::abs(dy) < 1e-6f) {
        return 0;
    }
    return std::atan2(-dx, dy) * engine::mathf::Rad2Deg;
}

}  // namespace

RocketEntity::~RocketEntity() {
    // The audio manager was given this rocket for its idle sound, so the sound is stopped before
    // the rocket goes.
    if (idle_) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->StopRocketIdle(*this);
        }
    }
}

float RocketEntity::FlightDuration(float distance) {
    // Up to distance 3 the flight takes 0.7, from 4 on it takes 1.0, and between them it grows
    // evenly: 3.5 gives 0.85.
    return 0.7f + 0.3f * std::clamp(distance - 3.0f, 0.0f, 1.0f);
}

double RocketEntity::Now() const {
    const BoardController* board = board_.Get();
    return board != nullptr ? board->Now() : 0;
}

void RocketEntity::Init(BoardController& board, int targetColorId, int cellX, int cellY) {
    board_ = board.Self();
    targetColorId_ = targetColorId;
    cellX_ = cellX;
    cellY_ = cellY;
}

// With the target set beforehand, ActivateLogic skips its search, so no cell is needed here.
void RocketEntity::Init(BoardController& board, BlompEntity& targetOverride) {
    board_ = board.Self();
    target_ = &targetOverride;
    targetColorId_ = targetOverride.GetId();
}

void RocketEntity::SetIdleState() {
    idle_ = true;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayRocketIdle(*this);
    }
}

void RocketEntity::SetOffState() {
    idle_ = false;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopRocketIdle(*this);
    }
}

engine::Vector3 RocketEntity::WorldPositionAt(double now) const {
    switch (phase_) {
        case Phase::Idle: {
            if (group_ == nullptr) {
                return freePosition_;
            }
            const engine::Vector3 place =
                group_->AnchorAt(now) + local_ + engine::Vector3{0, 0, group_->GetOffsetZ()};
            // The path aims at the place computed for this very moment, so the rocket arrives
            // correctly even if the group's anchor moves meanwhile. Before the start time t is
            // clamped to 0 and a path with a real duration waits at its origin. After the end the
            // stored path no longer has any effect.
            if (flyIn_ && now < flyIn_->start + flyIn_->duration) {
                const float t =
                    flyIn_->duration > 0
                        ? std::clamp(static_cast<float>((now - flyIn_->start) / flyIn_->duration), 0.0f, 1.0f)
                        : 1.0f;
                return flyIn_->from +
                       (place - flyIn_->from) * engine::tween::EvaluateEase(Ease::InOutSine, t);
            }
            return place;
        }
        case Phase::Launched:
            // The lift applies until the flight has begun. StartFlight sets out from the position
            // the lift gives at that time, so the change causes no jump.
            return flying_ && now >= flight_.start ? flight_.ValueAt(now) : lift_.ValueAt(now);
        case Phase::Shrinking:
        case Phase::Exploded:
            return restPosition_;
    }
    return restPosition_;
}

float RocketEntity::ScaleAt(double now) const {
    if (phase_ == Phase::Exploded) {
        return 0;
    }
    if (phase_ == Phase::Shrinking && shrinkStartsAt_) {
        const auto t = static_cast<float>((now - *shrinkStartsAt_) / kShrinkDuration);
        // The pulse is frozen at the moment shrinking began, so the scale falls evenly from
        // whatever it was then: halfway through it is half of that.
        return pulse_.ValueAt(*shrinkStartsAt_) * (1 - std::clamp(t, 0.0f, 1.0f));
    }
    return pulse_.ValueAt(now);
}

void RocketEntity::Launch(float liftDepth, float liftTime, bool sound, engine::Vector3 shift) {
    const double now = Now();
    // Must be read before the phase changes, because WorldPositionAt picks its source by phase and
    // lift_ is not set yet.
    const engine::Vector3 from = WorldPositionAt(now);
    phase_ = Phase::Launched;
    idle_ = false;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopRocketIdle(*this);
        if (sound) {
            audio->PlayRocketStart();
        }
    }
    if (BoardController* board = board_.Get()) {
        board->RegisterTurnAnimationParticipant(*this);
    }
    launchedAt_ = now;
    liftTime_ = liftTime;
    lift_.Set(from);
    lift_.MoveTo(from + shift + engine::Vector3{0, 0, liftDepth}, now, liftTime, Ease::OutSine);
    pulse_.Begin(now);
    // Swells to 1.3 over 0.3, then settles at 1 over another 0.5.
    pulse_.Then(1.3f, 0.3f, Ease::OutQuad).Then(1.0f, 0.5f, Ease::OutQuad);
}

void RocketEntity::SetFlightState() {
    Launch(kLiftDepth, kLiftDuration, true);
}

void RocketEntity::SetFlightState(engine::Vector3 shift) {
    Launch(kLiftDepth, kLiftDuration, true, shift);
}

// Launches with zero lift time and without the start sound.
void RocketEntity::SetFlightStateForSkill() {
    suppressLaunchEffect_ = true;
    Launch(-0.2f, 0, false);
}

bool RocketEntity::ActivateLogic() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopRocketIdle(*this);
    }
    BoardController* board = board_.Get();
    if (board == nullptr) {
        return false;
    }
    if (target_ == nullptr) {
        target_ = RocketTargetSearchUtil::TryFindTargetForRocket(*board, *this, cellX_, cellY_);
    }
    const double now = Now();
    if (target_ != nullptr) {
        // Marking the part claims it for this rocket, and Explode later checks that the mark still
        // stands. The blocker is taken only when there is a target.
        target_->SetDestroyPending(true);
        board->RegisterTurnAnimationBlocker();
        const float from = angle_.ValueAt(now);
        float to = HeadingTo(WorldPositionAt(now), target_->WorldCentreAt(now));
        // The short way round.
        while (to - from > 180) {
            to -= 360;
        }
        while (to - from < -180) {
            to += 360;
        }
        // From 170 to a heading of -170 the difference is -340, so the target becomes 190 and the
        // rocket turns 20 degrees instead of 340.
        angle_.Set(from);
        angle_.MoveTo(to, now, kTurnDuration, Ease::Linear);
    }
    // If the rocket is not prepared yet, Tick keeps asking and starts the flight later. This also
    // applies without a target, where StartFlight leads to a shrink.
    if (IsPrepared(now)) {
        StartFlight(now);
    } else {
        waitingForPrepared_ = true;
    }
    return target_ != nullptr;
}

void RocketEntity::StartFlight(double now) {
    waitingForPrepared_ = false;
    if (target_ == nullptr) {
        Shrink(now);
        return;
    }
    const engine::Vector3 from = WorldPositionAt(now);
    // The destination is fixed at take-off, so the flight does not follow a part that moves
    // afterwards.
    const engine::Vector3 destination =
        target_->WorldCentreAt(now) + engine::Vector3{0, 0, kDestinationDepth};
    const float distance = engine::Vector3::Distance(from, destination);
    flying_ = true;
    flight_.Set(from);
    flight_.MoveTo(destination, now, FlightDuration(distance), Ease::InCubic);
}

void RocketEntity::Explode(double now) {
    flying_ = false;
    // Uses the planned end of the flight rather than the position at now, since the tick may come
    // a little after it.
    restPosition_ = flight_.to;
    phase_ = Phase::Exploded;
    explodedAt_ = now;
    endsAt_ = now + kExplosionDuration;
    // The pointer is given up before the board is called, as the board may destroy the part it
    // names.
    BlompEntity* target = std::exchange(target_, nullptr);
    BoardController* board = board_.Get();
    if (board == nullptr) {
        return;
    }
    const engine::Vector3 hit = target != nullptr && target->GetTile() != nullptr
                                    ? target->GetTile()->WorldPositionAt(now)
                                    : restPosition_;
    board->ShowWaveAnimation(hit, WaveType::Rocket);
    board->RemoveTurnAnimationParticipant(*this);
    if (target != nullptr && target->IsDestroyPending()) {
        board->DestroyBlompByRocket(*target);
    } else {
        // The part went another way meanwhile: nothing to hit, but the turn waits no longer.
        board->ReleaseTurnAnimationBlocker();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayRocketExplosion();
    }
    board->Flow().Haptic(HapticKind::Explosion);
}

void RocketEntity::Shrink(double now) {
    // Once shrinking or exploded, further calls change nothing, so the end time is not pushed
    // back.
    if (phase_ == Phase::Shrinking || phase_ == Phase::Exploded) {
        return;
    }
    // Taken while the old phase still applies; afterwards WorldPositionAt would only return
    // restPosition_ itself.
    restPosition_ = WorldPositionAt(now);
    flying_ = false;
    waitingForPrepared_ = false;
    phase_ = Phase::Shrinking;
    shrinkStartsAt_ = now;
    endsAt_ = now + kShrinkDuration + kShrinkPause;
}

void RocketEntity::Destroy() {
    Shrink(Now());
}

void RocketEntity::LookAtTarget() {
    if (target_ != nullptr) {
        const double now = Now();
        // Turns at once, without the tween that ActivateLogic uses.
        angle_.Set(HeadingTo(WorldPositionAt(now), target_->WorldCentreAt(now)));
    }
}

void RocketEntity::FlyIn(engine::Vector3 from, double start, float duration) {
    flyIn_ = FlyInPath{from, start, std::max(duration, 0.0f)};
}

void RocketEntity::SetComboTrailEnabled() {
    comboTrailFrom_ = Now();
}

void RocketEntity::Tick(double now) {
    if (phase_ != Phase::Launched) {
        return;
    }
    // A flight started here cannot also end in this call, because it lasts at least 0.7.
    if (waitingForPrepared_ && IsPrepared(now)) {
        StartFlight(now);
    }
    if (flying_ && now >= flight_.End()) {
        Explode(now);
    }
}

// Gives the time at which Tick next has something to do: the end of the lift while waiting, then
// the end of the flight. In the other phases there is none.
std::optional<double> RocketEntity::NextDueTime() const {
    if (phase_ == Phase::Launched) {
        if (waitingForPrepared_ && launchedAt_) {
            return *launchedAt_ + liftTime_;
        }
        if (flying_) {
            return flight_.End();
        }
    }
    return std::nullopt;
}

}  // namespace game
