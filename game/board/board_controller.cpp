/*
 * Sets up a level on the board and then drives its turns from Tick. The cascade, the boosters and
 * the rocket hits are kept as a phase plus a Wait, and Tick resumes each one once IsReady passes
 * its wait. A placed figure enters through OnFigurePlaced, becomes filled cells in ProcessFigure
 * and goes on to the merge check; OnTurnAnimationFinished closes the turn and picks what follows.
 * Whether a turn is open is told by figureInProcess_ alone. PrepareForLevel has to come before the
 * turn methods, since they use the session data, level info and completion watcher it stores.
 */
#include "game/board/board_controller.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/board/board_filler.h"
#include "game/board/board_setup.h"
#include "game/board/combo_spawners.h"
#include "game/board/game_mode_controller.h"
#include "game/board/logic_tile_input_controller.h"
#include "game/board/movable_logic_tile_entity.h"
#include "game/board/skill_model.h"
#include "game/services/audio_manager.h"

namespace game {

BoardController::BoardController(BoardEntity& board, ILevelFlow& flow, BoardSettings settings)
    : board_(board), flow_(flow), settings_(std::move(settings)) {
    // The test reads settings_, not the parameter, which has been moved from by now.
    if (settings_.mergeDurations.empty() || settings_.refillDurations.empty()) {
        throw std::invalid_argument("Merge and refill durations need at least one entry each");
    }
}

// The listeners removed here captured a bare `this`, and both the board and the shared session
// data can outlive the engine, so a call left in place would reach a destroyed object. The session
// data is null if no level was prepared.
BoardController::~BoardController() {
    if (sessionData_ != nullptr) {
        sessionData_->BlompCollected.Remove(collectedSubscription_);
        sessionData_->MovableTileEntityDestroyedUnexpectedly.Remove(destroyedSubscription_);
    }
    board_.SetSessionData(nullptr);
    board_.SetBlompFreedListener(nullptr);
    board_.SetFlyTargetFinder(nullptr);
}

// Draws come from the engine's shared source until SetRandomSource supplies another, and go back
// to it when that is set to null.
RandomSource& BoardController::Random() const {
    return random_ != nullptr ? *random_ : EngineRandomSource::Instance();
}

// The order matters: the covers are placed before the scan that gathers them, and the input
// controllers exist before the listener that uses them is set. The parameter is moved into
// sessionData_ on the first line, so everything after reads the member. levelInfo is kept by
// address, so it must outlive the engine's use of it.
void BoardController::PrepareForLevel(std::shared_ptr<SessionData> sessionData, LevelInfo& levelInfo) {
    sessionData_ = std::move(sessionData);
    levelInfo_ = &levelInfo;
    queuedFigures_.clear();
    board_.SetSessionData(sessionData_.get());
    levelCompletionWatcher_ = std::make_unique<LevelCompletionWatcher>(sessionData_, levelInfo);
    bombBoosterController_ = std::make_unique<BombBoosterController>(*this);
    board_.GetTilesPickupArea().CreateAllTiles(*this);
    PlaceBoardTilesAndCovers(board_, levelInfo);
    rewardedCovers_.clear();
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            if (RewardedTileEntity* cover = cell->Covers().rewarded) {
                rewardedCovers_.push_back(cover);
            }
            const CellState& state = cell->GetState();
            // The flags are only raised here. They let later work skip a walk over the grid when
            // the level has no such cell; OnBlompCollected relies on the locked and chained one.
            hasLockedChainedCells_ |= state.IsLocked() || state.IsChained();
            hasFrozenCells_ |= state.IsFrozen();
            if (RewardedTileEntity* cover = state.GetRewardedTile()) {
                cover->Init(cell->GetPosition(), [self = Self()](GridPos at) {
                    if (BoardController* controller = self.Get()) {
                        controller->OnRewardedTileClicked(at);
                    }
                });
            }
        }
    }
    BoardFiller::FillBoard(board_, levelInfo);
    const int cellCount = board_.GetFieldWidth() * board_.GetFieldHeight();
    // Both halves of the double buffer are sized for the whole board, and the lists below get
    // their room now, so that play seldom has to allocate.
    for (auto& records : affected_) {
        records.Reset(board_.GetFieldWidth(), cellCount);
    }
    cellsAffectedByBooster_.reserve(static_cast<std::size_t>(cellCount));
    cellsAffectedByTurn_.reserve(static_cast<std::size_t>(cellCount));
    // One mark per cell, at x + y * width; OnTurnAnimationFinished uses the same index to clear
    // it.
    affectedByTurn_.assign(static_cast<std::size_t>(cellCount), 0);
    for (auto& groups : merged_) {
        groups.Reserve(static_cast<std::size_t>(cellCount) * 2, 8);
    }
    newlyFilled_.reserve(static_cast<std::size_t>(cellCount));
    mergeSoundsDue_.reserve(64);
    delays_.SoundDelays.reserve(64);
    chainFlights_.reserve(64);
    levelSpawners_ = std::make_unique<BoardComboSpawners>(*this);
    // This replaces any spawner set earlier, so SetComboSpawner takes effect only when called
    // after PrepareForLevel.
    comboSpawner_ = levelSpawners_.get();
    touchableTileInputController_ = std::make_unique<TouchableTileInputController>(*this);
    movableTileInputController_ = std::make_unique<MovableTileInputController>(*this);
    movableLogicTileInputController_ = std::make_unique<MovableLogicTileInputController>(*this);
    board_.SetMergeLook(settings_.mergeLook);
    board_.SetFlyTargetFinder([this](int colorId) { return TargetCounterPoint(colorId); });
    // Without this the first tick would measure its frame from time 0 and hand the covers' icons
    // one huge step.
    lastTickAt_ = Now();
    board_.SetBlompFreedListener(
        [this](const BlompEntity& blomp) { movableTileInputController_->ForgetBlomp(blomp); });
    destroyedSubscription_ = sessionData_->MovableTileEntityDestroyedUnexpectedly.Add(
        [this](MovableTileEntity& figure) { OnMovableTileDestroyedUnexpectedly(figure); });
    collectedSubscription_ = sessionData_->BlompCollected.Add(
        [this](BlompEntity& blomp, int collected) { OnBlompCollected(blomp, collected); });
}

