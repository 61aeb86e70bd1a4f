/*
 * Shows one block of the chain offer and moves it in and out. Init copies the block's product id
 * and reward from the variant; an empty id marks a free block, which decides the button shown and
 * whether a price is looked up. Whether the block is open is kept in its visuals alone, set by
 * ShowOpen and read back by IsAvailable.
 */
#include "game/meta/chain_offer_block.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/look.h"
#include "game/meta/reward_display.h"
#include "game/meta/store_prices.h"

namespace game {

namespace tw = engine::tween;

void ChainOfferBlock::Init(const ChainOfferVariantConfig& variant, int index, bool available) {
    index_ = index;
    // An index outside the variant leaves id and reward as they were; on a new block that means
    // free, with a default reward.
    if (index >= 0 && index < static_cast<int>(variant.blocks.size())) {
        const ChainOfferBlockConfig& block = variant.blocks[static_cast<std::size_t>(index)];
        inAppId_ = block.inAppId;
        reward_ = block.reward;
    }
    ShowOpen(available);
    const bool free = inAppId_.empty();
    if (engine::ui::Button* get = GetFree.Get()) {
        get->gameObject().SetActive(free);
    }
    if (engine::ui::Button* buy = GetInApp.Get()) {
        buy->gameObject().SetActive(!free);
    }
    if (!free) {
        RefreshPrice();
    }
    if (RewardDisplay* display = Reward.Get()) {
        display->SetReward(reward_);
    }
}

bool ChainOfferBlock::IsAvailable() const {
    // Reads the object's own flag, so a hidden parent does not make an open block count as closed.
    // Without the object the block counts as closed.
    const engine::GameObject* on = AvailableBg.Get();
    return on != nullptr && on->activeSelf();
}

void ChainOfferBlock::SetAvailable() {
    ShowOpen(true);
}

void ChainOfferBlock::ShowOpen(bool open) {
    engine::SetActive(AvailableBg, open);
    engine::SetActive(UnavailableBg, !open);
    engine::SetActive(FreeLabel, open);
    engine::SetActive(LockIcon, !open);
    if (engine::ui::Image* plate = FreePlate.Get()) {
        plate->SetColor(open ? look::kPrimary : look::kLocked);
    }
    if (engine::ui::Image* plate = InAppPlate.Get()) {
        plate->SetColor(open ? look::kSecondary : look::kLocked);
    }
}

void ChainOfferBlock::RefreshPrice() {
    if (engine::ui::Text* price = InAppPrice.Get()) {
        price->SetText(look::Bold(StorePriceText(inAppId_)));
    }
}

void ChainOfferBlock::ShowWithAnimation(float delay) {
    engine::Transform& self = transform();
    // Stops a running tween first, or both would drive the same scale.
    tw::DOKill(self);
    self.SetLocalScale({0, 0, 1});
    // The tween ends after the delay plus AnimationDuration, so the callback looks the block up
    // again and does nothing if it is gone.
    engine::Handle<ChainOfferBlock> handle(this);
    tw::DOScale(self, 1.0f, AnimationDuration)
        .SetEase(tw::Ease::InOutSine)
        .SetDelay(delay)
        .OnComplete([handle] {
            if (ChainOfferBlock* block = handle.Get(); block != nullptr && !block->inAppId_.empty()) {
                block->RefreshPrice();
            }
        });
}

void ChainOfferBlock::Hide() {
    engine::Transform& self = transform();
    tw::DOKill(self);
    engine::ui::RectTransform* rect = engine::ui::RectOf(*this);
    // The starting height, taken once: 200 at scale 0.25 gives 50. Scaling the current height on
    // each update would compound and shrink it too fast.
    const float height = rect != nullptr ? rect->sizeDelta().y : 0;
    engine::GameObject* object = &gameObject();
    // The height folds with the scale, so the blocks below move up as it goes.
    tw::DOScaleY(self, 0.0f, AnimationDuration)
        .SetEase(tw::Ease::InOutSine)
        .OnUpdate([rect, height, &self] {
            if (rect != nullptr) {
                rect->SetSizeDelta({rect->sizeDelta().x, height * self.localScale().y});
            }
        })
        .OnComplete([object] { engine::Destroy(*object); });
}

}  // namespace game
