#pragma once

#include "engine/engine.h"
#include "engine/transform.h"

namespace game {

class ContentRewardPanel;
class LivesWidget;
class OutOfLivesPopup;

// The meta game's pieces that both the lobby and the level scene place, each built the same way
// in both.
// The lives pill of a top bar, anchored at the parent's top left next to the settings button.
LivesWidget& MakeLivesWidget(engine::Transform& parent);
// The out-of-lives popup, on the scene's popup canvas; hidden.
OutOfLivesPopup& MakeOutOfLivesPopup(engine::Transform& popupCanvas);
// The reward popup, on a canvas of its own over the scene's popups; hidden.
ContentRewardPanel& MakeContentRewardPanel(engine::Engine& engine);

}  // namespace game
