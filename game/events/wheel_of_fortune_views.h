#pragma once

#include "engine/template.h"

namespace engine {
class Transform;
}

namespace game {

class WheelOfFortuneInfoPanel;
class WheelOfFortunePanel;
class WheelOfFortuneWidget;
struct LobbySceneParts;

// The wheel of fortune's panels and widget as the lobby scene places them.
// Each builder sets every reference of what it makes and answers its main component, not
// initialised yet; the lobby pieces go into the lobby scene as its other features' do.

// A reward ball of the wheel's machine: a body, a circle and its look.
engine::Template WheelOfFortuneBallTemplate();
WheelOfFortuneInfoPanel& BuildWheelOfFortuneInfoPanel(engine::Transform& canvas);
WheelOfFortunePanel& BuildWheelOfFortunePanel(engine::Transform& canvas, WheelOfFortuneInfoPanel* info);
WheelOfFortuneWidget& BuildWheelOfFortuneWidget(engine::Transform& parent, WheelOfFortunePanel& panel);
// Each feature's pieces built into the lobby scene: panels registered and started at their place,
// widgets on the main panel, queue elements in their places of the opening.
void BuildWheelOfFortuneLobbyPieces(LobbySceneParts& parts);

}  // namespace game
