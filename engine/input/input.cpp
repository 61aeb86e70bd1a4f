/*
 * Collects pointer, key and text events as they arrive and turns them into the state one frame
 * sees. BeginFrame swaps the queues in and replays them in order, so every query until the next
 * BeginFrame gives the same answer. The static Input functions hold nothing themselves; they
 * forward to the InputState of the current Engine.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void InputState::BeginFrame() {
    samples_ = std::move(queued_);
    // A moved-from vector has an unspecified content, so the clear makes sure the next frame
    // starts empty.
    queued_.clear();
    text_ = std::move(queuedText_);
    queuedText_.clear();
    downThisFrame_ = false;
    upThisFrame_ = false;
    for (const auto& s : samples_) {
        // Down and Up in one frame leave held_ false but both frame flags true, so a quick tap is
        // still seen.
        position_ = s.position;
        if (s.phase == PointerPhase::Down) {
            held_ = true;
            downThisFrame_ = true;
        } else if (s.phase == PointerPhase::Up) {
            held_ = false;
            upThisFrame_ = true;
        }
    }
    keysDown_.clear();
    for (const auto& k : queuedKeys_) {
        if (k.down) {
            // A repeated down for a key already held is dropped, so GetKeyDown reports a press
            // once.
            if (std::find(keysHeld_.begin(), keysHeld_.end(), k.key) == keysHeld_.end()) {
                keysHeld_.push_back(k.key);
                keysDown_.push_back(k.key);
            }
        } else {
            std::erase(keysHeld_, k.key);
        }
    }
    queuedKeys_.clear();
}

bool InputState::GetKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool InputState::GetKey(Key key) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

bool Input::GetMouseButton(int button) {
    return Engine::Current().input().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Engine::Current().input().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Engine::Current().input().GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    return Engine::Current().input().mousePosition();
}
bool Input::GetKeyDown(Key key) {
    return Engine::Current().input().GetKeyDown(key);
}
bool Input::GetKey(Key key) {
    return Engine::Current().input().GetKey(key);
}
bool Input::multiTouchEnabled() {
    return Engine::Current().input().multiTouchEnabled;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    Engine::Current().input().multiTouchEnabled = enabled;
}

}  // namespace engine
