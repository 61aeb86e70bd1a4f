#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"

namespace game {

// Helpers for recording promotional videos of the game; nothing of the game creates or calls
// them: a recording scene carries them.

// A hand over the screen that presses down while the player holds a tile and lifts when the
// touch ends. It follows the level's session from a second after it starts.
class CreoHandAnimation final : public engine::GameBehaviour {
  public:
    static constexpr float PressedScale = 0.85f;

    // Set by the recording scene: the transform scaled to hide or show the hand.
    engine::Handle<engine::GameObject> parent;

    void Start() override;
    void OnDisable() override;
    // Bound to a key or a button: hides the shown hand, or shows the hidden one a second later.
    void HideHand();
    void DelayShowHand();
    void ShowDown();
    void ShowUp();

    [[nodiscard]] bool IsHidden() const { return isHide_; }
    [[nodiscard]] bool IsDown() const { return down_; }
    [[nodiscard]] bool IsListening() const { return session_ != nullptr; }

  private:
    engine::Routine SubscribeLater();
    void Unsubscribe();

    bool isHide_ = false;
    bool down_ = false;
    class SessionData* session_ = nullptr;
    std::uint64_t clickSubscription_ = 0;
    std::uint64_t upSubscription_ = 0;
};

// Something (a hand, a pointer) that trails the mouse or the touch.
class CursorCreo final : public engine::GameBehaviour {
  public:
    // The depth kept, and the seconds of each follow move.
    float zDist = 0;
    float damping = 0.2f;

    void Update() override;
};

// A label showing an animated number as a whole number.
class CreoIQNum final : public engine::GameBehaviour {
  public:
    engine::Handle<engine::ui::Text> text;
    float num = 0;

    void Update() override;
};

}  // namespace game
