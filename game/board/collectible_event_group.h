#pragma once

#include <functional>
#include <optional>

#include "game/board/blomp_attached_entity.h"
#include "game/board/timed_value.h"

namespace game {

// A collectible event's star on a part: collected with the part, it counts one item for the
// event and plays its collect animation; gone with the part otherwise, it shrinks away.
class CollectibleEventGroup final : public BlompAttachedEntity {
  public:
    // The star's size on a part that fills its tile, and on a smaller one.
    static constexpr float kBigScale = 150;
    static constexpr float kSmallScale = 90;
    static constexpr float kCollectDuration = 3;
    static constexpr float kDestroyDuration = 0.5f;

    // `onCollected` counts the item; `now` reads the board's clock.
    CollectibleEventGroup(std::function<void()> onCollected, std::function<double()> now)
        : onCollected_(std::move(onCollected)), now_(std::move(now)) {}

    void Init(int color, bool isBig);
    // The part grew to fill its tile.
    void SetBig(float duration);
    [[nodiscard]] int GetColor() const { return color_; }
    [[nodiscard]] float StarScaleAt(double now) const { return scale_.ValueAt(now); }

    void SetIdleState() override {}
    void SetOffState() override {}
    void Activate() override;
    void Destroy() override;
    void SetOffsetZ(float offset) override { offsetZ_ = offset; }
    [[nodiscard]] float GetOffsetZ() const { return offsetZ_; }
    [[nodiscard]] bool IsFinished(double now) const override { return endsAt_ && now >= *endsAt_; }

    [[nodiscard]] std::optional<double> CollectedAt() const { return collectedAt_; }
    [[nodiscard]] std::optional<double> DestroyedAt() const { return destroyedAt_; }

  private:
    [[nodiscard]] double Now() const { return now_ ? now_() : 0; }

    std::function<void()> onCollected_;
    std::function<double()> now_;
    int color_ = 0;
    float offsetZ_ = 0;
    Timed<float> scale_{kSmallScale};
    std::optional<double> collectedAt_;
    std::optional<double> destroyedAt_;
    std::optional<double> endsAt_;
};

}  // namespace game
