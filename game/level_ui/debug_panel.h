#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class SessionData;

// Testers' buttons on debug devices: previous and next level, next colour scheme, win, zoom in
// and out, with the level's name and its move count. The level and win buttons exist only in
// debug builds, so no remote flag can turn them on in a shipped game.
class DebugPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> btnPrevLevel;
    engine::Handle<engine::ui::Button> btnNextLevel;
    engine::Handle<engine::ui::Button> btnNextColorScheme;
    engine::Handle<engine::ui::Button> btnWin;
    engine::Handle<engine::ui::Button> btnZoomIn;
    engine::Handle<engine::ui::Button> btnZoomOut;
    engine::Handle<engine::ui::Text> levelName;
    engine::Handle<engine::ui::Text> stepCount;
    // Moves the stored colour-scheme index by its argument; set where the colour schemes live.
    std::function<void(int amount)> changeColorSchemeIndex;

    // Hidden unless the device is a debug device; the buttons are wired either way.
    void Init(SessionData& session);
    void RefreshDebugLevelName();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }

  private:
    void NextColorScheme();
    void Win();
    void RefreshStepCounter(int count);

    SessionData* session_ = nullptr;
};

}  // namespace game
