/*
 * Runs the booster bar from level start to the end of a booster's use. Init decides on tutorials,
 * tops up the stock and wires both buttons to ProcessActiveBoosterClick, which either opens the
 * purchase popup or puts the session into BoosterUsage and activates a targeting control. That
 * control reports back through the OnBooster methods; finishing and cancelling both end in
 * LeaveBoosterState. Update turns PanelHidden and the unlock checks into motion, so the click path
 * just sets the flag and leaves the sliding to it.
 */
#include "game/level_ui/booster_panel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/board/board_controller.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/booster_button.h"
#include "game/level_ui/boosters_popup.h"
#include "game/level_ui/hammer_booster_ui_controller.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/shuffle_booster_ui_controller.h"
#include "game/level_ui/ui_manager.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// Moves the panel one frame's step along x and keeps its y. SmoothDamp carries the speed between
// frames in velocity, so each panel needs a variable of its own; a shared one would mix their
// motions.
void SlideX(engine::ui::RectTransform* panel, float target, float& velocity, float dt) {
    if (panel == nullptr) {
        return;
    }
    const engine::Vector2 at = panel->anchoredPosition();
    panel->SetAnchoredPosition(
        {engine::mathf::SmoothDamp(at.x, target, velocity, BoosterPanel::SmoothTime, dt), at.y});
}

BoardController* TheBoard() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Board() : nullptr;
}

}  // namespace

