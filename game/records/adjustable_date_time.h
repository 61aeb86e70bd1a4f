#pragma once

#include "engine/date_time.h"

namespace game {

// The one clock of the game's timers and live events. It hands the device clock on unchanged;
// it exists so that every timer reads time in one place. The race and the battle pass read the
// local Now, the other timers UtcNow.
class AdjustableDateTime {
  public:
    AdjustableDateTime() = delete;

    static engine::DateTime Now() { return engine::DateTime::Now(); }
    static engine::DateTime UtcNow() { return engine::DateTime::UtcNow(); }
    static engine::DateTime Today() { return engine::DateTime::Today(); }
    // UtcNow read once, without its time of day.
    static engine::DateTime UtcToday() { return UtcNow().Date(); }
};

}  // namespace game
