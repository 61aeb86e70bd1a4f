/*
 * Keeps an object on the badge's place in the world and drops particles along the way it has
 * moved. SetTrailEnabled places it without emitting, then LateUpdate calls Follow each frame,
 * which asks TrackedPosition for the target and emits by distance travelled.
 */
#include "game/level_ui/winstreak_trail_particles.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/winstreak_widget.h"

namespace game {

void WinstreakTrailParticles::SetTrailEnabled(bool isEnable, WinstreakWidget& winstreakWidget) {
    if (!camera_) {
        camera_ = engine::Camera::main();
    }
    if (!widget_) {
        widget_ = &winstreakWidget;
    }
    if (isEnable) {
        // Dropping the leftover fraction and jumping to the badge before activation prevents a
        // line of sparks from the place where the trail last stopped.
        pending_ = 0;
        Follow(false);
    }
    gameObject().SetActive(isEnable);
}

bool WinstreakTrailParticles::TrackedPosition(engine::Vector3& out) const {
    const engine::Camera* camera = camera_.Get();
    const WinstreakWidget* widget = widget_.Get();
    const engine::ui::RectTransform* rect =
        widget != nullptr ? engine::ui::RectOf(widget->transform()) : nullptr;
    if (camera == nullptr || rect == nullptr) {
        return false;
    }
    const engine::Vector2 screen = rect->screenRect().center();
    // Distance from the camera to the plane along z: a camera at z = -10 gives 9.5.
    const float depth = kPlaneZ - camera->transform().position().z;
    out = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return true;
}

void WinstreakTrailParticles::Follow(bool emit) {
    engine::Vector3 target;
    if (!TrackedPosition(target)) {
        return;
    }
    const engine::Vector3 from = transform().position();
    if (!emit) {
        transform().SetPosition(target);
        return;
    }
    // Sparks are laid along the way travelled this frame, so a fast badge leaves an even line.
    const engine::Vector3 step = target - from;
    // The fraction is carried over, so slow movement still adds up. A step of 0.1 units gives 1.4:
    // one spark now and 0.4 kept; the next such step makes 1.8.
    pending_ += step.Magnitude() * kSparksPerUnit;
    const int count = static_cast<int>(pending_);
    pending_ -= static_cast<float>(count);
    for (int i = 1; i <= count; ++i) {
        // The emitters move with this object, so it is moved to each point before emitting. With a
        // count of zero the loop, and its division, never runs.
        transform().SetPosition(from + step * (static_cast<float>(i) / static_cast<float>(count)));
        if (engine::ParticleEmitter* emitter = sparks.Get()) {
            emitter->Emit(1);
        }
        // Glow comes with every second spark of the frame.
        if (engine::ParticleEmitter* emitter = glow.Get(); emitter != nullptr && i % 2 == 0) {
            emitter->Emit(1);
        }
    }
    transform().SetPosition(target);
}

void WinstreakTrailParticles::LateUpdate() {
    Follow(true);
}

}  // namespace game
