/*
 * Flies a small piece from its part to a counter and reports the landing once. Place may be
 * repeated until TryAnimate succeeds; that call fixes all the timing against the board's clock and
 * hands the board a share in the piece. Tick then fires the stored callback when the landing time
 * is reached.
 */
#include "game/board/blomp_target_part.h"

#include <algorithm>

#include "game/board/board_controller.h"

namespace game {

namespace {

using engine::tween::Ease;

}  // namespace

void BlompTargetPart::Place(engine::Vector3 world, float size) {
    // Once sent, later placing by the part must not disturb the flight tracks.
    if (sent_) {
        return;
    }
    rest_ = world;
    restSize_ = size;
    x_.Set(world.x);
    y_.Set(world.y);
    z_.Set(world.z);
    scale_.Set(size);
}

bool BlompTargetPart::TryAnimate(int id, float delay, BoardController& board) {
    if (sent_) {
        return false;
    }
    // Nothing has changed yet when this fails, so the piece can still be placed or sent later.
    const std::optional<engine::Vector2> counter = board.TargetCounterPoint(id);
    if (!counter) {
        return false;
    }
    const double now = board.Now();
    id_ = id;
    sent_ = true;
    target_ = *counter;
    startsAt_ = now + std::max(delay, 0.0f);
    // The flight is the longest of the three: sent at 10 with delay 0.5, it starts at 10.5 and
    // lands at 11.3.
    landsAt_ = startsAt_ + std::max({kScaleUpDuration, 2 * kLiftDuration, kFlightDuration});
    // It leaves its part for the board, hidden and shrunk to nothing until its delay is over.
    scale_.Set(0);
    scale_.MoveTo(restSize_, now, kScaleUpDuration, Ease::Linear, startsAt_ - now);
    rotation_.Set({0, 0, 0});
    // Unlike the other tracks the turn takes no delay, so it is already under way while the piece
    // is hidden. It outlasts the flight: with no delay, y has reached 96 of 180 degrees at
    // landing.
    rotation_.MoveTo(kTurn, now, kTurnDuration, Ease::Linear);
    x_.MoveTo(target_.x, now, kFlightDuration, Ease::InSine, startsAt_ - now);
    y_.MoveTo(target_.y, now, kFlightDuration, Ease::InSine, startsAt_ - now);
    z_.Begin(now);
    z_.Then(kLiftZ, kLiftDuration, Ease::OutSine, static_cast<float>(startsAt_ - now))
        .Then(rest_.z, kLiftDuration, Ease::InSine);
    // A piece shared with its part may land after the turn engine has gone.
    onArrived_ = [turns = board.Self(), id] {
        if (BoardController* landed = turns.Get()) {
            landed->Flow().OnTargetPartArrived(id);
        }
    };
    // shared_from_this needs an existing shared owner, which Create provides.
    board.Effects().KeepTargetPart(shared_from_this());
    return true;
}

void BlompTargetPart::Tick(double now) {
    if (!sent_ || arrived_ || now < landsAt_) {
        return;
    }
    // Marked and moved out before the call, so the counter hears only once even if the callback
    // leads back here.
    arrived_ = true;
    if (auto arrived = std::move(onArrived_)) {
        arrived();
    }
}

std::optional<double> BlompTargetPart::NextDueTime() const {
    if (!sent_ || arrived_) {
        return std::nullopt;
    }
    return landsAt_;
}

engine::Vector3 BlompTargetPart::PositionAt(double now) const {
    return {x_.ValueAt(now), y_.ValueAt(now), z_.ValueAt(now)};
}

}  // namespace game
