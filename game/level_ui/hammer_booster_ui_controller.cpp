/*
 * Runs the hammer booster from the moment it is picked to the moment its hit is handed to the
 * board. Init hooks up the tap catcher and, for the tutorial, settles the single cell that counts.
 * Activate takes the context, opens the hint card, starts the candidate highlight and creates the
 * hammer. The next accepted tap goes through HandleClick, which cancels or spends the booster and
 * then closes the targeting in both cases. When the flying hammer arrives, OnBombReachedTarget
 * tells the context and lets the board clear the cell.
 */
#include "game/level_ui/hammer_booster_ui_controller.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/board/board_holder.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/booster_props.h"
#include "game/level_ui/tween_utils.h"
#include "game/levels/seeded_random.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {

BoardController* TheBoard() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Board() : nullptr;
}

// The tile on the level board's cell, if any.
TileEntity* TileAt(GridPos at) {
    // Each step may be missing, so callers get null for no board, no such cell or a cell without a
    // tile.
    BoardController* board = TheBoard();
    CellEntity* cell = board != nullptr ? board->GetBoard().TryGetCell(at) : nullptr;
    return cell != nullptr ? cell->GetState().GetTile() : nullptr;
}

// Opens a hint panel: it grows in after a short pause.
void ShowHud(ui::RectTransform& hud) {
    hud.gameObject().SetActive(true);
    // A closing tween from HandleClick may still be shrinking the same card; it has to go before
    // the scale restarts at 0. The card is full size after 0.15 + 0.2 = 0.35 seconds.
    tw::DOKill(hud);
    hud.SetLocalScale({0, 0, 1});
    tw::DOScale(hud, 1.0f, 0.2f).SetDelay(0.15f).SetEase(tw::Ease::OutQuad);
}

}  // namespace

void HammerBoosterUiController::Init(bool tutorMode) {
    if (BackgroundClickHandler* handler = clickHandler.Get()) {
        // Each call to Init adds one more listener, so it has to run once per controller.
        handler->onClickExtended.Add([this](ui::PointerEventData& eventData) { HandleClick(eventData); });
        handler->gameObject().SetActive(false);
    }
    engine::SetActive(boosterHud, false);
    engine::SetActive(tutorOnButton, false);
    engine::SetActive(tutorForCell, false);
    if (!tutorMode) {
        return;
    }
    isTutorMode_ = true;
    BoardController* board = TheBoard();
    if (board == nullptr) {
        return;
    }
    BoardEntity& entity = board->GetBoard();
    const CellEntity* cell = entity.TryGetCell(TutorCellX, TutorCellY);
    if (cell == nullptr || !cell->GetState().IsFilled()) {
        // These pointers serve only the pick below; what outlives Init is the chosen cell's
        // position.
        std::vector<const CellEntity*> filled;
        for (const auto& row : entity.GetCells()) {
            for (const auto& c : row) {
                if (c->GetState().IsFilled()) {
                    filled.push_back(c.get());
                }
            }
        }
        // Cannot be null here, since TheBoard() got its board through the same manager.
        GameManager* manager = GameManager::Instance();
        const int seed =
            manager->GetGameModeController().GetLevelSeed() +
            GameData::Inst().GetBoostersData().GetBoosterData(BoosterType::Hammer).GetSeedForRandom();
        SeededRandom random(seed);
        if (filled.empty()) {
            // Nothing to point at: the tutorial takes the first tapped cell.
            engine::Debug::LogError("Hammer tutorial found no filled cell to point at");
            isTutorMode_ = false;
            cell = nullptr;
        } else {
            // The draw is used as an index, and the branch above has already ruled out an empty
            // list.
            cell = filled[static_cast<std::size_t>(random.Next(static_cast<int>(filled.size())))];
        }
    }
    if (cell != nullptr) {
        tutorCellPosition_ = cell->GetPosition();
    }
    // In the tutorial the catcher is on before the booster is picked: HandleClick drops taps as
    // long as there is no context.
    engine::SetActive(clickHandler, true);
}

void HammerBoosterUiController::ShowTutor(bool show) {
    // The finger points at the booster's button, so it has no say once a context has been taken.
    if (ctx_ != nullptr) {
        return;
    }
    if (ui::RectTransform* finger = tutorOnButton.Get()) {
        finger->gameObject().SetActive(show);
        if (show) {
            tw::DOKill(*finger);
            finger->SetLocalScale({0, 0, 1});
            tw::DOScale(*finger, 1.0f, 0.3f).SetEase(tw::Ease::OutQuad);
        }
    }
}

void HammerBoosterUiController::Activate(engine::Handle<BoosterControllerContext> ctx) {
    ctx_ = std::move(ctx);
    engine::SetActive(clickHandler, true);
    if (ui::RectTransform* hud = boosterHud.Get()) {
        ShowHud(*hud);
    }
    if (ui::RectTransform* t = title.Get()) {
        // The loop below repeats without end, so an earlier one is stopped first or two would
        // scale the same title.
        titleScaleSeq_.Kill();
        auto loop = tw::MakeSequence();
        loop.Append(TweenUtils::DoBounceScale(*t, 1.1f, 0.4f))
            .Append(TweenUtils::DoBounceScale(*t, 1.1f, 0.4f))
            .AppendInterval(2)
            .SetLoops(-1)
            .SetLink(t->gameObject());
        titleScaleSeq_ = loop;
    }
    StartCoroutine(AnimateClearCandidates());
    engine::SetActive(tutorOnButton, false);
    if (isTutorMode_) {
        if (ui::RectTransform* finger = tutorForCell.Get()) {
            GameManager* manager = GameManager::Instance();
            const BoardEntity* board = manager != nullptr ? manager->GetBoard() : nullptr;
            if (board != nullptr) {
                const engine::Vector2 at = BoardPointOnScreen(board->CellWorldPos(tutorCellPosition_));
                finger->SetPosition({at.x, at.y, 0});
            }
            finger->gameObject().SetActive(true);
        }
        // Misses do not cancel in the tutorial, so the line about cancelling is hidden;
        // HandleClick brings it back.
        engine::SetActive(cancelButton, false);
    }
    if (ui::RectTransform* props = propsRoot.Get()) {
        HammerBoosterEntity& hammer = HammerBoosterEntity::Create(*props);
        hammer.Appear();
        hammer_ = &hammer;
    }
    HapticService::MakeButtonHaptic();
}

