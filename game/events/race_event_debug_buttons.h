#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"

namespace game {

class RaceEventPanel;

// Debug controls on the race board: clock shifts, wins, restarts. They exist only in debug builds
// and only on a debug device; anywhere else the object removes itself when created.
class RaceEventDebugButtons final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<RaceEventPanel> panel;
    int minutes = 10;
    engine::Handle<engine::ui::Button> TenMin;
    engine::Handle<engine::ui::Button> FiveMin;
    engine::Handle<engine::ui::Button> OneWin;
    engine::Handle<engine::ui::Button> Win;
    engine::Handle<engine::ui::Button> RestartRoundButton;
    engine::Handle<engine::ui::Button> RestartRace;
    engine::Handle<engine::ui::Button> NextRound;

    // Wires the buttons, or removes the object where debug controls are not allowed.
    void Init();
    void OnDestroy() override;

    // Debug controls are built here: a debug build on a debug device.
    [[nodiscard]] static bool Allowed();

  private:
    void Refresh();
};

}  // namespace game
