#pragma once

#include <memory>
#include <vector>

#include "game/board/cell_covers.h"
#include "game/board/cell_entity.h"
#include "game/board/tile_entity.h"
#include "game/levels/level_info.h"

namespace game {

// The grid of the level being played, model side. It owns the cells and everything placed on
// them (tiles, covers, holes); cell states only refer to those.
class BoardEntity {
  public:
    using CellRows = std::vector<std::vector<std::unique_ptr<CellEntity>>>;

    BoardEntity() = default;
    BoardEntity(const BoardEntity&) = delete;
    BoardEntity& operator=(const BoardEntity&) = delete;

    // Builds the grid from the level. Trims the level's rewarded cells first, in place.
    void PrepareForLevel(LevelInfo& levelInfo);

    [[nodiscard]] CellEntity* TryGetCell(int x, int y) const;
    [[nodiscard]] CellEntity* TryGetCell(GridPos position) const {
        return TryGetCell(position.x, position.y);
    }
    [[nodiscard]] int GetFieldWidth() const { return width_; }
    [[nodiscard]] int GetFieldHeight() const { return height_; }
    // cells[y][x].
    [[nodiscard]] const CellRows& GetCells() const { return cells_; }

    // A new, empty tile on the cell; it lives until DestroyTile or DestroyContent.
    TileEntity& CreateTile(const CellEntity& cell);
    void DestroyTile(const TileEntity& tile);
    template <class Cover>
    Cover& CreateCover() {
        auto& slot = covers_.emplace_back(std::make_unique<CoverHolder<Cover>>());
        return static_cast<CoverHolder<Cover>&>(*slot).cover;
    }
    HoleTile& SpawnHole(CellEntity& cell);
    // Drops the cells and everything on them.
    void DestroyContent();

    [[nodiscard]] std::size_t TileCount() const { return tiles_.size(); }

    // Keeps at most RewardedTilesMaxCount rewarded cells, the survivors drawn from the level seed.
    static void FixRewardedTilesCount(LevelInfo& levelInfo);

  private:
    struct AnyCover {
        virtual ~AnyCover() = default;
    };
    template <class Cover>
    struct CoverHolder final : AnyCover {
        Cover cover;
    };

    CellRows cells_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::unique_ptr<TileEntity>> tiles_;
    std::vector<std::unique_ptr<AnyCover>> covers_;
};

}  // namespace game
