#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

namespace game {

class LeaderboardsPanel;

// The lobby's leaderboards button; shown once the leaderboards are unlocked.
class LeaderboardsWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::GameObject> Notification;
    // The lobby's popup it opens.
    engine::Handle<LeaderboardsPanel> panel;

    void Init();
    void Clicked();
};

}  // namespace game
