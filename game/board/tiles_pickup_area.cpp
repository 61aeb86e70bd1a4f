/*
 * Runs the tray: TilesPickupArea owns the slots, their position and scale, and passes figure work
 * to TilesPickupSlotsLogic, which reaches the same slots through a pointer. Init has to come
 * before any call that creates or takes figures, because logic_ does not exist until then. A
 * refill tries its sources in a fixed order: a logic tile by chance, a forced tile, the helper's
 * offer, then the seeded draw. A slot owns its figure until it is used, when ownership passes to
 * the board and the slot is free for the next CreateNewTile.
 */
#include "game/board/tiles_pickup_area.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/board/board_controller.h"
#include "game/board/board_entity.h"
#include "game/board/game_mode_controller.h"
#include "game/board/movable_logic_tile_entity.h"
#include "game/board/movable_tile_entity.h"
#include "game/board/rocket_group.h"
#include "game/board/session_data.h"

namespace game {

namespace {

using engine::tween::Ease;

// Exclusive bound of the type draw, so only values 0 to 5 come up; a further type would need a
// higher bound to appear at random.
constexpr int kLogicTileTypes = 6;

RandomSource& RandomOf(const TrayContext& context) {
    return context.random != nullptr ? *context.random : EngineRandomSource::Instance();
}

// Raised before the tray drops a figure the player may be holding, so the input lets go first.
void WarnBeforeDestroying(SessionData* session, MovableTile* holder) {
    // The cast gives null for an empty slot and for a logic tile, so neither raises the event.
    auto* figure = dynamic_cast<MovableTileEntity*>(holder);
    if (session != nullptr && figure != nullptr) {
        session->OnMovableTileEntityDestroyedUnexpectedly(*figure);
    }
}

}  // namespace

// Computed from the start time alone, with nothing to update per frame. At 1 s the flash is held
// at 0.15; at 2 s the fall is half done and sine easing leaves about 0.106; from 2.5 s on it is 0.
float TilePickupSlot::HighlightOpacityAt(double now) const {
    if (!flashStartedAt_) {
        return 0;
    }
    const auto t = static_cast<float>(now - *flashStartedAt_);
    if (t < 0) {
        return 0;
    }
    if (t < kFlashRise) {
        return kFlashOpacity * engine::tween::EvaluateEase(Ease::InSine, t / kFlashRise);
    }
    if (t < kFlashRise + kFlashHold) {
        return kFlashOpacity;
    }
    const float fall = (t - kFlashRise - kFlashHold) / kFlashFall;
    return fall >= 1 ? 0 : kFlashOpacity * (1 - engine::tween::EvaluateEase(Ease::InSine, fall));
}

// ---------------------------------------------------------------------------------------- area

TilesPickupArea::TilesPickupArea() = default;
TilesPickupArea::~TilesPickupArea() = default;

float TilesPickupArea::EvalOffsetY(const LevelInfo& levelInfo) {
    // Taller fields push the tray further down; heights up to 6 share one offset, as do those from
    // 8 up.
    if (levelInfo.FieldHeight <= 6) {
        return -1.32f;
    }
    return levelInfo.FieldHeight == 7 ? -1.85f : -2.7f;
}

void TilesPickupArea::Init(const LevelInfo& levelInfo, BoardEntity& boardEntity, const TrayContext& context) {
    // Drops the previous level's figures and logic first, so the slots are built afresh.
    Clear();
    board_ = &boardEntity;
    session_ = context.session;
    // Has to be set before figures are created, since their home position is read through
    // SlotWorldPos.
    positionY_ = EvalOffsetY(levelInfo);
    scale_.Set(1);
    logic_ = std::make_unique<TilesPickupSlotsLogic>();
    logic_->Init(boardEntity, levelInfo, context, slots_);
}

void TilesPickupArea::Clear() {
    slots_.clear();
    logic_.reset();
}

engine::Vector3 TilesPickupArea::SlotWorldPos(const TilePickupSlot& slot) const {
    return {slot.LocalX(), positionY_, 0};
}

void TilesPickupArea::CreateAllTiles(BoardController& board) {
    logic_->CreateAllTiles(board);
}

void TilesPickupArea::CreateNewTile() {
    logic_->CreateNewTile();
}

void TilesPickupArea::OnMovableTileUsed(MovableTile& movableTile) {
    // The slot gives up its pointer and the board receives it; ignoring the returned pointer would
    // destroy the figure.
    board_->KeepPlacingFigure(logic_->OnMovableTileUsed(movableTile));
}

void TilesPickupArea::ChangePickupToSimpleFigures() {
    logic_->ChangePickupToSimpleFigures();
}

void TilesPickupArea::ForceTileToPickup(LogicTileType tile) {
    logic_->ForceTileToPickup(tile);
}

void TilesPickupArea::Hide(float delay) {
    // Before the first Init there is no board to give the time, so the tween starts from 0.
    const double now = board_ != nullptr ? board_->Now() : 0;
    scale_.MoveTo(0, now, kHideDuration, Ease::InSine, delay);
}

void TilesPickupArea::Show(float delay) {
    const double now = board_ != nullptr ? board_->Now() : 0;
    scale_.MoveTo(1, now, kHideDuration, Ease::OutSine, delay);
}

// An index that matches no slot, such as -1, blocks every figure in the tray. The block is set on
// the figure and not on the slot, so empty slots are skipped and a figure that arrives later is
// not covered.
void TilesPickupArea::AllowPickupOnlyFromSlotIndex(int slotIndex) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].SetBlocked(static_cast<int>(i) != slotIndex);
    }
}

