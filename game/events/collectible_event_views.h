#pragma once

#include "engine/template.h"

namespace engine {
class Transform;
}

namespace game {

class CollectibleEventInfoPanel;
class CollectibleEventWidget;
struct LobbySceneParts;

// The collectible event's panel and widget as the lobby scene places them.
// Each builder sets every reference of what it makes and answers its main component, not
// initialised yet; the lobby pieces go into the lobby scene as its other features' do.

CollectibleEventInfoPanel& BuildCollectibleEventInfoPanel(engine::Transform& canvas);
CollectibleEventWidget& BuildCollectibleEventWidget(engine::Transform& parent,
                                                    CollectibleEventInfoPanel* info);
void BuildCollectibleEventLobbyPieces(LobbySceneParts& parts);

}  // namespace game
