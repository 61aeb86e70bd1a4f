#pragma once

#include "engine/date_time.h"

namespace game {

// The cloud snapshot that disagrees with the device, queued by the cloud save's load for the
// conflict popup of whichever scene runs. One at a time: a second one replaces the first.
// Main thread only; lives for the whole run.
class PendingCloudConflict {
  public:
    struct Conflict {
        int cloudLevel = -1;  // the cloud's level number (index + 1)
        int cloudCoins = 0;
        engine::DateTime cloudDate;
    };

    static void ShowWhenAvailable(int cloudLevel, int cloudCoins, engine::DateTime cloudDate);
    [[nodiscard]] static bool IsQueued();
    [[nodiscard]] static const Conflict& Current();
    // Empties the queue and answers what it held.
    static Conflict Take();
    static void ResetForTests();
};

}  // namespace game
