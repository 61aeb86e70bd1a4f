#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

// Relays a clip's events to whoever listens: a clip event named "TriggerAnimationEvent" with an
// int fires the event of that index, so the scene object that owns the animation can react to
// its moments without knowing the clip.
class AnimationEventReceiver final : public GameBehaviour {
  public:
    static constexpr const char* kMethod = "TriggerAnimationEvent";

    AnimationEventReceiver();

    // The events, as many as the clips name; set before the clips play.
    std::vector<Event<>> onTriggered;

    // Nothing for an index the receiver has no event for.
    void TriggerAnimationEvent(int index) const;
    // Adds `listener` to event `eventIndex`; an index beyond the events is logged and ignored.
    void RegisterListener(int eventIndex, std::function<void()> listener);
};

}  // namespace engine
