/*
 * Carries a logic tile from the tray to its finished operation. Until it is dropped, position and
 * scale are timed values driven by pick up, drag and cancel. PLaceTile then starts a small state
 * machine: a rotation waits and then turns, while a shift slides at once. Tick moves on when
 * stepEndsAt_ is reached, and Finish makes the real change to the board and hands over the
 * affected cells. The moving board tiles point at motion objects held inside this one, so those
 * links must be cut before it goes away.
 */
#include "game/board/movable_logic_tile_entity.h"

#include <algorithm>

#include "game/board/board_entity.h"
#include "game/services/audio_manager.h"
#include "game/state/custom_analytics.h"

namespace game {

namespace {

using engine::tween::Ease;

constexpr float kShiftDuration = 0.6f;
constexpr float kShiftDelay = 0.1f;
constexpr float kJumpUp = 0.3f;
constexpr float kJumpDown = 0.3f;
constexpr float kTurnDelay = 0.14f;
constexpr float kTurnDuration = 0.35f;

const char* ContextOf(LogicTileType type) {
    return LogicTileEntity::IsRotation(type) ? CustomAnalytics::EventContextRotateLogicTile
                                             : CustomAnalytics::EventContextShiftLogicTile;
}

}  // namespace

// The board tiles hold pointers to this object's motion members, which would dangle after it is
// gone. Comparing addresses leaves alone a motion that something else has set since.
MovableLogicTileEntity::~MovableLogicTileEntity() {
    // A tile let go mid-move shows where it is.
    if (moving_ != nullptr && moving_->Motion() == &movingMotion_) {
        moving_->SetMotion(nullptr);
    }
    if (other_ != nullptr && other_->Motion() == &otherMotion_) {
        other_->SetMotion(nullptr);
    }
}

void MovableLogicTileEntity::Send(const std::string& eventName, const std::string& context) const {
    if (events_) {
        events_(eventName, context);
    }
}

void MovableLogicTileEntity::Init(LogicTileType tileType, BoardEventSink events) {
    tile_.Init(tileType);
    events_ = std::move(events);
    Send(CustomAnalytics::EventLogicTileCreated, ContextOf(tileType));
}

void MovableLogicTileEntity::AnimateAppearance() {
    tile_.AnimateAppearance(board_.Now());
}

void MovableLogicTileEntity::OnPickUp() {
    const double now = board_.Now();
    scale_.Kill(now);
    // Stops a glide home left over from an earlier cancel, which would otherwise pull against the
    // finger.
    position_.Kill(now);
    scale_.MoveTo(kPickUpScale, now, kPickUpDuration, Ease::OutSine);
}

void MovableLogicTileEntity::OnCancel() {
    const double now = board_.Now();
    scale_.Kill(now);
    scale_.MoveTo(1, now, kCancelScaleDuration, Ease::OutSine);
    // Starts from wherever the drag left the tile and ends at home_, the slot given by SetHome.
    position_.MoveTo(home_, now, kCancelMoveDuration, Ease::OutSine);
}

void MovableLogicTileEntity::TryKillScaleTween() {
    scale_.Kill(board_.Now());
}

void MovableLogicTileEntity::PLaceTile(CellEntity& cell, OnOperationAnimated onOperationAnimated) {
    const double now = board_.Now();
    tile_.ApplyHideEffect(board_.GetTargetWorldPos(cell), now);
    // Stays set from here on, which keeps the input controller from picking this tile up again
    // while it plays.
    inPlacingProcess_ = true;
    scale_.Kill(now);
    cell_ = &cell;
    onOperationAnimated_ = std::move(onOperationAnimated);
    if (LogicTileEntity::IsRotation(tile_.GetLogicType())) {
        Send(CustomAnalytics::EventLogicTilePlaced, CustomAnalytics::EventContextRotateLogicTile);
        // The tile is remembered now, but its turn starts only after kRotationWait, when Tick
        // finds the wait over.
        moving_ = cell.GetState().GetTile();
        step_ = Step::RotateWait;
        stepEndsAt_ = now + kRotationWait;
    } else {
        StartShift(now);
    }
}

// Attached entities are told to hold their default rotation while the tile turns, and are released
// in Finish. Each hold needs its matching release.
void MovableLogicTileEntity::Hold(TileEntity* tile, bool hold) {
    if (tile == nullptr) {
        return;
    }
    for (const auto& [id, part] : tile->GetUniqueBlomps()) {
        if (BlompAttachedEntity* attached = part->GetAttachedEntity()) {
            attached->SetHoldDefaultRotation(hold);
        }
    }
}

void MovableLogicTileEntity::StartRotation(double now) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayTileRotate();
    }
    Hold(moving_, true);
    movingMotion_ = {};
    movingMotion_.depth.Begin(now);
    movingMotion_.depth.Then(-1, kJumpUp, Ease::InOutBack).Then(0, kJumpDown, Ease::OutBack);
    movingMotion_.scale.Begin(now);
    // A quick squeeze at the start of the jump: down to 0.7 in 0.07 s, a 0.03 s pause, then back
    // to full size in 0.06 s, 0.16 s in all.
    movingMotion_.scale.Then(0.7f, 0.07f, Ease::Linear).Then(1, 0.06f, Ease::Linear, 0.03f);
    // Clockwise on screen is a negative angle; each turn goes the short way.
    const float turn = tile_.GetLogicType() == LogicTileType::RotateClockwise ? -90.0f : 90.0f;
    movingMotion_.angle.Begin(now);
    movingMotion_.angle.Then(turn, kTurnDuration, Ease::OutBack, kTurnDelay);
    if (moving_ != nullptr) {
        moving_->SetMotion(&movingMotion_);
    }
    step_ = Step::RotateTurn;
    // The step lasts as long as its longest track. The jump takes 0.3 + 0.3 = 0.6 s and the turn
    // 0.14 + 0.35 = 0.49 s, so the jump decides.
    stepEndsAt_ = now + std::max(kJumpUp + kJumpDown, kTurnDelay + kTurnDuration);
}

