/*
 * Connects named clip events to indexed scene events: the constructor registers the method under
 * the name clips use, and a call with an int invokes the listeners stored at that index.
 */
#include "engine/anim/animation_event_receiver.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {

AnimationEventReceiver::AnimationEventReceiver() {
    RegisterMethod(kMethod, [this](int index) { TriggerAnimationEvent(index); });
}

void AnimationEventReceiver::TriggerAnimationEvent(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < onTriggered.size()) {
        onTriggered[static_cast<std::size_t>(index)].Invoke();
    }
}

void AnimationEventReceiver::RegisterListener(int eventIndex, std::function<void()> listener) {
    // Registering does not grow the list, so onTriggered must have its size first.
    if (eventIndex < 0 || static_cast<std::size_t>(eventIndex) >= onTriggered.size()) {
        Debug::LogError(fmt::format("Animation event {} of '{}' does not exist", eventIndex, name()));
        return;
    }
    onTriggered[static_cast<std::size_t>(eventIndex)].Add(std::move(listener));
}

}  // namespace engine
