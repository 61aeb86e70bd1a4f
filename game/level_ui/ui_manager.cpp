/*
 * Wires up the level screen and hands out its panels. Init builds the game panel from its
 * template, initialises the panels that are present, then fills levelStartElements_ and starts it.
 * From there each element calls back into MoveToNextStartElement when it has finished, until the
 * queue is empty and startQueueDone_ is set. Panels are held by handles, so a missing one is
 * skipped here and comes back as null from its getter.
 */
#include "game/level_ui/ui_manager.h"

#include "engine/game_object.h"
#include "game/level_ui/ad_break_panel.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/boosters_popup.h"
#include "game/level_ui/debug_panel.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/restart_panel.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/win_panel_challenge_mode.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/level_ui/winstreak_trail_particles.h"
#include "game/level_ui/winstreak_widget.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/shop/content_reward_panel.h"
#include "game/shop/currency_counter.h"
#include "game/shop/lives_widget.h"
#include "game/shop/no_ads_offer_panel.h"
#include "game/shop/out_of_lives_popup.h"
#include "game/shop/shop.h"
#include "game/state/custom_analytics.h"
#include "game/ui/fade_manager.h"
#include "game/ui/message_box_panel.h"

namespace game {

void UiManager::Init(const LevelInfo& levelInfo, SessionData& sessionData) {
    // Built first because later steps read gamePanel_: its own Init, the win streak trail and the
    // start queue. Without a template or a root it stays empty and those steps are skipped.
    if (gamePanelTemplate.IsValid() && gamePanelRoot) {
        gamePanel_ = &engine::InstantiateAs<GamePanel>(gamePanelTemplate, gamePanelRoot.Get());
    }
    if (SettingsPanel* settings = settingsPanel.Get()) {
        settings->Init();
    }
    if (winPanelNormalMode) {
        winPanelNormalMode->Init();
    }
    if (winPanelChallengeMode) {
        winPanelChallengeMode->Init();
    }
    if (failPanel) {
        failPanel->Init();
    }
    if (GamePanel* panel = gamePanel_.Get()) {
        // The settings panel has been through its own Init by now, so the game panel receives it
        // ready; the pointer may be null.
        panel->Init(levelInfo, sessionData, settingsPanel.Get());
    }
    // The counter takes its visual data from the GameManager, so it is left uninitialised when
    // there is none.
    if (CurrencyCounter* counter = coinsCounter.Get();
        counter != nullptr && GameManager::Instance() != nullptr) {
        counter->Init(GameManager::Instance()->GetGameVisualData());
    }
    if (LivesWidget* lives = livesWidget.Get()) {
        lives->Init();
        // The lives widget is shared with the shop flow, but its counter is turned off during
        // play.
        lives->SetCounterVisibleForGameplay(false);
    }
    if (OutOfLivesPopup* popup = outOfLivesPopup.Get()) {
        popup->Init();
    }
    if (shop) {
        shop->Init();
    }
    if (rewardPanel) {
        rewardPanel->Init();
    }
    if (noAdsPanel) {
        noAdsPanel->Init();
    }
    if (engine::ui::Button* add = btnAddCoins.Get()) {
        add->onClick.Add([this] { ShowCoinsShop(CustomAnalytics::EventContextShopHud); });
    }
    if (boosterPanel) {
        boosterPanel->Init();
    }
    if (boostersPopup) {
        boostersPopup->Init();
    }
    if (adBreakPanel) {
        adBreakPanel->Init();
    }
    // The widget belongs to the game panel and the particles to this manager, so they can be
    // joined only here, once both exist.
    if (GamePanel* panel = gamePanel_.Get();
        panel != nullptr && panel->GetWinstreakWidget() != nullptr && winstreakTrailParticles) {
        panel->GetWinstreakWidget()->SetParticlesTrail(*winstreakTrailParticles);
    }
    if (MessageBoxPanel* messages = messageBoxPanel.Get()) {
        messages->Init();
    }
    if (RestartPanel* restart = restartPanel.Get()) {
        restart->Init();
    }
    if (DebugPanel* debug = debugPanel.Get()) {
        debug->Init(sessionData);
    }
    if (CloudSaveConflictPanel* conflict = cloudSaveConflictPanel.Get()) {
        conflict->Init();
    }
    // The order of insertion is the order of play: the win streak first, then the boosters.
    levelStartElements_.clear();
    if (GamePanel* panel = gamePanel_.Get(); panel != nullptr && panel->GetWinstreakWidget() != nullptr) {
        WinstreakWidget* streak = panel->GetWinstreakWidget();
        // The handle is made from the interface pointer together with the component that
        // implements it.
        levelStartElements_.emplace_back(static_cast<ILevelStartQueueElement*>(streak), *streak);
    }
    if (BoosterPanel* boosters = boosterPanel.Get()) {
        levelStartElements_.emplace_back(static_cast<ILevelStartQueueElement*>(boosters), *boosters);
    }
    // Comes last because an element may start work at once, and by then the panels above have been
    // initialised.
    MoveToNextStartElement();
}

// Runs one element per call. With the win streak and the boosters queued, the call from Init
// starts the streak, its callback starts the boosters, and their callback finds the queue empty
// and marks it done. With nothing queued, the first call marks it done.
void UiManager::MoveToNextStartElement() {
    while (!levelStartElements_.empty()) {
        const engine::Handle<ILevelStartQueueElement> next = levelStartElements_.front();
        // Removed before Process, so that a callback arriving during Process already finds the
        // next element in front.
        levelStartElements_.pop_front();
        if (ILevelStartQueueElement* element = next.Get()) {
            engine::Handle<UiManager> self(this);
            // The callback may come long after this call, so it holds a handle and does nothing if
            // the manager is gone by then.
            element->Process([self] {
                if (UiManager* ui = self.Get()) {
                    ui->MoveToNextStartElement();
                }
            });
            // Control passes to the element here; an element that never calls back would leave the
            // queue unfinished. Elements destroyed in the meantime are skipped by the loop.
            return;
        }
    }
    startQueueDone_ = true;
}

// Checked each frame, since a conflict can be queued at any moment of the level.
void UiManager::Update() {
    if (CloudSaveConflictPanel* conflict = cloudSaveConflictPanel.Get()) {
        conflict->ShowIfQueued();
    }
}

void UiManager::ShowCoinsShop(const std::string& context) {
    if (Shop* s = shop.Get()) {
        s->Show(context);
    }
}

void UiManager::HideUI(float delay) {
    if (GamePanel* panel = gamePanel_.Get()) {
        panel->HideUiElements(delay);
        panel->ShiftTargetsWidget(TargetsWidgetFailShift);
    }
}

// Counterpart of HideUI: the same two calls, with a shift of 0 in place of 95.
void UiManager::ShowUI(float delay) {
    if (GamePanel* panel = gamePanel_.Get()) {
        panel->ShowUiElements(delay);
        panel->ShiftTargetsWidget(0);
    }
}

Shop* UiManager::GetShop() const {
    return shop.Get();
}
CurrencyCounter* UiManager::GetCoinsCounter() const {
    return coinsCounter.Get();
}
FadeManager* UiManager::GetFadeManager() const {
    return fadeManager.Get();
}
// Turning the panel into an IWinPanel needs the full class, which the header only declares, so the
// body is kept here.
IWinPanel* UiManager::GetWinPanelNormalMode() const {
    return winPanelNormalMode.Get();
}
IWinPanel* UiManager::GetWinPanelChallenge() const {
    return winPanelChallengeMode.Get();
}
FailPanel* UiManager::GetFailPanel() const {
    return failPanel.Get();
}
LivesWidget* UiManager::GetLivesWidget() const {
    return livesWidget.Get();
}
OutOfLivesPopup* UiManager::GetOutOfLivesPopup() const {
    return outOfLivesPopup.Get();
}
NoAdsOfferPanel* UiManager::GetNoAdsOfferPanel() const {
    return noAdsPanel.Get();
}
ContentRewardPanel* UiManager::GetContentRewardPanel() const {
    return rewardPanel.Get();
}
BoosterPanel* UiManager::GetBoosterPanel() const {
    return boosterPanel.Get();
}
SettingsPanel* UiManager::GetSettingsPanel() const {
    return settingsPanel.Get();
}
RestartPanel* UiManager::GetRestartPanel() const {
    return restartPanel.Get();
}
DebugPanel* UiManager::GetDebugPanel() const {
    return debugPanel.Get();
}
// The hint controller is reached through the game panel, so this is null until Init has built that
// panel.
HintController* UiManager::GetHintController() const {
    GamePanel* panel = gamePanel_.Get();
    return panel != nullptr ? panel->GetHintController() : nullptr;
}

}  // namespace game
