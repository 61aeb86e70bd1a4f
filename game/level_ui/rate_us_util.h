#pragma once

namespace engine {
class GameBehaviour;
}

namespace game {

// When the in-app review is asked for: at level number rateUsOnLevel and then every
// rateUsLevelInterval levels, once per level.
class RateUsUtil {
  public:
    RateUsUtil() = delete;

    [[nodiscard]] static bool RateUsShouldBeShown();
    // When due, asks the kit's app store for the review dialog on root's routines and remembers
    // the level index, so the same level never asks twice.
    static void ShowRateUsIfNeeded(engine::GameBehaviour& root);
};

}  // namespace game
