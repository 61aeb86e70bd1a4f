#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class ConversionOfferPanel;

// The lobby's button to the conversion offer, with the time left.
class ConversionOfferWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> timeLimit;

    void Init(ConversionOfferPanel& panel);
    void Hide();
    void UpdateTimer(const std::string& text);

  private:
    engine::Handle<ConversionOfferPanel> panel_;
};

}  // namespace game
