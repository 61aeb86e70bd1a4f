#pragma once

#include <cstdint>

namespace game {

// The covers of special cells, model side: what each was laid with. Their views grow from these.

class FrozenTileEntity {
  public:
    // The ice breaks after layers + 1 neighbouring tile removals.
    void Init(std::int32_t layers) { layers_ = layers; }
    [[nodiscard]] std::int32_t Layers() const { return layers_; }

  private:
    std::int32_t layers_ = 0;
};

class LockedTileEntity {
  public:
    // Opens once the level has collected this many parts.
    void Init(std::int32_t amount) { amount_ = amount; }
    [[nodiscard]] std::int32_t Amount() const { return amount_; }

  private:
    std::int32_t amount_ = 0;
};

class RewardedTileEntity {};

class ChainedTileEntity {
  public:
    // Opens once `count` parts of `colorId` have been collected.
    void Init(std::int32_t colorId, std::int32_t count) {
        colorId_ = colorId;
        count_ = count;
    }
    [[nodiscard]] std::int32_t ColorId() const { return colorId_; }
    [[nodiscard]] std::int32_t Count() const { return count_; }

  private:
    std::int32_t colorId_ = 0;
    std::int32_t count_ = 0;
};

class HoleTile {};

}  // namespace game
