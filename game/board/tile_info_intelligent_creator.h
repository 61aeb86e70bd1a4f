#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/cell_entity.h"
#include "game/board/tile_entity.h"
#include "game/levels/level_game_config.h"
#include "game/levels/level_info.h"
#include "game/levels/movable_tile_entity_info.h"
#include "game/levels/random_source.h"

namespace game {

class BoardEntity;

struct GoodTileSettings {
    int goodTileMovesCooldown = 10;
    float goodTileChance = 0.5f;
    float logicTileAsIntelligentHelpChance = 0.1f;
    // Whether logic tiles may appear in this level (mode, switch and level index).
    bool logicTilesReady = false;

    static GoodTileSettings From(const LevelGameConfig& config, bool logicTilesReady);
};

// When the board is down to two free cells, may offer a "good tile" for one of them: each quarter
// coloured like the part it touches, so that it merges. Its draws come from the platform's random
// source, not the level seed.
class TileInfoIntelligentCreator {
  public:
    enum class ResultType : std::int32_t { None = 0, LogicTile = 1, MovableTileInfo = 2 };

    struct Result {
        TileInfoIntelligentCreator::ResultType ResultType = ResultType::None;
        std::optional<MovableTileEntityInfo> MovableTileInfo;
    };

    enum class TileSector : std::int32_t {
        Top = 0,
        Right = 1,
        Bottom = 2,
        Left = 3,
        Full = 4,
        TopRight = 5,
        TopLeft = 6,
        BottomRight = 7,
        BottomLeft = 8,
    };

    struct AdjacentTileInfo {
        const TileEntity* Tile;
        GridPos Direction;  // from the chosen free cell to the tile's cell
    };

    // The board, level and random source must outlive the creator.
    TileInfoIntelligentCreator(const BoardEntity& board, const LevelInfo& levelInfo,
                               GoodTileSettings settings,
                               RandomSource& random = EngineRandomSource::Instance());

    Result TryCreate();

    // The layout for the four quarter colours (-1: none); none when no quarter is coloured.
    static std::optional<TileLayout> CreateGoodTile(int botLeftId, int topLeftId, int topRightId,
                                                    int botRightId, RandomSource& random);
    static TileLayout CreateFullTile(int id) { return {{id}}; }

    std::optional<TileLayout> CreateGoodTile(const std::vector<AdjacentTileInfo>& adjacentTiles);
    int ObtainBlompId(const TileEntity& adjacentTile, GridPos direction, TileSector sector);
    int ResolveTargetId(int currentId, int potentialId, int otherId0, int otherId1, int otherId2);

    [[nodiscard]] int Cooldown() const { return cooldown_; }

  private:
    const BoardEntity& board_;
    GoodTileSettings settings_;
    RandomSource& random_;
    int cooldown_ = 0;
    std::vector<const CellEntity*> freeCells_;
};

}  // namespace game
