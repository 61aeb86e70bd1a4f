#pragma once

#include <optional>

namespace game {

// The board's warning and fail looks, model side: the low-space warning runs while at most one
// cell is free, and the fail pulse marks the moment the board ran out of space.
class BoardEntityFailAnimator {
  public:
    void TryAnimateWarning() { warning_ = true; }
    void TryStopAnimateWarning() { warning_ = false; }
    [[nodiscard]] bool IsWarning() const { return warning_; }
    void ShowFail(double now) { failShownAt_ = now; }
    [[nodiscard]] std::optional<double> FailShownAt() const { return failShownAt_; }

  private:
    bool warning_ = false;
    std::optional<double> failShownAt_;
};

}  // namespace game
