/*
 * Binds the shop's widgets to their packs and coin tiers once, then opens and closes the popup
 * around them. Init has to run before the first Show, because ResetItemScales and OpeningAnimation
 * walk the coinItems_ it builds. Show picks the promoted pack before it starts the routine, which
 * reads promotedPack_ and notPromotedPacks_. Hide reverses what Show did to the banner and the
 * lives counter. Update works apart from all this and drives just the free-coins arrow. Widgets
 * the scene left unset are skipped.
 */
#include "game/shop/shop.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/services/audio_manager.h"
#include "game/shop/booster_pack_offer_plank.h"
#include "game/shop/coins_shop_item.h"
#include "game/shop/free_coins_shop_item.h"
#include "game/shop/lives_widget.h"
#include "game/shop/no_ads_shop_item.h"
#include "game/shop/pack_config.h"
#include "game/shop/scene_lookup.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/ui/background_click_handler.h"

namespace game {

namespace {

// Seconds the opening animation pauses after the no-ads item, and then after each later item.
constexpr float kFirstStepWait = 0.2f;
constexpr float kStepWait = 0.1f;

// Also false under an inactive parent, so a hidden item costs the opening animation no pause.
bool Shown(const engine::Component* component) {
    return component != nullptr && component->gameObject().activeInHierarchy();
}

}  // namespace

// A second call would add another click handler to the exit button and another set of coin items.
void Shop::Init() {
    if (engine::ui::Button* exit = btnExit.Get()) {
        exit->onClick.Add([this] {
            AudioManager::PlayClick();
            Hide();
        });
    }
    const struct {
        BoosterPackOfferPlank* plank;
        PackConfig pack;
        const char* event;
    } planks[] = {
        {boosterPackOfferPlank.Get(), PackConfigProvider::ObtainOfferPack0(),
         CustomAnalytics::EventBoosterPackOfferClicked},
        {boosterPackPlank.Get(), PackConfigProvider::ObtainPack0(), CustomAnalytics::EventBoosterPackClicked},
        {smallOfferPlank.Get(), PackConfigProvider::ObtainSmallOfferPack0(),
         CustomAnalytics::EventSmallPackOfferClicked},
        {mediumOfferPlank.Get(), PackConfigProvider::ObtainMediumOfferPack0(),
         CustomAnalytics::EventMediumPackOfferClicked},
        {bigOfferPlank.Get(), PackConfigProvider::ObtainBigOfferPack0(),
         CustomAnalytics::EventBigPackOfferClicked},
    };
    for (const auto& entry : planks) {
        if (entry.plank != nullptr) {
            entry.plank->Init(entry.pack, entry.event);
        }
    }
    if (NoAdsShopItem* noAds = noAdsItem.Get()) {
        noAds->Init(true);
    }
    coinItems_.clear();
    if (coinItemTemplate.IsValid() && coinItemsContainer) {
        for (const auto& tier : ZarnKitConfigWrapper::GameConfig()->hardShop.coins) {
            auto& item = engine::InstantiateAs<CoinsShopItem>(coinItemTemplate, coinItemsContainer.Get());
            item.Init(tier.productId);
            // A tier with 0 percent keeps its plain look.
            if (tier.salePercents > 0) {
                item.EnableSale(tier.salePercents);
            }
            coinItems_.emplace_back(&item);
        }
    }
    if (FreeCoinsShopItem* free = freeCoins.Get()) {
        free->Init();
    }
    if (engine::ui::RectTransform* arrow = freeCoinsArrow.Get()) {
        arrow->gameObject().SetActive(false);
    }
    look::HidePopup(popup);
}

// A missing root counts as closed, so Hide then does nothing.
bool Shop::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void Shop::Show(const std::string& context) {
    if (IsShown()) {
        return;
    }
    lastContext_ = context;
    RotatePromotion();
    AudioManager::PlayClick();
    look::OpenPopup(popup);
    // The popup is opened first because the routine skips items that are not active in the
    // hierarchy. Scales are reset before the routine starts, so the reset cannot undo an entrance
    // already begun.
    ResetItemScales();
    StartCoroutine(OpeningAnimation());
    AdsService::HideBanner();
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventShopShown, context);
    if (LivesWidget* lives = SceneLookup::Lives()) {
        lives->SetCounterVisibleForLayout(false);
    }
}

void Shop::Hide() {
    if (!IsShown()) {
        return;
    }
    look::ClosePopup(popup);
    AdsService::ShowBanner();
    if (LivesWidget* lives = SceneLookup::Lives()) {
        lives->SetCounterVisibleForLayout(true);
    }
}

