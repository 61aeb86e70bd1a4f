/*
 * Runs the popup for a level that is out of space, and lends the same popup to the dialog for
 * leaving a running level. ShowFail sets isFailure_ and starts at phase First; close clicks lead
 * on to Final, by way of Lose where the mode asks for confirmation. ProcessExitClick clears
 * isFailure_, and then closing just returns to the level. Coins or the bought fail offer pass
 * CanRevive and end in Revive, which takes back what ShowFail did to the board, the view and the
 * display. The remaining ways out go through the manager's restart calls.
 */
#include "game/level_ui/fail_panel.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rounding.h"
#include "game/board/board_controller.h"
#include "game/board/cell_entity.h"
#include "game/board/tile_entity.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_mode_normal.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/fail_panel_lose_block.h"
#include "game/level_ui/game_data_util.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/winstreak_like_util.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/fail_offer_pack.h"
#include "game/meta/lives_logic.h"
#include "game/meta/lives_widget.h"
#include "game/meta/promotion_offer_selector_block.h"
#include "game/meta/zarn_kit_iap_wrapper.h"
#include "game/state/custom_analytics.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// Given to both the display and the pickup area, so that they return together after a revive.
constexpr float kRestoreDelay = 2.0f;

// This helper and the two below skip an empty handle, so the panel works with parts the scene
// leaves out.
void Active(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

template <class T>
void ActiveOf(const engine::Handle<T>& component, bool active) {
    if (T* c = component.Get()) {
        c->gameObject().SetActive(active);
    }
}

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) {
        t->SetText(look::Bold(text));
    }
}

UiManager* Interface() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetUiManager() : nullptr;
}

LivesWidget* Lives() {
    UiManager* ui = Interface();
    return ui != nullptr ? ui->GetLivesWidget() : nullptr;
}

void SetLivesCounterVisible(bool visible) {
    if (LivesWidget* lives = Lives()) {
        lives->SetCounterVisibleForGameplay(visible);
    }
    // The counter takes the level bar's place: the panel names the level itself.
    UiManager* ui = Interface();
    if (ui != nullptr && ui->GetGamePanel() != nullptr) {
        // With lives turned off no counter takes the place, so the level label stays even when
        // visible is true.
        ui->GetGamePanel()->SetLevelLabelShown(!visible || !LivesLogic::IsEnabled());
    }
}

void SetNavigationShown(bool shown) {
    UiManager* ui = Interface();
    if (GamePanel* panel = ui != nullptr ? ui->GetGamePanel() : nullptr) {
        if (shown) {
            panel->ShowUiElements(0);
        } else {
            panel->HideUiElements(0);
        }
    }
}

// False when lives are turned off or infinite, since a failure then costs none.
bool LivesAtStake() {
    return LivesLogic::IsEnabled() && !GameData::Inst().GetLivesData().HasInfiniteLives();
}

}  // namespace

// The price grows by a constant factor with each revive of the run. With a base of 100 and a
// multiplier of 1.5 it is 100, 150, 225, then 337.5 rounded to 338. A count of zero or less gives
// the base itself.
int FailPanel::ResolveRevivePrice(int revivesUsed) {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    if (revivesUsed <= 0) {
        return config->reviveCostBase;
    }
    const float price = std::pow(config->reviveCostMultiplier, static_cast<float>(revivesUsed)) *
                        static_cast<float>(config->reviveCostBase);
    return engine::RoundToEven(price);
}

void FailPanel::Init() {
    if (engine::ui::Button* b = btnContinueSoft.Get()) {
        b->onClick.Add([this] { OnContinueSoftClick(); });
    }
    if (engine::ui::Button* b = btnTryAgain.Get()) {
        b->onClick.Add([this] { OnTryAgainClick(); });
    }
    if (engine::ui::Button* b = btnClose.Get()) {
        b->onClick.Add([this] { OnCloseClick(); });
    }
    if (FailOfferPack* offer = failOffer.Get()) {
        offer->Init();
    }
    if (PromotionOfferSelectorBlock* block = offerBlock.Get()) {
        block->Init();
    }
    // The panel must work without a store too: if the subscription throws, the error is logged and
    // purchaseSubscription_ stays empty, which tells OnDestroy there is nothing to remove.
    try {
        engine::Handle<FailPanel> self(this);
        purchaseSubscription_ =
            ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Add([self](const std::string& id) {
                if (FailPanel* panel = self.Get()) {
                    panel->OnOnPurchaseCompleted(id);
                }
            });
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The fail panel hears of no purchase: ") + e.what());
    }
    look::HidePopup(popup);
}

