/*
 * Rewards strong turns with bonus pieces. After enough merge steps, the rocket side gathers
 * candidate cells in widening passes, first the touched cells, then their neighbours, then the
 * whole board, and arms a part on one of them. On placement, the hole side compares each tile's
 * part count with the count recorded as affected and opens a hole where they match. Both sides
 * check the player's level against the board settings, though enabled double rockets bypass the
 * check for rockets.
 */
#include "game/board/combo_spawners.h"

#include <algorithm>

#include "engine/log.h"
#include "game/board/game_mode_controller.h"
#include "game/board/rocket_group.h"

namespace game {

void RocketComboSpawner::OnTurnAnimationFinished(std::span<CellEntity* const> affectedCells,
                                                 int completedMergeIndex) {
    // The index counts from 0, so the limit of 2 is reached on the third merge step.
    if (completedMergeIndex < MinMergeIndexForCombo) {
        return;
    }
    ILevelFlow& flow = boardController_.Flow();
    if (!flow.DoubleRocketsEnabled() &&
        flow.PlayerLevelNumber() < boardController_.Settings().enableRocketsFromLevelNumber) {
        return;
    }
    const auto free = [](const CellEntity& cell) {
        return cell.GetState().IsFilled() && !cell.GetState().GetTile()->HasAttachments();
    };
    std::vector<CellEntity*> candidates;
    for (CellEntity* cell : affectedCells) {
        if (free(*cell)) {
            candidates.push_back(cell);
        }
    }
    if (candidates.empty()) {
        const BoardEntity& board = boardController_.GetBoard();
        for (CellEntity* cell : affectedCells) {
            for (const GridPos d : AllDirections) {
                CellEntity* neighbour = board.TryGetCell(cell->GetPosition() + d);
                // Two touched cells can share a neighbour; the search keeps it from being listed
                // twice and so being likelier to be drawn.
                if (neighbour != nullptr && free(*neighbour) &&
                    std::find(candidates.begin(), candidates.end(), neighbour) == candidates.end()) {
                    candidates.push_back(neighbour);
                }
            }
        }
    }
    if (candidates.empty()) {
        for (const auto& row : boardController_.GetBoard().GetCells()) {
            for (const auto& cell : row) {
                if (free(*cell)) {
                    candidates.push_back(cell.get());
                }
            }
        }
    }
    if (candidates.empty()) {
        return;
    }
    // The clamp below keeps the index valid even if Range returned its upper bound: with 4
    // candidates, 4 becomes 3.
    const int pick = boardController_.LookRandom().Range(0, static_cast<int>(candidates.size()));
    MakeRocket(
        *candidates[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<int>(candidates.size()) - 1))]);
}

void RocketComboSpawner::MakeRocket(CellEntity& cell) {
    TileEntity* tile = cell.GetState().GetTile();
    if (tile == nullptr || tile->GetBlomps().empty()) {
        return;
    }
    ILevelFlow& flow = boardController_.Flow();
    // Double needs both conditions; a mode whose UseWinstreakLike is false gets Single even with
    // double rockets enabled.
    const RocketBoosterType type =
        flow.DoubleRocketsEnabled() && flow.GetGameModeController().UseWinstreakLike()
            ? RocketBoosterType::Double
            : RocketBoosterType::Single;
    RandomSource& random = boardController_.LookRandom();
    // A row is drawn first and then an entry in it, so with even draws over rows of 1 and 2
    // entries, the lone entry has a chance of 1/2 and the others 1/4 each.
    const auto& rows = tile->GetBlomps();
    const auto& row = rows[static_cast<std::size_t>(
        std::clamp(random.Range(0, static_cast<int>(rows.size())), 0, static_cast<int>(rows.size()) - 1))];
    if (row.empty()) {
        return;
    }
    BlompEntity* part = row[static_cast<std::size_t>(
        std::clamp(random.Range(0, static_cast<int>(row.size())), 0, static_cast<int>(row.size()) - 1))];
    part->ActivateRocketBooster(type, boardController_, nullptr, true);
}

void HoleComboSpawner::OnFigurePlaced(const Placement& figure, const AffectedTilesInfo& affectedTilesInfo) {
    if (boardController_.Flow().PlayerLevelNumber() < boardController_.Settings().holeBoosterFromLevel) {
        return;
    }
    for (const TileCellPair& pair : figure) {
        const AffectedTileInfo* entry = affectedTilesInfo.Find(*pair.Cell);
        if (entry == nullptr || pair.Tile == nullptr) {
            continue;
        }
        const std::size_t parts = pair.Tile->GetUniqueBlomps().size();
        // Three parts with three affected open a hole; two of two are too few, and three of four
        // leave a part over.
        if (parts > 2 && parts == entry->Blomps().size()) {
            engine::Debug::Log("Hole spawned");
            boardController_.GetBoard().SpawnHole(*pair.Cell);
        }
    }
}

}  // namespace game
