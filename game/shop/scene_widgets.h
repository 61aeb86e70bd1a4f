#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"

namespace game {

class CurrencyCounter;
class FadeManager;
class MessageBoxPanel;

// Pieces both the lobby and the level scene place: each on its own canvas or under a parent.
// What every scene of the game has: the event system, the sound player of the run, and the main
// camera over the game's background; answers the camera.
engine::Camera& MakeSceneBasics(engine::Engine& engine);
// The scene's full-screen fade, opaque at first.
FadeManager& MakeFadeManager(engine::Engine& engine);
// The scene's toast, hidden until a message comes.
MessageBoxPanel& MakeMessageBoxPanel(engine::Engine& engine);
// The coin counter pill of a top bar, anchored at the parent's top right; `addButton` receives the
// pill's plus button.
CurrencyCounter& MakeCoinsCounter(engine::Transform& parent, engine::ui::Button*& addButton);

}  // namespace game
