#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "game/flow/session_event.h"

namespace game {

class GameManager;
class SessionData;

enum class HintType { MatchColors = 0 };

// A text hint that shows a few seconds into the level unless the player has started playing,
// and goes at the first touch of the board or a booster.
class HintController final : public engine::GameBehaviour {
  public:
    // Set by the template that builds it.
    engine::Handle<engine::GameObject> hint;
    engine::Handle<engine::ui::Text> hintText;

    // Listens for the running level's first touch.
    void Awake() override;
    // Keeps the hint in the band between the board and the tray, whatever the board's size and
    // the screen's shape.
    void LateUpdate() override;

    void TryShowAfterDelay(float seconds);
    void HideHint();
    void SetActive(bool active);
    void SetHintType(HintType type);

    [[nodiscard]] bool IsHintShown() const;
    [[nodiscard]] bool IsWaiting() const { return showCo_.IsRunning(); }

  private:
    engine::Routine ShowAfter(float seconds);
    void PlaceInTheGap();
    void Unsubscribe();

    engine::RoutineHandle showCo_;
    // The session belongs to the level's manager; it is reached only while that lives.
    engine::Handle<GameManager> manager_;
    SessionData* session_ = nullptr;
    std::optional<SessionEvent<>::Id> subscription_;
};

}  // namespace game
