#pragma once

#include "engine/template.h"

namespace engine {
class Transform;
}

namespace game {

class ChallengeEventPanel;
class ChallengeEventWidget;
class ChallengeInfoPanel;
class TokensWinscreenWidget;
struct LobbySceneParts;

// The challenge event's panels and widgets as the lobby and the win screen place them.
// Each builder sets every reference of what it makes and answers its main component, not
// initialised yet; the lobby pieces go into the lobby scene as its other features' do.

ChallengeInfoPanel& BuildChallengeInfoPanel(engine::Transform& canvas);
ChallengeEventPanel& BuildChallengeEventPanel(engine::Transform& canvas, ChallengeInfoPanel* info);
ChallengeEventWidget& BuildChallengeEventWidget(engine::Transform& parent, ChallengeEventPanel& panel);
// The tickets' count on the campaign win screen; its ticket flies to `flyTarget`.
TokensWinscreenWidget& BuildTokensWinscreenWidget(engine::Transform& parent, engine::Transform& flyTarget,
                                                  ChallengeInfoPanel* info);
void BuildChallengeEventLobbyPieces(LobbySceneParts& parts);

}  // namespace game
