#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {

// Asks before the level starts over.
class RestartPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnBackToGame;
    engine::Handle<engine::ui::Button> btnRestart;

    void Init();
    void Show();
    void OnBackToGameClick();
    void OnRestartClick();

    [[nodiscard]] bool IsShown() const;
};

}  // namespace game
