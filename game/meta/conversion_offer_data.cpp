#include "game/meta/conversion_offer_data.h"

namespace game {

ConversionOfferData::ConversionOfferData()
    : showTime_(KeyStartedOfferShowTime, prefs::kNeverDate),
      purchased_(KeyHasConversionOfferPurchased, false),
      lastOpen_(KeyLastOpen, prefs::kNeverDate) {}

}  // namespace game
