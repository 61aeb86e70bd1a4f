#pragma once

namespace engine {
class Transform;
}

namespace game {

class LavaEventCooldownPanel;
class LavaEventPanel;
class LavaEventStartPanel;
class LavaEventWidget;
struct LobbySceneParts;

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
// Wires the popups' buttons and hides them; the widget's button is wired by its own Init.
void InitLavaEventPopups(const LavaEventViews& views);
// Builds them into the lobby scene: the widget in the left column, the start popup and the map in
// the opening queue, the map's play and gifts through the lobby's own.
void BuildLavaEventLobbyPieces(LobbySceneParts& parts);

}  // namespace game