void TilesPickupArea::AllowPickupFromAnySlot() {
    for (auto& slot : slots_) {
        slot.SetBlocked(false);
    }
}

void TilesPickupArea::ChangeSlotToLogicTile(int slotIndex, LogicTileType logicTileType) {
    // at() throws for an index past the end, and also for a negative one, which the cast turns
    // into a huge value.
    TilePickupSlot& slot = slots_.at(static_cast<std::size_t>(slotIndex));
    // The event passes a reference to the figure, so it must be raised before the reset below.
    WarnBeforeDestroying(session_, slot.GetMovableTile());
    slot.TakeMovableTile().reset();
    // The downcast holds because Init creates exactly this type.
    slot.SetMovableTile(static_cast<TilesPickupSlotsLogic&>(*logic_).CreateLogicTile(slot, logicTileType));
}

// --------------------------------------------------------------------------------------- logic

void TilesPickupSlotsLogic::Init(BoardEntity& boardEntity, const LevelInfo& levelInfo,
                                 const TrayContext& context, std::vector<TilePickupSlot>& slots) {
    // The board, the level and the slot vector are kept as pointers and must outlive this object
    // or its next Init.
    board_ = &boardEntity;
    levelInfo_ = &levelInfo;
    context_ = context;
    slots_ = &slots;
    tileInfoCreator_.emplace(levelInfo, context.mode);
    tileInfoIntelligentCreator_.emplace(boardEntity, levelInfo, context.goodTiles, RandomOf(context));
    // Rockets and logic tiles have generators of their own, so their draws do not shift the
    // sequence of figures that the level seed gives.
    rocketRnd_.emplace(levelInfo.Seed + levelInfo.RocketAdditionalSeed);
    logicRnd_.emplace(context.mode != nullptr ? context.mode->GetLevelSeed() : 0);
    const int count = levelInfo.PickupSlots;
    slots.resize(static_cast<std::size_t>(std::max(count, 0)));
    // Centres the row on 0: three slots lie at minus one distance, 0 and plus one distance, two at
    // half a distance either side. With a count of 0 or less the loop does not run.
    for (int i = 0; i < count; ++i) {
        slots[static_cast<std::size_t>(i)].Init(static_cast<float>(count - 1) * -DistBetweenSlots * 0.5f +
                                                DistBetweenSlots * static_cast<float>(i));
    }
}

bool TilesPickupSlotsLogic::AnySlotHoldsDoubleFigure() const {
    return std::any_of(slots_->begin(), slots_->end(), [](const TilePickupSlot& slot) {
        return slot.GetMovableTile() != nullptr && !slot.GetMovableTile()->IsSimpleTile();
    });
}

bool TilesPickupSlotsLogic::LogicTilesReady() const {
    return context_.goodTiles.logicTilesReady;
}

