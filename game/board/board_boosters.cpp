/*
 * Runs the bomb and shuffle boosters and the rocket hits as small state machines that do some
 * work, set a wait and return. A booster first records its cells and a dummy figure for the turn;
 * RunBooster then walks the phases until it starts a cascade or ends the turn. Each rocket hit
 * keeps its own phase and wait, so several can run side by side, and it passes cells on to the
 * cascade through cellsAffectedByBooster_. The code at the end picks the cells for the continue
 * bomb and sends them into the same bomb path.
 */
#include <algorithm>

#include "game/board/board_controller.h"
#include "game/board/game_mode_controller.h"
#include "game/levels/seeded_random.h"
#include "game/services/audio_manager.h"

namespace game {

namespace {

using engine::tween::Ease;

constexpr float kPauseBetweenCells = 0.25f;
constexpr float kShuffleLiftWait = 0.5f;
constexpr float kShuffleDealWait = 1.2f;

}  // namespace

// Only sets up the run; nothing is destroyed until RunBooster gets past the Delay phase. The list
// of cells is copied, so the caller's array need not outlive the call, but the cells themselves
// must.
void BoardController::ProcessBombBooster(std::span<CellEntity* const> cells, float initialDelay,
                                         bool useDestroyByRocketAnimation, float blompDestroyAnimDuration) {
    mergeAnimationIndex_ = 0;
    figureInProcess_ = CreateDummyFigureForProcessing();
    boosterKind_ = BoosterKind::Bomb;
    boosterCells_.assign(cells.begin(), cells.end());
    boosterIndex_ = 0;
    boosterPitch_ = 1;
    boosterDuration_ = blompDestroyAnimDuration;
    boosterRocketAnimation_ = useDestroyByRocketAnimation;
    boosterPhase_ = BoosterPhase::Delay;
    SetWaitSeconds(boosterWait_, initialDelay);
}

// The turn state is set here because ProcessCells and ProcessBombBooster, which take over, do not
// set it.
void BoardController::ProcessContinueBooster(std::span<CellEntity* const> potentialCells) {
    sessionData_->SetGameState(GameState::TurnAnimation);
    bombBoosterController_->ProcessCells(potentialCells);
}

void BoardController::ProcessShuffleBooster() {
    mergeAnimationIndex_ = 0;
    figureInProcess_ = CreateDummyFigureForProcessing();
    boosterKind_ = BoosterKind::Shuffle;
    boosterCells_.clear();
    liftedTiles_.clear();
    const double now = Now();
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            CellState& state = cell->GetState();
            // Cells in any other state keep what they hold and get no tile from the deal.
            if (!state.IsFree() && !state.IsFilled()) {
                continue;
            }
            boosterCells_.push_back(cell.get());
            if (state.IsFilled()) {
                TileEntity* tile = state.GetTile();
                liftedTiles_.push_back(tile);
                state.SetFree();
                const float depth = Random().Value() * 3.0f - 3.5f;
                const float duration = 0.35f + Random().Value() * 0.3f;
                tile->Depth().MoveTo(depth, now, duration, Ease::InOutBack);
            }
        }
    }
    boosterPhase_ = BoosterPhase::AfterLift;
    SetWaitSeconds(boosterWait_, kShuffleLiftWait);
}

