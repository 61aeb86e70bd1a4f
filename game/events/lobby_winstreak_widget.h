#pragma once

#include <array>
#include <cstddef>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/event_info_panels.h"

namespace game {

// The streak's popup: a bar filled to the stored streak level with a check on that level.
class WinstreakInfoPanel final : public EventInfoPanel {
  public:
    static constexpr std::array<float, 4> progressBarFills = {0, 0.34f, 0.66f, 1};

    // Set by the scene's builder.
    engine::Handle<engine::ui::Image> progressBarFill;
    std::array<engine::Handle<engine::GameObject>, 3> progressBarChecks;

    void Show() override;
};

// The lobby's streak badge on the level widget: the icon of the current streak level, hidden
// while there is no streak. A tap opens the streak's popup.
class LobbyWinstreakWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder: one per level 1..3.
    std::array<engine::Handle<engine::GameObject>, 3> WinstreakIcons;
    engine::Handle<engine::ui::Button> button;

    void Init();

  private:
    bool bound_ = false;
};

}  // namespace game