void FailPanel::OnDestroy() {
    if (!purchaseSubscription_) {
        return;
    }
    try {
        ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Remove(*purchaseSubscription_);
    } catch (const std::exception&) {
        // The store went first; its listeners went with it.
    }
}

bool FailPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void FailPanel::ShowPanel() {
    look::OpenPopup(popup);
}

void FailPanel::HidePanel() {
    look::ClosePopup(popup);
}

void FailPanel::ShowFail(std::vector<CellEntity*> cells) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    failPhase_ = FailPhase::First;
    isFailure_ = true;
    // The cells a continue would clear: AnimateCandidates marks their tiles, ResetCandidates
    // unmarks them and Revive hands over those still filled.
    potentialCells_ = std::move(cells);
    SetText(labelLevelNumber, manager->GetGameModeController().GetLevelName());
    ShowPanel();
    SetText(header, HeaderOutOfSpace);
    // One life or none is too few for another try. OnTryAgainClick uses the same limit (fewer than
    // 2) and then acts as the close button, so the label and the action agree.
    const bool home = LivesLogic::IsEnabled() && GameData::Inst().GetLivesData().GetAmount() <= 1;
    SetText(tryAgainButtonText, home ? HomeText : TryAgainText);
    Active(tryAgainGlowAnimation, true);
    if (UiManager* ui = Interface()) {
        ui->HideUI(0);
    }
    if (BoardEntity* board = manager->GetBoard()) {
        board->GetTilesPickupArea().Hide(0);
    }
    // Fixed for this showing: the label, the coin check and the charge all use the same price_.
    price_ = ResolveRevivePrice(manager->GetSessionData().GetRevivesUsedOnSameRun());
    SetText(labelContinueSoftPrice, std::to_string(price_));
    manager->ZoomOut();
    MoveHudTargets(true);
    SetPhase(FailPhase::First);
    // A due fail offer takes the place of the promoted pack; if it is not due, or its handle is
    // empty, the promoted pack is shown.
    if (FailOfferPack::ShouldShow(price_) && failOffer) {
        failOffer->Show();
        ActiveOf(offerBlock, false);
    } else if (PromotionOfferSelectorBlock* block = offerBlock.Get()) {
        block->ShowOffer();
    }
    AnimateCandidates();
    SetLivesCounterVisible(true);
    // SetPhase has fitted the card already, but the offer chosen since then changes its content.
    FitCard();
}

void FailPanel::FitCard() {
    look::FitCardToContent(popup, CardSpacing, CardMinHeight);
}

// Decides by phase which parts are visible. First and Lose keep the header and the coin button,
// with their own block below; Final swaps them for the try-again button, its own title and the
// targets that were missed. Leaving Final out, a revive stays possible.
void FailPanel::SetPhase(FailPhase phase) {
    failPhase_ = phase;
    const bool final = phase == FailPhase::Final;
    ActiveOf(btnContinueSoft, !final);
    ActiveOf(btnTryAgain, final);
    Active(firstPhaseBlock, phase == FailPhase::First);
    Active(finalPhaseBlock, final);
    ActiveOf(header, !final);
    Active(finalPhaseTitleGroup, final);
    // The fail offer belongs to First alone, while the promoted pack stays through Lose and goes
    // at Final.
    if (phase != FailPhase::First) {
        ActiveOf(failOffer, false);
    }
    if (FailPanelLoseBlock* lose = loseBlock.Get()) {
        if (phase == FailPhase::Lose) {
            GameManager* manager = GameManager::Instance();
            // The pointer form of dynamic_cast gives null for another mode, so the block learns
            // whether this is a GameModeControllerNormal level without a throw.
            lose->Show(manager != nullptr && dynamic_cast<const GameModeControllerNormal*>(
                                                 &manager->GetGameModeController()) != nullptr);
        } else {
            lose->Hide();
        }
    }
    FitCard();
    if (!final) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    // At Final the panel lists the remaining targets in its own widget, and the display's strip is
    // switched off below so that they do not appear twice.
    if (LevelTargetsWidget* own = targetsWidget.Get(); own != nullptr && manager != nullptr) {
        own->Init(manager->GetCurrentLevelInfo(), manager->GetGameModeController().EmptyFieldWinCondition());
        if (const LevelCompletionWatcher* watcher = manager->Watcher()) {
            own->SetupForFail(watcher->GetRemainingTargetsInfo());
        }
    }
    ActiveOf(offerBlock, false);
    if (UiManager* ui = Interface(); ui != nullptr && ui->GetGamePanel() != nullptr) {
        if (LevelTargetsWidget* hud = ui->GetGamePanel()->GetLevelTargetsWidget()) {
            hud->gameObject().SetActive(false);
        }
    }
}

