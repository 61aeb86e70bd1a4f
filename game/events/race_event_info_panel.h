#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"

namespace game {

class BackgroundClickHandler;

// The race's rules popup; forced open once on the first race board.
class RaceEventInfoPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<BackgroundClickHandler> closeBg;
    engine::Handle<engine::ui::CanvasGroup> fade;
    float fadeTime = 0.3f;

    void Init();
    void Show();
    void Close();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
};

}  // namespace game
