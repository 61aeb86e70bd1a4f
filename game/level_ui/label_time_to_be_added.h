#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace game {

// A time bonus label: "+" the seconds "s".
class LabelTimeToBeAdded final : public engine::Behaviour {
  public:
    engine::Handle<engine::ui::Text> label;

    void SetText(const std::string& text) {
        if (engine::ui::Text* shown = label.Get()) {
            shown->SetText("+" + text + "s");
        }
    }
};

}  // namespace game
