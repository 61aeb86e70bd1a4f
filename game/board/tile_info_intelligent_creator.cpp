/*
 * Builds a tile to suit one of the last two free cells from the colours around it. TryCreate
 * passes a row of gates (cooldown, free cells, chance, logic tile) and collects the chosen cell's
 * neighbours. For each neighbour, CreateGoodTile asks ObtainBlompId which colour faces a quarter
 * and lets ResolveTargetId decide whether the quarter takes it. The resulting four ids, with -1
 * for no colour, are folded into a layout by the sector functions, whose first row is the bottom
 * one. cooldown_ lasts between calls and counts calls of TryCreate, not time.
 */
#include "game/board/tile_info_intelligent_creator.h"

#include <algorithm>
#include <array>

#include "engine/log.h"
#include "game/board/board_entity.h"

namespace game {

namespace {

bool Coin(RandomSource& random) {
    return random.Value() < 0.5f;
}

int Pick(RandomSource& random, int a, int b) {
    return Coin(random) ? a : b;
}

// The upper bound of Range is exclusive here: three ids give index 0, 1 or 2.
template <std::size_t N>
int PickOf(RandomSource& random, const std::array<int, N>& ids) {
    return ids[static_cast<std::size_t>(random.Range(0, static_cast<int>(N)))];
}

// Whole-row alternatives are chosen before the colours inside them, one draw per statement so the
// order of draws does not depend on the compiler.
TileLayout TwoSectors(RandomSource& random, int bl, int tl, int tr, int br) {
    // An even choice: 0 gives a one-part tile in one of the two colours, 1 a split that keeps
    // both. Exactly two of the ids must be 0 or more, since the last case is reached by
    // elimination.
    const int b = random.Range(0, 2);
    const bool hasBl = bl >= 0;
    const bool hasTl = tl >= 0;
    const bool hasTr = tr >= 0;
    const bool hasBr = br >= 0;
    // Two top quarters become two columns of full height, so each colour also covers the
    // uncoloured quarter beneath it.
    if (hasTl && hasTr) {
        return b == 0 ? TileLayout{{Pick(random, tr, tl)}} : TileLayout{{tl, tr}};
    }
    if (hasBl && hasBr) {
        return b == 0 ? TileLayout{{Pick(random, br, bl)}} : TileLayout{{bl, br}};
    }
    // Quarters on the same side need stacked rows instead, bottom first, each stretching across
    // the tile.
    if (hasTr && hasBr) {
        return b == 0 ? TileLayout{{Pick(random, tr, br)}} : TileLayout{{br}, {tr}};
    }
    if (hasBl && hasTl) {
        return b == 0 ? TileLayout{{Pick(random, tl, bl)}} : TileLayout{{bl}, {tl}};
    }
    // Diagonal quarters stay apart under either cut, so a second coin picks columns or rows. With
    // bl 2 and tr 5 the split is {{2, 5}} or {{2}, {5}}.
    if (hasBl && hasTr) {
        if (b == 0) {
            return {{Pick(random, tr, bl)}};
        }
        return Coin(random) ? TileLayout{{bl, tr}} : TileLayout{{bl}, {tr}};
    }
    // TL and BR.
    if (b == 0) {
        return {{Pick(random, tl, br)}};
    }
    return Coin(random) ? TileLayout{{tl, br}} : TileLayout{{br}, {tl}};
}

TileLayout ThreeSectors(RandomSource& random, int bl, int tl, int tr, int br) {
    // The number of parts: 1 keeps one of the three colours, 2 drops one of them, 3 keeps all. The
    // negative id then selects the branch, and the part next to that quarter is widened over it.
    const int c = random.Range(1, 4);
    if (bl < 0) {  // TL, TR, BR
        if (c == 1) {
            return {{PickOf(random, std::array{br, tl, tr})}};
        }
        if (c == 3) {
            return {{br}, {tl, tr}};
        }
        // Two parts, cut by rows or by columns. The half with one coloured quarter keeps its
        // colour and the other half picks from its two. With tl 1, tr 2 and br 3, rows give 3
        // below and 1 or 2 above; columns give 1 on the left and 3 or 2 on the right.
        if (Coin(random)) {
            return {{br}, {Pick(random, tr, tl)}};
        }
        return {{tl, Pick(random, br, tr)}};
    }
    if (br < 0) {  // BL, TL, TR
        if (c == 1) {
            return {{PickOf(random, std::array{bl, tl, tr})}};
        }
        if (c == 3) {
            return {{bl}, {tl, tr}};
        }
        if (Coin(random)) {
            return {{bl}, {Pick(random, tr, tl)}};
        }
        return {{Pick(random, bl, tl), tr}};
    }
    if (tl < 0) {  // BL, BR, TR
        if (c == 1) {
            return {{PickOf(random, std::array{br, bl, tr})}};
        }
        if (c == 3) {
            return {{bl, br}, {tr}};
        }
        if (Coin(random)) {
            return {{Pick(random, br, bl)}, {tr}};
        }
        return {{bl, Pick(random, br, tr)}};
    }
    // BL, BR, TL
    if (c == 1) {
        return {{PickOf(random, std::array{br, bl, tl})}};
    }
    if (c == 3) {
        return {{bl, br}, {tl}};
    }
    if (Coin(random)) {
        return {{Pick(random, br, bl)}, {tl}};
    }
    return {{Pick(random, bl, tl), br}};
}

TileLayout FourSectors(RandomSource& random, int bl, int tl, int tr, int br) {
    // As with three quarters, the number drawn is the number of parts, here 1 to 4 with equal
    // chance.
    const int d = random.Range(1, 5);
    if (d == 1) {
        return {{PickOf(random, std::array{bl, br, tl, tr})}};
    }
    if (d == 2) {
        // Each half takes the colour of one of its own two quarters, so both parts still match
        // something they touch.
        if (Coin(random)) {
            const int left = Pick(random, tl, bl);
            const int right = Pick(random, tr, br);
            return {{left, right}};
        }
        const int bottom = Pick(random, br, bl);
        const int top = Pick(random, tr, tl);
        return {{bottom}, {top}};
    }
    if (d == 3) {
        // One row keeps both its colours while the other merges into a single part; columns are
        // never merged here, as a layout is a list of rows.
        if (Coin(random)) {
            return {{Pick(random, br, bl)}, {tl, tr}};
        }
        return {{bl, br}, {Pick(random, tr, tl)}};
    }
    return {{bl, br}, {tl, tr}};
}

}  // namespace

GoodTileSettings GoodTileSettings::From(const LevelGameConfig& config, bool logicTilesReady) {
    // Filled by position, so the order must follow the struct's fields. Both chances are floats,
    // and swapping them would still compile.
    return {config.goodTileMovesCooldown, config.goodTileChance, config.logicTileAsIntelligentHelpChance,
            logicTilesReady};
}

TileInfoIntelligentCreator::TileInfoIntelligentCreator(const BoardEntity& board,
                                                       const LevelInfo& /*levelInfo*/,
                                                       GoodTileSettings settings, RandomSource& random)
    : board_(board), settings_(settings), random_(random) {}

TileInfoIntelligentCreator::Result TileInfoIntelligentCreator::TryCreate() {
    Result result;
    // The call that brings the counter to 0 goes on to the checks. After a cooldown of 10, nine
    // calls return None and the tenth may offer again.
    if (cooldown_ > 0) {
        --cooldown_;
        if (cooldown_ > 0) {
            return result;
        }
    }
    freeCells_.clear();
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            if (cell->GetState().IsFree()) {
                freeCells_.push_back(cell.get());
            }
        }
    }
    // One free cell is refused just like three. The cooldown is not restarted here, so the next
    // call looks at the board again.
    if (freeCells_.size() != 2) {
        return result;
    }
    // Set before the roll, so a failed chance, or a cell without usable neighbours, costs the full
    // wait too.
    cooldown_ = settings_.goodTileMovesCooldown;
    if (random_.Value() > settings_.goodTileChance) {
        return result;
    }
    // The roll is made only when logic tiles are ready. The result names no type; the caller
    // chooses it.
    if (settings_.logicTilesReady && random_.Value() < settings_.logicTileAsIntelligentHelpChance) {
        result.ResultType = ResultType::LogicTile;
        return result;
    }
    // Range(0, 2) is a valid index only because of the test for exactly two free cells above.
    const CellEntity& chosen = *freeCells_[static_cast<std::size_t>(random_.Range(0, 2))];
    std::vector<AdjacentTileInfo> adjacent;
    for (const GridPos direction : AllDirections) {
        const CellEntity* neighbour = board_.TryGetCell(chosen.GetPosition() + direction);
        if (neighbour == nullptr) {
            continue;
        }
        const CellState& state = neighbour->GetState();
        const TileEntity* tile = nullptr;
        // A queued tile counts as a neighbour just as a settled one does.
        if (state.IsQueued()) {
            tile = state.GetQueuedTile();
        } else if (state.IsFilled()) {
            tile = state.GetTile();
        }
        // ObtainBlompId reads the first and last rows unchecked, so tiles without parts must be
        // kept out here.
        if (tile != nullptr && tile->HasBlomps()) {
            adjacent.push_back({tile, direction});
        }
    }
    if (adjacent.empty()) {
        return result;
    }
    if (auto layout = CreateGoodTile(adjacent)) {
        result.ResultType = ResultType::MovableTileInfo;
        result.MovableTileInfo = MovableTileEntityInfo::Simple(std::move(*layout));
    }
    return result;
}

