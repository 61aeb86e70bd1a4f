/*
 * Finds touching parts of one colour, removes them and repeats until nothing more merges. A placed
 * figure fills the current pair of records in affected_ and merged_; RunCascade then goes through
 * destroying, refilling, waiting for blockers and checking again. The two pairs swap roles through
 * current_, so the cells of one step are the starting points for the next. RunCascade returns
 * whenever it has to wait and goes on from stepPhase_. Whoever starts a step must fill or clear
 * the current records first.
 */
#include <algorithm>
#include <array>

#include "game/board/board_controller.h"

namespace game {

namespace {

using Rows = TileEntity::BlompRows;

float Share(std::size_t index, std::size_t count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

// Both maps list their colours in order.
bool SharesColour(const BlompMap& a, const BlompMap& b) {
    // Walks both maps side by side, moving on in the one with the smaller colour. Without the
    // sorted order it could step past a match.
    const BlompSlot* i = a.begin();
    const BlompSlot* j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (i->first == j->first) {
            return true;
        }
        if (i->first < j->first) {
            ++i;
        } else {
            ++j;
        }
    }
    return false;
}

// An index past the end takes the last value, so long cascades keep the last timing: with three
// values, index 5 reads the third. The list must not be empty.
template <class T>
const T& Clamped(const std::vector<T>& values, int index) {
    return values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

}  // namespace

// True when the span s to e covers a point a tenth inside either end of ts to te. For 0.5 to 1
// those points are 0.55 and 0.95, so a part at 0 to 0.5, which only touches the corner, does not
// count.
bool BoardController::IsInRange(float s, float e, float ts, float te) {
    const float m = 0.1f * (te - ts);
    return (s <= ts + m && e >= ts + m) || (e >= te - m && s <= te - m);
}

float BoardController::EvalMergeAnimDuration() const {
    return Clamped(settings_.mergeDurations, mergeAnimationIndex_);
}

float BoardController::EvalRefillAnimDuration() const {
    return Clamped(settings_.refillDurations, mergeAnimationIndex_);
}

void BoardController::ProcessFigureMerge(const Placement& figure) {
    AffectedTilesInfo& affected = affected_[current_];
    MergedBlompsInfo& merged = merged_[current_];
    affected.Clear();
    merged.Clear();
    bool holeUsed = false;
    for (const TileCellPair& pair : figure) {
        CellEntity& cell = *pair.Cell;
        // A hole takes the whole tile: its parts form one group whatever their colours, and the
        // cell's neighbours are not checked.
        if (cell.GetState().IsHole()) {
            std::array<BlompEntity*, 4> parts{};
            std::size_t count = 0;
            for (const auto& [id, part] : pair.Tile->GetUniqueBlomps()) {
                if (count < parts.size()) {
                    parts[count++] = part.get();
                }
            }
            const std::span<BlompEntity* const> all(parts.data(), count);
            merged.AddGroup(all);
            affected.AddAll(cell, all);
            board_.DestroyHole(cell);
            holeUsed = true;
            continue;
        }
        for (const GridPos d : AllDirections) {
            CellEntity* neighbour = board_.TryGetCell(cell.GetPosition() + d);
            if (neighbour != nullptr && neighbour->GetState().IsFilled() && cell.GetState().IsFilled()) {
                ProcessTiles(affected, merged, cell, *neighbour, d);
            }
        }
    }
    if (!holeUsed && comboSpawner_ != nullptr) {
        comboSpawner_->OnFigurePlaced(figure, affected);
    }
    // With no record there is nothing to destroy or check again, so the turn ends without a
    // cascade.
    if (affected.Empty()) {
        OnTurnAnimationFinished();
        return;
    }
    StartCascadeStep();
}

void BoardController::ProcessTiles(AffectedTilesInfo& affected, MergedBlompsInfo& merged,
                                   CellEntity& fromCell, CellEntity& adjacentCell, GridPos direction) {
    const TileEntity& fromTile = *fromCell.GetState().GetTile();
    const TileEntity& adjacentTile = *adjacentCell.GetState().GetTile();
    // Only parts of one colour merge: most neighbours are settled here, before any part is read.
    if (!SharesColour(fromTile.GetUniqueBlomps(), adjacentTile.GetUniqueBlomps())) {
        return;
    }
    const Rows& from = fromTile.GetBlomps();
    const Rows& adjacent = adjacentTile.GetBlomps();
    if (from.empty() || adjacent.empty()) {
        return;
    }
    // Parts already due for destruction are left out, so they are not drawn into another merge.
    // Both cells get a record, since both tiles lose a part.
    const auto pair = [&](BlompEntity* p, BlompEntity* q, float s, float e, float ts, float te) {
        if (p->GetId() == q->GetId() && !p->IsDestroyPending() && !q->IsDestroyPending() &&
            IsInRange(s, e, ts, te)) {
            affected.Add(fromCell, *p);
            affected.Add(adjacentCell, *q);
            merged.Join(*p, *q);
        }
    };
    // Side by side, only the outer part of each row can touch, and rows share the height evenly.
    // With two rows against one, row 0 spans 0 to 0.5 and is compared with 0 to 1.
    if (direction.x != 0) {
        const std::size_t f = from.size();
        const std::size_t j = adjacent.size();
        for (std::size_t i = 0; i < f; ++i) {
            BlompEntity* p = direction.x < 0 ? from[i].front() : from[i].back();
            for (std::size_t k = 0; k < j; ++k) {
                BlompEntity* q = direction.x < 0 ? adjacent[k].back() : adjacent[k].front();
                pair(p, q, Share(i, f), Share(i + 1, f), Share(k, j), Share(k + 1, j));
            }
        }
        return;
    }
    // Rows are listed by growing y, so the last row faces the neighbour at y + 1, and that
    // neighbour's first row faces back.
    const auto& fromRow = direction.y > 0 ? from.back() : from.front();
    const auto& adjacentRow = direction.y > 0 ? adjacent.front() : adjacent.back();
    const std::size_t f = fromRow.size();
    const std::size_t j = adjacentRow.size();
    for (std::size_t i = 0; i < f; ++i) {
        for (std::size_t k = 0; k < j; ++k) {
            pair(fromRow[i], adjacentRow[k], Share(i, f), Share(i + 1, f), Share(k, j), Share(k + 1, j));
        }
    }
}

// One running time goes through all groups. With 0.05 between parts and 0.2 between groups, two
// groups of two parts get 0, 0.05, 0.25 and 0.3; sounds fall at 0 and 0.25, and MaxDestroyDelay is
// 0.3.
const DestroyDelays& BoardController::SetDestroyDelays(const MergedBlompsInfo& merged) {
    delays_.SoundDelays.clear();
    delays_.SoundDelays.push_back(0);
    float t = 0;
    for (std::size_t i = 0; i < merged.GroupCount(); ++i) {
        if (i > 0) {
            t += Clamped(settings_.mergeBetweenGroupDelays, static_cast<int>(i) - 1);
            delays_.SoundDelays.push_back(t);
        }
        const auto group = merged.Group(i);
        for (std::size_t k = 0; k < group.size(); ++k) {
            if (k > 0) {
                t += Clamped(settings_.mergeGroupDelays, static_cast<int>(k) - 1);
            }
            group[k]->SetDestroyDelay(t);
        }
        for (BlompEntity* part : group) {
            part->SetGroupDestroyMaxDelay(t + settings_.mergeReadyToMergeDelay);
        }
    }
    delays_.MaxDestroyDelay = t;
    return delays_;
}

// Each group meets at the plain average of its parts' centres at this moment, whatever the size of
// the parts.
void BoardController::EvalAndSetDestroyTargetPoints(const MergedBlompsInfo& merged) const {
    const double now = Now();
    for (std::size_t i = 0; i < merged.GroupCount(); ++i) {
        const auto group = merged.Group(i);
        engine::Vector2 sum;
        for (const BlompEntity* part : group) {
            const engine::Vector3 centre = part->GetTile()->PartWorldCentreAt(*part, now);
            sum += engine::Vector2{centre.x, centre.y};
        }
        const engine::Vector2 centre = sum / static_cast<float>(group.size());
        for (BlompEntity* part : group) {
            part->SetDestroyTargetPoint(centre);
        }
    }
}

void BoardController::StartMergeSounds(const std::vector<float>& soundDelays) {
    const double now = Now();
    for (const float delay : soundDelays) {
        if (delay < 0) {
            PlayMergeSound(0.2f);
        } else {
            mergeSoundsDue_.push_back(now + delay);
        }
    }
    // Sounds of an earlier step may still be queued, and the loop below stops at the first one not
    // yet due.
    std::sort(mergeSoundsDue_.begin(), mergeSoundsDue_.end());
    // The first sound of a step is due at once; it plays now rather than a frame late.
    while (!mergeSoundsDue_.empty() && mergeSoundsDue_.front() <= now) {
        mergeSoundsDue_.erase(mergeSoundsDue_.begin());
        PlayMergeSound(0.2f);
    }
}

void BoardController::StartCascadeStep() {
    stepPhase_ = StepPhase::Begin;
    stepWait_ = {};
    RunCascade();
}

// The source and target records must be different objects, because the target is cleared before
// the source is read. Only recorded cells are starting points, so two untouched tiles are not
// compared.
void BoardController::MergeCheck(const AffectedTilesInfo& from, AffectedTilesInfo& affected,
                                 MergedBlompsInfo& merged) {
    affected.Clear();
    merged.Clear();
    for (const AffectedTileInfo& record : from.GetAffectedTiles()) {
        CellEntity& cell = record.Cell();
        for (const GridPos d : AllDirections) {
            CellEntity* neighbour = board_.TryGetCell(cell.GetPosition() + d);
            if (neighbour != nullptr && neighbour->GetState().IsFilled() && cell.GetState().IsFilled()) {
                ProcessTiles(affected, merged, cell, *neighbour, d);
            }
        }
    }
}

void BoardController::RunCascade() {
    for (;;) {
        AffectedTilesInfo& affected = affected_[current_];
        MergedBlompsInfo& merged = merged_[current_];
        switch (stepPhase_) {
            case StepPhase::Idle:
                return;
            case StepPhase::Begin: {
                const float d = EvalMergeAnimDuration();
                const bool hasRecords = !affected.Empty();
                if (hasRecords) {
                    // Target points and delays are set on the parts before RemoveBlomps starts
                    // their removal.
                    if (settings_.enableShift) {
                        EvalAndSetDestroyTargetPoints(merged);
                    }
                    SetDestroyDelays(merged);
                    for (const AffectedTileInfo& record : affected.GetAffectedTiles()) {
                        CellEntity& cell = record.Cell();
                        if (TileEntity* tile = cell.GetState().GetTile();
                            tile != nullptr && cell.GetState().IsFilled()) {
                            tile->RemoveBlomps(record.Blomps(), d);
                        }
                        // One flag per cell, row after row: on a board 6 wide, x 2 and y 3 give
                        // 20. It keeps a cell touched by several steps from being listed again.
                        char& seen = affectedByTurn_[static_cast<std::size_t>(
                            cell.GetX() + cell.GetY() * board_.GetFieldWidth())];
                        if (seen == 0) {
                            seen = 1;
                            cellsAffectedByTurn_.push_back(&cell);
                        }
                    }
                }
                sessionData_->OnMergePhaseStarted(mergeAnimationIndex_);
                // Goes backwards, so an erase shifts only entries already visited. A participant
                // that returns true stays and brings on another step.
                for (std::size_t i = turnAnimationBoosterParticipants_.size(); i-- > 0;) {
                    if (!turnAnimationBoosterParticipants_[i]->ActivateLogic()) {
                        turnAnimationBoosterParticipants_.erase(turnAnimationBoosterParticipants_.begin() +
                                                                static_cast<std::ptrdiff_t>(i));
                    }
                }
                if (hasRecords) {
                    StartMergeSounds(delays_.SoundDelays);
                    // With d = 0.4 and a last delay of 0.3, the wait is 0.6 seconds; it is at
                    // least 0.05.
                    SetWaitSeconds(stepWait_, std::max(d + delays_.MaxDestroyDelay - 0.1, 0.05));
                    stepPhase_ = StepPhase::AfterDestroy;
                    return;
                }
                // Nothing was destroyed, so the refill is skipped, but the step still counts and
                // still waits for the blockers.
                stepPhase_ = StepPhase::AfterReinit;
                continue;
            }
            case StepPhase::AfterDestroy: {
                stepReinits_.pending = 0;
                const float r = EvalRefillAnimDuration();
                for (const AffectedTileInfo& record : affected.GetAffectedTiles()) {
                    const CellState& state = record.Cell().GetState();
                    if (state.IsFilled() && !state.GetTile()->GetBlomps().empty()) {
                        ++stepReinits_.pending;
                        state.GetTile()->Reinit(r, &stepReinits_);
                    }
                }
                if (stepReinits_.pending > 0) {
                    SetWaitCount(stepWait_, WaitKind::Reinits);
                } else {
                    SetWaitSeconds(stepWait_, 0.1);
                }
                stepPhase_ = StepPhase::AfterReinit;
                return;
            }
            case StepPhase::AfterReinit: {
                ++mergeAnimationIndex_;
                // This test also takes emptied tiles off the board, so it has a side effect on the
                // cell. The filled check comes first because the tile is read next.
                affected.RemoveIf([this](CellEntity& cell) {
                    if (!cell.GetState().IsFilled()) {
                        return true;
                    }
                    if (cell.GetState().GetTile()->GetBlomps().empty()) {
                        OnTileRemovedFromCell(cell);
                        return true;
                    }
                    return false;
                });
                SetWaitCount(stepWait_, WaitKind::Blockers);
                stepPhase_ = StepPhase::AfterBlockers;
                return;
            }
            case StepPhase::AfterBlockers: {
                // Read after the blockers are gone, when finished rocket hits have queued their
                // cells.
                for (CellEntity* cell : cellsAffectedByBooster_) {
                    affected.GetOrCreate(*cell);
                }
                cellsAffectedByBooster_.clear();
                affected.RemoveIf([](const CellEntity& cell) { return !cell.GetState().IsFilled(); });
                // Flips between 0 and 1, so the check can read the old records while it fills the
                // other pair.
                const std::size_t next = 1 - current_;
                MergeCheck(affected, affected_[next], merged_[next]);
                affected.Clear();
                merged.Clear();
                // The names affected and merged still refer to the old pair until the loop comes
                // round and binds them again.
                current_ = next;
                if (!affected_[next].Empty() || !turnAnimationBoosterParticipants_.empty()) {
                    stepPhase_ = StepPhase::Begin;
                    stepWait_ = {};
                    continue;
                }
                // Idle is set before the turn ends, so a step started from that call is not
                // overwritten.
                stepPhase_ = StepPhase::Idle;
                stepWait_ = {};
                OnTurnAnimationFinished();
                return;
            }
        }
    }
}

// The tile's address is taken before SetFree, and the tile is destroyed only once its cell is
// free. The freed cell also triggers frozen neighbours.
void BoardController::OnTileRemovedFromCell(CellEntity& cell) {
    CellState& state = cell.GetState();
    TileEntity* tile = state.GetTile();
    state.SetFree();
    cell.CreateClearanceEffect(Now());
    TryProcessSpecialTileTrigger(cell);
    if (tile != nullptr) {
        board_.DestroyTile(*tile);
    }
    TryProcessBoardWarning();
}

void BoardController::TryProcessSpecialTileTrigger(CellEntity& cell) {
    if (!hasFrozenCells_) {
        return;
    }
    for (const GridPos d : AllDirections) {
        CellEntity* neighbour = board_.TryGetCell(cell.GetPosition() + d);
        if (neighbour == nullptr || !neighbour->GetState().IsFrozen()) {
            continue;
        }
        CellState& state = neighbour->GetState();
        FrozenTileEntity& cover = *state.GetSpecialTile();
        // A consumed cover is not triggered again. While OnTriggered returns false, the cover
        // stays and nothing is counted.
        if (cover.IsConsumed() || !cover.OnTriggered()) {
            continue;
        }
        if (TileEntity* tile = state.GetTileUnderFrozen()) {
            state.SetFilled(*tile);
        } else {
            state.SetFree();
        }
        cover.ProcessDestroy();
        levelCompletionWatcher_->FrozenBlockCollected();
        TryProcessBoardWarning();
        flow_.OnFrozenBlockCounted();
    }
}

}  // namespace game