// A counter is given only while a finder is set, the level is not won by an empty field, and a
// target remains for this colour or for the any-colour id. The watcher is tested for null before
// it is asked, so a call before PrepareForLevel yields none.
std::optional<engine::Vector2> BoardController::TargetCounterPoint(int colorId) const {
    if (!targetPointFinder_ || flow_.GetGameModeController().EmptyFieldWinCondition() ||
        levelCompletionWatcher_ == nullptr ||
        (!levelCompletionWatcher_->HasRemainingTarget(colorId) &&
         !levelCompletionWatcher_->HasRemainingTarget(BlompEntity::MultiColorId))) {
        return std::nullopt;
    }
    return targetPointFinder_(colorId);
}

void BoardController::MakeInitialAnimation() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->ResetCurrentInitBlompPitch();
    }
    animator_.MakeInitialAnimation(settings_.cellsInitInterval, Random());
}

// ------------------------------------------------------------------------------------ the clock

void BoardController::SetWaitSeconds(Wait& wait, double seconds) const {
    wait.kind = WaitKind::Seconds;
    wait.until = Now() + seconds;
    wait.tick = ticks_;
}

void BoardController::SetWaitCount(Wait& wait, WaitKind kind) const {
    wait.kind = kind;
    wait.tick = ticks_;
}

// The count of re-layouts is passed in because the cascade and each rocket hit own a separate
// counter, while the blockers are shared by the whole engine.
bool BoardController::IsReady(const Wait& wait, int pendingReinits, double now) const {
    // Like a step routine, a wait is first tested on the frame after it began.
    if (wait.kind == WaitKind::None || ticks_ <= wait.tick) {
        return false;
    }
    switch (wait.kind) {
        case WaitKind::Seconds:
            return now >= wait.until;
        case WaitKind::Reinits:
            return pendingReinits <= 0;
        case WaitKind::Blockers:
            return turnAnimationBlockersAmount_ <= 0;
        case WaitKind::None:
            break;
    }
    return false;
}

