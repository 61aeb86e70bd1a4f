#pragma once

#include "engine/template.h"

namespace engine {
class Transform;
}

namespace game {

class ChallengeEventPanel;
class ChallengeEventWidget;
class ChallengeInfoPanel;
class CollectibleEventInfoPanel;
class CollectibleEventWidget;
class TutorOverlayPanel;
class WheelOfFortuneInfoPanel;
class WheelOfFortunePanel;
class WheelOfFortuneWidget;

// The live events' panels and widgets as the lobby scene places them: popups go on the scene's
// popup canvas, widgets under the parent the lobby gives them. Each builder sets every reference
// of what it makes and answers its main component, not initialised yet.

// A reward ball of the wheel's machine: a body, a circle and its look.
engine::Template WheelOfFortuneBallTemplate();
WheelOfFortuneInfoPanel& BuildWheelOfFortuneInfoPanel(engine::Transform& canvas);
WheelOfFortunePanel& BuildWheelOfFortunePanel(engine::Transform& canvas, WheelOfFortuneInfoPanel* info);
WheelOfFortuneWidget& BuildWheelOfFortuneWidget(engine::Transform& parent, WheelOfFortunePanel& panel);

// The finger overlay, on its own canvas above the lobby's widgets.
TutorOverlayPanel& BuildTutorOverlayPanel(engine::Transform& canvas);

}  // namespace game