// Fills only empty slots and asks for single figures. Passing the board and the initial flag is
// what makes streak rockets possible; later refills pass neither.
void TilesPickupSlotsLogic::CreateAllTiles(BoardController& board) {
    for (auto& slot : *slots_) {
        if (slot.IsEmpty()) {
            CreateNewTile(slot, true, true, &board);
        }
    }
}

void TilesPickupSlotsLogic::CreateNewTile() {
    const auto empty = std::find_if(slots_->begin(), slots_->end(),
                                    [](const TilePickupSlot& slot) { return slot.IsEmpty(); });
    if (empty == slots_->end()) {
        throw std::logic_error("Trying to create new tile while no empty slots available");
    }
    bool onlySingle = false;
    // While a double figure sits in the tray the cooldown stands still. The first refill after it
    // has left loads the cooldown, and later ones count it down. With a cooldown of 3, three
    // refills are limited to singles and the fourth may be double. Below 0 the counter simply
    // keeps allowing doubles.
    if (AnySlotHoldsDoubleFigure()) {
        onlySingle = true;
    } else {
        if (doubleFigureWasInSlot_) {
            doubleFigureCooldown_ = context_.doubleFigureSpawnCooldown;
            doubleFigureWasInSlot_ = false;
        } else {
            --doubleFigureCooldown_;
        }
        onlySingle = doubleFigureCooldown_ > 0;
    }
    CreateNewTile(*empty, onlySingle, false, nullptr);
    // The inner CreateNewTile fills the slot on each path that returns, which is why the figure is
    // used here without a null test.
    empty->ShowHighlight(board_->Now());
    empty->GetMovableTile()->AnimateAppearance();
    // Recorded after filling, so the next refill can tell that a double was there and has gone.
    doubleFigureWasInSlot_ = AnySlotHoldsDoubleFigure();
}

// Logic tiles and the helper's offers do not advance tileInfoCreator_, so a forced tile they
// precede is postponed and not lost.
void TilesPickupSlotsLogic::CreateNewTile(TilePickupSlot& slot, bool onlySingleFigures, bool isInitialTiles,
                                          BoardController* board) {
    if (LogicTilesReady()) {
        // Drawn at each refill while logic tiles are ready, even if the board turns out too empty,
        // so the sequence depends on the number of refills.
        const double d = logicRnd_->NextDouble();
        if (d < levelInfo_->LogicTileChance) {
            int filled = 0;
            int total = 0;
            for (const auto& row : board_->GetCells()) {
                for (const auto& cell : row) {
                    const CellState& state = cell->GetState();
                    // Cells in the empty state stay out of the total, and queued tiles already
                    // count as filled. With 20 of 25 filled the rate is 0.8, which passes a
                    // threshold of 0.75. A total of 0 gives a rate of 0 instead of a division by
                    // zero.
                    total += state.IsEmpty() ? 0 : 1;
                    filled += state.IsFilled() || state.IsQueued() ? 1 : 0;
                }
            }
            const float rate = total > 0 ? static_cast<float>(filled) / static_cast<float>(total) : 0;
            if (rate >= levelInfo_->BoardFilledValueForLogicTilesChance) {
                slot.SetMovableTile(CreateLogicTile(slot));
                return;
            }
        }
    }
    std::optional<MovableTileEntityInfo> info;
    // The helper is not asked while forced tiles remain, so its cooldown does not move either.
    if (tileInfoCreator_->IsNextTileForced()) {
        info = tileInfoCreator_->CreateNextTileInfo(onlySingleFigures);
    } else {
        // Needs no onlySingleFigures flag, as the helper's layouts are always simple figures.
        auto result = tileInfoIntelligentCreator_->TryCreate();
        if (result.ResultType == TileInfoIntelligentCreator::ResultType::LogicTile) {
            slot.SetMovableTile(CreateLogicTile(slot));
            return;
        }
        if (result.ResultType == TileInfoIntelligentCreator::ResultType::MovableTileInfo &&
            result.MovableTileInfo) {
            info = std::move(result.MovableTileInfo);
        } else {
            // The mode is told before the draw because the creator consults the same object as its
            // hooks while drawing. Forced tiles and the helper's tiles skip both calls.
            if (context_.mode != nullptr) {
                context_.mode->OnBeforeNotForcedTileCreation(isInitialTiles);
            }
            info = tileInfoCreator_->CreateNextTileInfo(onlySingleFigures);
            if (context_.mode != nullptr) {
                context_.mode->OnNotForcedTileCreated(*info);
            }
        }
    }
    auto figure = std::make_unique<MovableTileEntity>(*board_);
    figure->Init(*info);
    figure->SetHome(board_->GetTilesPickupArea().SlotWorldPos(slot));
    if (board != nullptr) {
        ILevelFlow& flow = board->Flow();
        if (flow.WinStreakEnabled() && flow.GetGameModeController().UseWinstreakLike() && isInitialTiles &&
            flow.DoubleRocketsEnabled()) {
            AddWinStreakRockets(*figure, *board);
        }
    }
    slot.SetMovableTile(std::move(figure));
}

