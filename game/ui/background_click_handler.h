#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/event_data.h"

namespace game {

// A click on a popup's background; most popups close on it.
class BackgroundClickHandler final : public engine::GameBehaviour, public engine::ui::IPointerClickHandler {
  public:
    engine::Event<> onClick;
    engine::Event<engine::ui::PointerEventData&> onClickExtended;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace game
