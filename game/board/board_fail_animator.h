#pragma once

#include <optional>

#include "engine/math.h"

namespace game {

// The board back's warning and fail looks: the warning pulses while at most one cell is free,
// and the fail flash marks the moment the board ran out of space. A fail flash replaces a
// warning, and no warning starts while it plays.
class BoardEntityFailAnimator {
  public:
    static constexpr float kWarningIn = 0.7f;
    static constexpr float kWarningOut = 1.2f;
    // Fail colour, intermediate, fail colour, back to the board's own.
    static constexpr float kFailSteps[4] = {0.3f, 0.25f, 0.3f, 0.5f};

    struct Colors {
        engine::Color original;
        engine::Color warning;
        engine::Color fail;
        engine::Color failIntermediate;
    };

    void TryAnimateWarning(double now = 0) {
        if (!IsAnimating(now)) {
            warningSince_ = now;
        }
    }
    void TryStopAnimateWarning() { warningSince_.reset(); }
    [[nodiscard]] bool IsWarning() const { return warningSince_.has_value(); }
    void ShowFail(double now) {
        warningSince_.reset();
        failShownAt_ = now;
    }
    [[nodiscard]] std::optional<double> FailShownAt() const { return failShownAt_; }
    // A warning loop or a fail flash is playing.
    [[nodiscard]] bool IsAnimating(double now) const;
    // The board back's colour at `now`; exactly the original when nothing plays.
    [[nodiscard]] engine::Color ColorAt(double now, const Colors& colors) const;

  private:
    std::optional<double> warningSince_;
    std::optional<double> failShownAt_;
};

}  // namespace game