// A count that is still up has no known time, so it gives none: something else must bring it down
// first. One that has come down gives the current time, which tells the caller to tick again
// without moving the clock.
std::optional<double> BoardController::DueTime(const Wait& wait, int pendingReinits) const {
    switch (wait.kind) {
        case WaitKind::Seconds:
            return wait.until;
        case WaitKind::Reinits:
            return pendingReinits <= 0 ? std::optional<double>(Now()) : std::nullopt;
        case WaitKind::Blockers:
            return turnAnimationBlockersAmount_ <= 0 ? std::optional<double>(Now()) : std::nullopt;
        case WaitKind::None:
            break;
    }
    return std::nullopt;
}

// The tick number rises first, so waits begun during the last tick can pass in this one. The time
// is read once, after the board's own tick, and every test below uses that same moment.
void BoardController::Tick() {
    ++ticks_;
    board_.Tick();
    const double now = Now();
    effects_.Tick(now);
    const auto frame = static_cast<float>(now - lastTickAt_);
    lastTickAt_ = now;
    // Two ticks at one clock time make a frame of 0, and the icons are then left alone.
    if (frame > 0) {
        const bool adReady = flow_.IsRewardedAdAvailable();
        for (RewardedTileEntity* cover : rewardedCovers_) {
            cover->UpdateIcons(adReady, frame);
        }
    }
    // The loop goes by index and reads the size each round, so a hit added while another runs does
    // not break it. Each hit is a separate heap object, so the reference holds even if the vector
    // grows. A null blomp marks an entry with nothing to wait for.
    for (std::size_t i = 0; i < rocketHits_.size(); ++i) {
        RocketHit& hit = *rocketHits_[i];
        if (hit.blomp != nullptr && IsReady(hit.wait, hit.reinits.pending, now)) {
            RunRocketHit(hit);
        }
    }
    if (stepPhase_ != StepPhase::Idle && IsReady(stepWait_, stepReinits_.pending, now)) {
        RunCascade();
    }
    if (boosterPhase_ != BoosterPhase::Idle && IsReady(boosterWait_, 0, now)) {
        RunBooster();
    }
    // Only the front is tested, so the times must be in rising order. With sounds due at 1.0 and
    // 1.2 and the time at 1.1, one plays and the other stays.
    while (!mergeSoundsDue_.empty() && mergeSoundsDue_.front() <= now) {
        mergeSoundsDue_.erase(mergeSoundsDue_.begin());
        PlayMergeSound(0.2f);
    }
    // The landed flag makes the cover refresh once per flight. If the clock jumps past both the
    // landing and the end of the shrink, the refresh still happens, because removal comes after
    // this loop.
    for (ChainFlight& flight : chainFlights_) {
        if (!flight.landed && flight.landsAt <= now) {
            flight.landed = true;
            flight.cover->UpdateVisuals();
        }
    }
    // A piece that lands at 5.0 is dropped by the first tick at or after 5.3.
    std::erase_if(chainFlights_, [now](const ChainFlight& flight) {
        return flight.landed && now >= flight.landsAt + ChainFlight::kShrinkAfterLanding;
    });
    // The due time is cleared before the animation starts, so later ticks do not start it again.
    if (completionDueAt_ && now >= *completionDueAt_) {
        completionDueAt_.reset();
        flow_.Haptic(HapticKind::Medium);
        animator_.AnimateLevelCompletion([this] { flow_.LevelCompletionAnimationFinished(); },
                                         [](float pitch) {
                                             if (AudioManager* audio = AudioManager::Instance()) {
                                                 audio->PlayMerge(1, pitch, 0.2f);
                                             }
                                         },
                                         Random());
    }
    animator_.Tick(now);
    // The input controllers are created in PrepareForLevel, so a tick before that passes them by.
    if (movableTileInputController_ != nullptr) {
        movableTileInputController_->Tick(now);
    }
    if (movableLogicTileInputController_ != nullptr) {
        movableLogicTileInputController_->Tick(now);
    }
    // This comes after the hits, the cascade and the booster, so one refresh covers every cell
    // they freed in this tick.
    if (warningDue_) {
        RefreshBoardWarning();
    }
    if (const int sounds = board_.TakeDueAppearanceSounds(); sounds > 0) {
        if (AudioManager* audio = AudioManager::Instance()) {
            for (int i = 0; i < sounds; ++i) {
                audio->PlayOutInitBlomp();
            }
        }
    }
}

