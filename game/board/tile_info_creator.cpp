/*
 * Produces the next figure for the tray, from the level's forced list while it lasts and by random
 * draws after that, counting each figure in tilesCreated_. A random tile is made in stages: a
 * division is drawn, then one colour per part it needs, then the parts are filled from that colour
 * list. A double figure gets its first tile this way and its second by testing colours against the
 * first. The draws here share rnd_, so adding, dropping or reordering one changes the later
 * figures of the same seed. lastGeneratedInfo_ remembers the previous random layout so that an
 * immediate repeat can be drawn again.
 */
#include "game/board/tile_info_creator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"
#include "game/board/board_filler.h"
#include "game/levels/tile_coloring.h"

namespace game {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TileInfoCreator::TileInfoCreator(const LevelInfo& levelInfo, TileCreationHooks* hooks)
    : levelInfo_(levelInfo), hooks_(hooks), rnd_(levelInfo.Seed) {
    if (levelInfo.DefaultColorWeight <= 0) {
        throw std::invalid_argument("Default color weight must be greater than 0");
    }
}

// tilesCreated_ doubles as the index into ForcedTiles: with three entries, counts 0, 1 and 2 are
// forced and the fourth figure is drawn.
bool TileInfoCreator::IsNextTileForced() const {
    return tilesCreated_ < static_cast<int>(levelInfo_.ForcedTiles.size());
}

MovableTileEntityInfo TileInfoCreator::CreateNextTileInfo(bool onlySingleFigure) {
    MovableTileEntityInfo info;
    // A forced tile ignores onlySingleFigure, takes nothing from the generator and leaves
    // lastGeneratedInfo_ as it was. Further down, the double-figure roll is skipped when singles
    // are demanded or the rate is 0, so those conditions also decide how far the generator
    // advances.
    if (IsNextTileForced()) {
        info = MovableTileEntityInfo::Simple(levelInfo_.ForcedTiles[static_cast<std::size_t>(tilesCreated_)]);
    } else if (!onlySingleFigure && levelInfo_.DoubleFigureSpawnRate > 0 &&
               rnd_.NextDouble() < levelInfo_.DoubleFigureSpawnRate) {
        info = CreateDoubleFigure();
    } else {
        TileLayout layout = CreateBlompInfo(nullptr);
        // With 10 tries, up to 11 layouts are drawn in total and the last one is kept even if it
        // still repeats. Before the first random tile lastGeneratedInfo_ is empty, which compares
        // as different, so no retry happens.
        for (int retry = 0; IsTileInfoEqual(layout, lastGeneratedInfo_) && retry < maxTileCreationTries_;
             ++retry) {
            layout = CreateBlompInfo(nullptr);
        }
        lastGeneratedInfo_ = layout;
        info = MovableTileEntityInfo::Simple(std::move(layout));
    }
    // Counted only after the forced list has been read with the old value.
    ++tilesCreated_;
    return info;
}

MovableTileEntityInfo TileInfoCreator::CreateDoubleFigure() {
    const TileDivisionWeights& weights = levelInfo_.DoubleFigureTileDivisionWeights;
    TileLayout first = CreateBlompInfo(&weights);
    for (int retry = 0; IsTileInfoEqual(first, lastGeneratedInfo_) && retry < maxTileCreationTries_;
         ++retry) {
        first = CreateBlompInfo(&weights);
    }
    // The first tile takes part in the repeat check, but the second overwrites it below, so the
    // next random figure is compared with the second tile only.
    lastGeneratedInfo_ = first;
    const GridPos direction = AllDirections[static_cast<std::size_t>(rnd_.Next(0, 4))];
    TileLayout second = CreateAdjacentTileInfo(first, direction);
    lastGeneratedInfo_ = second;
    // The first tile lies in `direction` from the second.
    if (direction == GridPos{0, -1}) {
        // Rows are listed bottom first: here the first tile lies below the second, so it forms the
        // first row.
        return MovableTileEntityInfo::Complex({{std::move(first)}, {std::move(second)}});
    }
    if (direction == GridPos{0, 1}) {
        return MovableTileEntityInfo::Complex({{std::move(second)}, {std::move(first)}});
    }
    if (direction == GridPos{-1, 0}) {
        return MovableTileEntityInfo::Complex({{std::move(first), std::move(second)}});
    }
    return MovableTileEntityInfo::Complex({{std::move(second), std::move(first)}});
}

TileLayout TileInfoCreator::CreateBlompInfo(const TileDivisionWeights* weightsOverride) {
    std::vector<int> excluded;
    if (hooks_ != nullptr) {
        hooks_->AddColorsToExclude(levelInfo_, excluded);
    }
    // The subtraction counts entries, so it relies on the hooks listing a colour once and below
    // MaxColors. With 5 colours and 2 excluded, 3 remain and a four-part division is ruled out.
    const int available = levelInfo_.MaxColors - static_cast<int>(excluded.size());
    BlompPrepInfo prep = CreateBlompPrepInfo(weightsOverride, available);
    std::vector<int> colors = PrepareColorsForTile(prep.ColorsAmountForTile, excluded);
    TileLayout& layout = prep.DivisionInfo.Division;
    // Positions marked as repeated share one colour, drawn when the first of them is met. Together
    // they use up a single entry of the list, while other parts take one each.
    std::optional<int> repeated;
    for (std::size_t y = 0; y < layout.size(); ++y) {
        for (std::size_t x = 0; x < layout[y].size(); ++x) {
            if (prep.DivisionInfo.IsRepeatedColorPos(static_cast<int>(x), static_cast<int>(y))) {
                if (!repeated) {
                    repeated = GetRandomPart(colors);
                }
                layout[y][x] = *repeated;
            } else {
                layout[y][x] = GetRandomPart(colors);
            }
        }
    }
    // layout is a reference into prep, so a plain return would copy it; the move takes the vectors
    // out of the local that is about to go.
    return std::move(layout);
}

TileInfoCreator::BlompPrepInfo TileInfoCreator::CreateBlompPrepInfo(
    const TileDivisionWeights* weightsOverride, int availableColors) {
    BlompPrepInfo prep;
    FillBlompPrepInfo(prep, weightsOverride, availableColors);
    return prep;
}

void TileInfoCreator::FillBlompPrepInfo(BlompPrepInfo& prepInfo, const TileDivisionWeights* weightsOverride,
                                        int availableColors) {
    // A copy, so zeroing weights below leaves the level's own values untouched.
    TileDivisionWeights weights =
        weightsOverride != nullptr ? *weightsOverride : levelInfo_.TileDivisionWeights;
    // A division may not need more colours than there are. With 2 available, the four-part and
    // three-part weights drop to 0 and the two-part weight stays; with 1 or 0 it goes as well.
    if (availableColors <= 3) {
        weights.FourParts = 0;
        if (availableColors < 3) {
            weights.ThreeParts = 0;
            if (availableColors < 2) {
                weights.TwoParts = 0;
            }
        }
    }
    prepInfo.DivisionInfo = TileDivisionUtil::ProduceTileDivision(weights, rnd_);
    // With every allowed weight at 0 the draw still yields four parts, more than the colours can
    // fill: keep the tile whole instead.
    if (prepInfo.DivisionInfo.PartCount() > std::max(availableColors, 1)) {
        engine::Debug::LogError("Tile division needs more colours than the level has; using a one-part tile");
        prepInfo.DivisionInfo = TileDivisionInfo{};
        prepInfo.DivisionInfo.Division = {{0}};
    }
    prepInfo.ColorsAmountForTile = prepInfo.DivisionInfo.PartCount();
}

// Returns different colours as long as enough are left. colorsToExclude is both input and output:
// each colour chosen is appended, which keeps the next draw from picking it again.
std::vector<int> TileInfoCreator::PrepareColorsForTile(int colorsAmount, std::vector<int>& colorsToExclude) {
    std::vector<int> colors;
    int forced = -1;
    // A forced colour takes one of the tile's places before the weighted draws and is not checked
    // against the exclusions. Where it lands is still random, since GetRandomPart shuffles the
    // list out later.
    if (hooks_ != nullptr && hooks_->TryEvalForcedColorForTileCreation(levelInfo_, forced)) {
        colors.push_back(forced);
        colorsToExclude.push_back(forced);
        --colorsAmount;
    }
    for (int i = 0; i < colorsAmount; ++i) {
        // Rebuilt for each colour because the exclusion list has grown since the last draw.
        PrepareWeights(colorsToExclude);
        int color = 0;
        if (colorWeightShuffler_.TotalWeight() > 0) {
            color = colorWeightShuffler_.Get(rnd_);
        } else {
            // The weighted colours are used up (the level weighs some colours 0): take any other.
            engine::Debug::LogError(
                "No colour with a weight above 0 left for the tile; drawing without weights");
            color = DrawUnweightedColor(colorsToExclude);
        }
        colors.push_back(color);
        colorsToExclude.push_back(color);
    }
    return colors;
}

int TileInfoCreator::DrawUnweightedColor(const std::vector<int>& excludeColorIds) {
    std::vector<int> left;
    for (int c = 0; c < levelInfo_.MaxColors; ++c) {
        if (!Contains(excludeColorIds, c)) {
            left.push_back(c);
        }
    }
    // With every colour excluded, the result is 0 without a draw, so the tile may then repeat a
    // colour.
    if (left.empty()) {
        return 0;
    }
    return left[static_cast<std::size_t>(rnd_.Next(static_cast<int>(left.size())))];
}

void TileInfoCreator::PrepareWeights(const std::vector<int>& excludeColorIds) {
    colorWeightShuffler_.Clear();
    for (int c = 0; c < levelInfo_.MaxColors; ++c) {
        if (!Contains(excludeColorIds, c)) {
            colorWeightShuffler_.Add(c, levelInfo_.ColorWeight(c));
        }
    }
}

// Draws without replacement: from {4, 1, 3}, index 1 returns 1 and leaves {4, 3}. An empty list
// gives 0 and uses no draw.
int TileInfoCreator::GetRandomPart(std::vector<int>& variants) {
    if (variants.empty()) {
        return 0;
    }
    const int i = rnd_.Next(0, static_cast<int>(variants.size()));
    const int color = variants[static_cast<std::size_t>(i)];
    variants.erase(variants.begin() + i);
    return color;
}

TileLayout TileInfoCreator::CreateAdjacentTileInfo(const TileLayout& adjacentTileInfo, GridPos direction) {
    // With few colours a slot may have no colour that fits beside the first tile, and drawing
    // until one fits would never end.
    for (int start = 0; start < kAdjacentTileRestarts; ++start) {
        if (auto layout = TryCreateAdjacentTileInfo(adjacentTileInfo, direction)) {
            return std::move(*layout);
        }
    }
    engine::Debug::LogError(
        "No fitting colours for the second tile of a double figure; using a one-part tile");
    return FallbackAdjacentTileInfo(adjacentTileInfo, direction);
}

// One start: a fresh division, coloured slot by slot under the test that a colour suits the first
// tile's side. Empty when a slot runs out of tries. Neither the hooks nor the colour weights are
// passed on here.
std::optional<TileLayout> TileInfoCreator::TryCreateAdjacentTileInfo(const TileLayout& adjacentTileInfo,
                                                                     GridPos direction) {
    return ColorTileDivision(
        TileDivisionUtil::ProduceTileDivision(levelInfo_.DoubleFigureTileDivisionWeights, rnd_),
        levelInfo_.MaxColors, kAdjacentColorTries, rnd_, [&](const TileLayout& layout, int x, int y, int c) {
            return BoardFiller::CheckColorFitsToAdjacent(layout, x, y, c, adjacentTileInfo, direction);
        });
}

// Uses no random draw: the lowest colour that fits wins, and 0 is taken when none does, so a
// double figure still gets its second tile.
TileLayout TileInfoCreator::FallbackAdjacentTileInfo(const TileLayout& adjacentTileInfo,
                                                     GridPos direction) const {
    const TileLayout whole = {{0}};
    for (int c = 0; c < levelInfo_.MaxColors; ++c) {
        if (BoardFiller::CheckColorFitsToAdjacent(whole, 0, 0, c, adjacentTileInfo, direction)) {
            return {{c}};
        }
    }
    return whole;
}

// Two missing layouts count as different, unlike with the optional's own comparison; the retry
// loops rely on that for the first tile.
bool TileInfoCreator::IsTileInfoEqual(const std::optional<TileLayout>& info0,
                                      const std::optional<TileLayout>& info1) {
    if (!info0 || !info1 || info0->size() != info1->size()) {
        return false;
    }
    return *info0 == *info1;
}

}  // namespace game
