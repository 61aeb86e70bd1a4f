#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/board/tile_layout.h"

namespace game {

class TileEntity;

// One coloured part of a tile. It covers x·w to (x+1)·w across and y·h to (y+1)·h up, as fractions
// of the tile; (x, y) is its first slot in reading order.
class BlompEntity {
  public:
    BlompEntity(TileEntity& tile, int id, int xIndex, int yIndex, float w, float h)
        : tile_(&tile), id_(id), xIndex_(xIndex), yIndex_(yIndex), w_(w), h_(h) {}

    [[nodiscard]] int GetId() const { return id_; }
    [[nodiscard]] int GetXIndex() const { return xIndex_; }
    [[nodiscard]] int GetYIndex() const { return yIndex_; }
    [[nodiscard]] float GetWidth() const { return w_; }
    [[nodiscard]] float GetHeight() const { return h_; }
    [[nodiscard]] TileEntity& GetTile() const { return *tile_; }

    void Resize(float w, float h) {
        w_ = w;
        h_ = h;
    }

  private:
    TileEntity* tile_;
    int id_;
    int xIndex_;
    int yIndex_;
    float w_;
    float h_;
};

enum class TileType : std::int32_t { Common = 0, Sliced = 1 };

// The square piece on one cell, divided into one to four parts. Rows list the parts bottom row
// first, left first; a part spanning both rows stands in both, a part spanning a row stands once.
class TileEntity {
  public:
    using BlompRows = std::vector<std::vector<BlompEntity*>>;

    TileEntity() = default;
    TileEntity(const TileEntity&) = delete;
    TileEntity& operator=(const TileEntity&) = delete;

    // Builds the parts from a layout; called once, on a fresh tile.
    void Init(const TileLayout& blompsInfo);

    void SetBoardPosition(int cellX, int cellY) {
        cellX_ = cellX;
        cellY_ = cellY;
    }
    [[nodiscard]] int GetCellX() const { return cellX_; }
    [[nodiscard]] int GetCellY() const { return cellY_; }
    [[nodiscard]] TileType GetType() const { return type_; }

    [[nodiscard]] const BlompRows& GetBlomps() const { return commonBlomps_; }
    [[nodiscard]] const std::map<int, std::unique_ptr<BlompEntity>>& GetUniqueBlomps() const {
        return uniqueBlomps_;
    }
    [[nodiscard]] bool IsSingleBlomp() const { return uniqueBlomps_.size() == 1; }
    [[nodiscard]] bool HasBlomps() const { return !uniqueBlomps_.empty(); }

    // The colour ids of the rows, in list order.
    [[nodiscard]] TileLayout ToLayout() const;

  private:
    BlompRows commonBlomps_;
    int cellX_ = 0;
    int cellY_ = 0;
    TileType type_ = TileType::Common;
    std::map<int, std::unique_ptr<BlompEntity>> uniqueBlomps_;
};

}  // namespace game