void FailPanel::OnCloseClick() {
    AudioManager::PlayClick();
    // In the leave dialog closing means staying: the popup goes, the counter makes room for the
    // level label and the navigation returns.
    if (!isFailure_) {
        HidePanel();
        SetLivesCounterVisible(false);
        SetNavigationShown(true);
        return;
    }
    // One step per click. In a mode that asks for confirmation a failure takes three clicks to go
    // home (First to Lose, Lose to Final, then home), otherwise two.
    switch (failPhase_) {
        case FailPhase::First: {
            GameManager* manager = GameManager::Instance();
            const bool confirm = manager != nullptr && manager->GetGameModeController().ShouldConfirmExit();
            SetPhase(confirm ? FailPhase::Lose : FailPhase::Final);
            break;
        }
        case FailPhase::Lose:
            SetPhase(FailPhase::Final);
            break;
        case FailPhase::Final:
            GoHome();
            break;
    }
}

void FailPanel::GoHome() {
    HapticService::MakeButtonHaptic();
    PlayLifeLostIfNeeded();
    // Done before the restart call, which may replace the board these cells belong to.
    ResetCandidates();
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventFailPopupGoHome,
                                                  CustomAnalytics::EventContextOutOfSpace);
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnFailRestart(false);
    }
    HidePanel();
    SetLivesCounterVisible(false);
}

void FailPanel::PlayLifeLostIfNeeded() {
    GameManager* manager = GameManager::Instance();
    // No animation where nothing is lost: the mode must use the winstreak-like rules and a finite
    // life must be at stake.
    if (manager != nullptr && manager->GetGameModeController().UseWinstreakLike() && LivesAtStake()) {
        if (LivesWidget* lives = Lives()) {
            lives->ShowReducedLiveAnimation();
        }
    }
}

void FailPanel::OnTryAgainClick() {
    // The button is labelled as the way home in this case. It returns before the click sound and
    // haptic below, since OnCloseClick plays its own sound and GoHome its own haptic.
    if (isFailure_ && LivesLogic::IsEnabled() && GameData::Inst().GetLivesData().GetAmount() < 2) {
        OnCloseClick();
        return;
    }
    HapticService::MakeButtonHaptic();
    AudioManager::PlayClick();
    ResetCandidates();
    SetLivesCounterVisible(false);
    PlayLifeLostIfNeeded();
    // In the leave dialog this button confirms leaving; ReturnToLobbyFromHud hides the popup
    // itself.
    if (!isFailure_) {
        ReturnToLobbyFromHud();
        return;
    }
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventFailPopupRestartLevel,
                                                  CustomAnalytics::EventContextOutOfSpace);
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnFailRestart(true);
    }
    HidePanel();
}

