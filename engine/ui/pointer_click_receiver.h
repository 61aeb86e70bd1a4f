#pragma once

#include "engine/event.h"
#include "engine/ui/event_data.h"

namespace engine::ui {

// Where a click landed: on the screen and in the receiver's own space (its rectangle's, pivot
// at the origin, or its transform's local space).
struct PointerClick {
    Vector2 screenPosition;
    Vector2 localPosition;
    const PointerEventData* eventData = nullptr;  // valid during the call only
};

// Reports clicks on its object (an interface object with a raycast-target graphic under it) or,
// registered with the event system as a scene receiver, clicks the interface did not take.
class PointerClickReceiver : public GameBehaviour, public IPointerClickHandler {
  public:
    Event<const PointerClick&> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
