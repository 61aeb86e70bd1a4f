#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/board/board_clock.h"
#include "game/levels/grid_position.h"

namespace game {

// The covers of special cells: what each was laid with, how far it has worn, and the moments its
// view animates from (a bounce, a punch, the opening), on the board's clock.
class CoverBase {
  public:
    // Scale to nothing over this long when a cover opens.
    static constexpr float kOpenDuration = 0.5f;

    void BindClock(const BoardClock* clock) { clock_ = clock; }
    void SetBoardPosition(GridPos cell) { cell_ = cell; }
    [[nodiscard]] GridPos GetBoardPosition() const { return cell_; }
    [[nodiscard]] double Now() const { return clock_ != nullptr ? clock_->Now() : 0; }
    // When the opening started; none while it is closed.
    [[nodiscard]] std::optional<double> OpenedAt() const { return openedAt_; }
    // Still to be drawn at `now`.
    [[nodiscard]] bool IsShownAt(double now) const { return !openedAt_ || now < *openedAt_ + kOpenDuration; }

  protected:
    void MarkOpened() {
        if (!openedAt_) {
            openedAt_ = Now();
        }
    }

  private:
    const BoardClock* clock_ = nullptr;
    GridPos cell_;
    std::optional<double> openedAt_;
};

class FrozenTileEntity final : public CoverBase {
  public:
    static constexpr float kBounceDuration = 0.25f;

    // The ice breaks after layers + 1 neighbouring tile removals.
    void Init(std::int32_t layers) {
        layers_ = layers;
        SetMergesLeft(layers + 1);
    }
    void SetMergesLeft(std::int32_t amount) { hitsLeft_ = amount; }
    [[nodiscard]] std::int32_t Layers() const { return layers_; }
    [[nodiscard]] std::int32_t HitsLeft() const { return hitsLeft_; }
    // The count is hidden once no clear is left.
    [[nodiscard]] bool ShowsLabel() const { return hitsLeft_ > 0; }
    [[nodiscard]] bool IsConsumed() const { return hitsLeft_ <= 0; }
    // One neighbouring removal; true when that broke the ice. Each one bounces the cover.
    bool OnTriggered() {
        if (hitsLeft_ > 0) {
            --hitsLeft_;
        }
        bouncedAt_ = Now();
        return IsConsumed();
    }
    [[nodiscard]] std::optional<double> BouncedAt() const { return bouncedAt_; }
    void ProcessDestroy() {
        destroyed_ = true;
        MarkOpened();
    }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

  private:
    std::int32_t layers_ = 0;
    std::int32_t hitsLeft_ = 1;
    std::optional<double> bouncedAt_;
    bool destroyed_ = false;
};

class LockedTileEntity final : public CoverBase {
  public:
    // Opens once the level has collected this many parts.
    void Init(std::int32_t amount) { amount_ = amount; }
    [[nodiscard]] std::int32_t Amount() const { return amount_; }
    [[nodiscard]] std::int32_t GetTargetBlompsAmount() const { return amount_; }
    void ProcessDestroy() {
        destroyed_ = true;
        MarkOpened();
    }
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

// Opens after a rewarded ad watched to its end; a tap asks for the ad.
class RewardedTileEntity final : public CoverBase, public TouchableTileEntity {
  public:
    static constexpr const char* kPlacement = "ad_rewarded_tile";
    static constexpr float kIconSmoothTime = 0.2f;

    // `onClicked` asks for the ad of the cover's cell.
    void Init(GridPos cell, std::function<void(GridPos)> onClicked) {
        SetBoardPosition(cell);
        onClicked_ = std::move(onClicked);
    }
    void OnClicked() override {
        ++clicks_;
        if (onClicked_) {
            onClicked_(GetBoardPosition());
        }
    }
    [[nodiscard]] int Clicks() const { return clicks_; }
    void ProcessDestroy() { MarkOpened(); }

    // Every frame: the video icon grows while an ad is ready, the loading icon otherwise.
    void UpdateIcons(bool adReady, float deltaTime);
    [[nodiscard]] float VideoIconScale() const { return 0.5f * iconScale_; }
    [[nodiscard]] float LoadingIconScale() const { return 0.5f * (1 - iconScale_); }

  private:
    std::function<void(GridPos)> onClicked_;
    int clicks_ = 0;
    float iconScale_ = 0;
    float iconVelocity_ = 0;
};

class ChainedTileEntity final : public CoverBase {
  public:
    static constexpr float kPunchDuration = 0.3f;

    // Opens once `count` parts of `colorId` have been collected.
    void Init(std::int32_t colorId, std::int32_t count) {
        colorId_ = colorId;
        count_ = count;
        left_ = count;
        shown_ = count;
    }
    [[nodiscard]] std::int32_t ColorId() const { return colorId_; }
    [[nodiscard]] std::int32_t GetTargetBlompId() const { return colorId_; }
    [[nodiscard]] std::int32_t Count() const { return count_; }
    [[nodiscard]] std::int32_t Left() const { return left_; }
    // One collected part of the chain's colour; true exactly when that opened it. Once open it
    // answers false and counts nothing.
    bool OnBlompCollected() {
        if (left_ <= 0) {
            return false;
        }
        --left_;
        return left_ == 0;
    }
    // A part's flight arrived: the shown count drops; at nothing the cover opens, otherwise it
    // punches.
    void UpdateVisuals() {
        ++shownHits_;
        --shown_;
        if (shown_ <= 0) {
            MarkOpened();
        } else {
            punchedAt_ = Now();
        }
    }
    [[nodiscard]] int ShownHits() const { return shownHits_; }
    [[nodiscard]] std::int32_t ShownCount() const { return shown_ > 0 ? shown_ : 0; }
    [[nodiscard]] std::optional<double> PunchedAt() const { return punchedAt_; }

  private:
    std::int32_t colorId_ = 0;
    std::int32_t count_ = 0;
    std::int32_t left_ = 0;
    std::int32_t shown_ = 0;
    int shownHits_ = 0;
    std::optional<double> punchedAt_;
};

// A hole left by a combo: it swallows the next tile placed on it.
class HoleTile final : public CoverBase {
  public:
    static constexpr float kAppearDuration = 0.4f;
    void MarkSpawned() { spawnedAt_ = Now(); }
    [[nodiscard]] double SpawnedAt() const { return spawnedAt_; }

  private:
    double spawnedAt_ = 0;
};

}  // namespace game
