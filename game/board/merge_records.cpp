/*
 * Keeps the books for one merge step: which cells were touched, which parts go from each, and
 * which parts merge together. Cell records sit in a vector in first-touch order, while index_ maps
 * each cell to its position there, so lookups need no search. Whatever moves or drops a record
 * must update both. Merge groups are kept in a vector whose first count_ entries are live; the
 * entries behind them are empty and wait for reuse.
 */
#include "game/board/merge_records.h"

#include <algorithm>

#include "game/board/cell_entity.h"

namespace game {

// Only the first count_ slots are searched, as the rest hold no part. Adding a part twice changes
// nothing, and a new part is ignored once all four slots are taken.
void AffectedTileInfo::Add(BlompEntity& blomp) {
    if (std::find(blomps_.begin(), blomps_.begin() + static_cast<std::ptrdiff_t>(count_), &blomp) !=
        blomps_.begin() + static_cast<std::ptrdiff_t>(count_)) {
        return;
    }
    if (count_ < blomps_.size()) {
        blomps_[count_++] = &blomp;
    }
}

// Has to run before any lookup, since index_ is empty until then. With one record per cell at
// most, the reserved room is enough, so adding records doesn't move those already there.
void AffectedTilesInfo::Reset(int width, int cellCount) {
    width_ = width;
    index_.assign(static_cast<std::size_t>(cellCount), -1);
    affected_.clear();
    affected_.reserve(static_cast<std::size_t>(cellCount));
}

// Resets just the slots in use, so the cost follows the number of records and not the board's
// size. The records must still exist while their slots are found.
void AffectedTilesInfo::Clear() {
    for (const AffectedTileInfo& info : affected_) {
        index_[IndexOf(info.Cell())] = -1;
    }
    affected_.clear();
}

std::size_t AffectedTilesInfo::IndexOf(const CellEntity& cell) const {
    // Row by row: on a board 5 wide, cell (2, 3) has index 2 + 3 * 5 = 17.
    return static_cast<std::size_t>(cell.GetX() + cell.GetY() * width_);
}

AffectedTileInfo& AffectedTilesInfo::GetOrCreate(CellEntity& cell) {
    int& slot = index_[IndexOf(cell)];
    if (slot < 0) {
        slot = static_cast<int>(affected_.size());
        affected_.emplace_back(cell);
    }
    return affected_[static_cast<std::size_t>(slot)];
}

void AffectedTilesInfo::AddAll(CellEntity& cell, std::span<BlompEntity* const> blomps) {
    AffectedTileInfo& info = GetOrCreate(cell);
    for (BlompEntity* blomp : blomps) {
        info.Add(*blomp);
    }
}

const AffectedTileInfo* AffectedTilesInfo::Find(const CellEntity& cell) const {
    const int slot = index_[IndexOf(cell)];
    return slot < 0 ? nullptr : &affected_[static_cast<std::size_t>(slot)];
}

void AffectedTilesInfo::RemoveAt(std::size_t position) {
    // The slot is freed before the erase, while the record can still name its cell.
    index_[IndexOf(affected_[position].Cell())] = -1;
    affected_.erase(affected_.begin() + static_cast<std::ptrdiff_t>(position));
    // Later records have moved down one place. After dropping position 1 of 4, the old 2 and 3 are
    // now 1 and 2, and their slots must say so.
    for (std::size_t i = position; i < affected_.size(); ++i) {
        index_[IndexOf(affected_[i].Cell())] = static_cast<int>(i);
    }
}

// Packs the kept records forward in one pass. With A, B, C, D and B's slot at -1, C moves to 1 and
// D to 2, and the tail is erased. Each slot is rewritten as its record moves, so order and index
// stay in step.
void AffectedTilesInfo::DropUnindexed() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < affected_.size(); ++i) {
        int& slot = index_[IndexOf(affected_[i].Cell())];
        if (slot < 0) {
            continue;
        }
        slot = static_cast<int>(kept);
        if (kept != i) {
            affected_[kept] = affected_[i];
        }
        ++kept;
    }
    affected_.erase(affected_.begin() + static_cast<std::ptrdiff_t>(kept), affected_.end());
}

void AffectedTilesInfo::Remove(CellEntity& cell) {
    const int slot = index_[IndexOf(cell)];
    if (slot >= 0) {
        RemoveAt(static_cast<std::size_t>(slot));
    }
}

// Empties the live groups but keeps the vectors, so their memory serves the next step. NewGroup
// relies on finding them empty.
void MergedBlompsInfo::Clear() {
    for (std::size_t i = 0; i < count_; ++i) {
        groups_[i].clear();
    }
    count_ = 0;
}

void MergedBlompsInfo::Reserve(std::size_t groups, std::size_t partsPerGroup) {
    groups_.reserve(groups);
    while (groups_.size() < groups) {
        groups_.emplace_back().reserve(partsPerGroup);
    }
}

int MergedBlompsInfo::TryGetMergeGroup(const BlompEntity& blomp) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (std::find(groups_[i].begin(), groups_[i].end(), &blomp) != groups_[i].end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Takes the first spare entry, or adds one when none is left. Growing groups_ can move its
// entries, so a returned reference should not be held across another call.
std::vector<BlompEntity*>& MergedBlompsInfo::NewGroup() {
    if (count_ == groups_.size()) {
        groups_.emplace_back().reserve(8);
    }
    return groups_[count_++];
}

void MergedBlompsInfo::AddGroup(std::span<BlompEntity* const> blomps) {
    auto& group = NewGroup();
    for (BlompEntity* blomp : blomps) {
        if (std::find(group.begin(), group.end(), blomp) == group.end()) {
            group.push_back(blomp);
        }
    }
}

// The group of p survives, whatever the two positions. If p is in group 2 and q in group 0, the
// parts of 0 are appended to 2, and closing the gap leaves the joined group at index 1. Indices
// obtained earlier may therefore be out of date after a join.
void MergedBlompsInfo::Join(BlompEntity& p, BlompEntity& q) {
    const int gp = TryGetMergeGroup(p);
    const int gq = TryGetMergeGroup(q);
    if (gp < 0 && gq < 0) {
        auto& group = NewGroup();
        group.push_back(&p);
        if (&q != &p) {
            group.push_back(&q);
        }
        return;
    }
    // A part in no group is in neither of the other's.
    if (gq < 0) {
        groups_[static_cast<std::size_t>(gp)].push_back(&q);
        return;
    }
    if (gp < 0) {
        groups_[static_cast<std::size_t>(gq)].push_back(&p);
        return;
    }
    if (gp == gq) {
        return;
    }
    auto& into = groups_[static_cast<std::size_t>(gp)];
    auto& from = groups_[static_cast<std::size_t>(gq)];
    for (BlompEntity* blomp : from) {
        if (std::find(into.begin(), into.end(), blomp) == into.end()) {
            into.push_back(blomp);
        }
    }
    from.clear();
    // The emptied group moves behind the live ones, keeping their order and its room.
    std::rotate(groups_.begin() + gq, groups_.begin() + gq + 1,
                groups_.begin() + static_cast<std::ptrdiff_t>(count_));
    --count_;
}

}  // namespace game
