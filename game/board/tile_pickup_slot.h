#pragma once

#include <memory>
#include <optional>

#include "engine/math.h"
#include "game/board/movable_tile.h"

namespace game {

// One tray slot and what it holds.
class TilePickupSlot {
  public:
    // The flash when a new figure arrives: up to this opacity, held, then gone.
    static constexpr float kFlashOpacity = 0.15f;
    static constexpr float kFlashRise = 0.5f;
    static constexpr float kFlashHold = 1.0f;
    static constexpr float kFlashFall = 1.0f;

    void Init(float x) { x_ = x; }
    [[nodiscard]] float LocalX() const { return x_; }

    void SetMovableTile(std::unique_ptr<MovableTile> tile) { tile_ = std::move(tile); }
    [[nodiscard]] MovableTile* GetMovableTile() const { return tile_.get(); }
    std::unique_ptr<MovableTile> TakeMovableTile() { return std::move(tile_); }
    [[nodiscard]] bool IsEmpty() const { return tile_ == nullptr; }
    void SetBlocked(bool blocked) {
        if (tile_ != nullptr) {
            tile_->SetPickupBlocked(blocked);
        }
    }

    void ShowHighlight(double now) { flashStartedAt_ = now; }
    [[nodiscard]] float HighlightOpacityAt(double now) const;

  private:
    float x_ = 0;
    std::unique_ptr<MovableTile> tile_;
    std::optional<double> flashStartedAt_;
};

}  // namespace game
