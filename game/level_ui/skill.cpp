/*
 * Carries out the skills on the current board and builds them from the designers' records. Each
 * Activate checks what it needs and returns without effect when something is missing. The hammer
 * and the shifter change cells themselves, so they take the turn through HoldTurn first and hand
 * the touched cells to the board in a later callback. The logic tile goes to the pickup area and
 * the rockets go through the game manager, so neither calls HoldTurn.
 */
#include "game/level_ui/skill.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "game/board/board_controller.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/booster_props.h"
#include "game/level_ui/ui_manager.h"
#include "game/state/service_wrappers.h"

namespace game {

namespace {

// Null both without a manager and without a board. The delayed callbacks call it again instead of
// keeping the pointer, since the level may end before they run.
BoardController* TheBoard() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Board() : nullptr;
}

// The skill's work runs outside the board's own turn: the turn is held open meanwhile, so a
// figure dropped in between waits in the queue instead of racing the skill for the cells.
bool HoldTurn(BoardController& board, const char* skill) {
    try {
        board.RegisterRocketsLaunchTurn();
        return true;
    } catch (const std::logic_error& error) {
        // A logic_error is the board's refusal to open the turn. It costs this one activation: the
        // caller must return on false before it touches a cell.
        engine::Debug::LogError(std::string(skill) + " skill skipped: " + error.what());
        return false;
    }
}

}  // namespace

void SkillHammer::Activate() {
    GameManager* manager = GameManager::Instance();
    BoardController* board = TheBoard();
    UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
    if (board == nullptr || ui == nullptr || ui->propsRoot.Get() == nullptr) {
        return;
    }
    std::vector<CellEntity*> candidates;
    for (const auto& row : board->GetBoard().GetCells()) {
        for (const auto& cell : row) {
            // A queued cell is left out even when filled.
            if (cell->GetState().IsFilled() && !cell->GetState().IsQueued()) {
                candidates.push_back(cell.get());
            }
        }
    }
    // Checked before HoldTurn, so a hammer with nothing to strike returns without having opened a
    // turn.
    if (candidates.empty()) {
        engine::Debug::LogError("Hammer skill found no filled cell to strike");
        return;
    }
    if (!HoldTurn(*board, "Hammer")) {
        return;
    }
    // The index relies on Range leaving out its upper bound: three candidates give 0, 1 or 2.
    CellEntity& target =
        *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    HammerBoosterEntity& hammer = HammerBoosterEntity::Create(*ui->propsRoot.Get());
    hammer.Appear();
    hammer.Animate(target.GetPosition(), [](CellEntity& cell) {
        BoardController* b = TheBoard();
        if (b == nullptr) {
            return;
        }
        // The state changes when the blow lands, not when the hammer appears, and before the board
        // processes the struck cell.
        b->GetSessionData().SetGameState(GameState::TurnAnimation);
        CellEntity* cells[] = {&cell};
        b->ProcessBombBooster(cells, 0, true, 0.4f);
        HapticService::MakeHeavy();
    });
    // The target's tile starts its own animation here, without waiting for the blow.
    if (TileEntity* tile = target.GetState().GetTile()) {
        tile->AnimateBlompsForHammerUse();
    }
}

void SkillLogicTile::Activate() {
    BoardController* board = TheBoard();
    if (board == nullptr) {
        return;
    }
    if (availableTypes.empty()) {
        engine::Debug::LogError("Logic tile skill has no tile kinds to choose from");
        return;
    }
    // Each entry has the same chance, so a kind listed twice among three entries is drawn two
    // times in three.
    const LogicTileType type = availableTypes[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(availableTypes.size())))];
    board->GetBoard().GetTilesPickupArea().ForceTileToPickup(type);
}

// The rocket group opens the launch turn itself: at the level's start the streak's turn holds
// the board, and the skill's rockets wait for its end.
void SkillRockets::ActivateRockets(int count, float delay) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->ActivateSkillRockets(count, delay);
    }
}

void SkillRockets::Activate() {
    ActivateRockets(RocketCount, -1);
}

void SkillRockets::OnLevelStart() {
    if (StartingRocketCount > 0) {
        ActivateRockets(StartingRocketCount, 1.3f);
    }
}

