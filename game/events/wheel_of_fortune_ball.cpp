/*
 * Holds one ball's rarity and reward, shows both, and turns collisions into sounds whose loudness
 * follows the speed of the hit.
 */
#include "game/events/wheel_of_fortune_ball.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/transform.h"
#include "game/services/audio_manager.h"
#include "game/shop/single_reward_display.h"

namespace game {

void WheelOfFortuneBall::Init(Rarity rarity) {
    rarity_ = rarity;
    const std::pair<engine::GameObject*, Rarity> backs[] = {
        {commonBack.Get(), Rarity::Common}, {rareBack.Get(), Rarity::Rare}, {epicBack.Get(), Rarity::Epic}};
    // Backs that are not set are skipped; the others are switched on or off, so a repeated Init()
    // leaves no old back showing.
    for (const auto& [back, shown] : backs) {
        if (back != nullptr) {
            back->SetActive(shown == rarity);
        }
    }
}

void WheelOfFortuneBall::SetReward(const RewardRemoteConfig& reward) {
    reward_ = reward;
    if (SingleRewardDisplay* display = rewardDisplay.Get()) {
        display->SetReward(reward);
    }
}

void WheelOfFortuneBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Speeds in canvas units, whatever the screen's scale.
    const engine::Transform* parent = transform().parent();
    // The floor keeps the division below finite when the parent is scaled down to zero.
    const float scale = parent != nullptr ? std::max(parent->lossyScale().x, 1e-4f) : 1.0f;
    const float speed = collision.relativeVelocity.Magnitude() / scale;
    AudioManager* audio = AudioManager::Instance();
    if (speed < SilentBelow || audio == nullptr) {
        return;
    }
    // A relative velocity of 500 under a parent scale of 0.5 is 1000 canvas units, so volume 0.5;
    // above 2000 units the value passed exceeds 1.
    const float volume = speed / FullVolumeAt;
    if (dynamic_cast<const engine::CircleCollider2D*>(collision.other) != nullptr) {
        audio->PlayWheelSpinBallHit(volume);
    } else {
        audio->PlayWheelSpinBallHitGlass(volume);
    }
}

}  // namespace game
