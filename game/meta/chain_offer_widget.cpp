/*
 * Keeps the lobby's offer button in step with the offer's state and opens the offer panel on a
 * click. Init sets the first visibility; after that a tick about once a second renews the
 * countdown and the badge, or hides the whole object when the offer is no longer available.
 */
#include "game/meta/chain_offer_widget.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/meta/chain_offer_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/services/audio_manager.h"
#include "game/state/chain_offer_data.h"
#include "game/state/game_data.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

void ChainOfferWidget::Init() {
    if (engine::ui::Button* b = button.Get()) {
        b->onClick.Add([this] { OnClick(); });
    }
    gameObject().SetActive(GameData::Inst().GetChainOfferData().GetState() == ChainOfferStatus::Available);
    untilTick_ = 0;
}

void ChainOfferWidget::OnClick() {
    AudioManager::PlayClick();
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby == nullptr || !lobby->uiManager) {
        return;
    }
    if (ChainOfferPanel* panel = lobby->GetUiManager().Find<ChainOfferPanel>()) {
        // No queue step waits on a click, so there is no close listener to pass.
        panel->Show(nullptr);
    }
}

void ChainOfferWidget::Update() {
    untilTick_ -= engine::Time::deltaTime();
    if (untilTick_ <= 0) {
        // Restarting from 1 drops the overshoot, but the text does not drift, as Tick reads the
        // remaining time afresh.
        untilTick_ = 1;
        Tick();
    }
}

void ChainOfferWidget::Tick() {
    ChainOfferData& data = GameData::Inst().GetChainOfferData();
    // Tick only hides the button; showing it is left to Init.
    if (data.GetState() != ChainOfferStatus::Available) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::ui::Button* b = button.Get()) {
        b->SetInteractable(true);
    }
    if (engine::ui::Text* timer = TimerText.Get()) {
        timer->SetText(look::Bold(FormattingUtils::FormatTime(
            data.GetTimerRemaining(), FormattingUtils::TimeFormat::HoursMinSecShort, false)));
    }
    if (engine::GameObject* badge = Notification.Get()) {
        badge->SetActive(data.ShowWidgetNotification());
    }
}

}  // namespace game
