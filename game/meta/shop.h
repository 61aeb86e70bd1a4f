#pragma once

#include <string>

#include "engine/component.h"
#include "game/level_ui/look.h"

namespace game {

// The coins shop of a scene. Its offers come with the shop itself; until then it opens as a panel
// that names where it was opened from and closes again.
class Shop final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    look::Popup popup;

    void Init();
    // `context` says which button opened it, for the analytics.
    void Show(const std::string& context);
    void Hide();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const std::string& LastContext() const { return lastContext_; }

  private:
    std::string lastContext_;
};

}  // namespace game