// Takes the earliest of the moments Tick tests, so a caller that jumps the clock must find here
// whatever a new kind of wait adds to Tick. The warning flag and landed flights give no moment of
// their own; they are dealt with by whichever tick comes next.
std::optional<double> BoardController::NextDueTime() const {
    std::optional<double> next = board_.NextDueTime();
    // Keeps the smaller of two times and passes over none: after 3.0, none and 2.5 the result is
    // 2.5.
    const auto consider = [&next](std::optional<double> t) {
        if (t) {
            next = next ? std::min(*next, *t) : *t;
        }
    };
    for (const auto& hit : rocketHits_) {
        if (hit->blomp != nullptr) {
            consider(DueTime(hit->wait, hit->reinits.pending));
        }
    }
    if (stepPhase_ != StepPhase::Idle) {
        consider(DueTime(stepWait_, stepReinits_.pending));
    }
    if (boosterPhase_ != BoosterPhase::Idle) {
        consider(DueTime(boosterWait_, 0));
    }
    if (!mergeSoundsDue_.empty()) {
        consider(mergeSoundsDue_.front());
    }
    for (const ChainFlight& flight : chainFlights_) {
        if (!flight.landed) {
            consider(flight.landsAt);
        }
    }
    consider(effects_.NextDueTime());
    consider(completionDueAt_);
    consider(animator_.NextDueTime());
    // A lifted figure glides to its place above the finger; the glide's end is the next moment
    // anything waits for, and every frame before it refreshes the figure anyway.
    if (movableTileInputController_ != nullptr) {
        consider(movableTileInputController_->OffsetTweenEndsAt());
    }
    if (movableLogicTileInputController_ != nullptr) {
        consider(movableLogicTileInputController_->OffsetTweenEndsAt());
    }
    return next;
}

// ----------------------------------------------------------------------------------- queries

bool BoardController::CheckOutOfSpace() const {
    bool anySingle = false;
    const auto& slots = board_.GetTilesPickupArea().GetActiveSlots();
    for (const TilePickupSlot& slot : slots) {
        const MovableTile* tile = slot.GetMovableTile();
        if (tile == nullptr) {
            continue;
        }
        // A logic tile is room only where it can act.
        if (tile->GetTileType() == MovableTileType::Logic && CanActOnBoard(*tile)) {
            return false;
        }
        if (tile->GetTileType() == MovableTileType::Logic) {
            continue;
        }
        anySingle |= tile->IsSimpleTile();
    }
    const auto& cells = board_.GetCells();
    // With a simple tile in the tray, one free cell settles the matter. If there is none, no
    // larger figure could fit either, so the figures need no test. A queued cell counts as room
    // here, since its figure has yet to run its turn and may still clear cells.
    if (anySingle) {
        for (const auto& row : cells) {
            for (const auto& cell : row) {
                if (cell->GetState().IsFree() || cell->GetState().IsQueued()) {
                    return false;
                }
            }
        }
        return true;
    }
    for (const TilePickupSlot& slot : slots) {
        // The cast gives null for an empty slot as well as for a tile of another type, so one test
        // skips both.
        const auto* figure = dynamic_cast<const MovableTileEntity*>(slot.GetMovableTile());
        if (figure == nullptr) {
            continue;
        }
        for (const auto& row : cells) {
            for (const auto& cell : row) {
                const CellState& state = cell->GetState();
                if (state.IsQueued()) {
                    return false;
                }
                if (!state.IsFree()) {
                    continue;
                }
                // The figure is tried with its first tile on this cell, then followed link by
                // link. Reaching the tile without a successor means every tile found a free cell.
                // A step that leaves the board gets a null cell and ends the try from this start.
                const CellEntity* at = cell.get();
                for (const LinkedTileEntity& linked : figure->GetTileEntities()) {
                    if (linked.NextTileEntity == nullptr) {
                        return false;
                    }
                    at = board_.TryGetCell(at->GetPosition() + linked.NextTileDirection);
                    if (at == nullptr || !at->GetState().IsFree()) {
                        break;
                    }
                }
            }
        }
    }
    return true;
}

