#pragma once

#include <functional>

#include "engine/component.h"

namespace game {

// The no-ads offer popup of a scene. It comes with the store's offers; until then showing it
// closes it at once, so a caller waiting for its close goes on.
class NoAdsOfferPanel final : public engine::GameBehaviour {
  public:
    void Init() {}
    void Show(std::function<void()> onClose) {
        if (onClose) {
            onClose();
        }
    }
};

}  // namespace game
