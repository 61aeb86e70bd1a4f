#pragma once

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// Static view of the running engine's screen, in pixels. Engine::resolutionChanged reports a
// new size.
class Screen {
  public:
    Screen() = delete;
    static int width();
    static int height();
    static Resolution currentResolution();
};

}  // namespace engine
