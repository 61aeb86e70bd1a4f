/*
 * Points a button's target graphic at the first listed face whose object is active, once per
 * update; when no face qualifies, the previous target stays.
 */
#include "engine/ui/button_target_graphics_selector.h"

#include "engine/game_object.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

void ButtonTargetGraphicsSelector::Update() {
    // Retried on each update while the handle is empty, so a button added later is still found.
    if (!button) {
        button = gameObject().GetComponent<Button>();
    }
    Button* target = button.Get();
    if (target == nullptr) {
        return;
    }
    for (const Handle<Graphic>& graphic : targets) {
        Graphic* face = graphic.Get();
        if (face == nullptr || !face->gameObject().activeInHierarchy()) {
            continue;
        }
        if (target->targetGraphic.Get() != face) {
            target->targetGraphic = face;
        }
        return;
    }
}

}  // namespace engine::ui