bool BoardController::CanActOnBoard(const MovableTile& logicTile) const {
    const auto* logic = dynamic_cast<const MovableLogicTileEntity*>(&logicTile);
    if (logic == nullptr) {
        return false;
    }
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            // A filled cell alone is not enough: the input controller's own rule also has to find
            // the target worthwhile for this type of logic tile.
            if (cell->GetState().IsFilled() &&
                !MovableLogicTileInputController::IsMeaninglessTarget(board_, logic->GetLogicType(), *cell)) {
                return true;
            }
        }
    }
    return false;
}

bool BoardController::CheckBoardClear() const {
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            // Any state other than empty or free keeps the board from being clear, so covers and
            // queued tiles count against it as well as filled cells.
            if (!cell->GetState().IsEmpty() && !cell->GetState().IsFree()) {
                return false;
            }
        }
    }
    return true;
}

float BoardController::EvalBoardFillRate() const {
    int filled = 0;
    int total = 0;
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            const CellState& state = cell->GetState();
            // Empty cells are left out of the total, while queued ones already count as filled. On
            // 64 cells with 4 empty and 30 filled or queued, the rate is 30 / 60 = 0.5. A total of
            // 0 gives 0 instead of a division by zero.
            total += state.IsEmpty() ? 0 : 1;
            filled += state.IsFilled() || state.IsQueued() ? 1 : 0;
        }
    }
    const float rate = total > 0 ? static_cast<float>(filled) / static_cast<float>(total) : 0;
    engine::Debug::Log(fmt::format("Board fill: {} of {} cells, rate {}", filled, total, rate));
    return rate;
}

int BoardController::EvalBoardFreeCells() const {
    int free = 0;
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            free += cell->GetState().IsFree() ? 1 : 0;
        }
    }
    return free;
}

bool BoardController::HasFreeCells(int count) const {
    for (const CellEntity* cell : board_.GetCellsInOrder()) {
        // The count falls only at free cells, because && skips the decrement otherwise. For 2, the
        // first free cell brings it to 1 and the second to 0, which ends the walk.
        if (cell->GetState().IsFree() && --count <= 0) {
            return true;
        }
    }
    // Reached with a positive count when there were too few free cells; a request for 0 or less is
    // met even if none is free.
    return count <= 0;
}

void BoardController::RefreshBoardWarning() {
    warningDue_ = false;
    // The warning shows while at most one cell is free.
    if (HasFreeCells(2)) {
        board_.GetFailAnimator().TryStopAnimateWarning();
    } else {
        board_.GetFailAnimator().TryAnimateWarning(Now());
    }
}

// ------------------------------------------------------------------------------------- moves

