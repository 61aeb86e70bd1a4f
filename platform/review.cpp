/*
 * Each call is counted at once and answered through a posted task; a request copies
 * requestOutcome_ immediately, so changing it later leaves that answer alone.
 */
#include "platform/review.h"

#include "engine/engine.h"

namespace platform {

void ReviewManager::RequestReviewFlow(Done done) {
    ++requests_;
    engine::Engine::Current().Post([done = std::move(done), outcome = requestOutcome_] { done(outcome); });
}

void ReviewManager::LaunchReviewFlow(Done done) {
    ++launches_;
    engine::Engine::Current().Post([done = std::move(done)] { done(Outcome{}); });
}

}  // namespace platform
