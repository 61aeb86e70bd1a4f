#pragma once

#include <functional>

#include "engine/engine.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class SettingsPanel;
class Shop;
class UiManager;

// The level scene's interface as the scene holds it: the heads-up display's root and template,
// the coin counter, the win, fail, settings and shop popups, the booster bar, the lives counter,
// the toast and the fade, each set into the interface root.
UiManager& BuildLevelInterface(engine::Engine& engine);

// The heads-up display of the default colour scheme: level label, settings and restart or home
// buttons, and the targets strip.
engine::Template GamePanelTemplate();

// Popups both scenes place on their popup canvas.
SettingsPanel& MakeSettingsPanel(engine::Transform& popupCanvas);
Shop& MakeShop(engine::Transform& popupCanvas);

}  // namespace game