// Picks up at boosterPhase_; a continue goes on in the same call, while a return after a new wait
// leaves the rest for later. With three cells, blasts start at 0, 0.25 and 0.5 seconds; the pass
// at 0.75 finds none left and waits boosterDuration_ for the last parts to go.
void BoardController::RunBooster() {
    for (;;) {
        switch (boosterPhase_) {
            case BoosterPhase::Idle:
                return;
            case BoosterPhase::Delay:
                boosterPhase_ = BoosterPhase::Cell;
                continue;
            case BoosterPhase::Cell: {
                if (boosterIndex_ >= boosterCells_.size()) {
                    boosterPhase_ = BoosterPhase::AfterCells;
                    SetWaitSeconds(boosterWait_, boosterDuration_);
                    return;
                }
                CellEntity& cell = *boosterCells_[boosterIndex_++];
                if (AudioManager* audio = AudioManager::Instance()) {
                    audio->PlayMerge(1, 1.1f + 0.1f * boosterPitch_, 0);
                }
                boosterPitch_ += 1;
                if (TileEntity* tile = cell.GetState().GetTile();
                    tile != nullptr && cell.GetState().IsFilled()) {
                    tile->RemoveAllBlomps(boosterDuration_, boosterRocketAnimation_, false, true);
                }
                SetWaitSeconds(boosterWait_, kPauseBetweenCells);
                return;
            }
            case BoosterPhase::AfterCells: {
                for (CellEntity* cell : boosterCells_) {
                    // Tiles come off the board only after the animation time. A cell that was
                    // emptied in the meantime is skipped.
                    if (cell->GetState().IsFilled()) {
                        OnTileRemovedFromCell(*cell);
                    }
                }
                // Set before the calls below, so that a booster started from them does not have
                // its phase overwritten.
                boosterPhase_ = BoosterPhase::Idle;
                boosterKind_ = BoosterKind::None;
                // Participants still have to act. With the records cleared, the cascade skips its
                // destroy work and goes straight to them.
                if (!turnAnimationBoosterParticipants_.empty()) {
                    affected_[current_].Clear();
                    merged_[current_].Clear();
                    StartCascadeStep();
                } else {
                    OnTurnAnimationFinished();
                }
                return;
            }
            case BoosterPhase::AfterLift: {
                // The deal has its own seeded generator, while the animation times draw from
                // Random(). The same seed sum, tiles and open cells therefore give the same deal.
                SeededRandom rnd(flow_.GetGameModeController().GetLevelSeed() + flow_.ShuffleBoosterSeed());
                AffectedTilesInfo& records = affected_[current_];
                records.Clear();
                merged_[current_].Clear();
                const double now = Now();
                for (TileEntity* tile : liftedTiles_) {
                    const int i = rnd.Next(static_cast<int>(boosterCells_.size()));
                    CellEntity& cell = *boosterCells_[static_cast<std::size_t>(i)];
                    // A drawn cell leaves the list, so no two tiles share one. The list cannot run
                    // out, since each lifted tile brought its own cell.
                    boosterCells_.erase(boosterCells_.begin() + i);
                    cell.GetState().SetFilled(*tile);
                    tile->AttachToCell(cell.GetPosition());
                    const float glide = 0.65f + Random().Value() * 0.2f;
                    const float drop = 0.35f + Random().Value() * 0.3f;
                    tile->LocalPosition().MoveTo({0, 0, 0}, now, glide, Ease::InOutBack);
                    tile->Depth().MoveTo(0, now, drop, Ease::InOutBack, glide + 0.2f);
                    // A record without parts is enough to make the cascade check this cell for
                    // merges with its new neighbours.
                    records.Add(cell);
                }
                liftedTiles_.clear();
                boosterPhase_ = BoosterPhase::AfterDeal;
                SetWaitSeconds(boosterWait_, kShuffleDealWait);
                return;
            }
            case BoosterPhase::AfterDeal:
                boosterPhase_ = BoosterPhase::Idle;
                boosterKind_ = BoosterKind::None;
                StartCascadeStep();
                return;
        }
    }
}

void BoardController::RegisterRocketsLaunchTurn() {
    // Checked before anything changes, so a refused call leaves the game state and the current
    // figure as they were.
    if (HasFigureInProcess()) {
        throw std::logic_error("Rocket launch turn can be only registered while no other figures in process");
    }
    sessionData_->SetGameState(GameState::TurnAnimation);
    figureInProcess_ = CreateDummyFigureForProcessing();
}

void BoardController::TryProcessRocketsLaunchTurn() {
    if (turnAnimationBoosterParticipants_.empty()) {
        OnTurnAnimationFinished();
        return;
    }
    affected_[current_].Clear();
    merged_[current_].Clear();
    StartCascadeStep();
}

void BoardController::DestroyBlompByRocket(BlompEntity& blomp) {
    RocketHit* hit = nullptr;
    // A finished hit clears its blomp, which frees the slot for reuse. Slots are held by pointer,
    // so a growing list does not move a hit while a tile has the address of its reinits counter.
    for (auto& slot : rocketHits_) {
        if (slot->blomp == nullptr) {
            hit = slot.get();
            break;
        }
    }
    if (hit == nullptr) {
        hit = rocketHits_.emplace_back(std::make_unique<RocketHit>()).get();
    }
    hit->blomp = &blomp;
    hit->tile = blomp.GetTile();
    // The serial tells this tile from a later one at the same address. The cell is stored as a
    // position because the tile may be gone by then.
    hit->tileSerial = hit->tile != nullptr ? hit->tile->Serial() : 0;
    hit->cell = hit->tile != nullptr ? GridPos{hit->tile->GetCellX(), hit->tile->GetCellY()} : GridPos{};
    hit->phase = 0;
    hit->reinits.pending = 0;
    hit->wait = {};
    RunRocketHit(*hit);
}

