/*
 * Pairs store product ids with the rewards they grant. Two packs have their contents written here;
 * the others take theirs from the game config at the moment of the call.
 */
#include "game/shop/pack_config.h"

#include "game/records/zarn_kit_config_wrapper.h"

namespace game {

PackConfig PackConfigProvider::ObtainOfferPack0() {
    return {"OfferPack0", RewardRemoteConfig(2000, 2, 2)};
}

PackConfig PackConfigProvider::ObtainPack0() {
    return {"Pack0", RewardRemoteConfig(5000, 4, 4)};
}

PackConfig PackConfigProvider::ObtainSmallOfferPack0() {
    return {"SmallOfferPack0", ZarnKitConfigWrapper::GameConfig()->hardShop.smallOffer};
}

PackConfig PackConfigProvider::ObtainMediumOfferPack0() {
    return {"MediumOfferPack0", ZarnKitConfigWrapper::GameConfig()->hardShop.mediumOffer};
}

PackConfig PackConfigProvider::ObtainBigOfferPack0() {
    return {"BigOfferPack0", ZarnKitConfigWrapper::GameConfig()->hardShop.bigOffer};
}

PackConfig PackConfigProvider::ObtainConversionOffer0() {
    return {"ConversionOffer0", ZarnKitConfigWrapper::GameConfig()->conversionOfferContent};
}

// Grants the same bundle as ConversionOffer0; only the store product differs, so a config change
// to the content reaches both.
PackConfig PackConfigProvider::ObtainConversionOffer1() {
    return {"ConversionOffer1", ZarnKitConfigWrapper::GameConfig()->conversionOfferContent};
}

}  // namespace game
