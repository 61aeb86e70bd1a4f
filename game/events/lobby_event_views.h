#pragma once

#include "engine/template.h"

namespace engine {
class Transform;
}

namespace game {

class ChallengeEventPanel;
class LobbyLevelWidget;
class LobbySkillWidget;
class LobbyWinstreakWidget;
class SkillInfoPanel;
class WinstreakInfoPanel;
class ChallengeEventWidget;
class ChallengeInfoPanel;
class CollectibleEventInfoPanel;
class CollectibleEventWidget;
class TokensWinscreenWidget;
class TutorOverlayPanel;
struct LobbySceneParts;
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

ChallengeInfoPanel& BuildChallengeInfoPanel(engine::Transform& canvas);
ChallengeEventPanel& BuildChallengeEventPanel(engine::Transform& canvas, ChallengeInfoPanel* info);
ChallengeEventWidget& BuildChallengeEventWidget(engine::Transform& parent, ChallengeEventPanel& panel);
// The tickets' count on the campaign win screen; its ticket flies to `flyTarget`.
TokensWinscreenWidget& BuildTokensWinscreenWidget(engine::Transform& parent, engine::Transform& flyTarget,
                                                  ChallengeInfoPanel* info);

CollectibleEventInfoPanel& BuildCollectibleEventInfoPanel(engine::Transform& canvas);
CollectibleEventWidget& BuildCollectibleEventWidget(engine::Transform& parent,
                                                    CollectibleEventInfoPanel* info);

// The next level with its hard-level bar and badges.
LobbyLevelWidget& BuildLobbyLevelWidget(engine::Transform& parent);

// The finger overlay, over the screen's widgets and under the popups.
TutorOverlayPanel& BuildTutorOverlayPanel(engine::Transform& parent);

// Each feature's pieces built into the lobby scene: panels registered and started at their place,
// widgets on the main panel, queue elements in their places of the opening.
void BuildWheelOfFortuneLobbyPieces(LobbySceneParts& parts);
void BuildChallengeEventLobbyPieces(LobbySceneParts& parts);
void BuildCollectibleEventLobbyPieces(LobbySceneParts& parts);
// The level widget in the middle, the items flyer over it, the collectible widget and the
// battle pass's, and the lava decoration behind the logo.
void BuildLobbyWidgetsPieces(LobbySceneParts& parts);
// The level widget's streak and skill badges, and their popups.
LobbyWinstreakWidget& BuildLobbyWinstreakWidget(engine::Transform& levelWidget);
LobbySkillWidget& BuildLobbySkillWidget(engine::Transform& levelWidget);
WinstreakInfoPanel& BuildWinstreakInfoPanel(engine::Transform& canvas);
SkillInfoPanel& BuildSkillInfoPanel(engine::Transform& canvas);
void BuildLobbyBadgesPieces(LobbySceneParts& parts);
// Last of all: it points at the other features' widgets.
void BuildTutorOverlayLobbyPieces(LobbySceneParts& parts);

}  // namespace game
