/*
 * Offers boosters for coins or a rewarded ad in a popup with two items. Show picks amounts and
 * costs for the booster type and fills both items; a purchase or a watched ad ends in
 * GiveBoosters, which hands out the reward. The item then calls OnBoosterReceived, which closes
 * the popup and, after a delay, runs the onClose given to Show. Init must come before Show, which
 * returns without effect while there is no booster data.
 */
#include "game/level_ui/boosters_popup.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/ui_manager.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/services/audio_manager.h"
#include "game/shop/game_data_util.h"
#include "game/shop/promotion_offer_selector_block.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/reward_utility.h"
#include "game/state/service_wrappers.h"
#include "game/ui/background_click_handler.h"
#include "game/ui/icons.h"
#include "game/ui/rewarded_button_handler.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {

void SendEvent(const std::string& context) {
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventBoosterItemClicked, context);
}

}  // namespace

// -------------------------------------------------------------------------------------- item

void BoosterPopupItem::Init(std::function<void()> onReceived) {
    // Call this once per item: another call would add another buy listener, and one click would
    // then buy more than once.
    onBoosterReceived_ = std::move(onReceived);
    if (ui::Button* buy = btnBuy.Get()) {
        buy->onClick.Add([this] { OnBuyClick(); });
    }
    if (RewardedButtonHandler* rewarded = btnGetRewarded.Get()) {
        rewarded->Init(
            RewardedPlacement, [this](bool success) { AdWatched(success); },
            [] {
                HapticService::MakeButtonHaptic();
                AudioManager::PlayClick();
                SendEvent("reward_clicked");
                return false;
            });
    }
}

void BoosterPopupItem::SetCommon(BoosterType type, int amount, int cost) {
    type_ = type;
    if (ui::RectTransform* holder = icon.Get()) {
        // Immediate destruction matters: the loop ends when childCount falls to zero, which a
        // destroy put off to the end of the frame would never let happen.
        while (holder->childCount() > 0) {
            engine::Engine::Current().DestroyImmediate(holder->GetChild(0).gameObject());
        }
        if (type == BoosterType::Shuffle) {
            icons::Shuffle(*holder, holder->sizeDelta().x, look::kSecondary);
        } else {
            icons::Hammer(*holder, holder->sizeDelta().x);
        }
    }
    if (labelAmount) {
        labelAmount->SetText(look::Bold("x" + std::to_string(amount)));
    }
    if (labelPrice) {
        labelPrice->SetText(look::Bold(std::to_string(cost)));
    }
    amount_ = amount;
}

void BoosterPopupItem::SetForBooster(BoostersData& /*data*/, BoosterType type, int amount, int cost) {
    SetCommon(type, amount, cost);
    price_ = cost;
    // One of the two buttons shows: a cost of 200 gives the coin button, a cost of 0 the rewarded
    // ad.
    if (btnBuy) {
        btnBuy->gameObject().SetActive(cost > 0);
    }
    if (btnGetRewarded) {
        btnGetRewarded->gameObject().SetActive(cost <= 0);
    }
    if (groupTutorial) {
        groupTutorial->SetActive(false);
    }
}

void BoosterPopupItem::SetForBoosterTutorial(BoostersData& /*data*/, BoosterType type, int amount, int cost) {
    SetCommon(type, amount, cost);
    // The label still shows the cost passed in, while price_ is what OnBuyClick charges, so the
    // tutorial's item looks priced and costs nothing.
    price_ = 0;
    if (btnBuy) {
        btnBuy->gameObject().SetActive(true);
    }
    if (btnGetRewarded) {
        btnGetRewarded->gameObject().SetActive(false);
    }
    if (groupTutorial) {
        groupTutorial->SetActive(true);
    }
}

void BoosterPopupItem::OnBuyClick() {
    AudioManager::PlayClick();
    HapticService::MakeButtonHaptic();
    GameData& data = GameData::Inst();
    // Having exactly the price is enough: at a price of 200, 200 coins buy, while 150 lead to the
    // coin shop and nothing is taken.
    if (data.GetCoins() < price_) {
        SendEvent("not_enough_soft");
        if (GameManager* manager = GameManager::Instance(); manager != nullptr && manager->GetUiManager()) {
            manager->GetUiManager()->ShowCoinsShop(CustomAnalytics::EventContextShopBooster);
        }
        return;
    }
    if (price_ > 0) {
        data.ChangeCoins(-price_, "booster_" + BoosterTypeName(type_));
    }
    GameDataUtil::SyncGameVisualData();
    GiveBoosters(false);
}

void BoosterPopupItem::AdWatched(bool success) {
    if (success) {
        GiveBoosters(true);
    }
}

