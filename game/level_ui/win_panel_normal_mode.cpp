#include "game/level_ui/win_panel_normal_mode.h"

#include <string>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/events/tokens_winscreen_widget.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_mode_normal.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/force_no_ads_popup_queue_element.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/level_number_rule.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/winstreak_widget.h"
#include "game/meta/currency_counter.h"
#include "game/state/service_wrappers.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace tw = engine::tween;

namespace {

UiManager* Interface() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetUiManager() : nullptr;
}

// A step played by a scene object, skipped once that object is gone.
template <class T>
std::function<void(std::function<void()>)> SceneStep(T* element) {
    return [handle = engine::Handle<T>(element)](std::function<void()> done) {
        if (T* e = handle.Get()) {
            e->Animate(std::move(done));
        } else {
            done();
        }
    };
}

}  // namespace

WinPanelNormalMode::WinPanelNormalMode() = default;
WinPanelNormalMode::~WinPanelNormalMode() = default;

void WinPanelNormalMode::Init() {
    LevelCompletedThisSession = false;
    if (engine::ui::Button* next = btnNext.Get()) {
        next->onClick.Add([this] { OnNextClick(); });
    }
    preWinScreenElements_.clear();
    if (UiManager* ui = Interface(); ui != nullptr && ui->GetGamePanel() != nullptr) {
        GamePanel& panel = *ui->GetGamePanel();
        if (WinstreakWidget* streak = panel.GetWinstreakWidget()) {
            preWinScreenElements_.push_back(SceneStep(streak));
        }
        if (SkillDisplayWidget* skill = panel.GetSkillDisplayWidget()) {
            preWinScreenElements_.push_back(SceneStep(skill));
        }
    }
    forceNoAds_ = std::make_unique<ForceNoAdsPopupQueueElement>();
    preWinScreenElements_.push_back(
        [this](std::function<void()> done) { forceNoAds_->Animate(std::move(done)); });
    if (winstreakLabel) {
        winstreakLabel->SetAlpha(0);
    }
    look::HidePopup(popup);
}

bool WinPanelNormalMode::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void WinPanelNormalMode::Show() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    look::OpenPopup(popup);
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const auto* normal = dynamic_cast<const GameModeControllerNormal*>(&manager->GetGameModeController());
    const int won =
        normal != nullptr ? normal->LevelIndex + 1 : manager->GetGameModeController().GetLevelNumber();
    hasRoulette_ = LevelQualifies(won, config->winRouletteStartLevel, config->winRouletteLevelInterval);
    rewardAmount_ = config->levelCompletionReward;
    if (labelLevel) {
        labelLevel->SetText(look::Bold(manager->GetGameModeController().GetLevelName()));
    }
    if (labelRewardAmount) {
        labelRewardAmount->SetText(look::Bold("+" + std::to_string(rewardAmount_)));
    }
    if (engine::ui::RectTransform* reward = rewardGroup.Get()) {
        reward->SetLocalScale({0, 0, 1});
    }
    MoveToNextQueueElement();
    LevelCompletedThisSession = true;
    BackButtonHandler::PreventBackButtonWorking(gameObject());
}

void WinPanelNormalMode::MoveToNextQueueElement() {
    if (!preWinScreenElements_.empty()) {
        Step step = std::move(preWinScreenElements_.front());
        preWinScreenElements_.pop_front();
        engine::Handle<WinPanelNormalMode> self(this);
        step([self] {
            if (WinPanelNormalMode* panel = self.Get()) {
                panel->MoveToNextQueueElement();
            }
        });
        return;
    }
    ShowReward();
}

void WinPanelNormalMode::ShowReward() {
    rewardShown_ = true;
    if (TokensWinscreenWidget* tokens = tokensWinscreenWidget.Get()) {
        tokens->ShowAnimation();
    }
    // The roulette comes with its own panel; until then every win shows the plain reward.
    if (engine::ui::RectTransform* reward = rewardGroup.Get()) {
        tw::DOScale(*reward, 1.0f, 0.4f).SetDelay(0.15f).SetEase(tw::Ease::OutBack);
    }
    UiManager* ui = Interface();
    if (ui != nullptr && ui->GetGamePanel() != nullptr && targetsParent) {
        if (LevelTargetsWidget* targets = ui->GetGamePanel()->GetLevelTargetsWidget()) {
            targets->AnimateOnWin(*targetsParent.Get());
        }
    }
}

void WinPanelNormalMode::ShowWinstreakUnlocked() {
    if (engine::ui::Text* label = winstreakLabel.Get()) {
        const auto getter = [](engine::ui::Text& t) { return t.color().a; };
        const auto setter = [](engine::ui::Text& t, float a) { t.SetAlpha(a); };
        tw::To(*label, getter, setter, 1.0f, 0.35f);
        tw::To(*label, getter, setter, 0.0f, 0.45f).SetDelay(1.5f);
    }
}

void WinPanelNormalMode::OnNextClick() {
    engine::ui::Button* next = btnNext.Get();
    if (next == nullptr || !next->interactable()) {
        return;
    }
    HapticService::MakeButtonHaptic();
    next->SetInteractable(false);
    tw::DOScale(next->transform(), 0.0f, 0.25f).SetEase(tw::Ease::InBack);
    AudioManager::PlayClick();
    StartCoroutine(CollectCo(rewardAmount_));
}

engine::Routine WinPanelNormalMode::CollectCo(int total) {
    UiManager* ui = Interface();
    if (ui != nullptr && ui->GetCoinsCounter() != nullptr) {
        StartCoroutine(ui->GetCoinsCounter()->TweenCollect(coinIcon, total, 1, 0.7f));
    }
    co_await engine::WaitForSeconds(CollectDelay);
    if (GameManager* manager = GameManager::Instance()) {
        manager->ProcessLevelTransition();
    }
}

}  // namespace game