// Keeps coloured quarters different from one another: a colour already held by another quarter is
// refused. An uncoloured quarter takes the candidate at once; a coloured one swaps on a coin toss,
// which is drawn only in that case.
int TileInfoIntelligentCreator::ResolveTargetId(int currentId, int potentialId, int otherId0, int otherId1,
                                                int otherId2) {
    if (potentialId != otherId0 && potentialId != otherId1 && potentialId != otherId2 &&
        (currentId == -1 || Coin(random_))) {
        return potentialId;
    }
    return currentId;
}

// Returns the id of the neighbour's part that faces the given sector of the new tile. direction
// points from the free cell to the neighbour, so the edge read is the neighbour's opposite one.
int TileInfoIntelligentCreator::ObtainBlompId(const TileEntity& adjacentTile, GridPos direction,
                                              TileSector sector) {
    const auto& rows = adjacentTile.GetBlomps();
    const auto randomRow = [&]() -> const TileEntity::BlompRow& {
        return rows[static_cast<std::size_t>(random_.Range(0, static_cast<int>(rows.size())))];
    };
    const auto randomPart = [&](const TileEntity::BlompRow& row) {
        return row[static_cast<std::size_t>(random_.Range(0, static_cast<int>(row.size())))]->GetId();
    };
    if (direction.y != 0) {
        // Above: its bottom row faces us; below: its top row.
        const auto& row = direction.y > 0 ? rows.front() : rows.back();
        const bool topSide = direction.y > 0;
        // A row with a single part has the same front and back, so both corners then get the same
        // id.
        if (sector == (topSide ? TileSector::TopRight : TileSector::BottomRight) ||
            sector == TileSector::Right) {
            return row.back()->GetId();
        }
        if (sector == (topSide ? TileSector::TopLeft : TileSector::BottomLeft) ||
            sector == TileSector::Left) {
            return row.front()->GetId();
        }
        return randomPart(row);
    }
    // A neighbour on the left shows its right edge, the last part of a row; one on the right shows
    // the first part.
    const bool onLeft = direction.x < 0;
    const auto facingPart = [&](const TileEntity::BlompRow& row) {
        return (onLeft ? row.back() : row.front())->GetId();
    };
    if (sector == TileSector::Top || sector == (onLeft ? TileSector::TopLeft : TileSector::TopRight)) {
        return facingPart(rows.back());
    }
    if (sector == TileSector::Bottom ||
        sector == (onLeft ? TileSector::BottomLeft : TileSector::BottomRight)) {
        return facingPart(rows.front());
    }
    return facingPart(randomRow());
}