void FailPanel::OnContinueSoftClick() {
    AudioManager::PlayClick();
    HapticService::MakeButtonHaptic();
    // Asked again at the click, because a visible button does not prove that the level can still
    // be continued.
    if (!CanRevive()) {
        return;
    }
    GameData& data = GameData::Inst();
    // Having exactly the price is enough. With fewer coins the shop opens and this panel stays up,
    // so the player can buy coins and press again.
    if (data.GetCoins() < price_) {
        CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventFailPanelContinueNotEnoughSoft,
                                                      CustomAnalytics::EventContextOutOfSpace);
        if (UiManager* ui = Interface()) {
            ui->ShowCoinsShop(CustomAnalytics::EventContextShopLevelFail);
        }
        return;
    }
    ZarnCustomAnalyticsEvents::Get().ReviveUsed.Track();
    // A refused charge ends here, so the level is not revived unpaid.
    if (!data.ChangeCoins(-price_, CoinSource)) {
        return;
    }
    GameDataUtil::SyncGameVisualData();
    Revive();
}

void FailPanel::OnOnPurchaseCompleted(const std::string& productId) {
    // The event reports purchases of other products too; only the fail offer's own id may revive.
    if (productId != FailOfferPack::ProductId) {
        return;
    }
    if (!CanRevive()) {
        LogNoRevive();
        return;
    }
    StartCoroutine(ReviveAfterPurchase());
}

void FailPanel::LogNoRevive() {
    // Bought from elsewhere, or the level moved on meanwhile: the pack is the player's, the level
    // stays as it is.
    engine::Debug::LogWarning("The fail offer was bought while no continue was on offer; nothing revived");
}

engine::Routine FailPanel::ReviveAfterPurchase() {
    // The reward panel may not be open yet when the purchase is reported; without this frame the
    // wait below could end at once and revive behind it.
    co_await engine::NextFrame();
    co_await engine::WaitWhile([] {
        UiManager* ui = Interface();
        return ui != nullptr && ui->GetContentRewardPanel() != nullptr &&
               ui->GetContentRewardPanel()->IsShown();
    });
    // The level can change while the rewards are on show, so the check made before the routine
    // started no longer counts.
    if (!CanRevive()) {
        // Bought from elsewhere, or the level moved on meanwhile: the pack is the player's, the
        // level stays as it is.
        engine::Debug::LogWarning(
            "The fail offer was bought while no continue was on offer; nothing revived");
        co_return;
    }
    Revive();
}

// The common gate of both paid ways to continue. isFailure_ is needed beside the phase because the
// leave dialog also sits in phase Lose, and the session state rules out a level that has moved on.
bool FailPanel::CanRevive() const {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr && IsShown() && isFailure_ && failPhase_ != FailPhase::Final &&
           manager->GetSessionData().State == GameState::OutOfSpace;
}

void FailPanel::Revive() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    ActiveOf(btnContinueSoft, true);
    ActiveOf(btnTryAgain, true);
    SessionData& session = manager->GetSessionData();
    // ShowFail reads this count for the price, so the next continue in the same run is priced one
    // step further.
    session.IncreaseRevivesUsedOnRun();
    if (UiManager* ui = Interface()) {
        ui->ShowUI(kRestoreDelay);
    }
    if (BoardEntity* board = manager->GetBoard()) {
        board->GetTilesPickupArea().Show(kRestoreDelay);
    }
    manager->RestoreView();
    HidePanel();
    std::vector<CellEntity*> cells;
    // Cells can be null or have lost their tile since ShowFail, and only filled ones are worth
    // clearing.
    for (CellEntity* cell : potentialCells_) {
        if (cell != nullptr && cell->GetState().IsFilled()) {
            cells.push_back(cell);
        }
    }
    ResetCandidates();
    // With cells to clear, the board takes over. With none, nothing else here would end the
    // OutOfSpace state, so input is given back directly.
    if (!cells.empty() && manager->Board() != nullptr) {
        manager->Board()->ProcessContinueBooster(cells);
    } else {
        session.SetGameState(GameState::PlayerInput);
    }
    manager->SetBoosterPanelHidden(false);
    WinstreakLikeUtil::OnRevive(session, manager->GetGameModeController().UseWinstreakLike());
    // Brings the targets strip back from the panel to the parent it had before ShowFail moved it.
    MoveHudTargets(false);
    SetLivesCounterVisible(false);
}

