#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The store's in-app review flow. The stand-in records each request and launch and answers on
// the main thread in the next frame, with success or the error it was told to give.
class ReviewManager {
  public:
    struct Outcome {
        bool ok = true;
        std::string error;
    };
    using Done = std::function<void(const Outcome&)>;

    void RequestReviewFlow(Done done);
    void LaunchReviewFlow(Done done);

    // Scripting for tests: what the next requests answer.
    void SetRequestOutcome(Outcome outcome) { requestOutcome_ = std::move(outcome); }
    [[nodiscard]] int requests() const { return requests_; }
    [[nodiscard]] int launches() const { return launches_; }

  private:
    Outcome requestOutcome_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace platform
