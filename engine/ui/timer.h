#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {

class Text;

// A stopwatch label: game time since it started (or was reset), as minutes and seconds.
class Timer final : public Behaviour {
  public:
    Handle<Text> label;

    void ResetStopwatch() { elapsed_ = 0; }
    [[nodiscard]] double Elapsed() const { return elapsed_; }

    void Update() override;

  private:
    double elapsed_ = 0;
};

}  // namespace engine::ui
