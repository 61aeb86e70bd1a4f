#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The tutorials' hand: it taps the tray again and again and slides along a path to a board cell.
// Path points are board points; the hand is drawn over the board by the interface.
class TutorArm final : public engine::GameBehaviour {
  public:
    static constexpr float ClickScale = 0.85f;

    // Set by the scene's builder: the pressed-down and the lifted hand.
    engine::Handle<engine::GameObject> handIdle;
    engine::Handle<engine::GameObject> handClick;

    void ShowTutorPath(const std::vector<engine::Vector3>& points, float delay);
    void Hide();
    void ShowIdle();
    void ShowClick();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
    [[nodiscard]] bool IsClicking() const { return clicking_; }
    // The hand's alpha.
    [[nodiscard]] float Alpha() const;

  private:
    engine::tween::Sequence seq_;
    bool clicking_ = false;
};

}  // namespace game
