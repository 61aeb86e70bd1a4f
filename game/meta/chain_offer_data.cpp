#include "game/meta/chain_offer_data.h"

#include "engine/rounding.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

ChainOfferData::ChainOfferData()
    : shownTime_(KeyShownTime, prefs::kNeverDate),
      claimed_(KeyClaimed, 0),
      variant_(KeyVariant, -1),
      widgetNotification_(KeyWidgetNotification, true),
      lastOpen_(KeyLastOpen, prefs::kNeverDate) {
    const auto variants = static_cast<int>(ZarnKitConfigWrapper::GameConfig()->chainOffer.variants.size());
    // Min first, then max: with no remote variants an index above 0 ends as -1 ("none").
    variant_.SetValue(engine::Clamp(variant_.GetValue(), 0, variants - 1));
}

}  // namespace game
