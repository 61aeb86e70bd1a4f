/*
 * Narrows play to one move: one tray slot, turned into a logic tile, and one board cell, with the
 * arm moving between them. TryShow checks what it needs before it changes anything, then
 * subscribes to the board's event. OnLogicTileApplied answers that event by hiding the arm,
 * lifting both limits and dropping the subscription. active_ is true between the two.
 */
#include "game/level_ui/logic_tile_tutor.h"

#include "engine/log.h"
#include "game/board/board_controller.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/tutor_arm.h"
#include "game/records/zarn_kit_config_wrapper.h"

namespace game {

namespace {

BoardController* TheBoard() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Board() : nullptr;
}

}  // namespace

void LogicTileTutor::TryShow(const LevelInfo& levelInfo) {
    if (!ZarnKitConfigWrapper::GameConfig()->logicTilesEnabled || !levelInfo.LogicTileTutorInfo) {
        return;
    }
    BoardController* board = TheBoard();
    if (board == nullptr) {
        return;
    }
    const LogicTileTutorInfo& info = *levelInfo.LogicTileTutorInfo;
    BoardEntity& entity = board->GetBoard();
    TilesPickupArea& tray = entity.GetTilesPickupArea();
    // TutorSlot is an index, so its value 1 needs two active slots: a size of 1 gives 1 <= 1 and
    // the tutorial is skipped. Testing this before the first change leaves input unrestricted on a
    // skip.
    if (entity.TryGetCell(info.TargetX, info.TargetY) == nullptr ||
        static_cast<int>(tray.GetActiveSlots().size()) <= TutorSlot) {
        engine::Debug::LogError("Logic tile tutorial skipped: no cell (" + std::to_string(info.TargetX) +
                                ", " + std::to_string(info.TargetY) + ") or no second tray slot");
        return;
    }
    active_ = true;
    board->SetCellInputLimit(info.TargetX, info.TargetY);
    tray.AllowPickupOnlyFromSlotIndex(TutorSlot);
    tray.ChangeSlotToLogicTile(TutorSlot, info.TileType);
    if (TutorArm* arm = tutorArm.Get()) {
        const auto& slot = tray.GetActiveSlots()[TutorSlot];
        arm->ShowTutorPath({tray.SlotWorldPos(slot), entity.CellWorldPos({info.TargetX, info.TargetY})},
                           0.5f);
    }
    // The callback keeps a handle instead of `this`, so an event that comes when the handle no
    // longer resolves does nothing.
    engine::Handle<LogicTileTutor> self(this);
    subscription_ = board->OnLogicTileAppliedOnField.Add([self] {
        if (LogicTileTutor* tutor = self.Get()) {
            tutor->OnLogicTileApplied();
        }
    });
}

void LogicTileTutor::OnLogicTileApplied() {
    if (!active_) {
        return;
    }
    // Cleared first, so a repeated event stops at the check above.
    active_ = false;
    if (TutorArm* arm = tutorArm.Get()) {
        arm->Hide();
    }
    if (BoardController* board = TheBoard()) {
        board->ResetInputLimit();
        board->GetBoard().GetTilesPickupArea().AllowPickupFromAnySlot();
        board->OnLogicTileAppliedOnField.Remove(subscription_);
        subscription_ = 0;
    }
}

}  // namespace game
