/*
 * Looks up the base layer's current state and plays that same state again by name from a random
 * normalised time; without an animator or controller it does nothing.
 */
#include "engine/anim/animator_start_time_randomizer.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/random.h"

namespace engine {

void AnimatorStartTimeRandomizer::Start() {
    Animator* animator = gameObject().GetComponent<Animator>();
    if (animator == nullptr || animator->controller() == nullptr) {
        return;
    }
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    animator->Play(state.name, 0, Random::Value());
}

}  // namespace engine
