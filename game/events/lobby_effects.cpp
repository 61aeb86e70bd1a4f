/*
 * Moves two lobby decorations: a burst that throws its child stars outwards and hides itself after
 * its duration, and a spinner that turns its object a little each frame. The burst takes its stars
 * from whatever children it has.
 */
#include "game/events/lobby_effects.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace game {

namespace tw = engine::tween;

void SparkleBurst::Play() {
    gameObject().SetActive(true);
    engine::Transform& root = transform();
    const int count = root.childCount();
    for (int i = 0; i < count; ++i) {
        engine::Transform& star = root.GetChild(i);
        // A replay may come while the last burst still runs, and its tweens would fight the new
        // ones over position and scale.
        tw::DOKill(star);
        // The quarter step tilts the pattern. With 8 stars the first leaves at 11.25 degrees and
        // the rest follow 45 degrees apart.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.25f) / static_cast<float>(count);
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.7f);
        star.SetLocalPosition({});
        star.SetLocalScale({0.4f, 0.4f, 1});
        tw::DOLocalMove(star, {reach * std::cos(angle), reach * std::sin(angle), 0}, duration)
            .SetEase(tw::Ease::OutQuad)
            .SetLink(star);
        tw::MakeSequence()
            .Append(tw::DOScale(star, 1.0f, duration * 0.4f).SetEase(tw::Ease::OutBack))
            .Append(tw::DOScale(star, 0.0f, duration * 0.6f).SetEase(tw::Ease::InQuad))
            .SetLink(star);
    }
    endsAt_ = engine::Time::time() + duration;
    engine::GameObject* self = &gameObject();
    tw::DelayedCall(
        duration, [self] { self->SetActive(false); }, false)
        .SetLink(*self);
}

bool SparkleBurst::IsPlaying() const {
    return gameObject().activeSelf() && engine::Time::time() < endsAt_;
}

void Spinner::Update() {
    const engine::Vector3 angles = transform().localEulerAngles();
    // Sets x and y back to 0, so a tilt given to the object is lost.
    transform().SetLocalEulerAngles(
        {0, 0, angles.z + degreesPerSecond * static_cast<float>(engine::Time::deltaTime())});
}

}  // namespace game