void BoardController::TileDroppedOnField() {
    // The count rises before the event, so listeners see the new move included, and the first move
    // looks up key 1 in the changes.
    ++tilesDroppedOnField_;
    OnTileDroppedOnField.Invoke();
    engine::Debug::Log(fmt::format("Moves: {}", tilesDroppedOnField_));
    if (!levelInfo_->ChangesIndex) {
        return;
    }
    const auto found = levelInfo_->ChangesIndex->find(tilesDroppedOnField_);
    if (found == levelInfo_->ChangesIndex->end()) {
        return;
    }
    engine::Debug::Log(fmt::format("Applying changes on move: {}", tilesDroppedOnField_));
    // Only the values the change names are overwritten, in the level info the caller handed over,
    // so they stay in force until another change replaces them.
    const LevelChangeInfo& change = found->second;
    if (change.HasDoubleFigureSpawnRateChange()) {
        levelInfo_->DoubleFigureSpawnRate = change.DoubleFigureSpawnRate;
    }
    if (change.HasTileDivisionWeightsChange()) {
        levelInfo_->TileDivisionWeights.Set(*change.TileDivisionWeights);
    }
    if (change.HasDoubleFigureTileDivisionWeightsChange()) {
        levelInfo_->DoubleFigureTileDivisionWeights.Set(*change.DoubleFigureTileDivisionWeights);
    }
    if (change.HasMaxColorsChange()) {
        levelInfo_->MaxColors = change.MaxColors;
    }
}

void BoardController::IncrementSkillProgress() {
    Skill* skill = flow_.SkillInPlay();
    if (skill == nullptr) {
        return;
    }
    // Only the count and its display move here. The skill itself is set off at the turn's end, in
    // OnTurnAnimationFinished.
    ++movesSinceSkillActivated_;
    flow_.UpdateSkillCooldown(movesSinceSkillActivated_, skill->MovesInterval(), true);
}

// -------------------------------------------------------------------------------------- turns

void BoardController::OnFigurePlaced(const Placement& figurePlacement) {
    if (sessionData_->State == GameState::LevelCompleted) {
        return;
    }
    if (HasFigureInProcess()) {
        queuedFigures_.push_back(figurePlacement);
        return;
    }
    ProcessFigure(figurePlacement);
}

void BoardController::ProcessFigure(const Placement& placement) {
    figureInProcess_ = placement;
    mergeAnimationIndex_ = 0;
    // All of the figure's cells become filled before the merge check, so its tiles are seen there
    // as ordinary board tiles, next to each other as well as to their neighbours.
    for (const TileCellPair& pair : placement) {
        CellState& state = pair.Cell->GetState();
        state.SetFilled(*state.GetQueuedTile());
    }
    ProcessFigureMerge(placement);
}

void BoardController::OpenTurnIfNone() {
    if (!HasFigureInProcess()) {
        sessionData_->SetGameState(GameState::TurnAnimation);
        // The placement is empty; it is there only so that HasFigureInProcess answers true and
        // arriving figures queue up.
        figureInProcess_ = CreateDummyFigureForProcessing();
    }
}

void BoardController::OnTurnAnimationFinished() {
    sessionData_->OnMergePhaseCompleted();
    // The turn is closed before the spawner and the skill run, because either may open a new one,
    // and RegisterRocketsLaunchTurn throws while a turn is open.
    figureInProcess_.reset();
    const bool completed = levelCompletionWatcher_->IsLevelCompleted();
    // The suppression lasts for one turn end and is then spent.
    if (sessionData_->SuppressCombo) {
        sessionData_->SuppressCombo = false;
    } else if (comboSpawner_ != nullptr) {
        // The index counts merge steps, so the last step is one less: 3 steps give 2, and a turn
        // without merges gives -1.
        comboSpawner_->OnTurnAnimationFinished(cellsAffectedByTurn_, mergeAnimationIndex_ - 1);
    }
    // Only the listed cells are unmarked, so this must run before the list is cleared. On a board
    // 8 wide, cell (3, 2) has mark 3 + 2 * 8 = 19.
    for (const CellEntity* cell : cellsAffectedByTurn_) {
        affectedByTurn_[static_cast<std::size_t>(cell->GetX() + cell->GetY() * board_.GetFieldWidth())] = 0;
    }
    cellsAffectedByTurn_.clear();
    // In the empty-field mode the counted targets do not decide the win; only the board's state
    // does.
    const bool won = flow_.GetGameModeController().EmptyFieldWinCondition() ? CheckBoardClear() : completed;
    if (won) {
        const bool cancelled = TryCancelCurrentTileInput();
        board_.GetTilesPickupArea().Hide(cancelled ? 0.2f : 0.0f);
        CompleteLevelAfterDelay();
    } else {
        Skill* skill = flow_.SkillInPlay();
        if (skill != nullptr) {
            if (movesSinceSkillActivated_ >= skill->MovesInterval()) {
                skill->Activate();
                // Subtracting the interval keeps the surplus moves: 6 moves with an interval of 5
                // leave 1 towards the next activation. At most one activation happens per turn
                // end.
                movesSinceSkillActivated_ -= skill->MovesInterval();
            }
            flow_.UpdateSkillCooldown(movesSinceSkillActivated_, skill->MovesInterval(), false);
        }
        // The test is repeated because the combo spawner or the skill may have opened a turn since
        // the reset above. That turn will come back here at its end, so the queue and the out of
        // space test are left to it.
        if (!HasFigureInProcess()) {
            if (!queuedFigures_.empty()) {
                // Copied, since pop_front destroys the element that front refers to.
                const Placement next = queuedFigures_.front();
                queuedFigures_.pop_front();
                ProcessFigure(next);
            } else if (CheckOutOfSpace()) {
                TryCancelCurrentTileInput();
                flow_.OnOutOfSpace();
            } else {
                sessionData_->SetGameState(GameState::PlayerInput);
                RefreshBoardWarning();
            }
        }
    }
    // The next turn's chain flights start again without the delay this turn built up.
    flyToChainDelay_ = 0;
}

