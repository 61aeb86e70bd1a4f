#pragma once

#include <optional>
#include <vector>

#include "game/levels/color_weight_shuffler.h"
#include "game/levels/grid_position.h"
#include "game/levels/level_info.h"
#include "game/levels/movable_tile_entity_info.h"
#include "game/levels/seeded_random.h"
#include "game/levels/tile_creation_hooks.h"
#include "game/levels/tile_division.h"
#include "game/levels/tile_layout.h"

namespace game {

// Makes the tray's figures: the level's forced tiles first, then figures drawn from the level's
// seed with its double-figure rate, division weights and colour weights. The level is read at each
// call, so changes to it take effect on the next figure.
class TileInfoCreator {
  public:
    // Throws std::invalid_argument when the level's default colour weight is 0 or less. The level
    // (and the hooks, when given) must outlive the creator.
    explicit TileInfoCreator(const LevelInfo& levelInfo, TileCreationHooks* hooks = nullptr);

    [[nodiscard]] bool IsNextTileForced() const;
    MovableTileEntityInfo CreateNextTileInfo(bool onlySingleFigure);

    [[nodiscard]] int TilesCreated() const { return tilesCreated_; }

    struct BlompPrepInfo {
        int ColorsAmountForTile = 0;
        TileDivisionInfo DivisionInfo;
    };

    static bool IsTileInfoEqual(const std::optional<TileLayout>& info0,
                                const std::optional<TileLayout>& info1);

    // Draws per slot of a double figure's second tile before it starts over with a new division,
    // and the starts before it takes the best colours it has.
    static constexpr int kAdjacentColorTries = 100;
    static constexpr int kAdjacentTileRestarts = 10;

  private:
    TileLayout CreateBlompInfo(const TileDivisionWeights* weightsOverride);
    BlompPrepInfo CreateBlompPrepInfo(const TileDivisionWeights* weightsOverride, int availableColors);
    void FillBlompPrepInfo(BlompPrepInfo& prepInfo, const TileDivisionWeights* weightsOverride,
                           int availableColors);
    std::vector<int> PrepareColorsForTile(int colorsAmount, std::vector<int>& colorsToExclude);
    void PrepareWeights(const std::vector<int>& excludeColorIds);
    int GetRandomPart(std::vector<int>& variants);
    MovableTileEntityInfo CreateDoubleFigure();
    TileLayout CreateAdjacentTileInfo(const TileLayout& adjacentTileInfo, GridPos direction);
    std::optional<TileLayout> TryCreateAdjacentTileInfo(const TileLayout& adjacentTileInfo,
                                                        GridPos direction);
    TileLayout FallbackAdjacentTileInfo(const TileLayout& adjacentTileInfo, GridPos direction) const;
    int DrawUnweightedColor(const std::vector<int>& excludeColorIds);

    const LevelInfo& levelInfo_;
    TileCreationHooks* hooks_;
    int tilesCreated_ = 0;
    SeededRandom rnd_;
    ColorWeightShuffler colorWeightShuffler_;
    std::optional<TileLayout> lastGeneratedInfo_;
    int maxTileCreationTries_ = 10;
};

}  // namespace game
