#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math.h"
#include "game/board/board_clock.h"
#include "game/board/board_fail_animator.h"
#include "game/board/cell_covers.h"
#include "game/board/cell_entity.h"
#include "game/board/merge_look.h"
#include "game/board/movable_tile.h"
#include "game/board/tile_entity.h"
#include "game/board/tiles_pickup_area.h"
#include "game/levels/level_info.h"

namespace game {

class SessionData;

// The grid of the level being played, model side, and everything on it: it owns the cells, the
// tiles, the covers and holes, the tray and the figures in flight, the parts still vanishing,
// and keeps the board's clock. Cell states only refer to what it owns. Cells sit one unit apart
// with y up; the board offset centres the grid, and the tray sits below it.
class BoardEntity final : public TileHost {
  public:
    using CellRows = std::vector<std::vector<std::unique_ptr<CellEntity>>>;

    // Without a clock the board's time stands at 0.
    explicit BoardEntity(const BoardClock* clock = nullptr);
    ~BoardEntity() override;
    BoardEntity(const BoardEntity&) = delete;
    BoardEntity& operator=(const BoardEntity&) = delete;

    // Builds the grid from the level and lays out the tray. Trims the level's rewarded cells
    // first, in place. `aspect` is the screen's width over height, for the board's height.
    void PrepareForLevel(LevelInfo& levelInfo, const TrayContext& tray = {}, float aspect = kDefaultAspect);

    [[nodiscard]] CellEntity* TryGetCell(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return nullptr;
        }
        return cellsByIndex_[static_cast<std::size_t>(x + y * width_)];
    }
    [[nodiscard]] CellEntity* TryGetCell(GridPos position) const {
        return TryGetCell(position.x, position.y);
    }
    [[nodiscard]] int GetFieldWidth() const { return width_; }
    [[nodiscard]] int GetFieldHeight() const { return height_; }
    // cells[y][x].
    [[nodiscard]] const CellRows& GetCells() const { return cells_; }
    // The same cells in one run, x + y * width.
    [[nodiscard]] std::span<CellEntity* const> GetCellsInOrder() const { return cellsByIndex_; }
    [[nodiscard]] engine::Vector3 GetOffset() const { return offset_; }
    [[nodiscard]] float GetScaleRatio() const { return 1; }
    [[nodiscard]] engine::Vector3 GetTargetWorldPos(const CellEntity& cell) const {
        return CellWorldPos(cell.GetPosition());
    }
    [[nodiscard]] TilesPickupArea& GetTilesPickupArea() { return tray_; }
    [[nodiscard]] const TilesPickupArea& GetTilesPickupArea() const { return tray_; }
    [[nodiscard]] BoardEntityFailAnimator& GetFailAnimator() { return failAnimator_; }
    [[nodiscard]] const BoardEntityFailAnimator& GetFailAnimator() const { return failAnimator_; }
    [[nodiscard]] const LevelInfo* GetLevelInfo() const { return levelInfo_; }

    // A new, empty tile on the cell; it lives until DestroyTile or DestroyContent.
    TileEntity& CreateTile(const CellEntity& cell);
    void DestroyTile(const TileEntity& tile);
    [[nodiscard]] bool OwnsTile(const TileEntity* tile) const;
    template <class Cover>
    Cover& CreateCover() {
        auto& slot = covers_.emplace_back(std::make_unique<CoverHolder<Cover>>());
        Cover& cover = static_cast<CoverHolder<Cover>&>(*slot).cover;
        cover.BindClock(clock_);
        return cover;
    }
    HoleTile& SpawnHole(CellEntity& cell);
    void DestroyHole(CellEntity& cell);
    // Plays the fail animation of every Filled cell's tile, row by row.
    void AnimateFail();
    // Drops the cells and everything on them.
    void DestroyContent();

    [[nodiscard]] std::size_t TileCount() const { return tiles_.size(); }
    // Figures whose tiles are flying to their cells.
    [[nodiscard]] const std::vector<std::unique_ptr<MovableTile>>& PlacingFigures() const { return placing_; }
    void KeepPlacingFigure(std::unique_ptr<MovableTile> figure);
    // Parts off their tiles, still playing their destroy animation.
    [[nodiscard]] const std::vector<std::unique_ptr<BlompEntity>>& DetachedBlomps() const {
        return detached_;
    }
    [[nodiscard]] const std::vector<TileEntity*>& TilesInReinit() const { return relayouts_; }

