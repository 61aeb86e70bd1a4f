/*
 * Starts the lobby's interface and runs the queue of things that open by themselves. Init starts
 * the main panel, then goes through the start-up slots in enum order, and last builds the opening
 * queue; Start then moves to the first element and Update keeps watching it. A flag shared by the
 * whole process tells the first lobby visit from later ones.
 */
#include "game/meta/lobby_ui_manager.h"

#include <utility>

#include "game/level_ui/settings_panel.h"
#include "game/meta/lobby_main_panel.h"
#include "game/shop/content_reward_panel.h"
#include "game/shop/currency_counter.h"
#include "game/shop/lives_widget.h"
#include "game/shop/no_ads_offer_panel.h"
#include "game/shop/out_of_lives_popup.h"
#include "game/shop/shop.h"
#include "game/state/currency_data.h"
#include "game/state/custom_analytics.h"
#include "game/ui/fade_manager.h"
#include "game/ui/message_box_panel.h"

namespace game {

namespace {

// A function-local static, so the value outlasts any one lobby scene: true until the first
// interface root is destroyed, then false for the rest of the run.
bool& SessionStart() {
    static bool isSessionStart = true;
    return isSessionStart;
}

}  // namespace

bool LobbyUiManager::IsSessionStart() {
    return SessionStart();
}

void LobbyUiManager::ResetForTests() {
    SessionStart() = true;
}

void LobbyUiManager::AddInit(LobbyInitSlot slot, std::function<void()> init) {
    // Count and anything beyond it would index past the array, so such a slot is ignored. A second
    // function for the same slot replaces the first.
    if (slot < LobbyInitSlot::Count) {
        inits_[static_cast<std::size_t>(slot)] = std::move(init);
    }
}

void LobbyUiManager::Init(GameVisualData& visualData) {
    if (LobbyMainPanel* main = lobbyMainPanel.Get()) {
        main->Init();
    }
    for (std::size_t i = 0; i < inits_.size(); ++i) {
        const auto slot = static_cast<LobbyInitSlot>(i);
        // A registered function takes the place of the core panel's start for that slot; the two
        // never both run.
        if (inits_[i]) {
            inits_[i]();
        } else {
            InitCorePanel(slot, visualData);
        }
        // The coins "+" is wired between the reward panel and the counter.
        if (slot == LobbyInitSlot::ContentRewardPanel) {
            if (engine::ui::Button* add = btnAddCoins.Get()) {
                add->onClick.Add([this] { ShowCoinsShop(CustomAnalytics::EventContextLobbyShopHud); });
            }
        }
    }
    // Built after every slot has run, so the queue's elements are already initialised. The session
    // flag is still true here on a first visit, as only OnDestroy clears it.
    openQueue_.Build(IsSessionStart());
}

void LobbyUiManager::InitCorePanel(LobbyInitSlot slot, GameVisualData& visualData) {
    switch (slot) {
        case LobbyInitSlot::SettingsPanel:
            if (settingsPanel) {
                settingsPanel->Init();
            }
            break;
        case LobbyInitSlot::Shop:
            if (shop) {
                shop->Init();
            }
            break;
        case LobbyInitSlot::ContentRewardPanel:
            if (rewardPanel) {
                rewardPanel->Init();
            }
            break;
        case LobbyInitSlot::CurrencyCounter:
            if (coinCounter) {
                coinCounter->Init(visualData);
            }
            break;
        case LobbyInitSlot::LivesWidget:
            if (livesWidget) {
                livesWidget->Init();
            }
            break;
        case LobbyInitSlot::NoAdsOfferPanel:
            if (noAdsPanel) {
                noAdsPanel->Init();
            }
            break;
        case LobbyInitSlot::OutOfLivesPopup:
            if (outOfLivesPopup) {
                outOfLivesPopup->Init();
            }
            break;
        case LobbyInitSlot::MessageBoxPanel:
            if (messageBoxPanel) {
                messageBoxPanel->Init();
            }
            break;
        // Slots that belong to features end up here when no function was registered, and are
        // passed over.
        default:
            break;
    }
}

void LobbyUiManager::Start() {
    // Init must have built the queue by now. The flag keeps a repeated Start from skipping an
    // element.
    if (!queueStarted_) {
        queueStarted_ = true;
        MoveToNextQueueElement();
    }
}

void LobbyUiManager::Update() {
    openQueue_.Watch();
}

void LobbyUiManager::OnDestroy() {
    // Leaving the first lobby visit ends the run's session start.
    SessionStart() = false;
}

void LobbyUiManager::MoveToNextQueueElement() {
    openQueue_.MoveToNext();
}

void LobbyUiManager::ShowCoinsShop(const std::string& context) {
    if (Shop* s = shop.Get()) {
        s->Show(context);
    }
}

}  // namespace game
