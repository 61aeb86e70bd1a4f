#pragma once

namespace engine {
class Transform;
}

namespace game {

class RaceEventDebugButtons;
class RaceEventInfoPanel;
class RaceEventIntroPanel;
class RaceEventPanel;
class RaceEventWelcomePanel;
class RaceEventWidget;
struct LobbySceneParts;

// The race's lobby views, as the lobby scene holds them.
struct RaceEventViews {
    RaceEventWidget* widget = nullptr;
    RaceEventIntroPanel* intro = nullptr;
    RaceEventWelcomePanel* welcome = nullptr;
    RaceEventPanel* board = nullptr;
    RaceEventInfoPanel* info = nullptr;
    // Only in debug builds on a debug device.
    RaceEventDebugButtons* debugButtons = nullptr;
};

// Builds the widget under `widgetParent` and the popups under `popupParent`, references set.
RaceEventViews BuildRaceEventViews(engine::Transform& widgetParent, engine::Transform& popupParent);
// Builds them into the lobby scene: the widget in the right column, the intro and the board in the
// opening queue (after their start-up at the lobby's places), the board's play and gift through
// the lobby's own.
void BuildRaceEventLobbyPieces(LobbySceneParts& parts);

}  // namespace game