void BoosterPanel::Init() {
    UpdatePositionToWorldAttachment();
    GameManager* manager = GameManager::Instance();
    BoostersEnabled = manager != nullptr && manager->GetGameModeController().AllowBoosters();
    if (!BoostersEnabled) {
        gameObject().SetActive(false);
        return;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const int level = GameData::Inst().GetCurrentLevelNumber();
    // A tutorial runs on exactly its booster's unlock level, and at most one is on: with both
    // unlock levels at 5, level 5 teaches the hammer and leaves shuffleTutorMode_ false.
    hammerTutorMode_ = config->hammerUnlockLevel == level;
    shuffleTutorMode_ = !hammerTutorMode_ && config->shuffleUnlockLevel == level;
    BoostersData& boosters = GameData::Inst().GetBoostersData();
    BoosterData& hammer = boosters.GetBoosterData(BoosterType::Hammer);
    BoosterData& shuffle = boosters.GetBoosterData(BoosterType::Shuffle);
    // The tutorial needs something to use, so a stock of 0 or 1 is raised to 2, while a stock of 5
    // stays.
    if (hammerTutorMode_) {
        if (hammer.GetAmount() < 2) {
            hammer.SetAmount(2);
        }
    } else if (shuffleTutorMode_ && shuffle.GetAmount() <= 1) {
        shuffle.SetAmount(2);
    }
    if (bottomFade) {
        bottomFade->SetActive(hammerTutorMode_ || shuffleTutorMode_);
    }
    const auto click = [this](BoosterData& data) { ProcessActiveBoosterClick(data); };
    if (btnHammer) {
        btnHammer->Init(hammer, click);
    }
    if (btnShuffle) {
        btnShuffle->Init(shuffle, click);
    }
    if (hammerBoosterController) {
        hammerBoosterController->Init(hammerTutorMode_);
    }
    if (shuffleBoosterController) {
        shuffleBoosterController->Init(shuffleTutorMode_);
    }
    const bool hammerUnlocked = btnHammer && btnHammer->IsBoosterUnlocked();
    const bool shuffleUnlocked = btnShuffle && btnShuffle->IsBoosterUnlocked();
    // Placed directly, without the slide, so an unlocked side starts at 0 and a locked one 250
    // units outwards.
    if (engine::ui::RectTransform* left = leftPanel.Get()) {
        left->SetAnchoredPosition({hammerUnlocked ? 0 : -HiddenOffset, left->anchoredPosition().y});
    }
    if (engine::ui::RectTransform* right = rightPanel.Get()) {
        right->SetAnchoredPosition({shuffleUnlocked ? 0 : HiddenOffset, right->anchoredPosition().y});
    }
}

bool BoosterPanel::UpdatePositionToWorldAttachment() {
    GameManager* manager = GameManager::Instance();
    const BoardEntity* board = manager != nullptr ? manager->GetBoard() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (board == nullptr || camera == nullptr) {
        return false;
    }
    // Beside the tray: the buttons never cover the board's cells.
    const engine::Vector3 offset = board->GetOffset();
    // The viewport height is a fraction, and so are anchors: a tray a quarter of the way up gives
    // y = 0.25. Zeroing the anchored position below then leaves no offset from that line.
    const float y =
        camera->WorldToViewportPoint({offset.x, board->GetTilesPickupArea().GetPositionY(), offset.z}).y;
    for (const auto& handle : transformsToAlign) {
        if (engine::ui::RectTransform* rect = handle.Get()) {
            rect->SetAnchors({rect->anchorMin().x, y}, {rect->anchorMax().x, y});
            rect->SetAnchoredPosition({0, 0});
        }
    }
    return true;
}

void BoosterPanel::Update() {
    // The buttons follow the tray when the window changes its size.
    const auto& screen = engine().screen();
    // The size is stored only after a successful placement. It starts as 0 by 0, so the first
    // frames keep trying until the board and the camera exist.
    if ((screen.width != alignedWidth_ || screen.height != alignedHeight_) &&
        UpdatePositionToWorldAttachment()) {
        alignedWidth_ = screen.width;
        alignedHeight_ = screen.height;
    }
    const auto dt = static_cast<float>(engine().time().deltaTime);
    const bool hammerOut = PanelHidden || !(btnHammer && btnHammer->IsBoosterUnlocked());
    const bool shuffleOut = PanelHidden || !(btnShuffle && btnShuffle->IsBoosterUnlocked());
    SlideX(leftPanel.Get(), hammerOut ? -HiddenOffset : 0, leftVelocityX_, dt);
    SlideX(rightPanel.Get(), shuffleOut ? HiddenOffset : 0, rightVelocityX_, dt);
}

// Lets the level's start go on: at once without a tutorial, otherwise after 1.3 s, when the finger
// is shown. onComplete must hold a callable, since it is called without a check.
void BoosterPanel::Process(std::function<void()> onComplete) {
    if (!BoostersEnabled || (!hammerTutorMode_ && !shuffleTutorMode_)) {
        onComplete();
        return;
    }
    engine::Handle<BoosterPanel> self(this);
    engine::tween::MakeSequence()
        .AppendInterval(TutorDelay)
        .AppendCallback([self, done = std::move(onComplete)] {
            if (BoosterPanel* panel = self.Get()) {
                panel->ShowTutorFinger();
            }
            done();
        })
        .SetLink(gameObject());
}

void BoosterPanel::ShowTutorFinger() {
    if (hammerTutorMode_) {
        if (hammerBoosterController) {
            hammerBoosterController->ShowTutor(true);
        }
    } else if (shuffleTutorMode_ && shuffleBoosterController) {
        shuffleBoosterController->ShowTutor(true);
    }
}

void BoosterPanel::ProcessActiveBoosterClick(BoosterData& boosterData) {
    const BoosterType type = boosterData.GetBoosterType();
    if (PanelHidden || (hammerTutorMode_ && type != BoosterType::Hammer) ||
        (shuffleTutorMode_ && type != BoosterType::Shuffle)) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    UiManager* ui = manager->GetUiManager();
    if (HintController* hint = ui != nullptr ? ui->GetHintController() : nullptr) {
        hint->HideHint();
    }
    if (boosterData.GetAmount() == 0) {
        if (BoostersPopup* popup = ui != nullptr ? ui->GetBoostersPopup() : nullptr) {
            engine::Handle<BoosterPanel> self(this);
            // Closing the popup brings the finger back through ShowTutorFinger, which does nothing
            // once both tutorial flags are off. The handle covers a bar that is destroyed while
            // the popup is open.
            popup->Show(type, hammerTutorMode_ || shuffleTutorMode_, [self] {
                if (BoosterPanel* panel = self.Get()) {
                    panel->ShowTutorFinger();
                }
            });
        }
        if (hammerBoosterController) {
            hammerBoosterController->ShowTutor(false);
        }
        if (shuffleBoosterController) {
            shuffleBoosterController->ShowTutor(false);
        }
        return;
    }
    SessionData& session = manager->GetSessionData();
    BoardController* board = TheBoard();
    if (session.State != GameState::PlayerInput || board == nullptr) {
        return;
    }
    // The record and PanelHidden are set before Activate, so a control that reports back during
    // that call finds the selection, and further clicks are dropped until LeaveBoosterState.
    selectedBoosterData_ = &boosterData;
    session.SetGameState(GameState::BoosterUsage);
    PanelHidden = true;
    board->GetBoard().GetTilesPickupArea().Hide(0);
    switch (type) {
        case BoosterType::Shuffle:
            activeBoosterController_ = shuffleBoosterController.Get();
            break;
        case BoosterType::Hammer:
            activeBoosterController_ = hammerBoosterController.Get();
            break;
        default:
            throw std::out_of_range("Unknown booster type " + BoosterTypeName(type));
    }
    if (activeBoosterController_ != nullptr) {
        activeBoosterController_->Activate(this);
    }
    // Cleared after Activate, so the control can still read the tutorial mode during that call.
    // From here on neither booster is held back by a tutorial, even if this use is cancelled.
    hammerTutorMode_ = false;
    shuffleTutorMode_ = false;
    if (bottomFade) {
        bottomFade->SetActive(false);
    }
}

// Must come before the finish or cancel report, which clears the selection; afterwards this does
// nothing. The record is used first, so analytics gets it as UseBooster left it.
void BoosterPanel::OnBoosterUsed() {
    if (selectedBoosterData_ == nullptr) {
        return;
    }
    selectedBoosterData_->UseBooster();
    AnalyticsUtil::TrackBoosterUsed(*selectedBoosterData_);
}

void BoosterPanel::OnBoosterAnimationFinished() {
    LeaveBoosterState(false);
}

void BoosterPanel::OnBoosterCanceled() {
    LeaveBoosterState(true);
}

void BoosterPanel::LeaveBoosterState(bool cancelled) {
    activeBoosterController_ = nullptr;
    selectedBoosterData_ = nullptr;
    GameManager* manager = GameManager::Instance();
    // Only a cancel gives the turn back to the player here; after a finished booster the session
    // state is left as it is.
    if (cancelled && manager != nullptr) {
        manager->GetSessionData().SetGameState(GameState::PlayerInput);
    }
    PanelHidden = false;
    if (BoardController* board = TheBoard()) {
        board->GetBoard().GetTilesPickupArea().Show(0.2f);
    }
}

}  // namespace game
