#include "game/meta/iap_offers_data.h"

namespace game {

IapOffersData::IapOffersData()
    : showIndex_(KeyOfferShowIndex, 0), levelFailOfferShown_(KeyLevelFailOfferShown, 0) {}

}  // namespace game
