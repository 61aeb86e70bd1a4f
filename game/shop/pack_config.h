#pragma once

#include <string>

#include "game/records/reward_remote_config.h"

namespace game {

// One purchasable pack: its store product and what it grants.
struct PackConfig {
    std::string ProductId;
    RewardRemoteConfig Reward;

    [[nodiscard]] const RewardRemoteConfig& GetReward() const { return Reward; }
};

// The fixed packs, each built afresh on every call; the offer packs grant the remote bundles.
class PackConfigProvider {
  public:
    PackConfigProvider() = delete;

    static PackConfig ObtainOfferPack0();
    static PackConfig ObtainPack0();
    static PackConfig ObtainSmallOfferPack0();
    static PackConfig ObtainMediumOfferPack0();
    static PackConfig ObtainBigOfferPack0();
    static PackConfig ObtainConversionOffer0();
    static PackConfig ObtainConversionOffer1();
};

}  // namespace game