// The flow hears of the win at once, while the board's completion animation waits until Tick finds
// the due time reached, 0.8 s later.
void BoardController::CompleteLevelAfterDelay() {
    flow_.LevelCompleted();
    flow_.SetBoosterPanelHidden(true);
    completionDueAt_ = Now() + kCompletionDelay;
}

void BoardController::OnLogicTileApplicationStarted() {
    // OpenTurnIfNone would silently join a running turn, so that case is refused here first.
    if (HasFigureInProcess()) {
        throw std::logic_error("");
    }
    // The turn opens now, not when the tile has moved, so a figure landing meanwhile waits for it.
    OpenTurnIfNone();
}

void BoardController::OnLogicTileApplied(std::span<CellEntity* const> affectedCells) {
    Placement placement;
    for (CellEntity* cell : affectedCells) {
        // Cells the logic tile left without a filled tile start no merge, and cells beyond the
        // placement's capacity are passed over.
        if (cell->GetState().IsFilled() && placement.size() < Placement::kMaxPairs) {
            placement.Add({cell->GetState().GetTile(), cell});
        }
    }
    // The turn was opened when the application started. With nothing to merge it has to be closed
    // here, or figures would go on queuing behind it.
    if (placement.empty()) {
        OnTurnAnimationFinished();
        return;
    }
    mergeAnimationIndex_ = 0;
    figureInProcess_ = placement;
    ProcessFigureMerge(placement);
}

// The list holds bare pointers and owns none of them, so a participant must stay alive while it is
// listed.
void BoardController::RegisterTurnAnimationParticipant(BoosterTurnParticipant& participant) {
    turnAnimationBoosterParticipants_.push_back(&participant);
}

void BoardController::RemoveTurnAnimationParticipant(BoosterTurnParticipant& participant) {
    const auto found = std::find(turnAnimationBoosterParticipants_.begin(),
                                 turnAnimationBoosterParticipants_.end(), &participant);
    // Removing one that is not listed does nothing; one registered twice loses only its first
    // entry.
    if (found != turnAnimationBoosterParticipants_.end()) {
        turnAnimationBoosterParticipants_.erase(found);
    }
}

void BoardController::OnRewardedTileClicked(GridPos position) {
    // The answer may come after the level scene has gone.
    flow_.ShowRewardedAd(RewardedTileEntity::kPlacement, [self = Self(), position](bool success) {
        if (BoardController* controller = self.Get(); controller != nullptr && success) {
            controller->OnRewardedTileUnlocked(position);
        }
    });
}

