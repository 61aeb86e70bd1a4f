/*
 * Runs the lobby widgets' arrivals as one step of the opening queue. The check and the run both go
 * through the lookups afresh, so an element that appears or goes away between them is taken as it
 * is at that moment. The step's end comes from a timer, not from the elements.
 */
#include "game/ui/lobby_items_flyer.h"

#include <memory>
#include <utility>

#include "engine/tween/tweens.h"

namespace game {

bool LobbyItemsFlyer::ShouldBeProcessed(bool /*isSessionStart*/) {
    for (const ElementLookup& lookup : elements_) {
        ILobbyItemsFlyElement* element = lookup ? lookup() : nullptr;
        if (element != nullptr && element->ShouldFlyAnything()) {
            return true;
        }
    }
    return false;
}

void LobbyItemsFlyer::Process(std::function<void()> onComplete, bool isSessionStart) {
    // Asked again because the answer may have changed since the queue asked; with nothing to fly
    // the step ends inside this call.
    if (!ShouldBeProcessed(isSessionStart)) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    for (const ElementLookup& lookup : elements_) {
        ILobbyItemsFlyElement* element = lookup ? lookup() : nullptr;
        if (element != nullptr && element->ShouldFlyAnything()) {
            element->Fly();
        }
    }
    engine::Object* owner = owner_.Get();
    if (owner == nullptr) {
        return;
    }
    engine::tween::DelayedCall(
        Duration,
        [onComplete = std::move(onComplete)] {
            if (onComplete) {
                onComplete();
            }
        },
        false)
        .SetLink(*owner);
}

}  // namespace game
