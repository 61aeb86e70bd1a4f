/*
 * Turns the Android icon on at start and the iOS one off.
 */
#include "game/level_ui/platform_icon_selector.h"

#include "engine/game_object.h"

namespace game {

void PlatformIconSelector::Start() {
    if (!androidIcon) {
        return;
    }
    androidIcon->SetActive(true);
    // If both handles hold the same object, hiding it would undo the line above.
    if (iosIcon && iosIcon.Get() != androidIcon.Get()) {
        iosIcon->SetActive(false);
    }
}

}  // namespace game
