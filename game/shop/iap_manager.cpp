/*
 * Ties each product id to its reward and to the handler that grants it. Initialize registers the
 * handlers with the store, Purchase starts a buy, and the store then calls the matching
 * OnPurchase, which applies the reward and ends in LogPurchaseSuccessful. FindReward is the shared
 * lookup behind both ResolveReward, which tolerates unknown ids for display, and RequireReward,
 * which throws so that a handler stops before recording anything. A new fixed product needs an
 * entry in FindReward, HasNoAds and Initialize alike.
 */
#include "game/shop/iap_manager.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/log.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/services/cloud_save_manager.h"
#include "game/shop/pack_config.h"
#include "game/shop/zarn_kit_iap_wrapper.h"
#include "game/state/game_data.h"
#include "game/state/reward_utility.h"
#include "game/ui/message_box_panel.h"

namespace game {

namespace {

using Inventory = IAPManager::Inventory;

// The source label passed along with a reward, for example "iap_Pack0".
std::string Source(const std::string& productId) {
    return "iap_" + productId;
}

std::optional<RewardRemoteConfig> ChainReward(const std::string& productId) {
    const auto inVariant = [&](const ChainOfferVariantConfig& variant) -> std::optional<RewardRemoteConfig> {
        const int index = variant.GetInAppIndex(productId);
        if (index < 0) {
            return std::nullopt;
        }
        return variant.blocks[static_cast<std::size_t>(index)].reward;
    };
    // The player's current variant is asked first, since the same product id can sit in several
    // variants with different rewards.
    if (const auto current = GameData::Inst().GetChainOfferData().CurrentVariant()) {
        if (auto reward = inVariant(*current)) {
            return reward;
        }
    }
    // Reached when there is no current variant or it lacks the product; the first configured
    // variant that has it decides the reward.
    for (const auto& variant : ZarnKitConfigWrapper::GameConfig()->chainOffer.variants) {
        if (auto reward = inVariant(variant)) {
            return reward;
        }
    }
    engine::Debug::LogError("Unknown product id for chain offer: " + productId);
    return std::nullopt;
}

}  // namespace

std::optional<RewardRemoteConfig> IAPManager::FindReward(const std::string& productId) {
    if (productId == Inventory::NoAds) {
        // An empty bundle means a known product with no reward items, unlike nullopt, which means
        // the id is unknown and makes RequireReward throw.
        return RewardRemoteConfig::Empty();
    }
    if (productId == Inventory::NoAdsOffer0) {
        return RewardRemoteConfig(3000);
    }
    for (const PackConfig& pack :
         {PackConfigProvider::ObtainOfferPack0(), PackConfigProvider::ObtainPack0(),
          PackConfigProvider::ObtainSmallOfferPack0(), PackConfigProvider::ObtainMediumOfferPack0(),
          PackConfigProvider::ObtainBigOfferPack0(), PackConfigProvider::ObtainConversionOffer0(),
          PackConfigProvider::ObtainConversionOffer1()}) {
        if (pack.ProductId == productId) {
            return pack.GetReward();
        }
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    if (productId == Inventory::FailOffer) {
        return config->failOffer;
    }
    if (productId == Inventory::ChainOffer1 || productId == Inventory::ChainOffer2) {
        return ChainReward(productId);
    }
    const auto& tiers = config->hardShop.coins;
    // If two tiers carry the same product id, the first one in config order sets the amount.
    if (const auto tier =
            std::find_if(tiers.begin(), tiers.end(),
                         [&](const HardShopCoinsItem& item) { return item.productId == productId; });
        tier != tiers.end()) {
        return RewardRemoteConfig(tier->coins);
    }
    const auto& seasons = config->battlePass.seasons;
    // A season product is known but has no bundle; its effect comes from
    // BattlePassPurchaseHandler.
    if (std::any_of(seasons.begin(), seasons.end(),
                    [&](const BattlePassSeasonConfig& season) { return season.productId == productId; })) {
        return RewardRemoteConfig::Empty();
    }
    engine::Debug::LogError("Unknown product id: " + productId);
    return std::nullopt;
}

RewardRemoteConfig IAPManager::ResolveReward(const std::string& productId) {
    // Meant for display and setup: an unknown id becomes 0 coins instead of an exception.
    return FindReward(productId).value_or(RewardRemoteConfig(0));
}

RewardRemoteConfig IAPManager::RequireReward(const std::string& productId) {
    auto reward = FindReward(productId);
    if (!reward) {
        throw std::invalid_argument("No reward for product [" + productId + "]");
    }
    return *reward;
}

bool IAPManager::HasNoAds(const std::string& productId) {
    if (productId == Inventory::NoAds || productId == Inventory::NoAdsOffer0) {
        return true;
    }
    // These ids are known not to remove ads. Listing them keeps them from falling through to the
    // unknown-product error below, although the answer would be false either way.
    static constexpr const char* kFixed[] = {Inventory::OfferPack0,       Inventory::Pack0,
                                             Inventory::SmallOfferPack0,  Inventory::MediumOfferPack0,
                                             Inventory::BigOfferPack0,    Inventory::ConversionOffer0,
                                             Inventory::ConversionOffer1, Inventory::ChainOffer1,
                                             Inventory::ChainOffer2,      Inventory::FailOffer};
    if (std::find(std::begin(kFixed), std::end(kFixed), productId) != std::end(kFixed)) {
        return false;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const auto& tiers = config->hardShop.coins;
    const auto& seasons = config->battlePass.seasons;
    if (std::any_of(tiers.begin(), tiers.end(), [&](const auto& t) { return t.productId == productId; }) ||
        std::any_of(seasons.begin(), seasons.end(),
                    [&](const auto& s) { return s.productId == productId; })) {
        return false;
    }
    engine::Debug::LogError("Unknown product id for noads check: " + productId);
    return false;
}

void IAPManager::Initialize() {
    kit::IAPService& store = ZarnKitIAPWrapper::IAP();
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const auto add = [&store](const std::string& productId,
                              std::shared_ptr<kit::IAPService::IPurchaseHandler> handler) {
        try {
            store.Register(productId, std::move(handler));
        } catch (const std::exception& e) {
            // One product missing from the store's list must not cost the others their handler.
            engine::Debug::LogError("Purchase handler of [" + productId + "] not registered: " + e.what());
        }
    };
    for (const auto& tier : config->hardShop.coins) {
        // The handler keeps only the id and looks the amount up when the purchase is granted, so
        // it follows the config of that moment.
        add(tier.productId, std::make_shared<CoinsPurchaseHandler>(tier.productId));
    }
    add(Inventory::NoAds, std::make_shared<NoAdsPurchaseHandler>());
    add(Inventory::NoAdsOffer0, std::make_shared<NoAdsOffer0PurchaseHandler>());
    for (const PackConfig& pack :
         {PackConfigProvider::ObtainOfferPack0(), PackConfigProvider::ObtainPack0(),
          PackConfigProvider::ObtainSmallOfferPack0(), PackConfigProvider::ObtainMediumOfferPack0(),
          PackConfigProvider::ObtainBigOfferPack0(), PackConfigProvider::ObtainConversionOffer0(),
          PackConfigProvider::ObtainConversionOffer1()}) {
        // Unlike the coin tiers, a pack's reward is resolved now and stored in its handler, so a
        // later change of the pack's config does not reach it.
        add(pack.ProductId, std::make_shared<PackPurchaseHandler>(pack.GetReward(), pack.ProductId));
    }
    add(Inventory::ChainOffer1, std::make_shared<ChainOfferPurchaseHandler>(Inventory::ChainOffer1));
    add(Inventory::ChainOffer2, std::make_shared<ChainOfferPurchaseHandler>(Inventory::ChainOffer2));
    add(Inventory::FailOffer,
        std::make_shared<PackPurchaseHandler>(ResolveReward(Inventory::FailOffer), Inventory::FailOffer));
    std::set<std::string> seasons;
    for (const auto& season : config->battlePass.seasons) {
        // Seasons may share one product id. Only the first is registered, as a store may refuse a
        // second handler for the same product, which would log a needless error.
        if (seasons.insert(season.productId).second) {
            add(season.productId, std::make_shared<BattlePassPurchaseHandler>(season.productId));
        }
    }
    // Each call of Initialize adds another listener here, so it should run once per store.
    store.PurchaseFailed.Add([](const std::string& productId) { OnPurchaseFailed(productId); });
}

void IAPManager::Purchase(const std::string& productId) {
    // The try covers reaching the store as well as the purchase itself. A store that grants
    // synchronously, as DebugIAPService does, also brings a handler's exception here, and the
    // player then sees the toast.
    try {
        kit::IAPService& store = ZarnKitIAPWrapper::IAP();
        if (store.IsReady()) {
            store.Purchase(productId);
            return;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError("Purchase of [" + productId + "] not started: " + e.what());
    }
    MessageBoxPanel::ShowMessage(ConnectionMessage);
}

void IAPManager::LogPurchaseSuccessful(const std::string& productId) {
    // The purchase is recorded before the cloud save is asked for, so that the save can include
    // it.
    GameData::Inst().OnInAppPurchased(productId);
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) {
        cloud->SaveAllToCloud(true);
    }
}

void IAPManager::OnPurchaseFailed(const std::string&) {
    MessageBoxPanel::ShowMessage(ConnectionMessage);
}

void IAPManager::CoinsPurchaseHandler::OnPurchase(const std::string&) {
    // RequireReward is evaluated before ApplyReward is entered, so an unknown product throws with
    // nothing granted or logged.
    RewardUtility::ApplyReward(RequireReward(productId_), Source(productId_));
    LogPurchaseSuccessful(productId_);
}

void IAPManager::NoAdsPurchaseHandler::OnPurchase(const std::string&) {
    GameData::Inst().NoAdsPurchased();
    LogPurchaseSuccessful(Inventory::NoAds);
}

void IAPManager::NoAdsOffer0PurchaseHandler::OnPurchase(const std::string&) {
    GameData::Inst().NoAdsPurchased();
    // The lookup cannot fail for this id, as FindReward answers it with a constant 3000 coins; ads
    // being removed first therefore never leaves a half-finished grant.
    RewardUtility::ApplyReward(RequireReward(Inventory::NoAdsOffer0), Source(Inventory::NoAdsOffer0));
    LogPurchaseSuccessful(Inventory::NoAdsOffer0);
}

void IAPManager::PackPurchaseHandler::OnPurchase(const std::string&) {
    RewardUtility::ApplyReward(reward_, Source(productId_));
    LogPurchaseSuccessful(productId_);
}

void IAPManager::ChainOfferPurchaseHandler::OnPurchase(const std::string&) {
    RewardUtility::ApplyReward(RequireReward(productId_), Source(productId_));
    auto& chain = GameData::Inst().GetChainOfferData();
    if (const auto variant = chain.CurrentVariant()) {
        const int index = variant->GetInAppIndex(productId_);
        // The chain moves on only if this block is not yet claimed. With 3 blocks claimed, a
        // purchase of the block at index 3 calls BlockClaimed, while one at index 2 still pays its
        // reward but leaves the progress alone. A product missing from the current variant gives
        // -1 and is skipped too.
        if (index != -1 && index >= chain.ClaimedBlocks()) {
            chain.BlockClaimed();
        }
    }
    LogPurchaseSuccessful(productId_);
}

void IAPManager::BattlePassPurchaseHandler::OnPurchase(const std::string&) {
    // The pass is marked first, and the purchase is logged only if that succeeded.
    if (!GameData::Inst().GetBattlePassData().SetPassPurchased()) {
        // Nothing to mark without a season: the store keeps the purchase for a later start.
        throw std::logic_error("No battle-pass season for [" + productId_ + "]");
    }
    LogPurchaseSuccessful(productId_);
}

}  // namespace game