engine::Routine HammerBoosterUiController::AnimateClearCandidates() {
    // Numbers this run. A tap or another activation raises highlightRun_, so a run that started as
    // 1 finds 2 after its wait and stops by itself.
    const int run = ++highlightRun_;
    animatedCells_.clear();
    BoardController* board = TheBoard();
    if (board == nullptr) {
        co_return;
    }
    std::vector<GridPos> remaining;
    for (const auto& row : board->GetBoard().GetCells()) {
        for (const auto& cell : row) {
            if (cell->GetState().IsFilled()) {
                remaining.push_back(cell->GetPosition());
            }
        }
    }
    while (!remaining.empty() && run == highlightRun_) {
        // Picks cells in random order, each once because it is erased from the list. With a step
        // of 0.05 seconds, 40 filled cells take about 2 seconds.
        const auto pick =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())));
        const GridPos at = remaining[pick];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
        if (TileEntity* tile = TileAt(at)) {
            tile->AnimateCandidatesForClear();
        }
        // Records what has been lit so far; HandleClick resets exactly these cells, even when the
        // tap comes halfway through.
        animatedCells_.push_back(at);
        co_await engine::WaitForSeconds(HighlightStep);
    }
}

void HammerBoosterUiController::HandleClick(ui::PointerEventData& eventData) {
    if (isTutorMode_ && ctx_ == nullptr) {
        return;
    }
    if (ctx_ == nullptr || hammer_.Get() == nullptr) {
        return;
    }
    BoardController* board = TheBoard();
    const engine::Camera* camera = engine::Camera::main();
    if (board == nullptr || camera == nullptr) {
        return;
    }
    CellEntity* target =
        board->TryFindFilledClosestCell(InputReceiver::TransformToWorldPoint(*camera, eventData.position));
    // No filled cell near the tap means a cancel. The tutorial ignores it and leaves everything as
    // it was.
    if (target == nullptr) {
        if (isTutorMode_) {
            return;
        }
        if (HammerBoosterEntity* hammer = hammer_.Get()) {
            hammer->Disappear();
        }
        hammer_.Reset();
        ctx_->OnBoosterCanceled();
        AudioManager::PlayClick();
    } else {
        if (isTutorMode_ && target->GetPosition() != tutorCellPosition_) {
            return;
        }
        // The booster counts as used when the tap lands, while OnBoosterAnimationFinished follows
        // on the hammer's arrival. The callback holds a handle because the controller may be gone
        // by then.
        ctx_->OnBoosterUsed();
        hammer_->Animate(target->GetPosition(),
                         [self = engine::Handle<HammerBoosterUiController>(this)](CellEntity& cell) {
                             if (HammerBoosterUiController* controller = self.Get()) {
                                 controller->OnBombReachedTarget(cell);
                             }
                         });
    }
    // From here on a cancel and a use share the same clean-up. Raising the number comes first, so
    // the highlight does not light further cells after the reset.
    ++highlightRun_;
    for (const GridPos at : animatedCells_) {
        if (TileEntity* tile = TileAt(at)) {
            // The flag is true just for the struck cell; after a cancel it is false for all of
            // them.
            tile->ResetAnimateCandidatesForClear(target != nullptr && at == target->GetPosition());
        }
    }
    animatedCells_.clear();
    if (target != nullptr) {
        if (TileEntity* tile = target->GetState().GetTile()) {
            tile->AnimateBlompsForHammerUse();
        }
    }
    engine::SetActive(clickHandler, false);
    if (ui::RectTransform* hud = boosterHud.Get()) {
        tw::DOKill(*hud);
        engine::Handle<HammerBoosterUiController> self(this);
        tw::DOScale(*hud, 0.0f, 0.2f).SetEase(tw::Ease::InQuad).OnComplete([self] {
            if (HammerBoosterUiController* controller = self.Get()) {
                if (ui::RectTransform* h = controller->boosterHud.Get()) {
                    h->gameObject().SetActive(false);
                }
                controller->titleScaleSeq_.Kill();
            }
        });
    }
    engine::SetActive(tutorForCell, false);
    GameData::Inst().GetBoostersData().SetTutorHammerCompleted(true);
    isTutorMode_ = false;
    engine::SetActive(cancelButton, true);
    HapticService::MakeButtonHaptic();
}

void HammerBoosterUiController::OnBombReachedTarget(CellEntity& cell) {
    if (ctx_ != nullptr) {
        ctx_->OnBoosterAnimationFinished();
    }
    if (BoardController* board = TheBoard()) {
        // The state changes to the turn animation before the board starts to process the hit,
        // which is passed as a list of one cell.
        board->GetSessionData().SetGameState(GameState::TurnAnimation);
        CellEntity* cells[] = {&cell};
        board->ProcessBombBooster(cells, 0, true, 0.1f);
    }
    hammer_.Reset();
    HapticService::MakeHeavy();
}

}  // namespace game
