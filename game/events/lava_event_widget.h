#pragma once

#include <string>

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"

namespace game {

class LavaEventCooldownPanel;
class LavaEventPanel;
class LavaEventStartPanel;

// The lobby's lava button: the window's or the cooldown's time left, and the popup the state
// calls for when tapped. Hidden while the event is off or locked.
class LavaEventWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::GameObject> timerIcon;
    engine::Handle<engine::ui::Text> statusText;
    engine::Handle<LavaEventStartPanel> startPanel;
    engine::Handle<LavaEventCooldownPanel> cooldownPanel;
    engine::Handle<LavaEventPanel> lavaPanel;

    // Wires the button (by the lobby's main panel).
    void Init();
    void Start() override;
    void Update() override;

    void UpdateAppearance();
    void Clicked();
    // The levels count pops to its new value (the end of the map's win animation).
    void AnimatePop();

    // The two-unit form from a day on, else hours, minutes and seconds.
    [[nodiscard]] static std::string FormatTime(engine::TimeSpan time);

  private:
    event_views::SecondTicker ticker_;
};

}  // namespace game
