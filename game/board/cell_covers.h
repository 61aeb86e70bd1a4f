#pragma once

#include <cstdint>
#include <functional>

#include "game/board/grid_position.h"

namespace game {

// The covers of special cells, model side: what each was laid with and how far it has worn.
// Their views grow from these.

class FrozenTileEntity {
  public:
    // The ice breaks after layers + 1 neighbouring tile removals.
    void Init(std::int32_t layers) {
        layers_ = layers;
        hitsLeft_ = layers + 1;
    }
    [[nodiscard]] std::int32_t Layers() const { return layers_; }
    [[nodiscard]] std::int32_t HitsLeft() const { return hitsLeft_; }
    [[nodiscard]] bool IsConsumed() const { return hitsLeft_ <= 0; }
    // One neighbouring removal; true when that broke the ice.
    bool OnTriggered() {
        if (hitsLeft_ > 0) {
            --hitsLeft_;
        }
        return IsConsumed();
    }
    void ProcessDestroy() { destroyed_ = true; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

  private:
    std::int32_t layers_ = 0;
    std::int32_t hitsLeft_ = 1;
    bool destroyed_ = false;
};

class LockedTileEntity {
  public:
    // Opens once the level has collected this many parts.
    void Init(std::int32_t amount) { amount_ = amount; }
    [[nodiscard]] std::int32_t Amount() const { return amount_; }
    void ProcessDestroy() { destroyed_ = true; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

  private:
    std::int32_t amount_ = 0;
    bool destroyed_ = false;
};

// A cover that reacts to a tap.
class TouchableTileEntity {
  public:
    virtual void OnClicked() = 0;

  protected:
    ~TouchableTileEntity() = default;
};

// Opens after a rewarded ad; what a tap on it starts is the level flow's to decide.
class RewardedTileEntity final : public TouchableTileEntity {
  public:
    void Init(GridPos cell, std::function<void(GridPos)> onClicked) {
        cell_ = cell;
        onClicked_ = std::move(onClicked);
    }
    void OnClicked() override {
        ++clicks_;
        if (onClicked_) {
            onClicked_(cell_);
        }
    }
    [[nodiscard]] int Clicks() const { return clicks_; }

  private:
    GridPos cell_;
    std::function<void(GridPos)> onClicked_;
    int clicks_ = 0;
};

class ChainedTileEntity {
  public:
    // Opens once `count` parts of `colorId` have been collected.
    void Init(std::int32_t colorId, std::int32_t count) {
        colorId_ = colorId;
        count_ = count;
        left_ = count;
    }
    [[nodiscard]] std::int32_t ColorId() const { return colorId_; }
    [[nodiscard]] std::int32_t Count() const { return count_; }
    [[nodiscard]] std::int32_t Left() const { return left_; }
    // One collected part of the chain's colour; true when that opened it.
    bool OnBlompCollected() {
        if (left_ > 0) {
            --left_;
        }
        return left_ <= 0;
    }
    // A part's flight arrived: the view shows the new count.
    void UpdateVisuals() { ++shownHits_; }
    [[nodiscard]] int ShownHits() const { return shownHits_; }

  private:
    std::int32_t colorId_ = 0;
    std::int32_t count_ = 0;
    std::int32_t left_ = 0;
    int shownHits_ = 0;
};

class HoleTile {};

}  // namespace game