void BoardController::OnRewardedTileUnlocked(GridPos position) {
    CellEntity* cell = board_.TryGetCell(position);
    // The cell is looked up afresh because the board may have changed while the ad ran. A second
    // answer for the same position finds the cell no longer rewarded and does nothing.
    if (cell == nullptr || !cell->GetState().IsRewarded()) {
        return;
    }
    // The cover is fetched before SetFree, while the cell is still in the rewarded state.
    RewardedTileEntity* cover = cell->GetState().GetRewardedTile();
    cell->GetState().SetFree();
    if (cover != nullptr) {
        cover->ProcessDestroy();
    }
    TryProcessBoardWarning();
}

void BoardController::OnBlompCollected(BlompEntity& blomp, int blompsCollected) {
    if (!hasLockedChainedCells_) {
        return;
    }
    // The flag is lowered and raised again by any locked or chained cell the scan meets, including
    // one that opens during it. The scans therefore stop one collection after the last such cell
    // has opened.
    hasLockedChainedCells_ = false;
    bool warningDue = false;
    newlyFilled_.clear();
    for (const auto& row : board_.GetCells()) {
        for (const auto& cellOwner : row) {
            CellEntity& cell = *cellOwner;
            CellState& state = cell.GetState();
            if (state.IsLocked()) {
                hasLockedChainedCells_ = true;
                LockedTileEntity& cover = *state.GetLockedTile();
                // The running total is compared with the cover's amount, so a cover of 10 opens at
                // 10 and also if the total jumps from 9 to 12.
                if (blompsCollected >= cover.Amount()) {
                    cover.ProcessDestroy();
                    state.SetFree();
                    warningDue = true;
                }
            } else if (state.IsChained()) {
                hasLockedChainedCells_ = true;
                ChainedTileEntity& cover = *state.GetChainedTile();
                if (cover.ColorId() != blomp.GetId()) {
                    continue;
                }
                // The flight keeps a bare pointer to the cover and refreshes it on landing, so the
                // cover must last until then even if the chain opens now.
                chainFlights_.push_back(MakeChainFlight(cover, cell, blomp));
                // Raised after the flight is made, so within a turn the first flight is made at a
                // delay of 0, the second at 0.1 and the third at 0.2.
                flyToChainDelay_ += kChainFlightDelayStep;
                // The chain opens only when its count says so.
                if (cover.OnBlompCollected()) {
                    // The hidden tile is read before SetFree ends the chained state. If there is
                    // one, the cell becomes filled and may merge; if not, it is new room, and the
                    // warning has to be looked at again.
                    TileEntity* tile = state.GetTileUnderChain();
                    state.SetFree();
                    if (tile != nullptr) {
                        state.SetFilled(*tile);
                        newlyFilled_.push_back(&cell);
                    } else {
                        warningDue = true;
                    }
                }
            }
        }
    }
    if (warningDue) {
        TryProcessBoardWarning();
    }
    if (newlyFilled_.empty() || sessionData_->State == GameState::LevelCompleted) {
        return;
    }
    // A turn already runs, so the opened cells are added to its booster cells and no second
    // cascade is started over it.
    if (HasFigureInProcess()) {
        cellsAffectedByBooster_.insert(cellsAffectedByBooster_.end(), newlyFilled_.begin(),
                                       newlyFilled_.end());
        return;
    }
    // A cascade runs as a turn, so a figure landing meanwhile waits for it.
    OpenTurnIfNone();
    AffectedTilesInfo& records = affected_[current_];
    // The current buffers may still hold an earlier cascade's records and groups. They are emptied
    // so that this one starts from the newly opened cells alone.
    records.Clear();
    merged_[current_].Clear();
    for (CellEntity* cell : newlyFilled_) {
        records.Add(*cell);
    }
    StartCascadeStep();
}

void BoardController::PlayMergeSound(float delay) {
    if (AudioManager* audio = AudioManager::Instance()) {
        // Each merge step sounds higher than the last: index 0 plays at pitch 1.1, index 3 at 1.4.
        audio->PlayMerge(1, 1.1f + 0.1f * static_cast<float>(mergeAnimationIndex_), delay);
    }
}

}  // namespace game
