/*
 * Carries one shuffle from the moment its context arrives to its use or its cancelling. Init wires
 * both clicks and hides the controls, Activate shows them and creates the prop held in shuffle_,
 * then OnUseClick or HandleCancelClick ends the activation and tells ctx_ which it was. Both
 * endings put the controls away through DisableClickHandlers. Neither clears ctx_, so shuffle_ and
 * used_ are what tell a live activation from an ended one.
 */
#include "game/level_ui/shuffle_booster_ui_controller.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/booster_props.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {}  // namespace

void ShuffleBoosterUiController::Init(bool tutorMode) {
    if (BackgroundClickHandler* handler = cancelClickHandler.Get()) {
        handler->onClick.Add([this] { HandleCancelClick(); });
    }
    if (ui::Button* use = btnUse.Get()) {
        use->onClick.Add([this] { OnUseClick(); });
    }
    engine::SetActive(cancelClickHandler, false);
    engine::SetActive(boosterHud, false);
    engine::SetActive(tutorOnButton, false);
    engine::SetActive(tutorOnUseButton, false);
    if (tutorMode) {
        // HandleCancelClick returns at once in tutor mode, so the handler switched on here cancels
        // nothing.
        isTutorMode_ = true;
        engine::SetActive(cancelClickHandler, true);
    }
}

void ShuffleBoosterUiController::ShowTutor(bool show) {
    // With a context set the finger stays as Activate left it, hidden.
    if (ctx_ != nullptr) {
        return;
    }
    if (ui::RectTransform* finger = tutorOnButton.Get()) {
        finger->gameObject().SetActive(show);
        if (show) {
            // The finger points at the right-hand button: mirrored.
            tw::DOKill(*finger);
            finger->SetLocalScale({0, 0, 1});
            tw::DOScale(*finger, engine::Vector3{-1, 1, 1}, 0.3f).SetEase(tw::Ease::OutQuad);
        }
    }
}

void ShuffleBoosterUiController::Activate(engine::Handle<BoosterControllerContext> ctx) {
    ctx_ = std::move(ctx);
    used_ = false;
    engine::SetActive(cancelClickHandler, true);
    if (ui::RectTransform* hud = boosterHud.Get()) {
        hud->gameObject().SetActive(true);
        // A closing shrink from DisableClickHandlers may still be running; left alone, its end
        // would switch the hud off after this opening.
        tw::DOKill(*hud);
        hud->SetLocalScale({0, 0, 1});
        tw::DOScale(*hud, 1.0f, 0.2f).SetDelay(0.15f).SetEase(tw::Ease::OutQuad);
    }
    // Tutor mode withholds the way out: the cancel button hides and a finger shows on the use
    // button instead.
    engine::SetActive(cancelButton, !isTutorMode_);
    engine::SetActive(tutorOnButton, false);
    engine::SetActive(tutorOnUseButton, isTutorMode_);
    if (ui::RectTransform* props = propsRoot.Get()) {
        ShuffleBoosterEntity& shuffle = ShuffleBoosterEntity::Create(*props);
        shuffle.Appear();
        shuffle_ = &shuffle;
    }
    HapticService::MakeButtonHaptic();
}

void ShuffleBoosterUiController::OnUseClick() {
    // The use button stays up while it scales away: a second tap must not spend a second shuffle.
    if (ctx_ == nullptr || shuffle_.Get() == nullptr || used_) {
        return;
    }
    used_ = true;
    DisableClickHandlers();
    engine::SetActive(tutorOnUseButton, false);
    HapticService::MakeButtonHaptic();
    AudioManager::PlayClick();
    // The context hears of the use before the animation starts, and of the animation's end from
    // the second callback below.
    ctx_->OnBoosterUsed();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayBoosterShuffle();
    }
    engine::Handle<ShuffleBoosterUiController> self(this);
    shuffle_->Animate(
        [] {
            // The board is looked up when the callback runs rather than captured, as it may be
            // gone by then.
            GameManager* manager = GameManager::Instance();
            if (BoardController* board = manager != nullptr ? manager->Board() : nullptr) {
                board->GetSessionData().SetGameState(GameState::TurnAnimation);
                board->ProcessShuffleBooster();
            }
        },
        [self] {
            if (ShuffleBoosterUiController* controller = self.Get()) {
                if (controller->ctx_ != nullptr) {
                    controller->ctx_->OnBoosterAnimationFinished();
                }
                controller->shuffle_.Reset();
            }
        });
    // Any use marks the tutorial done, in tutor mode or not, and the next Activate shows the
    // cancel button.
    GameData::Inst().GetBoostersData().SetTutorShuffleCompleted(true);
    isTutorMode_ = false;
}

void ShuffleBoosterUiController::HandleCancelClick() {
    // shuffle_ stays set until the shuffle's animation ends, so used_ is what refuses a cancel in
    // the meantime.
    if (isTutorMode_ || ctx_ == nullptr || shuffle_.Get() == nullptr || used_) {
        return;
    }
    DisableClickHandlers();
    shuffle_->Disappear();
    shuffle_.Reset();
    ctx_->OnBoosterCanceled();
    AudioManager::PlayClick();
    HapticService::MakeButtonHaptic();
}

void ShuffleBoosterUiController::DisableClickHandlers() {
    engine::SetActive(cancelClickHandler, false);
    if (ui::RectTransform* hud = boosterHud.Get()) {
        tw::DOKill(*hud);
        engine::Handle<ui::RectTransform> handle(hud);
        // The hud goes off after the 0.2 s shrink, through a handle because it may be destroyed
        // before then.
        tw::DOScale(*hud, 0.0f, 0.2f).SetEase(tw::Ease::InQuad).OnComplete([handle] {
            if (ui::RectTransform* h = handle.Get()) {
                h->gameObject().SetActive(false);
            }
        });
    }
}

}  // namespace game