std::optional<TileLayout> TileInfoIntelligentCreator::CreateGoodTile(
    const std::vector<AdjacentTileInfo>& adjacentTiles) {
    int bl = -1;
    int tl = -1;
    int tr = -1;
    int br = -1;
    // A neighbour is offered only to the two quarters it touches, and the order matters. If the
    // left neighbour is wholly colour 3, bl takes 3 and tl then refuses it and stays -1. A quarter
    // touched by two neighbours can change hands on the second.
    for (const auto& [tile, direction] : adjacentTiles) {
        if (direction == GridPos{-1, 0}) {
            bl = ResolveTargetId(bl, ObtainBlompId(*tile, direction, TileSector::BottomLeft), br, tl, tr);
            tl = ResolveTargetId(tl, ObtainBlompId(*tile, direction, TileSector::TopLeft), bl, tr, br);
        } else if (direction == GridPos{1, 0}) {
            br = ResolveTargetId(br, ObtainBlompId(*tile, direction, TileSector::BottomRight), tr, bl, tl);
            tr = ResolveTargetId(tr, ObtainBlompId(*tile, direction, TileSector::TopRight), tl, br, bl);
        } else if (direction == GridPos{0, -1}) {
            br = ResolveTargetId(br, ObtainBlompId(*tile, direction, TileSector::BottomRight), tr, bl, tl);
            bl = ResolveTargetId(bl, ObtainBlompId(*tile, direction, TileSector::BottomLeft), br, tl, tr);
        } else if (direction == GridPos{0, 1}) {
            tl = ResolveTargetId(tl, ObtainBlompId(*tile, direction, TileSector::TopLeft), bl, tr, br);
            tr = ResolveTargetId(tr, ObtainBlompId(*tile, direction, TileSector::TopRight), tl, br, bl);
        }
    }
    return CreateGoodTile(bl, tl, tr, br, random_);
}

std::optional<TileLayout> TileInfoIntelligentCreator::CreateGoodTile(int botLeftId, int topLeftId,
                                                                     int topRightId, int botRightId,
                                                                     RandomSource& random) {
    const int coloured = (botLeftId >= 0 ? 1 : 0) + (topLeftId >= 0 ? 1 : 0) + (topRightId >= 0 ? 1 : 0) +
                         (botRightId >= 0 ? 1 : 0);
    switch (coloured) {
        case 0:
            engine::Debug::LogError("Invalid case for good tile");
            return std::nullopt;
        case 1:
            // The uncoloured ids are negative, so the maximum is the one colour present.
            return CreateFullTile(std::max({botLeftId, topLeftId, topRightId, botRightId}));
        case 2:
            return TwoSectors(random, botLeftId, topLeftId, topRightId, botRightId);
        case 3:
            return ThreeSectors(random, botLeftId, topLeftId, topRightId, botRightId);
        default:
            return FourSectors(random, botLeftId, topLeftId, topRightId, botRightId);
    }
}

}  // namespace game
