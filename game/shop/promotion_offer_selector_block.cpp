/*
 * Shows one offer out of several, a different one in turn. Init binds all planks once, and each
 * ShowOffer collects the planks that may appear, picks one by a counter kept in the saved offers
 * data, hides the rest and moves the counter on. Since the number of candidates can change between
 * calls, the same counter value may point at a different plank.
 */
#include "game/shop/promotion_offer_selector_block.h"

#include <vector>

#include "engine/game_object.h"
#include "game/services/audio_manager.h"
#include "game/shop/booster_pack_offer_plank.h"
#include "game/shop/noads_pack_offer_plank.h"
#include "game/shop/pack_config.h"
#include "game/shop/scene_lookup.h"
#include "game/shop/shop.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"

namespace game {

void PromotionOfferSelectorBlock::Init() {
    const struct {
        BoosterPackOfferPlank* plank;
        PackConfig pack;
        const char* event;
    } planks[] = {
        {offerPlank.Get(), PackConfigProvider::ObtainOfferPack0(),
         CustomAnalytics::EventBoosterPackOfferClicked},
        {smallOfferPlank.Get(), PackConfigProvider::ObtainSmallOfferPack0(),
         CustomAnalytics::EventSmallPackOfferClicked},
        {mediumOfferPlank.Get(), PackConfigProvider::ObtainMediumOfferPack0(),
         CustomAnalytics::EventMediumPackOfferClicked},
        {bigOfferPlank.Get(), PackConfigProvider::ObtainBigOfferPack0(),
         CustomAnalytics::EventBigPackOfferClicked},
    };
    for (const auto& entry : planks) {
        // A scene may leave out any of these planks; a missing one is skipped here and in
        // ShowOffer.
        if (entry.plank != nullptr) {
            entry.plank->Init(entry.pack, entry.event);
        }
    }
    if (NoadsPackOfferPlank* noAds = noadsOfferPlank.Get()) {
        noAds->Init();
    }
    if (engine::ui::Button* more = moreOffers.Get()) {
        more->onClick.Add([this] { OnMoreOffersClick(); });
    }
}

void PromotionOfferSelectorBlock::OnMoreOffersClick() {
    AudioManager::PlayClick();
    // Asks for the level's shop only, so outside a level the click makes its sound and opens
    // nothing.
    if (Shop* shop = SceneLookup::LevelShop()) {
        shop->Show(CustomAnalytics::EventContextShopOffers);
    }
}

void PromotionOfferSelectorBlock::ShowOffer() {
    if (!BoosterPackOfferPlank::IsOfferPacksUnlocked()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    std::vector<engine::GameObject*> candidates;
    // This order is the order of rotation, with the no-ads plank last when it is unlocked.
    for (BoosterPackOfferPlank* plank :
         {smallOfferPlank.Get(), mediumOfferPlank.Get(), bigOfferPlank.Get(), offerPlank.Get()}) {
        if (plank != nullptr) {
            candidates.push_back(&plank->gameObject());
        }
    }
    NoadsPackOfferPlank* noAds = noadsOfferPlank.Get();
    if (noAds != nullptr && NoadsPackOfferPlank::IsUnlocked()) {
        candidates.push_back(&noAds->gameObject());
    } else if (noAds != nullptr) {
        // The loop below switches only candidates, so a locked plank has to be hidden here or it
        // could stay visible beside the chosen one.
        noAds->gameObject().SetActive(false);
    }
    if (candidates.empty()) {
        return;
    }
    IapOffersData& offers = GameData::Inst().GetIapOffersData();
    // The counter only grows here and the remainder wraps it. At 7 with all five candidates, 7 % 5
    // = 2 picks the big offer; with the no-ads plank locked, 7 % 4 = 3 picks offerPlank.
    const std::size_t chosen = static_cast<std::size_t>(offers.GetShowIndex()) % candidates.size();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        candidates[i]->SetActive(i == chosen);
    }
    shown_ = candidates[chosen];
    if (engine::ui::Button* more = moreOffers.Get()) {
        // The way on to the shop is hidden while the no-ads plank is the one shown.
        more->gameObject().SetActive(noAds == nullptr || candidates[chosen] != &noAds->gameObject());
    }
    // Moved on only after an offer was shown, so an early return uses up no turn.
    offers.IncShowIndex();
}

}  // namespace game
