/*
 * Grows a shop item to full size or drops it to zero, stopping the item's running tweens first.
 */
#include "game/shop/shop_motion.h"

#include "engine/transform.h"
#include "engine/tween/tweens.h"

namespace game::shop_motion {

namespace tw = engine::tween;

void ScaleIn(engine::Transform& item, float delay) {
    tw::DOKill(item);
    // The link ties the tween to the item's lifetime.
    tw::DOScale(item, 1.0f, ScaleInDuration).SetEase(tw::Ease::OutBack).SetDelay(delay).SetLink(item);
}

void ScaleToZero(engine::Transform& item) {
    tw::DOKill(item);
    item.SetLocalScale({0, 0, 1});
}

}  // namespace game::shop_motion