void BoardController::RunRocketHit(RocketHit& hit) {
    switch (hit.phase) {
        case 0: {
            const float a = EvalMergeAnimDuration() * 0.4f;
            if (hit.tile != nullptr) {
                hit.tile->RemoveBlompByRocket(*hit.blomp, a);
            }
            PlayMergeSound(0);
            hit.phase = 1;
            // A merge duration of 0.5 gives a = 0.2 and a wait of 0.25 seconds; the wait is at
            // least 0.2.
            SetWaitSeconds(hit.wait, std::max(a - 0.1, 0.05) + 0.15);
            return;
        }
        case 1: {
            hit.reinits.pending = 0;
            const bool alive =
                hit.tile != nullptr && board_.OwnsTile(hit.tile) && hit.tile->Serial() == hit.tileSerial;
            if (alive && !hit.tile->GetBlomps().empty()) {
                ++hit.reinits.pending;
                hit.tile->Reinit(EvalRefillAnimDuration(), &hit.reinits);
            }
            if (hit.reinits.pending > 0) {
                SetWaitCount(hit.wait, WaitKind::Reinits);
            } else {
                SetWaitSeconds(hit.wait, 0.1);
            }
            hit.phase = 2;
            return;
        }
        default: {
            CellEntity* cell = board_.TryGetCell(hit.cell);
            const bool tileAlive =
                hit.tile != nullptr && board_.OwnsTile(hit.tile) && hit.tile->Serial() == hit.tileSerial;
            if (cell != nullptr) {
                const CellState& state = cell->GetState();
                // Only the same tile, still in its cell and without parts, is removed here.
                // Otherwise the cell goes to the cascade, which drops it if it is not filled and
                // checks it for merges if it is.
                if (!state.IsFilled() || !tileAlive || state.GetTile() != hit.tile ||
                    !hit.tile->GetBlomps().empty()) {
                    cellsAffectedByBooster_.push_back(cell);
                } else {
                    OnTileRemovedFromCell(*cell);
                }
            }
            // Comes after the cell is queued, because the cascade waits for the blockers and then
            // reads that queue.
            --turnAnimationBlockersAmount_;
            hit.blomp = nullptr;
            hit.tile = nullptr;
            hit.wait = {};
            return;
        }
    }
}

// ------------------------------------------------------------------------------- the continue

std::vector<CellEntity*> BombBoosterController::GetPotentialCells() const {
    std::vector<CellEntity*> filled;
    for (const auto& row : boardController_.GetBoard().GetCells()) {
        for (const auto& cell : row) {
            if (cell->GetState().IsFilled()) {
                filled.push_back(cell.get());
            }
        }
    }
    if (filled.size() <= static_cast<std::size_t>(kMaxCells)) {
        return filled;
    }
    std::vector<CellEntity*> ranked = TakeMostUsefulCells(std::move(filled));
    ranked.resize(kMaxCells);
    return ranked;
}

std::vector<CellEntity*> BombBoosterController::TakeMostUsefulCells(
    std::vector<CellEntity*> potentialCells) const {
    const auto& targets = boardController_.GetLevelCompletionWatcher().GetRemainingTargetsInfo();
    struct PotentialCellEntity {
        CellEntity* Cell;
        int Score;
    };
    std::vector<PotentialCellEntity> scored;
    scored.reserve(potentialCells.size());
    for (CellEntity* cell : potentialCells) {
        int score = 0;
        for (const auto& [id, part] : cell->GetState().GetTile()->GetUniqueBlomps()) {
            // A colour that is no remaining target adds 1 and a target colour takes off 4. A tile
            // with two non-target colours scores 2 and ranks ahead of one with a target and a
            // non-target colour, which scores -3.
            score += 1 - (targets.contains(id) ? 5 : 0);
        }
        scored.push_back({cell, score});
    }
    // The sort is stable, so cells with equal scores stay in board order and the cut at kMaxCells
    // is repeatable.
    std::stable_sort(
        scored.begin(), scored.end(),
        [](const PotentialCellEntity& a, const PotentialCellEntity& b) { return a.Score > b.Score; });
    std::vector<CellEntity*> ranked;
    ranked.reserve(scored.size());
    for (const auto& entry : scored) {
        ranked.push_back(entry.Cell);
    }
    return ranked;
}

void BombBoosterController::ProcessCells(std::span<CellEntity* const> cells) {
    boardController_.ProcessBombBooster(cells, kInitialDelay, false, kDestroyDuration);
}

}  // namespace game
