#pragma once

#include <atomic>

#include "engine/component.h"
#include "engine/routine.h"

namespace kit {

// Starts the analytics back end when its object starts: the dependency check answers on a
// worker thread, whose continuation only sets flags, keys and log lines.
class FirebaseInit final : public engine::GameBehaviour {
  public:
    static constexpr const char* LoggerOrigin = "FirebaseInit";
    // Seconds since process start at which the back end became ready.
    static float InitTime();

    void Start() override;
};

// The Remote Config fetch of post-init: waits for the back end, then fetches and activates.
engine::Routine FirebaseRemoteConfigRoutine();

}  // namespace kit
