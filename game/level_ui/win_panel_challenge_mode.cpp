/*
 * Shows a won challenge level's name and reward, then on Next flies the reward and starts the
 * level transition. Init has to run first, since it connects the button and hides the popup. Show
 * looks the reward up and keeps it for Reward(), and the button's own interactable flag is the
 * latch between OnNextClick and NextRoutine.
 */
#include "game/level_ui/win_panel_challenge_mode.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/game_mode_normal.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/services/audio_manager.h"
#include "game/shop/reward_display.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/ui/back_button_handler.h"

namespace game {

namespace tw = engine::tween;

void WinPanelChallengeMode::Init() {
    if (engine::ui::Button* next = btnNext.Get()) {
        next->onClick.Add([this] { OnNextClick(); });
    }
    look::HidePopup(popup);
}

bool WinPanelChallengeMode::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void WinPanelChallengeMode::Show() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    look::OpenPopup(popup);
    const auto* challenge =
        dynamic_cast<const GameModeControllerChallenge*>(&manager->GetGameModeController());
    // The reward is looked up by the challenge's level index. In another mode the cast gives null
    // and the empty reward replaces whatever an earlier Show left here.
    reward_ = challenge != nullptr
                  ? GameData::Inst().GetChallengeEventData().GetLevelReward(challenge->LevelIndex)
                  : RewardRemoteConfig::Empty();
    if (labelLevel) {
        labelLevel->SetText(look::Bold(manager->GetGameModeController().GetLevelName()));
    }
    if (RewardDisplay* display = rewardDisplay.Get()) {
        display->SetReward(reward_);
    }
    if (UiManager* ui = manager->GetUiManager();
        ui != nullptr && ui->GetGamePanel() != nullptr && targetsParent) {
        if (LevelTargetsWidget* targets = ui->GetGamePanel()->GetLevelTargetsWidget()) {
            targets->AnimateOnWin(*targetsParent.Get());
        }
    }
    BackButtonHandler::PreventBackButtonWorking(gameObject());
}

void WinPanelChallengeMode::OnNextClick() {
    engine::ui::Button* next = btnNext.Get();
    if (next == nullptr || !next->interactable()) {
        return;
    }
    HapticService::MakeButtonHaptic();
    // Switched off before the coroutine starts, so a second tap during the flight returns at the
    // check above instead of starting another transition.
    next->SetInteractable(false);
    AudioManager::PlayClick();
    StartCoroutine(NextRoutine());
}

engine::Routine WinPanelChallengeMode::NextRoutine() {
    if (RewardDisplay* display = rewardDisplay.Get()) {
        // On the heap because the flight's callback and the wait's predicate each hold the
        // pointer; the flag lives until the last of them lets go.
        auto landed = std::make_shared<bool>(false);
        display->Fly([landed] { *landed = true; });
        co_await engine::WaitUntil([landed] { return *landed; });
    }
    if (engine::ui::Button* next = btnNext.Get()) {
        // Nothing waits for this shrink: the transition below is asked for in the same step.
        tw::DOScale(next->transform(), 0.0f, 0.25f).SetEase(tw::Ease::InBack);
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->ProcessLevelTransition();
    }
}

}  // namespace game
