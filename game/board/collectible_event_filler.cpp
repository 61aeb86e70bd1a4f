/*
 * Collects the eligible cells at level start, then draws from that list without replacement and
 * arms one part on each drawn tile. The generator is seeded from the two level seeds and serves
 * all three draws: cell, row and part.
 */
#include "game/board/collectible_event_filler.h"

#include <vector>

#include "game/board/board_controller.h"
#include "game/levels/seeded_random.h"

namespace game {

int CollectibleEventFiller::OnLevelStart(const LevelInfo& levelInfo, BoardController& board,
                                         const Rules& rules) {
    if (!rules.active) {
        return 0;
    }
    SeededRandom rnd(levelInfo.Seed + levelInfo.RocketAdditionalSeed);
    std::vector<CellEntity*> candidates;
    for (const auto& row : board.GetBoard().GetCells()) {
        for (const auto& cell : row) {
            const CellState& state = cell->GetState();
            // The Filled test comes first because the tile pointer is then followed without a null
            // check.
            if (state.IsFilled() && !state.GetTile()->HasAttachments()) {
                candidates.push_back(cell.get());
            }
        }
    }
    int placed = 0;
    for (int i = 0; i < rules.itemsPerLevel && !candidates.empty(); ++i) {
        const int at = rnd.Next(static_cast<int>(candidates.size()));
        CellEntity* cell = candidates[static_cast<std::size_t>(at)];
        // Removing the drawn cell keeps a tile from getting two stars; with 3 candidates and 5
        // items the loop ends after 3.
        candidates.erase(candidates.begin() + at);
        const auto& rows = cell->GetState().GetTile()->GetBlomps();
        const auto& row = rows[static_cast<std::size_t>(rnd.Next(static_cast<int>(rows.size())))];
        BlompEntity* part = row[static_cast<std::size_t>(rnd.Next(static_cast<int>(row.size())))];
        part->ActivateCollectibleGroup(board, rules.onCollected);
        ++placed;
    }
    return placed;
}

}  // namespace game