// The stored show index modulo 3 picks the promoted pack: index 4 gives 1, the medium pack, which
// goes to sibling place 1, while big and small follow at 2 and 3. The list is refilled on each
// call because the promoted entry is erased from it.
void Shop::RotatePromotion() {
    notPromotedPacks_ = {bigOfferPlank, mediumOfferPlank, smallOfferPlank};
    IapOffersData& offers = GameData::Inst().GetIapOffersData();
    const auto index = static_cast<std::size_t>(offers.GetShowIndex()) % notPromotedPacks_.size();
    promotedPack_ = notPromotedPacks_[index];
    notPromotedPacks_.erase(notPromotedPacks_.begin() + static_cast<std::ptrdiff_t>(index));
    if (BoosterPackOfferPlank* promoted = promotedPack_.Get()) {
        promoted->transform().SetSiblingIndex(1);
        int position = 2;
        for (const auto& other : notPromotedPacks_) {
            if (BoosterPackOfferPlank* plank = other.Get()) {
                plank->transform().SetSiblingIndex(position++);
            }
        }
    }
    // Advances even when the promoted plank is missing, so the next opening moves on to another
    // pack.
    offers.IncShowIndex();
}

void Shop::ResetItemScales() {
    if (NoAdsShopItem* noAds = noAdsItem.Get()) {
        noAds->ResetScale();
    }
    for (BoosterPackOfferPlank* plank :
         {boosterPackOfferPlank.Get(), boosterPackPlank.Get(), smallOfferPlank.Get(), mediumOfferPlank.Get(),
          bigOfferPlank.Get()}) {
        if (plank != nullptr) {
            plank->ResetScale();
        }
    }
    if (FreeCoinsShopItem* free = freeCoins.Get()) {
        free->ResetScale();
    }
    for (const auto& item : coinItems_) {
        if (CoinsShopItem* coins = item.Get()) {
            coins->ResetScale();
        }
    }
}

engine::Routine Shop::OpeningAnimation() {
    if (NoAdsShopItem* noAds = noAdsItem.Get(); Shown(noAds)) {
        noAds->ShowAnimForOpened();
        co_await engine::WaitForSeconds(kFirstStepWait);
    }
    // A local list of handles, since another Show may rewrite the members during a wait. Each
    // handle is resolved at its own turn, as its plank may be gone by then.
    std::vector<engine::Handle<BoosterPackOfferPlank>> planks{promotedPack_};
    planks.insert(planks.end(), notPromotedPacks_.begin(), notPromotedPacks_.end());
    planks.push_back(boosterPackPlank);
    planks.push_back(boosterPackOfferPlank);
    for (const auto& handle : planks) {
        if (BoosterPackOfferPlank* plank = handle.Get(); Shown(plank)) {
            plank->ShowAnimForOpened();
            co_await engine::WaitForSeconds(kStepWait);
        }
    }
    if (FreeCoinsShopItem* free = freeCoins.Get(); Shown(free)) {
        free->ShowAnimForOpened();
        co_await engine::WaitForSeconds(kStepWait);
    }
    // A copy: the list is rebuilt only by Init, but the routine must not hold a reference into it.
    const auto items = coinItems_;
    for (const auto& handle : items) {
        if (CoinsShopItem* item = handle.Get()) {
            item->ShowAnimForOpened();
            co_await engine::WaitForSeconds(kStepWait);
        }
    }
}

void Shop::Update() {
    UpdateFreeCoinsArrow();
}

// The arrow shows while free coins are unlocked, their timer has run out and the button's y is
// below 0. Its height swings between 13 and 153, one full swing taking about 1.57 s.
void Shop::UpdateFreeCoinsArrow() {
    engine::ui::RectTransform* arrow = freeCoinsArrow.Get();
    if (arrow == nullptr) {
        return;
    }
    const CurrencyData& coins = GameData::Inst().GetCoinsData();
    const FreeCoinsShopItem* free = freeCoins.Get();
    const bool show = free != nullptr && coins.IsFreeCoinsUnlocked() &&
                      coins.GetFreeCoinsTimeRemaining() <= engine::TimeSpan::Zero &&
                      free->GetButtonPos().y < 0;
    arrow->gameObject().SetActive(show);
    const auto t = static_cast<float>(engine::Time::time());
    arrow->SetAnchoredPosition(
        {arrow->anchoredPosition().x, ArrowBaseY + ArrowAmplitude * std::sin(ArrowSpeed * t)});
}

}  // namespace game
