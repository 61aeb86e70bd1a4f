/*
 * Runs the star's one-way life: Activate and Destroy each stamp their time and an end time, and
 * whichever comes first blocks the other.
 */
#include "game/board/collectible_event_group.h"

#include "game/services/audio_manager.h"

namespace game {

void CollectibleEventGroup::Init(int color, bool isBig) {
    color_ = color;
    scale_.Set(isBig ? kBigScale : kSmallScale);
}

void CollectibleEventGroup::SetBig(float duration) {
    const double now = Now();
    scale_.Kill(now);
    scale_.MoveTo(kBigScale, now, duration, engine::tween::Ease::OutBack);
}

void CollectibleEventGroup::Activate() {
    if (collectedAt_ || destroyedAt_) {
        return;
    }
    const double now = Now();
    collectedAt_ = now;
    // IsFinished turns true once the clock reaches this, so a star collected at 10 finishes at 13.
    endsAt_ = now + kCollectDuration;
    // Called after collectedAt_ is set, so a callback that leads back to Activate cannot count
    // twice.
    if (onCollected_) {
        onCollected_();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayGameplayCollectableItem();
    }
}

void CollectibleEventGroup::Destroy() {
    if (collectedAt_ || destroyedAt_) {
        return;
    }
    const double now = Now();
    destroyedAt_ = now;
    scale_.Kill(now);
    scale_.MoveTo(0, now, kDestroyDuration, engine::tween::Ease::Linear);
    endsAt_ = now + kDestroyDuration;
}

}  // namespace game
