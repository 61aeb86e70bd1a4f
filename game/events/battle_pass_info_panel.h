#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"

namespace game {

class BackgroundClickHandler;

// The battle pass's information page.
class BattlePassInfoPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<BackgroundClickHandler> closeHandler;
    engine::Handle<engine::ui::Button> closeButton;
    // Hides the lobby's finger tutorial; none while the lobby has none.
    std::function<void()> hideTutorial;

    void Init();
    void Show();
    void Close();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
};

}  // namespace game
