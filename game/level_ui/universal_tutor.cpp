/*
 * Leads the player through one or two forced drops on the first level. StartStep limits the
 * board's input to one cell and sends the hand there; each drop then reaches OnTileDropped, which
 * starts the next step or calls Finish. activeCell_, stepsLeft_ and subscription_ describe the
 * running tutorial, and Finish resets them and lifts the input limit.
 */
#include "game/level_ui/universal_tutor.h"

#include "engine/log.h"
#include "game/board/board_controller.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/tutor_arm.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/state/game_data.h"

namespace game {

namespace {

BoardController* TheBoard() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Board() : nullptr;
}

// The tray's middle, where the hand picks a figure up.
engine::Vector3 TrayPosition(const BoardEntity& board) {
    const TilesPickupArea& tray = board.GetTilesPickupArea();
    const auto& slots = tray.GetActiveSlots();
    // Without active slots the average below would divide by zero, so the board's offset and the
    // tray's height serve instead.
    if (slots.empty()) {
        return {board.GetOffset().x, tray.GetPositionY(), 0};
    }
    engine::Vector3 sum{};
    for (const auto& slot : slots) {
        sum = sum + tray.SlotWorldPos(slot);
    }
    return sum * (1.0f / static_cast<float>(slots.size()));
}

}  // namespace

void UniversalTutor::ShowFirstMoveTutor() {
    if (GameData::Inst().GetCurrentLevelIndex() != 0) {
        return;
    }
    // Any configured value other than 1 gives two steps.
    stepsLeft_ = ZarnKitConfigWrapper::GameConfig()->tutorSteps == 1 ? 1 : 2;
    if (!StartStep(FirstTutorCell, 0.5f)) {
        return;
    }
    // Not null here: StartStep returns true only after it has found the board.
    BoardController* board = TheBoard();
    engine::Handle<UniversalTutor> self(this);
    subscription_ = board->OnTileDroppedOnField.Add([self] {
        if (UniversalTutor* tutor = self.Get()) {
            tutor->OnTileDropped();
        }
    });
}

bool UniversalTutor::StartStep(GridPos cell, float delay) {
    BoardController* board = TheBoard();
    if (board == nullptr || board->GetBoard().TryGetCell(cell) == nullptr) {
        // A board too small for the tutorial's cells: the player plays on untaught.
        engine::Debug::LogError("First-move tutorial skipped: the board has no cell (" +
                                std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
        Finish();
        return false;
    }
    activeCell_ = cell;
    board->SetCellInputLimit(cell.x, cell.y);
    if (TutorArm* arm = tutorArm.Get()) {
        const BoardEntity& entity = board->GetBoard();
        arm->ShowTutorPath({TrayPosition(entity), entity.CellWorldPos(cell)}, delay);
    }
    return true;
}

void UniversalTutor::OnTileDropped() {
    if (!activeCell_) {
        return;
    }
    // With two steps the first drop leaves 1 and starts the second cell; the next leaves 0 and
    // finishes. With one step the first drop finishes.
    if (--stepsLeft_ > 0 && StartStep(SecondTutorCell, 1.0f)) {
        return;
    }
    Finish();
}

void UniversalTutor::Finish() {
    activeCell_.reset();
    stepsLeft_ = 0;
    if (TutorArm* arm = tutorArm.Get()) {
        arm->Hide();
    }
    if (BoardController* board = TheBoard()) {
        board->ResetInputLimit();
        // Zero means not subscribed, so Finish can run twice, as it does when the second cell is
        // missing.
        if (subscription_ != 0) {
            board->OnTileDroppedOnField.Remove(subscription_);
            subscription_ = 0;
        }
    }
}

}  // namespace game