void BoosterPopupItem::GiveBoosters(bool forRewarded) {
    RewardRemoteConfig bundle;
    switch (type_) {
        case BoosterType::Hammer:
            bundle.hammers = amount_;
            break;
        case BoosterType::Shuffle:
            bundle.shuffles = amount_;
            break;
        default:
            engine::Debug::LogError("Unknown booster type " + BoosterTypeName(type_));
            return;
    }
    // The reward utility adds the boosters with this source and shows them on the scene's reward
    // panel.
    RewardUtility::GiveRewardShowingRewardPanel(bundle, forRewarded ? "rewarded" : "soft", false,
                                                [] { GameDataUtil::SyncGameVisualData(); });
    GameDataUtil::SyncGameVisualData();
    // Called once the reward call has returned and not from the lambda given to it, so closing the
    // popup is not tied to that callback.
    if (onBoosterReceived_) {
        onBoosterReceived_();
    }
}

// ------------------------------------------------------------------------------------- popup

void BoostersPopup::Init() {
    boosterData_ = &GameData::Inst().GetBoostersData();
    if (ui::Button* exit = btnExit.Get()) {
        exit->onClick.Add([this] { OnExitClick(); });
    }
    if (BackgroundClickHandler* background = backgroundClickHandler.Get()) {
        background->onClick.Add([this] { OnExitClick(); });
    }
    if (PromotionOfferSelectorBlock* offers = offerBlock.Get()) {
        offers->Init();
    }
    for (const auto* item : {&boosterPopupItem1, &boosterPopupItem2}) {
        if (BoosterPopupItem* i = item->Get()) {
            i->Init([this] { OnBoosterReceived(); });
        }
    }
    look::HidePopup(popup);
}

bool BoostersPopup::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void BoostersPopup::Show(BoosterType type, bool tutorMode, std::function<void()> onClose) {
    // A call while the popup is up is dropped whole, and its onClose is never run.
    if (IsShown() || boosterData_ == nullptr) {
        return;
    }
    onClose_ = std::move(onClose);
    boosterType_ = type;
    isTutorMode_ = tutorMode;
    closing_ = false;
    if (PromotionOfferSelectorBlock* offers = offerBlock.Get()) {
        offers->ShowOffer();
    }
    if (tutorFinger) {
        tutorFinger->SetActive(tutorMode);
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    int amount0 = 0;
    int cost0 = 0;
    int amount1 = 0;
    int cost1 = 0;
    switch (type) {
        case BoosterType::Shuffle:
            amount0 = config->shuffleAddAmount0;
            cost0 = config->shuffleAddCost0;
            amount1 = config->shuffleAddAmount1;
            cost1 = config->shuffleAddCost1;
            break;
        case BoosterType::Hammer:
            amount0 = config->hammerAddAmount0;
            cost0 = config->hammerAddCost0;
            amount1 = config->hammerAddAmount1;
            cost1 = config->hammerAddCost1;
            break;
    }
    if (title) {
        title->SetText(look::Bold(type == BoosterType::Shuffle ? "SHUFFLE" : "HAMMER"));
    }
    // The config's pairs are crossed over: the first item takes amount1 and cost1, the second
    // amount0 and cost0.
    if (BoosterPopupItem* item = boosterPopupItem1.Get()) {
        item->SetForBooster(*boosterData_, type, amount1, cost1);
    }
    if (BoosterPopupItem* item = boosterPopupItem2.Get()) {
        if (tutorMode) {
            // The tutorial offers 2 boosters, and the price shown is at least 200: a cost0 of 0
            // shows 200, one of 350 shows 350. The floor affects the label alone, as
            // SetForBoosterTutorial sets the price to 0.
            item->SetForBoosterTutorial(*boosterData_, type, 2, std::max(cost0, 200));
        } else {
            item->SetForBooster(*boosterData_, type, amount0, cost0);
        }
    }
    look::OpenPopup(popup);
}

void BoostersPopup::OnBoosterReceived() {
    // closing_ stays set until Close, so during the delay a second reward does not start another
    // close and an exit click does not run onClose early.
    if (closing_) {
        return;
    }
    closing_ = true;
    look::ClosePopup(popup);
    if (tutorFinger) {
        tutorFinger->SetActive(false);
    }
    engine::Handle<BoostersPopup> self(this);
    tw::MakeSequence()
        .AppendInterval(ReceivedCloseDelay)
        .AppendCallback([self] {
            if (BoostersPopup* p = self.Get()) {
                p->Close();
            }
        })
        .SetLink(gameObject());
}

void BoostersPopup::OnExitClick() {
    if (!IsShown() || closing_) {
        return;
    }
    // In the tutorial neither the exit button nor the background closes the popup until the player
    // has at least one of the taught booster, so the lesson can go on.
    if (isTutorMode_ && boosterData_->GetBoosterData(boosterType_).GetAmount() <= 0) {
        return;
    }
    AudioManager::PlayClick();
    look::ClosePopup(popup);
    Close();
}

void BoostersPopup::Close() {
    closing_ = false;
    // The callback is moved out and the field cleared before the call, so done may open the popup
    // again and store a new onClose_ without losing it. A moved-from std::function has unspecified
    // content, hence the explicit nullptr.
    std::function<void()> done = std::move(onClose_);
    onClose_ = nullptr;
    if (done) {
        done();
    }
}

}  // namespace game
