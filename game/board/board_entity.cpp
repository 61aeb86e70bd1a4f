#include "game/board/board_entity.h"

#include <algorithm>

#include "game/levels/seeded_random.h"

namespace game {

void BoardEntity::PrepareForLevel(LevelInfo& levelInfo) {
    DestroyContent();
    FixRewardedTilesCount(levelInfo);
    width_ = levelInfo.FieldWidth;
    height_ = levelInfo.FieldHeight;
    cells_.resize(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto& source = levelInfo.Vevor[static_cast<std::size_t>(y)];
        auto& row = cells_[static_cast<std::size_t>(y)];
        row.reserve(static_cast<std::size_t>(width_));
        for (int x = 0; x < width_; ++x) {
            row.push_back(std::make_unique<CellEntity>(source[static_cast<std::size_t>(x)]));
        }
    }
}

CellEntity* BoardEntity::TryGetCell(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return nullptr;
    }
    return cells_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].get();
}

TileEntity& BoardEntity::CreateTile(const CellEntity& cell) {
    auto& tile = *tiles_.emplace_back(std::make_unique<TileEntity>());
    tile.SetBoardPosition(cell.GetX(), cell.GetY());
    return tile;
}

void BoardEntity::DestroyTile(const TileEntity& tile) {
    std::erase_if(tiles_, [&](const auto& owned) { return owned.get() == &tile; });
}

HoleTile& BoardEntity::SpawnHole(CellEntity& cell) {
    HoleTile& hole = CreateCover<HoleTile>();
    cell.GetState().SetHole(&hole);
    return hole;
}

void BoardEntity::DestroyContent() {
    cells_.clear();
    width_ = 0;
    height_ = 0;
    tiles_.clear();
    covers_.clear();
}

void BoardEntity::FixRewardedTilesCount(LevelInfo& levelInfo) {
    if (levelInfo.RewardedTilesMaxCount <= 0) {
        return;
    }
    std::vector<CellInfo*> rewarded;
    for (auto& row : levelInfo.Vevor) {
        for (auto& cell : row) {
            if (cell.Type == CellType::Rewarded) {
                rewarded.push_back(&cell);
            }
        }
    }
    SeededRandom rnd(levelInfo.Seed);
    while (static_cast<int>(rewarded.size()) > levelInfo.RewardedTilesMaxCount) {
        const int i = rnd.Next(static_cast<int>(rewarded.size()));
        rewarded[static_cast<std::size_t>(i)]->Type = CellType::Empty;
        rewarded.erase(rewarded.begin() + i);
    }
}

}  // namespace game
