#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"

namespace game {

class RaceEventIntroPanel;
class RaceEventPanel;

// The lobby's race button with the window's time left. It moves the rivals on every second while
// the lobby is open and opens the intro or the board.
class RaceEventWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::GameObject> timerGroup;
    engine::Handle<engine::GameObject> finishGroup;
    engine::Handle<RaceEventIntroPanel> intro;
    engine::Handle<RaceEventPanel> board;

    // Wires the button (by the lobby's main panel).
    void Init();
    void Start() override;
    void Update() override;
    void UpdateState();
    void Clicked();

  private:
    event_views::SecondTicker timeToRefreshTimer_;
};

}  // namespace game
