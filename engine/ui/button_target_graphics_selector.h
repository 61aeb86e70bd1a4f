#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Button;

// A button with several faces of which one shows at a time: its tints go to the first face that
// is shown, so they follow the face that changes with the button's state.
class ButtonTargetGraphicsSelector final : public Behaviour {
  public:
    // In order of preference.
    std::vector<Handle<Graphic>> targets;
    // The button on the same object when none is set.
    Handle<Button> button;

    void Update() override;
};

}  // namespace engine::ui
