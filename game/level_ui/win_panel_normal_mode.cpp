/*
 * Runs the campaign win screen as a chain: Init queues the steps, Show prepares the card and
 * starts the first step, and each step's callback starts the next until ShowReward reveals the
 * coins. From there either OnNextClick, which also serves the roulette's skip, or
 * OnRewardMultiplied starts CollectCo. Both share the collecting_ latch, so one win is collected
 * once. Init must come before Show, because the queue is filled there and emptied as it plays.
 */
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
#include "game/level_ui/rewarded_button_handler.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/win_panel_roulette.h"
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
    // The step holds a handle, not the raw pointer, because it waits in the queue from Init until
    // the win. If the element is gone by then, done is called at once; without that call the chain
    // would stop here and the reward would not appear.
    return [handle = engine::Handle<T>(element)](std::function<void()> done) {
        if (T* e = handle.Get()) {
            e->Animate(std::move(done));
        } else {
            done();
        }
    };
}

}  // namespace

// Defined here, where ForceNoAdsPopupQueueElement is a complete type: the header only declares it,
// and destroying the unique_ptr member needs the full definition.
WinPanelNormalMode::WinPanelNormalMode() = default;
WinPanelNormalMode::~WinPanelNormalMode() = default;

void WinPanelNormalMode::Init() {
    LevelCompletedThisSession = false;
    if (engine::ui::Button* next = btnNext.Get()) {
        next->onClick.Add([this] { OnNextClick(); });
    }
    if (WinPanelRoulette* wheel = roulette.Get()) {
        wheel->OnSkipClicked.Add([this] { OnNextClick(); });
        wheel->OnRewardMultiplied.Add([this](int additional) { OnRewardMultiplied(additional); });
        wheel->gameObject().SetActive(false);
    }
    // Cleared first so that running Init again does not queue the same steps twice. The push order
    // below is the order of play.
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
    // Capturing this is enough here: the step lies in the panel's own queue and is started from
    // the panel's own method. It reads forceNoAds_ when it plays, not when it is queued.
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
    // LevelIndex counts from zero, so index 9 is level 10; a mode of another type is asked for its
    // own number.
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
    if (WinPanelRoulette* wheel = roulette.Get()) {
        // Set before ShowReward turns the wheel on, since the wheel's money text and its payout
        // are both worked out from this amount.
        wheel->CurrentUnmultipliedReward = rewardAmount_;
    }
    if (engine::ui::RectTransform* reward = rewardGroup.Get()) {
        // Scaled to nothing, the group stays unseen during the steps; ShowReward grows it back to
        // 1.
        reward->SetLocalScale({0, 0, 1});
        // Without the roulette the group is the reward and Next: the card leaves out its room.
        reward->SetSizeDelta({reward->sizeDelta().x, hasRoulette_ ? RewardHeightWithRoulette : RewardHeight});
    }
    // Comes after the height is chosen above, so that the card is fitted to the group's final
    // size.
    look::FitCardToContent(popup, CardSpacing);
    MoveToNextQueueElement();
    LevelCompletedThisSession = true;
    BackButtonHandler::PreventBackButtonWorking(gameObject());
}

// Plays the front step and passes itself on as the callback; with the queue empty it shows the
// reward.
void WinPanelNormalMode::MoveToNextQueueElement() {
    if (!preWinScreenElements_.empty()) {
        // Taken out of the queue before it runs. A skipped step calls back at once, from inside
        // step(), and that nested call must already find the next step at the front. The local
        // copy keeps the running function alive meanwhile.
        Step step = std::move(preWinScreenElements_.front());
        preWinScreenElements_.pop_front();
        // A step can end long after it began, so the callback checks that the panel still exists.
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
    // With the roulette its claim and skip take the place of Next.
    if (WinPanelRoulette* wheel = roulette.Get()) {
        wheel->gameObject().SetActive(hasRoulette_);
    }
    if (btnNext) {
        // Next also appears when the level has a roulette but its object is gone; otherwise there
        // would be no button to go on with.
        btnNext->gameObject().SetActive(!hasRoulette_ || roulette.Get() == nullptr);
    }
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
        // The two tweens drive the same alpha and must not overlap: the first ends at 0.35 s, the
        // second runs from 1.5 s to 1.95 s.
        tw::To(*label, getter, setter, 0.0f, 0.45f).SetDelay(1.5f);
    }
}

void WinPanelNormalMode::OnNextClick() {
    // The roulette's skip arrives here too, so Next must exist and be interactable even while the
    // roulette has it hidden.
    engine::ui::Button* next = btnNext.Get();
    WinPanelRoulette* wheel = roulette.Get();
    // While the roulette's ad shows or its reward counts up, its own end moves the panel on.
    if (next == nullptr || !next->interactable() || collecting_ ||
        (wheel != nullptr && (wheel->IsAdShowing() || wheel->IsMultiplying()))) {
        return;
    }
    collecting_ = true;
    if (wheel != nullptr) {
        // Halts the pointer and turns the claim off, so no ad can be asked for once collecting has
        // begun.
        wheel->Stopped = true;
        if (RewardedButtonHandler* claim = wheel->ClaimRouletteButton.Get()) {
            claim->SetInteractable(false);
        }
    }
    HapticService::MakeButtonHaptic();
    next->SetInteractable(false);
    tw::DOScale(next->transform(), 0.0f, 0.25f).SetEase(tw::Ease::InBack);
    AudioManager::PlayClick();
    StartCoroutine(CollectCo(rewardAmount_));
}

// Ends the roulette's path after its count-up. The roulette has already added the extra coins to
// GameData; the total here feeds the counter's animation. With a reward of 20 and an extra of 30,
// 50 coins are collected.
void WinPanelNormalMode::OnRewardMultiplied(int additionalReward) {
    if (collecting_) {
        return;
    }
    collecting_ = true;
    if (engine::ui::Button* next = btnNext.Get()) {
        next->SetInteractable(false);
    }
    StartCoroutine(CollectCo(additionalReward + rewardAmount_));
}

engine::Routine WinPanelNormalMode::CollectCo(int total) {
    UiManager* ui = Interface();
    if (ui != nullptr && ui->GetCoinsCounter() != nullptr) {
        // Started as a coroutine of its own and not awaited, so the delay below runs alongside it
        // and a missing counter does not hold up the transition.
        StartCoroutine(ui->GetCoinsCounter()->TweenCollect(coinIcon, total, 1, 0.7f));
    }
    co_await engine::WaitForSeconds(CollectDelay);
    // Looked up only after the wait, as the manager may have gone in the meantime.
    if (GameManager* manager = GameManager::Instance()) {
        manager->ProcessLevelTransition();
    }
}

}  // namespace game
