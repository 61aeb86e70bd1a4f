/*
 * Runs the conversion offer during a lobby visit. Init either switches the controller off or
 * subscribes to purchases and prepares the panel and widget; Update then checks the cycle and
 * sends one formatted time to both. For the opening queue, ShouldBeProcessed decides, Process
 * opens the panel and IsProcessing reports whether it is still open. The lasting state sits in
 * ConversionOfferData, whose EvalCooldownState can also start a new cycle, so the order of the
 * checks matters.
 */
#include "game/meta/conversion_offer_controller.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/meta/conversion_offer_panel.h"
#include "game/meta/conversion_offer_widget.h"
#include "game/shop/iap_manager.h"
#include "game/shop/pack_config.h"
#include "game/shop/zarn_kit_iap_wrapper.h"
#include "game/state/conversion_offer_data.h"
#include "game/state/game_data.h"
#include "game/ui/formatting_utils.h"

namespace game {

namespace {

ConversionOfferData& Data() {
    return GameData::Inst().GetConversionOfferData();
}

}  // namespace

void ConversionOfferController::Init() {
    ConversionOfferData& data = Data();
    // The hidden check comes first because EvalCooldownState may write a new start time: a player
    // who may not see the offer does not start its cycle.
    if (data.OfferShouldBeHidden() || data.EvalCooldownState()) {
        gameObject().SetActive(false);
        return;
    }
    if (!purchaseSubscription_) {
        try {
            // The listener holds a handle instead of a bare this, so an event after the controller
            // is destroyed finds null and does nothing.
            engine::Handle<ConversionOfferController> self(this);
            purchaseSubscription_ =
                ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Add([self](const std::string& id) {
                    if (ConversionOfferController* controller = self.Get()) {
                        controller->OnPurchaseCompleted(id);
                    }
                });
        } catch (const std::exception& e) {
            // A failed subscription leaves purchaseSubscription_ empty: the offer still runs,
            // OnDestroy has nothing to remove, and another Init would try again.
            engine::Debug::LogError(std::string("The conversion offer hears of no purchase: ") + e.what());
        }
    }
    ConversionOfferPanel* panel = conversionOfferPanel.Get();
    if (panel != nullptr) {
        panel->Init(PackConfigProvider::ObtainConversionOffer1());
    }
    if (ConversionOfferWidget* widget = conversionOfferWidget.Get(); widget != nullptr && panel != nullptr) {
        widget->Init(*panel);
    }
}

void ConversionOfferController::OnDestroy() {
    if (!purchaseSubscription_) {
        return;
    }
    try {
        ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Remove(*purchaseSubscription_);
    } catch (const std::exception&) {
        // The store went first; its listeners went with it.
    }
}

void ConversionOfferController::Update() {
    ConversionOfferData& data = Data();
    // Checked before the time is read, so the timers show a cycle that is running. Once the offer
    // rests, the controller switches itself off.
    if (data.EvalCooldownState()) {
        HideAll();
        gameObject().SetActive(false);
        return;
    }
    const std::string text = FormattingUtils::FormatTime(
        data.GetTimeRemaining(), FormattingUtils::TimeFormat::HoursMinSecShort, false);
    if (ConversionOfferWidget* widget = conversionOfferWidget.Get()) {
        widget->UpdateTimer(text);
    }
    if (ConversionOfferPanel* panel = conversionOfferPanel.Get()) {
        panel->UpdateTimer(text);
    }
}

void ConversionOfferController::HideAll() {
    if (ConversionOfferWidget* widget = conversionOfferWidget.Get()) {
        widget->Hide();
    }
    // Hiding an open panel also runs its close callback, which lets a queue waiting in Process go
    // on.
    if (ConversionOfferPanel* panel = conversionOfferPanel.Get()) {
        panel->Hide();
    }
}

void ConversionOfferController::OnPurchaseCompleted(const std::string& productId) {
    // The event reports purchases of other products too. For this one the stored flag is set
    // before hiding, so OfferShouldBeHidden holds from then on.
    if (productId != IAPManager::Inventory::ConversionOffer1) {
        return;
    }
    Data().SetPurchased();
    HideAll();
}

bool ConversionOfferController::ShouldBeProcessed(bool isSessionStart) {
    ConversionOfferData& data = Data();
    if (isSessionStart || !data.ShouldForceOpen() || data.OfferShouldBeHidden()) {
        return false;
    }
    // Evaluated last, since this call can restart the cycle and should not do so for an opening
    // already ruled out.
    return !data.EvalCooldownState();
}

void ConversionOfferController::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    ConversionOfferPanel* panel = conversionOfferPanel.Get();
    if (panel == nullptr) {
        // Without a panel the callback runs at once, or the queue would wait for a close that
        // cannot come. No forced opening is recorded.
        onComplete();
        return;
    }
    panel->Show(std::move(onComplete));
    Data().OnForcedOpen();
}

bool ConversionOfferController::IsProcessing() const {
    const ConversionOfferPanel* panel = conversionOfferPanel.Get();
    return panel != nullptr && panel->IsShown();
}

}  // namespace game
