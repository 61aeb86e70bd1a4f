#pragma once

#include "engine/transform.h"

namespace game {

class DebugPanel;
class HintController;
class RestartPanel;
class SettingsPanel;

// The level's small panels as the scenes place them; the settings popup also in the lobby.

// The settings popup: the three switches, the name, the cloud save's sign-in and the version.
SettingsPanel& BuildSettingsPanel(engine::Transform& canvas);
// The restart confirmation.
RestartPanel& BuildRestartPanel(engine::Transform& canvas);
// The testers' bar above the banner.
DebugPanel& BuildDebugPanel(engine::Transform& canvas);
// The delayed hint of the heads-up display.
HintController& BuildHint(engine::Transform& parent);

}  // namespace game
