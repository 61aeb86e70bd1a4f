#include "game/meta/chain_offer_data.h"

#include "engine/rounding.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/saturating.h"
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

std::optional<ChainOfferVariantConfig> ChainOfferData::CurrentVariant() const {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const int index = variant_.GetValue();
    if (index < 0 || index >= static_cast<int>(config->chainOffer.variants.size())) {
        return std::nullopt;
    }
    return config->chainOffer.variants[static_cast<std::size_t>(index)];
}

void ChainOfferData::BlockClaimed() {
    const int block = claimed_.GetValue();
    claimed_.SetValue(SaturatingAdd(block, 1));
    ZarnCustomAnalyticsEvents::Get().ChainClaimed.Track(variant_.GetValue(), block);
}

}  // namespace game