// Works left to right over the cells that take part: the first tile is lifted out, each later tile
// goes into the cell before it, and the lifted one lands in the last. A, B, free, C becomes B,
// free, C, A: gaps move along with the tiles. Neighbours here are neighbours in the list, so a
// tile jumps over a cell left out. A list of one cell gets its own tile back.
std::vector<CellEntity*> SkillShifter::ShiftRow(BoardController& board) {
    BoardEntity& entity = board.GetBoard();
    std::vector<CellEntity*> row;
    if (entity.GetFieldHeight() <= Row) {
        return row;
    }
    // A cell with a figure flying to it keeps out of the shift, like a hole: a tile moved into it
    // would drop the figure's landing.
    for (const auto& cell : entity.GetCells()[Row]) {
        const CellState& state = cell->GetState();
        if (state.IsFree() || state.IsFilled()) {
            row.push_back(cell.get());
        }
    }
    if (row.empty()) {
        return row;
    }
    const double now = board.Now();
    // The cell's state changes at once, while the tile slides into place over MoveDuration.
    const auto moveInto = [now](CellEntity& cell, TileEntity& tile) {
        cell.GetState().SetFilled(tile);
        tile.AttachToCell(cell.GetPosition());
        tile.LocalPosition().MoveTo({0, 0, 0}, now, MoveDuration, engine::tween::Ease::OutBack);
    };
    TileEntity* carry = nullptr;
    if (row.front()->GetState().IsFilled()) {
        carry = row.front()->GetState().GetTile();
        row.front()->GetState().SetFree();
    }
    for (std::size_t i = 1; i < row.size(); ++i) {
        CellState& state = row[i]->GetState();
        if (!state.IsFilled()) {
            continue;
        }
        TileEntity& tile = *state.GetTile();
        // The cell is freed before its tile moves on, so the next tile to the right finds it
        // empty. Going from right to left would put a tile into a cell still filled.
        state.SetFree();
        moveInto(*row[i - 1], tile);
    }
    if (carry != nullptr) {
        moveInto(*row.back(), *carry);
    }
    return row;
}

void SkillShifter::Activate() {
    BoardController* board = TheBoard();
    if (board == nullptr) {
        return;
    }
    // ShiftRow makes this check too, but here it has to come before HoldTurn, so that a short
    // board opens no turn.
    if (board->GetBoard().GetFieldHeight() <= Row) {
        engine::Debug::LogError("Shifter skill needs a board of at least " + std::to_string(Row + 1) +
                                " rows");
        return;
    }
    if (!HoldTurn(*board, "Shifter")) {
        return;
    }
    std::vector<CellEntity*> row = ShiftRow(*board);
    // TheBoard gives a board only through a manager, so the link below can dereference it.
    GameManager* manager = GameManager::Instance();
    engine::tween::MakeSequence()
        .AppendInterval(MoveDuration)
        .AppendCallback([row = std::move(row)] {
            // The board hears of the row 0.5 s later, when the slides are over, though the cells
            // changed at the start.
            if (BoardController* b = TheBoard()) {
                b->OnLogicTileApplied(row);
            }
        })
        .SetLink(*manager);
}

std::vector<std::unique_ptr<Skill>> SkillLevelsScriptable::Build() const {
    std::vector<std::unique_ptr<Skill>> built;
    for (const SkillAssetRecord& record : skills) {
        std::unique_ptr<Skill> skill;
        if (record.kind == "Hammer") {
            skill = std::make_unique<SkillHammer>();
        } else if (record.kind == "LogicTile") {
            auto logic = std::make_unique<SkillLogicTile>();
            for (const std::int32_t type : record.availableTypes) {
                if (const auto parsed = LogicTileTutorInfo::TryParseTypeFromInt(type)) {
                    // Unknown kinds are dropped one by one. If none is left the skill is still
                    // built, and its Activate logs the empty list.
                    logic->availableTypes.push_back(*parsed);
                } else {
                    engine::Debug::LogError("Logic tile skill lists an unknown tile kind " +
                                            std::to_string(type));
                }
            }
            // Moved into the base pointer last, because the kind's own fields can't be reached
            // through Skill.
            skill = std::move(logic);
        } else if (record.kind == "Rockets") {
            auto rockets = std::make_unique<SkillRockets>();
            rockets->RocketCount = record.RocketCount;
            rockets->StartingRocketCount = record.StartingRocketCount;
            skill = std::move(rockets);
        } else if (record.kind == "Shifter") {
            skill = std::make_unique<SkillShifter>();
        } else {
            engine::Debug::LogError("Unknown skill kind \"" + record.kind + "\" left out");
            continue;
        }
        // Zero would fire every turn end and a negative count never climbs to it.
        skill->movesInterval = std::max(1, record.MovesInterval);
        skill->UpgradeText = record.UpgradeText;
        skill->WidgetIcon = record.WidgetIcon;
        built.push_back(std::move(skill));
    }
    return built;
}

}  // namespace game
