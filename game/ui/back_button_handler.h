#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

// Routes the back key (Escape) to the button of the topmost open panel: handlers line up as their
// objects are enabled, and only the last one in line reacts. A win panel puts a blocker on top
// so that the key does nothing while it shows.
class BackButtonHandler final : public engine::GameBehaviour {
  public:
    // The button clicked; by default the one on the same object, found when first needed.
    engine::Handle<engine::ui::Button> button;

    // Puts `blocker` on top of the line until it is deactivated or destroyed.
    static void PreventBackButtonWorking(engine::GameObject& blocker);
    // The line, topmost last (tests).
    [[nodiscard]] static const std::vector<engine::Handle<engine::GameObject>>& AllHandlers();
    static void ResetForTests();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

// The close button of a popup's card, in its corner, with the back key behind it.
engine::ui::Button& MakePopupCloseButton(engine::ui::Image& card, std::function<void()> onClick);

}  // namespace game
