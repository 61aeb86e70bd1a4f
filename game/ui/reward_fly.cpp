/*
 * Sends reward icons to a target by tweens and reports their landing. FlyIcons is a coroutine that
 * starts one FlyIcon after another, and FlyIcon sets up all the tweens of its icon at once, using
 * delays to order them. The tweens are linked to the icon's object, so they end with it.
 */
#include "game/ui/reward_fly.h"

#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/services/audio_manager.h"

namespace game {

namespace tw = engine::tween;

void RewardFly::FlyIcon(engine::ui::RectTransform& icon, float delay, const engine::ui::RectTransform& target,
                        std::function<void()> onLanded, bool destroyAfter) {
    // Read once: a target that moves later is not followed by this icon.
    const engine::Vector3 to = target.transform().position();
    tw::DOScale(icon, 1.2f, 0.4f).SetEase(tw::Ease::InOutSine).SetLink(icon.gameObject());
    tw::DOMove(icon, to, 0.4f)
        .SetDelay(delay + 0.2f)
        .SetEase(tw::Ease::InOutSine)
        .SetLink(icon.gameObject())
        .OnComplete([landed = std::move(onLanded)] {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayBoosterCollect();
            }
            if (landed) {
                landed();
            }
        });
    // With delay 0 the growth ends at 0.4 s, just as this shrink starts; the shrink ends at 0.6 s
    // together with the move.
    tw::DOScale(icon, 0.0f, 0.2f).SetDelay(delay + 0.4f).SetEase(tw::Ease::InSine).SetLink(icon.gameObject());
    if (destroyAfter) {
        engine::GameObject* object = &icon.gameObject();
        // The move lands at delay + 0.6 s, with the shrink: the copy goes after both.
        tw::DelayedCall(
            delay + 0.65f,
            [handle = engine::Handle<engine::GameObject>(object)] {
                if (engine::GameObject* o = handle.Get()) {
                    engine::Destroy(*o);
                }
            },
            false);
    }
}

engine::Routine RewardFly::FlyIcons(std::vector<engine::Handle<engine::ui::RectTransform>> icons, float delay,
                                    engine::Handle<engine::ui::RectTransform> target,
                                    std::function<void()> onFinish, bool destroyAfter) {
    // Shared by the landing callbacks, which can run after the coroutine has ended.
    auto finish = std::make_shared<std::function<void()>>(std::move(onFinish));
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::ui::RectTransform* icon = icons[i].Get();
        const engine::ui::RectTransform* to = target.Get();
        if (icon != nullptr && to != nullptr) {
            const bool last = i + 1 == icons.size();
            FlyIcon(
                *icon, delay, *to,
                [finish, last] {
                    if (last && *finish) {
                        (*finish)();
                    }
                },
                destroyAfter);
        }
        // No wait follows the last icon. Three icons with delay 0 start at about 0, 0.095 and 0.19
        // s, so the last lands at about 0.79 s.
        if (i + 1 < icons.size()) {
            co_await engine::WaitForSeconds(IconInterval);
        }
    }
}

}  // namespace game
