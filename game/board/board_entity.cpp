/*
 * Owns the cells, tiles and covers of a level, along with the figures being placed and the parts
 * still vanishing, and carries out their timed work. PrepareForLevel clears the old content and
 * builds the grid; after that tiles come in through CreateTile or AdoptTile and leave through
 * DestroyTile. Retired tiles and finished parts go to spare lists, from which NewTile and NewBlomp
 * serve first. Tick ends whatever is due on the clock, and NextDueTime tells when a re-layout or a
 * figure next needs it.
 */
#include "game/board/board_entity.h"

#include <algorithm>
#include <limits>

#include "game/board/movable_logic_tile_entity.h"
#include "game/board/movable_tile_entity.h"
#include "game/board/session_data.h"
#include "game/levels/seeded_random.h"

namespace game {

BoardEntity::BoardEntity(const BoardClock* clock) : clock_(clock) {}

BoardEntity::~BoardEntity() {
    // Set before the content goes, so that ForgetTile returns at once during the teardown.
    tearingDown_ = true;
    DestroyContent();
}

// The board keeps a pointer to `levelInfo`, which must therefore outlive its use here, and may
// change its cell types.
void BoardEntity::PrepareForLevel(LevelInfo& levelInfo, const TrayContext& tray, float aspect) {
    DestroyContent();
    levelInfo_ = &levelInfo;
    // Has to come before the cells are made, as they are built from the entries it may turn Empty.
    FixRewardedTilesCount(levelInfo);
    width_ = levelInfo.FieldWidth;
    height_ = levelInfo.FieldHeight;
    // For a width of 5 the x offset is -2, which centres columns one unit apart on zero.
    offset_ = {static_cast<float>(-width_) * 0.5f + 0.5f, EvalPosY(levelInfo, aspect), 0};
    cells_.resize(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto& source = levelInfo.Vevor[static_cast<std::size_t>(y)];
        auto& row = cells_[static_cast<std::size_t>(y)];
        row.reserve(static_cast<std::size_t>(width_));
        for (int x = 0; x < width_; ++x) {
            row.push_back(std::make_unique<CellEntity>(source[static_cast<std::size_t>(x)]));
        }
    }
    const std::size_t cellCount = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    cellsByIndex_.reserve(cellCount);
    // Row by row, so cell (x, y) sits at y * width + x: with width 5, cell (2, 1) is at 7. The
    // pointers do not own the cells and are valid only as long as cells_ is.
    for (const auto& row : cells_) {
        for (const auto& cell : row) {
            cellsByIndex_.push_back(cell.get());
        }
    }
    // Room for a busy cascade, so a turn does not grow these as it goes.
    detached_.reserve(cellCount * 4);
    detachedEndsAt_.reserve(cellCount * 4);
    relayouts_.reserve(cellCount);
    spareTiles_.reserve(cellCount + 8);
    spareBlomps_.reserve(cellCount * 4 + 16);
    tray_.Init(levelInfo, *this, tray);
}

float BoardEntity::EvalPosY(const LevelInfo& levelInfo, float aspect) {
    const int h = levelInfo.FieldHeight;
    const float base = static_cast<float>(h - 1) * -0.5f + 3.08f;
    if (h <= 6) {
        return base;
    }
    // The factor rises from 0.6 at aspect 0.5625 and wider to 0.805 at 0.46, where the fixed value
    // takes over without a jump. A height of 8 at aspect 0.5 has base -0.42 and factor 0.725,
    // giving 1.03.
    const float k = aspect < 0.46f ? 0.805f : 0.6f + 2 * (0.5625f - std::min(aspect, 0.5625f));
    return base + k * static_cast<float>(h - 6);
}

// The tile is not on the board's list yet; KeepTile puts it there.
std::unique_ptr<TileEntity> BoardEntity::NewTile() {
    if (spareTiles_.empty()) {
        return std::make_unique<TileEntity>(this);
    }
    std::unique_ptr<TileEntity> tile = std::move(spareTiles_.back());
    spareTiles_.pop_back();
    tile->Revive();
    return tile;
}

// `tile` is used just for a part made new. A spare comes back as it was stored, so the caller has
// to set it up.
std::unique_ptr<BlompEntity> BoardEntity::NewBlomp(TileEntity& tile) {
    if (spareBlomps_.empty()) {
        return std::make_unique<BlompEntity>(tile, 0, 0, 0, 1, 1);
    }
    std::unique_ptr<BlompEntity> blomp = std::move(spareBlomps_.back());
    spareBlomps_.pop_back();
    return blomp;
}

TileEntity& BoardEntity::KeepTile(std::unique_ptr<TileEntity> tile) {
    // The tile remembers its index, which lets DestroyTile find it without a search. Whatever
    // moves a tile within tiles_ must update that slot too.
    tile->SetBoardSlot(tiles_.size());
    return *tiles_.emplace_back(std::move(tile));
}

TileEntity& BoardEntity::CreateTile(const CellEntity& cell) {
    TileEntity& tile = KeepTile(NewTile());
    tile.SetBoardPosition(cell.GetX(), cell.GetY());
    tile.PlaceOnCell(cell.GetPosition());
    return tile;
}

void BoardEntity::AdoptTile(std::unique_ptr<TileEntity> tile) {
    KeepTile(std::move(tile));
}

void BoardEntity::DestroyTile(const TileEntity& tile) {
    const std::size_t slot = tile.BoardSlot();
    // A tile that is not in the list at its slot is left alone, so destroying one twice in a row
    // does nothing the second time.
    if (slot >= tiles_.size() || tiles_[slot].get() != &tile) {
        return;
    }
    // Out of the list before it goes, as its end reports back here.
    std::unique_ptr<TileEntity> owned = std::move(tiles_[slot]);
    // The last tile fills the gap: removing B from A, B, C, D leaves A, D, C, with D now in slot
    // 1. The order of tiles_ therefore means nothing.
    if (slot + 1 < tiles_.size()) {
        tiles_[slot] = std::move(tiles_.back());
        tiles_[slot]->SetBoardSlot(slot);
    }
    tiles_.pop_back();
    owned->Retire();
    spareTiles_.push_back(std::move(owned));
}

// Compares addresses without reading through `tile`, so null is allowed and gives false. A tile
// among the spares does not count as owned.
bool BoardEntity::OwnsTile(const TileEntity* tile) const {
    return std::any_of(tiles_.begin(), tiles_.end(), [&](const auto& owned) { return owned.get() == tile; });
}

HoleTile& BoardEntity::SpawnHole(CellEntity& cell) {
    HoleTile& hole = CreateCover<HoleTile>();
    hole.SetBoardPosition(cell.GetPosition());
    hole.MarkSpawned();
    cell.GetState().SetHole(&hole);
    return hole;
}

// Only unlinks the hole from its cell; the hole object is not freed by this call.
void BoardEntity::DestroyHole(CellEntity& cell) {
    cell.GetState().SetHole(nullptr);
}

void BoardEntity::AnimateFail() {
    for (const auto& row : cells_) {
        for (const auto& cell : row) {
            if (cell->GetState().IsFilled()) {
                cell->GetState().GetTile()->AnimateFail();
            }
        }
    }
}

// Runs on an empty board as well, since both PrepareForLevel and the destructor call it. The lists
// that point at tiles or cells without owning them are emptied along with the owners, so no
// pointer into the old level is carried into the next.
void BoardEntity::DestroyContent() {
    placing_.clear();
    tray_.Clear();
    tiles_.clear();
    spareTiles_.clear();
    spareBlomps_.clear();
    relayouts_.clear();
    appearanceSounds_.clear();
    detached_.clear();
    detachedEndsAt_.clear();
    nextDetachedEnd_ = std::numeric_limits<double>::infinity();
    cells_.clear();
    cellsByIndex_.clear();
    covers_.clear();
    width_ = 0;
    height_ = 0;
}

BlompExit BoardEntity::PlanBlompExit(const BlompEntity& blomp, BlompDestroyKind kind, float duration) const {
    BlompExit exit;
    // A part flies from where its group gathers; without that it only counts.
    if (flyTargetFinder_ && blomp.GetDestroyTargetPoint()) {
        exit.flyTarget = flyTargetFinder_(blomp.GetId());
    }
    const MergeLook& look = mergeLook_;
    const float d = std::max(duration, 0.0f);
    const float burst = look.destroyEffectDelay + look.destroyEffectDuration;
    // A rocket's part neither flies to a counter nor waits for its group, so its life is just the
    // duration plus the effect.
    if (kind == BlompDestroyKind::Rocket) {
        exit.flyTarget.reset();
        exit.lifetime = d + look.destroyEffectDuration;
        return exit;
    }
    const float group = blomp.GetGroupDestroyMaxDelay();
    const float r = look.mergeUpScaleDurationRatio;
    const bool flies = exit.flyTarget.has_value();
    // Without a flight the two shares add up to d; with one, a fixed 0.2 replaces the second. For
    // r 0.4 and d 0.5 that is 0.5 against 0.4.
    float main = r * d + (flies ? 0.2f : (1 - r) * d);
    if (blomp.GetDestroyTargetPoint()) {
        const float shift = look.shiftDurationRate * d;
        // A flying part needs 1.25 shifts before it sets off, the same back and gather lengths as
        // in a chain flight.
        float moves = look.shiftDelayDurationRate * d + (flies ? shift * 1.25f : shift);
        if (flies) {
            const engine::Vector2 from = blomp.GetDestroyTargetPoint().value_or(engine::Vector2{});
            moves += MergeLook::FlightTime(engine::Vector2::Distance(from, *exit.flyTarget));
        }
        main = std::max(main, moves);
    }
    // The longer of motion and burst decides, so neither is cut short: group delay 0.1, motion 0.5
    // and burst 0.7 give 0.8.
    exit.lifetime = group + std::max(main, burst);
    return exit;
}

void BoardEntity::KeepPlacingFigure(std::unique_ptr<MovableTile> figure) {
    placing_.push_back(std::move(figure));
}

void BoardEntity::ReportCollected(BlompEntity& blomp) {
    if (session_ != nullptr) {
        session_->OnBlompCollected(blomp);
    }
}

void BoardEntity::KeepDetachedBlomp(std::unique_ptr<BlompEntity> blomp) {
    // Read before the part is moved away. The time is stored once, at the same index in
    // detachedEndsAt_ as the part has in detached_, and Tick goes by this stored value.
    const double endsAt = blomp->DestroyEndsAt();
    nextDetachedEnd_ = std::min(nextDetachedEnd_, endsAt);
    detached_.push_back(std::move(blomp));
    detachedEndsAt_.push_back(endsAt);
}

void BoardEntity::TrackRelayout(TileEntity& tile) {
    if (std::find(relayouts_.begin(), relayouts_.end(), &tile) == relayouts_.end()) {
        relayouts_.push_back(&tile);
    }
}

void BoardEntity::OnTileAppearing(TileEntity& tile, double growthStartsAt, bool playSound) {
    if (playSound) {
        appearanceSounds_.push_back({&tile, growthStartsAt});
    }
}

// Removes the raw pointers to a tile that is going, which Tick and NextDueTime would otherwise
// still follow.
void BoardEntity::ForgetTile(TileEntity& tile) {
    if (tearingDown_) {
        return;
    }
    std::erase(relayouts_, &tile);
    std::erase_if(appearanceSounds_, [&](const AppearanceSound& sound) { return sound.tile == &tile; });
}

int BoardEntity::TakeDueAppearanceSounds() {
    if (appearanceSounds_.empty()) {
        return 0;
    }
    const double now = Now();
    // Sounds still to come go to the front and the due ones to the back, where they are counted
    // and cut off, so each is reported once. With times 1, 5 and 2 at now 3 the result is 2 and
    // the 5 stays.
    const auto due = std::partition(appearanceSounds_.begin(), appearanceSounds_.end(),
                                    [now](const AppearanceSound& sound) { return sound.at > now; });
    const auto count = static_cast<int>(appearanceSounds_.end() - due);
    appearanceSounds_.erase(due, appearanceSounds_.end());
    return count;
}

void BoardEntity::Tick() {
    const double now = Now();
    // A finished re-layout may start another on the same tile; walk a stable count.
    for (std::size_t i = 0; i < relayouts_.size();) {
        TileEntity* tile = relayouts_[i];
        // A re-layout that is no longer running is dropped without being finished. The index stays
        // put after an erase, as the next entry has slid into its place.
        if (!tile->IsReinitInProgress()) {
            relayouts_.erase(relayouts_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (tile->ReinitEndsAt() <= now) {
            // Off the list before it is finished: if the finish tracks the same tile again,
            // TrackRelayout would find the old entry and add nothing, and erasing afterwards would
            // lose the new re-layout.
            relayouts_.erase(relayouts_.begin() + static_cast<std::ptrdiff_t>(i));
            tile->FinishReinitIfDue(now);
            continue;
        }
        ++i;
    }
    for (std::size_t i = 0; i < placing_.size();) {
        if (auto* logic = dynamic_cast<MovableLogicTileEntity*>(placing_[i].get())) {
            // Its end may start a turn, and the turn a rocket; hold it until it is done.
            logic->Tick(now);
            if (logic->IsFinished()) {
                // Moved out first, so the figure is destroyed only after the list has closed up.
                std::unique_ptr<MovableTile> done = std::move(placing_[i]);
                placing_.erase(placing_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
            continue;
        }
        auto* figure = dynamic_cast<MovableTileEntity*>(placing_[i].get());
        if (figure != nullptr && figure->PlacementEndsAt() <= now) {
            // `landed` keeps the figure alive through TryFinishPlacement, while the list no longer
            // holds it.
            std::unique_ptr<MovableTile> landed = std::move(placing_[i]);
            placing_.erase(placing_.begin() + static_cast<std::ptrdiff_t>(i));
            figure->TryFinishPlacement(now);
            continue;
        }
        ++i;
    }
    // The earliest end is kept at hand so that most of the work is skipped when no part is due;
    // with no parts it is infinity.
    if (nextDetachedEnd_ > now) {
        return;
    }
    nextDetachedEnd_ = std::numeric_limits<double>::infinity();
    // Those still vanishing keep their order.
    std::size_t kept = 0;
    // Survivors slide down over the finished ones in both arrays. With ends 1, 5, 2 and 7 at now
    // 3, the parts ending at 5 and 7 take slots 0 and 1, and the next end becomes 5.
    for (std::size_t i = 0; i < detached_.size(); ++i) {
        const double endsAt = detachedEndsAt_[i];
        if (endsAt > now) {
            nextDetachedEnd_ = std::min(nextDetachedEnd_, endsAt);
            if (kept != i) {
                detached_[kept] = std::move(detached_[i]);
                detachedEndsAt_[kept] = endsAt;
            }
            ++kept;
            continue;
        }
        // Told before the part joins the spares, while NewBlomp cannot yet hand it out again.
        if (blompFreed_) {
            blompFreed_(*detached_[i]);
        }
        spareBlomps_.push_back(std::move(detached_[i]));
    }
    detached_.resize(kept);
    detachedEndsAt_.resize(kept);
}

// Empty when no tile is being laid out again and no figure being placed has a due time.
std::optional<double> BoardEntity::NextDueTime() const {
    std::optional<double> next;
    const auto consider = [&next](double t) { next = next ? std::min(*next, t) : t; };
    for (const TileEntity* tile : relayouts_) {
        consider(tile->ReinitEndsAt());
    }
    for (const auto& figure : placing_) {
        if (const auto* placing = dynamic_cast<const MovableTileEntity*>(figure.get())) {
            consider(placing->PlacementEndsAt());
        } else if (const auto* logic = dynamic_cast<const MovableLogicTileEntity*>(figure.get())) {
            if (const auto due = logic->NextDueTime()) {
                consider(*due);
            }
        }
    }
    return next;
}

void BoardEntity::FixRewardedTilesCount(LevelInfo& levelInfo) {
    // A maximum of zero or less means no limit.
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
    // Each drawn cell leaves the list, so it cannot be drawn again. With 5 rewarded cells and a
    // maximum of 3, two draws are made, from 5 and then from 4, and both cells become Empty.
    while (static_cast<int>(rewarded.size()) > levelInfo.RewardedTilesMaxCount) {
        const int i = rnd.Next(static_cast<int>(rewarded.size()));
        rewarded[static_cast<std::size_t>(i)]->Type = CellType::Empty;
        rewarded.erase(rewarded.begin() + i);
    }
}

}  // namespace game
