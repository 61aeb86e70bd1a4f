#pragma once

#include <memory>

#include "engine/clock.h"

namespace kit {

// Wall time, for the limits on outside answers: they must hold whatever the game's own clock
// does (headless runs step a virtual one). Tests put in a clock they move by hand.
class WallTime {
  public:
    WallTime() = delete;

    // Seconds on the installed clock, a steady one unless a test put its own.
    [[nodiscard]] static double Now();

    // Puts `clock` in while it lives.
    class Scoped {
      public:
        explicit Scoped(std::shared_ptr<const engine::Clock> clock);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

      private:
        std::shared_ptr<const engine::Clock> previous_;
    };
};

}  // namespace kit
