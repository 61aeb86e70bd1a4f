#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/look.h"

namespace game {

// The level's settings popup: sound and vibration switches. The rest of it (the colour hint, the
// notifications switch, the support links) comes with the settings panel itself.
class SettingsPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::ui::Button> btnSound;
    engine::Handle<engine::ui::Button> btnHaptic;

    void Init();
    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;

  private:
    void Refresh();
};

}  // namespace game