    // Where the parts removed from tiles are reported; none: nowhere.
    void SetSessionData(SessionData* session) { session_ = session; }
    // How removed parts vanish, and the board point of the target counter a collected part of a
    // colour flies to (none: it does not fly).
    void SetMergeLook(const MergeLook& look) { mergeLook_ = look; }
    [[nodiscard]] const MergeLook& GetMergeLook() const { return mergeLook_; }
    void SetFlyTargetFinder(std::function<std::optional<engine::Vector2>(int colorId)> finder) {
        flyTargetFinder_ = std::move(finder);
    }
    [[nodiscard]] BlompExit PlanBlompExit(const BlompEntity& blomp, BlompDestroyKind kind,
                                          float duration) const override;
    // Told of each vanished part just before it goes.
    void SetBlompFreedListener(std::function<void(const BlompEntity&)> listener) {
        blompFreed_ = std::move(listener);
    }
    // Ends what is due at the clock's time: re-layouts, landings, vanished parts. A landing may
    // start a turn.
    void Tick();
    // The earliest moment something of the above falls due, or none.
    [[nodiscard]] std::optional<double> NextDueTime() const;
    // Appearance sounds due by now, taken (the level flow plays them).
    int TakeDueAppearanceSounds();

    [[nodiscard]] double Now() const override { return clock_ != nullptr ? clock_->Now() : 0; }
    void ReportCollected(BlompEntity& blomp) override;
    void KeepDetachedBlomp(std::unique_ptr<BlompEntity> blomp) override;
    std::unique_ptr<BlompEntity> NewBlomp(TileEntity& tile) override;
    // A tile object for a figure: a spare one when there is.
    std::unique_ptr<TileEntity> NewTile() override;
    void AdoptTile(std::unique_ptr<TileEntity> tile) override;
    void TrackRelayout(TileEntity& tile) override;
    void OnTileAppearing(TileEntity& tile, double growthStartsAt, bool playSound) override;
    void ForgetTile(TileEntity& tile) override;
    [[nodiscard]] engine::Vector3 CellWorldPos(GridPos cell) const override {
        return offset_ + engine::Vector3{static_cast<float>(cell.x), static_cast<float>(cell.y), 0};
    }

    // Keeps at most RewardedTilesMaxCount rewarded cells, the survivors drawn from the level seed.
    static void FixRewardedTilesCount(LevelInfo& levelInfo);
    // The grid's vertical place: higher boards sit higher on tall screens.
    static float EvalPosY(const LevelInfo& levelInfo, float aspect);
    static constexpr float kDefaultAspect = 0.5625f;

  private:
    struct AnyCover {
        virtual ~AnyCover() = default;
    };
    template <class Cover>
    struct CoverHolder final : AnyCover {
        Cover cover;
    };
    struct AppearanceSound {
        TileEntity* tile;
        double at;
    };

    TileEntity& KeepTile(std::unique_ptr<TileEntity> tile);

    const BoardClock* clock_;
    SessionData* session_ = nullptr;
    std::function<void(const BlompEntity&)> blompFreed_;
    MergeLook mergeLook_;
    std::function<std::optional<engine::Vector2>(int)> flyTargetFinder_;
    const LevelInfo* levelInfo_ = nullptr;
    CellRows cells_;
    std::vector<CellEntity*> cellsByIndex_;
    int width_ = 0;
    int height_ = 0;
    engine::Vector3 offset_;
    std::vector<std::unique_ptr<TileEntity>> tiles_;
    std::vector<std::unique_ptr<AnyCover>> covers_;
    std::vector<std::unique_ptr<BlompEntity>> detached_;
    std::vector<double> detachedEndsAt_;  // by detached_ entry, read without touching the parts
    // Gone tiles and vanished parts, kept to be built again: a cascade frees nothing.
    std::vector<std::unique_ptr<TileEntity>> spareTiles_;
    std::vector<std::unique_ptr<BlompEntity>> spareBlomps_;
    double nextDetachedEnd_ = std::numeric_limits<double>::infinity();
    std::vector<TileEntity*> relayouts_;
    std::vector<std::unique_ptr<MovableTile>> placing_;
    std::vector<AppearanceSound> appearanceSounds_;
    BoardEntityFailAnimator failAnimator_;
    bool tearingDown_ = false;
    // Last: its figures' tiles report to the lists above while they go.
    TilesPickupArea tray_;
};

}  // namespace game
