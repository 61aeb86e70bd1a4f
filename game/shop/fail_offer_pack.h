#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class RewardDisplay;

// The fail panel's offer for a player short of the continue's price: a pack of boosters whose
// purchase also continues the level.
class FailOfferPack final : public engine::GameBehaviour {
  public:
    static constexpr const char* ProductId = "FailOffer";

    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> packPrice;
    engine::Handle<engine::ui::Button> buyButton;
    engine::Handle<RewardDisplay> rewardDisplay;

    // Binds the buy button and shows the remote failOffer bundle.
    void Init();
    // Not for payers, nor for a player who can pay the continue; from failOfferFromLevel on, at
    // most once every failOfferLevelCooldown levels.
    [[nodiscard]] static bool ShouldShow(int revivePrice);
    // Shows the pack with its price and remembers the level it was shown at.
    void Show();
    // Asks the store directly; while it is not ready the connection toast shows instead.
    void OnBuyClick();
};

}  // namespace game
