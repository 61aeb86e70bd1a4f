#pragma once

#include "engine/transform.h"

namespace game {

class LivesWidget;
class OutOfLivesPopup;

// The meta game's pieces that both the lobby and the level scene place, each built the same way
// in both.
// The lives pill of a top bar, anchored at the parent's top left next to the settings button.
LivesWidget& MakeLivesWidget(engine::Transform& parent);
// The out-of-lives popup, on the scene's popup canvas; hidden.
OutOfLivesPopup& MakeOutOfLivesPopup(engine::Transform& popupCanvas);

}  // namespace game
