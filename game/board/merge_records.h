#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/math.h"

namespace game {

class BlompEntity;
class CellEntity;

// One cell touched by a merge step and the parts of its tile to remove in it (none: the tile is
// only re-laid and tested again). The parts form an insertion-ordered set.
class AffectedTileInfo {
  public:
    explicit AffectedTileInfo(CellEntity& cell) : cell_(&cell) {}

    [[nodiscard]] CellEntity& Cell() const { return *cell_; }
    [[nodiscard]] std::span<BlompEntity* const> Blomps() const { return {blomps_.data(), count_}; }
    void Add(BlompEntity& blomp);

  private:
    CellEntity* cell_;
    // A tile has at most four parts.
    std::array<BlompEntity*, 4> blomps_{};
    std::size_t count_ = 0;
};

// The cells of one merge step, in the order they were first touched, with an index by cell. Sized
// once for its board, so a step adds and drops records without allocating.
class AffectedTilesInfo {
  public:
    // `cellCount` cells, addressed x + y * width.
    void Reset(int width, int cellCount);
    void Clear();

    AffectedTileInfo& GetOrCreate(CellEntity& cell);
    AffectedTileInfo& Add(CellEntity& cell) { return GetOrCreate(cell); }
    void Add(CellEntity& cell, BlompEntity& blomp) { GetOrCreate(cell).Add(blomp); }
    void AddAll(CellEntity& cell, std::span<BlompEntity* const> blomps);
    void Remove(CellEntity& cell);
    // Drops the record at a position of GetAffectedTiles().
    void RemoveAt(std::size_t position);
    // Asks of every record's cell, last to first, whether to drop it; the kept records keep their
    // order. One pass however many go.
    template <class Drop>
    void RemoveIf(Drop&& drop) {
        bool any = false;
        for (std::size_t i = affected_.size(); i-- > 0;) {
            CellEntity& cell = affected_[i].Cell();
            if (drop(cell)) {
                index_[IndexOf(cell)] = -1;
                any = true;
            }
        }
        if (any) {
            DropUnindexed();
        }
    }
    [[nodiscard]] const AffectedTileInfo* Find(const CellEntity& cell) const;

    [[nodiscard]] const std::vector<AffectedTileInfo>& GetAffectedTiles() const { return affected_; }
    [[nodiscard]] bool Empty() const { return affected_.empty(); }
    [[nodiscard]] std::size_t Size() const { return affected_.size(); }

  private:
    [[nodiscard]] std::size_t IndexOf(const CellEntity& cell) const;
    // Drops the records whose cell has left the index.
    void DropUnindexed();

    int width_ = 0;
    std::vector<int> index_;  // by cell: position in affected_, or -1
    std::vector<AffectedTileInfo> affected_;
};

// The merge groups of one step in creation order; a group is an insertion-ordered set of parts
// that touch one another across tile edges. Emptied groups keep their room for the next step.
class MergedBlompsInfo {
  public:
    void Clear();
    // Room for this many groups of this many parts, made once.
    void Reserve(std::size_t groups, std::size_t partsPerGroup);
    [[nodiscard]] std::size_t GroupCount() const { return count_; }
    [[nodiscard]] std::span<BlompEntity* const> Group(std::size_t i) const { return groups_[i]; }
    // The index of the first group holding the part, or -1.
    [[nodiscard]] int TryGetMergeGroup(const BlompEntity& blomp) const;
    // A new group holding the parts, in order.
    void AddGroup(std::span<BlompEntity* const> blomps);
    // Joins two parts: into the group of either, merging two groups when both have one.
    void Join(BlompEntity& p, BlompEntity& q);
    [[nodiscard]] bool Empty() const { return count_ == 0; }

  private:
    std::vector<BlompEntity*>& NewGroup();

    std::vector<std::vector<BlompEntity*>> groups_;
    std::size_t count_ = 0;
};

// When the parts of a step's groups vanish, and when each group's merge sound plays.
struct DestroyDelays {
    float MaxDestroyDelay = 0;
    std::vector<float> SoundDelays;
};

}  // namespace game
