/*
 * Scores the parts on the board and picks the best targets for rockets. Both searches walk the
 * filled cells, collect candidates with a score based on filled neighbours, and hand them to one
 * shared ranking step. The search for a coloured rocket returns one part of that colour, while the
 * search for free rockets may return several parts of any colour. Nothing is reserved here: a part
 * drops out of later searches only once it reports a pending destruction.
 */
#include "game/board/rocket_target_search_util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/board/board_controller.h"
#include "game/board/rocket_entity.h"

namespace game {

namespace {

struct PotentialBlompEntity {
    CellEntity* Cell = nullptr;
    BlompEntity* Blomp = nullptr;
    int Score = 0;
};

bool NearlyOne(float value) {
    return std::abs(value - 1.0f) <= 1e-6f * std::max(1.0f, std::abs(value));
}

// Sorts the caller's list in place and returns at most `count` parts, fewer when there are not
// enough candidates.
std::vector<BlompEntity*> BestFirst(std::vector<PotentialBlompEntity>& candidates, std::size_t count) {
    // The stable sort keeps equal scores in the order the board was walked, so a tie goes to the
    // part found first.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const PotentialBlompEntity& a, const PotentialBlompEntity& b) { return a.Score > b.Score; });
    std::vector<BlompEntity*> parts;
    for (std::size_t i = 0; i < candidates.size() && i < count; ++i) {
        parts.push_back(candidates[i].Blomp);
    }
    return parts;
}

}  // namespace

int RocketTargetSearchUtil::CountNeighbours(const BoardController& board, const CellEntity& cell,
                                            std::span<const GridPos> directions) {
    int count = 0;
    for (const GridPos d : directions) {
        // A null cell, such as one beyond the board's edge, counts as not filled, so a corner cell
        // can score at most 2 with the four directions.
        const CellEntity* neighbour = board.GetBoard().TryGetCell(cell.GetPosition() + d);
        count += neighbour != nullptr && neighbour->GetState().IsFilled() ? 1 : 0;
    }
    return count;
}

BlompEntity* RocketTargetSearchUtil::TryFindTargetForRocket(BoardController& board,
                                                            const RocketEntity& rocket, int cellX,
                                                            int cellY) {
    std::vector<PotentialBlompEntity> candidates;
    for (const auto& row : board.GetBoard().GetCells()) {
        for (const auto& cell : row) {
            const CellState& state = cell->GetState();
            // The filled test comes first because the tile is dereferenced below. The rocket's own
            // cell is left out so that it never hunts a part of the tile it rides on.
            if (!state.IsFilled() || (cell->GetX() == cellX && cell->GetY() == cellY)) {
                continue;
            }
            BlompEntity* found = nullptr;
            for (const auto& parts : state.GetTile()->GetBlomps()) {
                for (BlompEntity* part : parts) {
                    // Only the first matching part of a tile is taken, so each cell adds at most
                    // one candidate.
                    if (found == nullptr && part->GetId() == rocket.GetTargetColorId() &&
                        !part->IsDestroyPending()) {
                        found = part;
                    }
                }
            }
            if (found == nullptr) {
                continue;
            }
            int score = CountNeighbours(board, *cell, EightDirections);
            // Three or more steps away, counted along rows and columns, earns 2 points. A cell 2
            // columns and 1 row away with 4 filled neighbours scores 6 and beats a cell next door
            // with 5.
            if (std::abs(cell->GetX() - cellX) + std::abs(cell->GetY() - cellY) >= 3) {
                score += 2;
            }
            candidates.push_back({cell.get(), found, score});
        }
    }
    const auto best = BestFirst(candidates, 1);
    return best.empty() ? nullptr : best.front();
}

std::vector<BlompEntity*> RocketTargetSearchUtil::TryFindTargetsForWinstreakRocket(BoardController& board,
                                                                                   int rocketCount) {
    const auto& targets = board.GetLevelInfo().TargetsInfo.GetTargets();
    std::vector<PotentialBlompEntity> candidates;
    for (const auto& row : board.GetBoard().GetCells()) {
        for (const auto& cell : row) {
            const CellState& state = cell->GetState();
            if (!state.IsFilled()) {
                continue;
            }
            for (const auto& parts : state.GetTile()->GetBlomps()) {
                for (BlompEntity* part : parts) {
                    // A part that the tile lists more than once becomes a single candidate;
                    // otherwise two rockets could be sent to the same part.
                    const bool taken =
                        std::any_of(candidates.begin(), candidates.end(),
                                    [part](const PotentialBlompEntity& c) { return c.Blomp == part; });
                    if (part->IsDestroyPending() || taken) {
                        continue;
                    }
                    // Parts of one cell share the neighbour count and differ only by the bonuses.
                    // A part one unit wide and high, in a target colour, with 2 filled neighbours
                    // scores 2 + 3 + 2 = 7, ahead of a smaller target part with 4, which scores 6.
                    int score = CountNeighbours(board, *cell, FourDirections);
                    if (NearlyOne(part->GetWidth()) && NearlyOne(part->GetHeight())) {
                        score += 3;
                    }
                    if (std::any_of(targets.begin(), targets.end(), [part](const LevelTargetInfo& t) {
                            return t.ColorId == part->GetId();
                        })) {
                        score += 2;
                    }
                    candidates.push_back({cell.get(), part, score});
                }
            }
        }
    }
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge number
    // and return every candidate.
    return BestFirst(candidates, static_cast<std::size_t>(std::max(rocketCount, 0)));
}

}  // namespace game
