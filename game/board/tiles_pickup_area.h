#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/board/movable_tile.h"
#include "game/board/tile_info_creator.h"
#include "game/board/tile_info_intelligent_creator.h"
#include "game/board/tile_pickup_slot.h"
#include "game/board/timed_value.h"
#include "game/levels/level_info.h"
#include "game/levels/movable_tile_entity_info.h"
#include "game/levels/random_source.h"
#include "game/levels/seeded_random.h"

namespace game {

class BoardController;
class BoardEntity;
class GameModeController;
class MovableTileEntity;
class SessionData;

// What the tray reads of the level flow and the remote config when it is laid out.
struct TrayContext {
    // Steers generated figures and seeds the logic tiles; none: no steering, seed 0.
    GameModeController* mode = nullptr;
    // Told when a held figure is destroyed; may be none.
    SessionData* session = nullptr;
    int doubleFigureSpawnCooldown = 0;
    GoodTileSettings goodTiles;
    // The platform's random source (good tiles, a skill's slot); none: the engine's.
    RandomSource* random = nullptr;
    // Where the logic tiles' analytics events go; none: nowhere.
    std::function<void(const std::string&, const std::string&)> events;
};

// What the tray puts into a slot each time one is filled.
class TilesPickupLogic {
  public:
    virtual ~TilesPickupLogic() = default;
    virtual void Init(BoardEntity& boardEntity, const LevelInfo& levelInfo, const TrayContext& context,
                      std::vector<TilePickupSlot>& slots) = 0;
    // Empties the slot holding this figure and hands it over. Throws std::logic_error when no
    // slot holds it.
    virtual std::unique_ptr<MovableTile> OnMovableTileUsed(MovableTile& movableTile) = 0;
    // The level's first fill; the board puts the win streak's rockets on these figures.
    virtual void CreateAllTiles(BoardController& board) = 0;
    // Throws std::logic_error when every slot is full.
    virtual void CreateNewTile() = 0;
    virtual void ChangePickupToSimpleFigures() = 0;
    virtual void ForceTileToPickup(LogicTileType tile) = 0;
};

// The tray under the board: a row of slots, each holding a figure or a logic tile. The board,
// the turn engine and the interface reach it only here.
class TilesPickupArea {
  public:
    static constexpr float kHideDuration = 0.2f;

    TilesPickupArea();
    ~TilesPickupArea();
    TilesPickupArea(const TilesPickupArea&) = delete;
    TilesPickupArea& operator=(const TilesPickupArea&) = delete;

    void Init(const LevelInfo& levelInfo, BoardEntity& boardEntity, const TrayContext& context);
    // Drops the slots and what they hold.
    void Clear();

    void CreateAllTiles(BoardController& board);
    void CreateNewTile();
    // Empties the figure's slot; the figure lives on with the board while it flies.
    void OnMovableTileUsed(MovableTile& movableTile);
    void ChangePickupToSimpleFigures();
    void ForceTileToPickup(LogicTileType tile);

    [[nodiscard]] std::vector<TilePickupSlot>& GetActiveSlots() { return slots_; }
    [[nodiscard]] const std::vector<TilePickupSlot>& GetActiveSlots() const { return slots_; }
    [[nodiscard]] engine::Vector3 SlotWorldPos(const TilePickupSlot& slot) const;
    [[nodiscard]] float GetPositionY() const { return positionY_; }
    [[nodiscard]] float ScaleAt(double now) const { return scale_.ValueAt(now); }

    void Hide(float delay);
    void Show(float delay);
    void AllowPickupOnlyFromSlotIndex(int slotIndex);
    void AllowPickupFromAnySlot();
    void ChangeSlotToLogicTile(int slotIndex, LogicTileType logicTileType);

    static float EvalOffsetY(const LevelInfo& levelInfo);

  private:
    BoardEntity* board_ = nullptr;
    SessionData* session_ = nullptr;
    std::unique_ptr<TilesPickupLogic> logic_;
    std::vector<TilePickupSlot> slots_;
    float positionY_ = 0;
    Timed<float> scale_{1.0f};
};

// The tray's choice for each slot: a logic tile by chance, the level's next forced tile, a
// helpful good tile, or a generated figure, with a cooldown between double figures.
class TilesPickupSlotsLogic final : public TilesPickupLogic {
  public:
    static constexpr float DistBetweenSlots = 2.4f;

    void Init(BoardEntity& boardEntity, const LevelInfo& levelInfo, const TrayContext& context,
              std::vector<TilePickupSlot>& slots) override;
    std::unique_ptr<MovableTile> OnMovableTileUsed(MovableTile& movableTile) override;
    void CreateAllTiles(BoardController& board) override;
    void CreateNewTile() override;
    void ChangePickupToSimpleFigures() override {}
    void ForceTileToPickup(LogicTileType tile) override;

    std::unique_ptr<MovableTile> CreateLogicTile(TilePickupSlot& slot, LogicTileType logicTileType);
    std::unique_ptr<MovableTile> CreateLogicTile(TilePickupSlot& slot);

    [[nodiscard]] int DoubleFigureCooldown() const { return doubleFigureCooldown_; }

  private:
    // `board` only for the initial fill, which may carry the win streak's rockets.
    void CreateNewTile(TilePickupSlot& slot, bool onlySingleFigures, bool isInitialTiles,
                       BoardController* board);
    void AddWinStreakRockets(MovableTileEntity& figure, BoardController& board);
    [[nodiscard]] bool AnySlotHoldsDoubleFigure() const;
    [[nodiscard]] bool LogicTilesReady() const;

    BoardEntity* board_ = nullptr;
    std::vector<TilePickupSlot>* slots_ = nullptr;
    const LevelInfo* levelInfo_ = nullptr;
    TrayContext context_;
    std::optional<TileInfoCreator> tileInfoCreator_;
    std::optional<SeededRandom> rocketRnd_;
    std::optional<SeededRandom> logicRnd_;
    std::optional<TileInfoIntelligentCreator> tileInfoIntelligentCreator_;
    bool doubleFigureWasInSlot_ = false;
    int doubleFigureCooldown_ = 0;
};

}  // namespace game