void FailPanel::ProcessExitClick(bool isRestartNotLobby) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->IsLevelTransitionStarted()) {
        return;
    }
    // A won or failed level is left through its own panel; the display's buttons linger until it
    // comes, and a leave dialog now would take the failure's place.
    if (manager->IsSessionCreated() && (manager->GetSessionData().State == GameState::LevelCompleted ||
                                        manager->GetSessionData().State == GameState::OutOfSpace)) {
        return;
    }
    // Leaving has no candidates to mark; an emptied list keeps ResetCandidates, called by the
    // try-again button, away from the cells of an earlier failure.
    potentialCells_.clear();
    isFailure_ = false;
    AudioManager::PlayClick();
    SetLivesCounterVisible(true);
    // A mode that needs no confirmation leaves at once, without the dialog.
    if (!manager->GetGameModeController().ShouldConfirmExit()) {
        ReturnToLobbyFromHud();
        return;
    }
    SetNavigationShown(false);
    SetText(header, isRestartNotLobby ? HeaderRestart : HeaderLeave);
    SetText(tryAgainButtonText, isRestartNotLobby ? TryAgainText : HomeText);
    Active(tryAgainGlowAnimation, false);
    ShowPanel();
    ActiveOf(failOffer, false);
    ActiveOf(offerBlock, false);
    SetText(labelLevelNumber, manager->GetGameModeController().GetLevelName());
    // The parts are set by hand because SetPhase would bring up the coin button and hide the
    // try-again button in phase Lose, while this dialog needs the reverse.
    failPhase_ = FailPhase::Lose;
    ActiveOf(btnContinueSoft, false);
    ActiveOf(btnTryAgain, true);
    Active(firstPhaseBlock, false);
    Active(finalPhaseBlock, false);
    ActiveOf(header, true);
    Active(finalPhaseTitleGroup, false);
    if (FailPanelLoseBlock* lose = loseBlock.Get()) {
        lose->Show(dynamic_cast<const GameModeControllerNormal*>(&manager->GetGameModeController()) !=
                   nullptr);
    }
    FitCard();
}

void FailPanel::ReturnToLobbyFromHud() {
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventRestartPopupRestartLevel, "");
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnHudRestart(false);
    }
    HidePanel();
}

void FailPanel::AnimateCandidates() {
    for (CellEntity* cell : potentialCells_) {
        if (cell != nullptr && cell->GetState().IsFilled() && cell->GetState().GetTile() != nullptr) {
            cell->GetState().GetTile()->AnimateCandidatesForClear();
        }
    }
}

// Repeats the checks of AnimateCandidates, since a cell may have lost its tile in between; with an
// empty list it does nothing.
void FailPanel::ResetCandidates() {
    for (CellEntity* cell : potentialCells_) {
        if (cell != nullptr && cell->GetState().IsFilled() && cell->GetState().GetTile() != nullptr) {
            cell->GetState().GetTile()->ResetAnimateCandidatesForClear(false);
        }
    }
}

// Works in pairs: true records the strip's current parent as its home and moves it to the panel's
// holder, false moves it back. Without a recorded home, false leaves the strip where it is.
void FailPanel::MoveHudTargets(bool underPanel) {
    UiManager* ui = Interface();
    GamePanel* panel = ui != nullptr ? ui->GetGamePanel() : nullptr;
    LevelTargetsWidget* hud = panel != nullptr ? panel->GetLevelTargetsWidget() : nullptr;
    // A widget that was found implies a panel, so the second test can use the panel's pointer.
    if (hud == nullptr || !panel->targetsWidgetTopRoot) {
        return;
    }
    // The strip's holder moves, so that the display's shift of the strip goes on over the panel.
    engine::Transform& strip = *panel->targetsWidgetTopRoot.Get();
    if (underPanel) {
        if (engine::ui::RectTransform* holder = hudTargetsHolder.Get()) {
            hudTargetsHome_ = strip.parent();
            strip.SetParent(holder, true);
        }
        return;
    }
    // Phase Final switches the widget off, so it is switched on before the strip goes home.
    hud->gameObject().SetActive(true);
    if (engine::Transform* home = hudTargetsHome_.Get()) {
        strip.SetParent(home, true);
    }
}

}  // namespace game
