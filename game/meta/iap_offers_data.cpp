/*
 * Sets up the stored offer values, both 0 by default, with a range for the level.
 */
#include "game/meta/iap_offers_data.h"

#include "game/state/game_data.h"

namespace game {

IapOffersData::IapOffersData()
    : showIndex_(KeyOfferShowIndex, 0),
      levelFailOfferShown_(KeyLevelFailOfferShown, 0, {0, GameData::MaxLevelIndex + 1}) {}

}  // namespace game
