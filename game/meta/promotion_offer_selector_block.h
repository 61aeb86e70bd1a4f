#pragma once

#include "engine/component.h"

namespace game {

// The rotating offer block of the fail panel and the booster popup. Its packs are off until the
// boosters unlock (the remote default), and then come with the store's offers; until then it
// stays hidden.
class PromotionOfferSelectorBlock final : public engine::GameBehaviour {
  public:
    void Init() {}
    void ShowOffer() { gameObject().SetActive(false); }
};

}  // namespace game
