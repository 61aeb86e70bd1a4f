#pragma once

namespace engine {
class Transform;
}

namespace game {

class LavaEventCooldownPanel;
class LavaEventPanel;
class LavaEventStartPanel;
class LavaEventWidget;

// The lava event's lobby views, as the lobby scene holds them.
struct LavaEventViews {
    LavaEventWidget* widget = nullptr;
    LavaEventStartPanel* startPanel = nullptr;
    LavaEventPanel* panel = nullptr;
    LavaEventCooldownPanel* cooldownPanel = nullptr;
};

// Builds the widget under `widgetParent` and the three popups under `popupParent` (a full-screen
// rectangle of the lobby's popup canvas), with their references set.
LavaEventViews BuildLavaEventViews(engine::Transform& widgetParent, engine::Transform& popupParent);
// Wires their buttons and hides the popups, as the lobby's start-up does.
void InitLavaEventViews(const LavaEventViews& views);

}  // namespace game
