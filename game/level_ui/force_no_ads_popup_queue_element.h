#pragma once

#include <functional>

#include "game/level_ui/win_panel.h"

namespace game {

// The win screen's forced no-ads offer: on the campaign's levels chosen by the remote
// noAdsForceStartLevel and noAdsForceLevelInterval, for players who still see ads.
class ForceNoAdsPopupQueueElement final : public IWinScreenQueueElement {
  public:
    void Animate(std::function<void()> onComplete) override;
};

}  // namespace game