void MovableLogicTileEntity::StartShift(double now) {
    Send(CustomAnalytics::EventLogicTilePlaced, CustomAnalytics::EventContextShiftLogicTile);
    const GridPos to = cell_->GetPosition() + LogicTileEntity::StepOf(tile_.GetLogicType());
    const CellEntity* neighbour = board_.TryGetCell(to);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayTileShift();
    }
    step_ = Step::Shift;
    // Default for a shift with nothing to animate: the step is already due, so the next Tick goes
    // straight to Finish. The branches below push the time out when a tile really slides.
    stepEndsAt_ = now;
    moving_ = cell_->GetState().GetTile();
    if (neighbour == nullptr || moving_ == nullptr) {
        return;
    }
    const CellState& next = neighbour->GetState();
    if (next.IsFilled()) {
        other_ = next.GetTile();
        // The tile belongs to its new cell from the start and its local position glides to zero,
        // so it ends up centred there. This moves only what is seen; the cells' contents change in
        // Finish.
        moving_->AttachToCell(to);
        moving_->LocalPosition().MoveTo({0, 0, 0}, now, kShiftDuration, Ease::InOutBack, kShiftDelay);
        other_->AttachToCell(cell_->GetPosition());
        // Read after the tile is attached to its new cell and before its local position is zeroed
        // below, so the path starts from where it is seen now.
        const engine::Vector3 from = other_->LocalPosition().to;
        otherMotion_ = {};
        otherMotion_.overridesLocal = true;
        otherMotion_.local.Set(from);
        otherMotion_.local.Begin(now, Ease::InOutBack);
        // The swapped tile is moved off the plane to z -1, carried across, then set down, so the
        // two don't pass through each other.
        otherMotion_.local.Then(from + engine::Vector3{0, 0, -1}, 0.3f, Ease::Linear)
            .Then({0, 0, -1}, 0.4f, Ease::Linear)
            .Then({0, 0, 0}, 0.2f, Ease::Linear);
        // The resting position is final already. The motion overrides it while it plays, and
        // removing the motion leaves the tile in its place.
        other_->LocalPosition().Set({0, 0, 0});
        other_->SetMotion(&otherMotion_);
        // The slide ends after 0.1 + 0.6 = 0.7 s, but the other tile's path takes 0.3 + 0.4 + 0.2
        // = 0.9 s, so the step waits for the latter.
        stepEndsAt_ = std::max(now + kShiftDelay + kShiftDuration, otherMotion_.local.End());
    } else if (next.IsFree()) {
        moving_->AttachToCell(to);
        moving_->LocalPosition().MoveTo({0, 0, 0}, now, kShiftDuration, Ease::InOutBack);
        stepEndsAt_ = now + kShiftDuration;
    }
}

// Makes at most one move per call. The turn is timed from the tick that starts it, so a late tick
// delays the turn and doesn't cut it short.
void MovableLogicTileEntity::Tick(double now) {
    if (step_ == Step::None || now < stepEndsAt_) {
        return;
    }
    if (step_ == Step::RotateWait) {
        StartRotation(now);
        return;
    }
    Finish();
}

std::optional<double> MovableLogicTileEntity::NextDueTime() const {
    return step_ == Step::None ? std::nullopt : std::optional<double>(stepEndsAt_);
}

void MovableLogicTileEntity::Finish() {
    const Step step = std::exchange(step_, Step::None);
    // The motions go first, so the turn they showed isn't added to the one applied to the tile
    // below.
    if (moving_ != nullptr && moving_->Motion() == &movingMotion_) {
        moving_->SetMotion(nullptr);
    }
    if (other_ != nullptr && other_->Motion() == &otherMotion_) {
        other_->SetMotion(nullptr);
    }
    if (step == Step::RotateTurn && moving_ != nullptr) {
        moving_->ApplyRotation(LogicTileEntity::RotationOf(tile_.GetLogicType()));
        Hold(moving_, false);
    }
    // The cells change only now, once the animation is over. The result is a local, so the span
    // given to the callback is good only during that call.
    const LogicTileEntity::AffectedCells affected = tile_.Apply(board_, *cell_);
    moving_ = nullptr;
    other_ = nullptr;
    finished_ = true;
    if (onOperationAnimated_) {
        // The callback is taken out of its member before it is called, so it can run only once. By
        // then the tile pointers are cleared and finished_ is set, so the callback sees this tile
        // as done.
        std::exchange(onOperationAnimated_,
                      nullptr)(std::span<CellEntity* const>(affected.begin(), affected.size()));
    }
}

}  // namespace game
