#pragma once

#include "engine/template.h"

namespace engine {
class Transform;
}

namespace game {

class LobbyLevelWidget;
class LobbySkillWidget;
class LobbyWinstreakWidget;
class SkillInfoPanel;
class WinstreakInfoPanel;
class TutorOverlayPanel;
struct LobbySceneParts;

// The lobby's level widget with its streak and skill badges, and the tutorial overlay, as the lobby
// scene places them: popups go on the scene's popup canvas, widgets under the parent the lobby
// gives them. Each builder sets every reference of what it makes and answers its main component,
// not initialised yet.

// The next level with its hard-level bar and badges.
LobbyLevelWidget& BuildLobbyLevelWidget(engine::Transform& parent);

// The finger overlay, over the screen's widgets and under the popups.
TutorOverlayPanel& BuildTutorOverlayPanel(engine::Transform& parent);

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