// Gives each tile of the figure one double rocket on a random part. The row is drawn before the
// part, so parts are not equally likely: with rows of one and two parts the chances are 1/2, 1/4
// and 1/4.
void TilesPickupSlotsLogic::AddWinStreakRockets(MovableTileEntity& figure, BoardController& board) {
    for (const LinkedTileEntity& linked : figure.GetTileEntities()) {
        const auto& rows = linked.TileEntity->GetBlomps();
        if (rows.empty()) {
            engine::Debug::LogError("A tray tile without parts gets no streak rocket");
            continue;
        }
        const auto& row = rows[static_cast<std::size_t>(rocketRnd_->Next(static_cast<int>(rows.size())))];
        if (row.empty()) {
            engine::Debug::LogError("A tray tile's empty row gets no streak rocket");
            continue;
        }
        BlompEntity* part = row[static_cast<std::size_t>(rocketRnd_->Next(static_cast<int>(row.size())))];
        // Only a rocket group that was really created is recorded in the session.
        if (RocketGroup* group =
                part->ActivateRocketBooster(RocketBoosterType::Double, board, nullptr, false)) {
            board.GetSessionData().AddRocketGroupSpawnedOnTileByWinStreak(*group);
        }
    }
}

std::unique_ptr<MovableTile> TilesPickupSlotsLogic::CreateLogicTile(TilePickupSlot& slot,
                                                                    LogicTileType logicTileType) {
    auto tile = std::make_unique<MovableLogicTileEntity>(*board_);
    tile->Init(logicTileType, context_.events);
    tile->SetHome(board_->GetTilesPickupArea().SlotWorldPos(slot));
    return tile;
}

// Shares logicRnd_ with the chance roll, so a type drawn here moves the later rolls along by one.
std::unique_ptr<MovableTile> TilesPickupSlotsLogic::CreateLogicTile(TilePickupSlot& slot) {
    return CreateLogicTile(slot, static_cast<LogicTileType>(logicRnd_->Next(kLogicTileTypes)));
}

// Finds the slot by the figure's address and empties it. Throws when the figure is not in the
// tray, so calling it twice for one figure fails the second time.
std::unique_ptr<MovableTile> TilesPickupSlotsLogic::OnMovableTileUsed(MovableTile& movableTile) {
    for (auto& slot : *slots_) {
        if (slot.GetMovableTile() == &movableTile) {
            return slot.TakeMovableTile();
        }
    }
    throw std::logic_error(
        fmt::format("No slot were found for movable tile: {}", static_cast<void*>(&movableTile)));
}

// Prefers the first empty slot and otherwise replaces a randomly chosen figure. With no slots at
// all it does nothing.
void TilesPickupSlotsLogic::ForceTileToPickup(LogicTileType tile) {
    const auto empty = std::find_if(slots_->begin(), slots_->end(),
                                    [](const TilePickupSlot& slot) { return slot.IsEmpty(); });
    TilePickupSlot* slot = empty != slots_->end() ? &*empty : nullptr;
    if (slot == nullptr && !slots_->empty()) {
        // Uses the context's random source, so a forced replacement leaves the seeded generators
        // where they were.
        slot = &(
            *slots_)[static_cast<std::size_t>(RandomOf(context_).Range(0, static_cast<int>(slots_->size())))];
        WarnBeforeDestroying(context_.session, slot->GetMovableTile());
        slot->TakeMovableTile().reset();
    }
    if (slot != nullptr) {
        slot->SetMovableTile(CreateLogicTile(*slot, tile));
    }
}

}  // namespace game
