/*
 * Turns the object about its own forward axis each frame; speed 90 over 0.02 s gives -1.8 degrees.
 */
#include "engine/ui/ui_rotator.h"

#include "engine/time.h"
#include "engine/transform.h"

namespace engine::ui {

void UiRotator::Update() {
    const auto turn = static_cast<float>(-speed * Time::unscaledDeltaTime());
    transform().SetLocalRotation(transform().localRotation() *
                                 Quaternion::AngleAxis(turn, Vector3::Forward()));
}

}  // namespace engine::ui
