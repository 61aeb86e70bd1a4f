/*
 * Builds the list of offer blocks still to take and lets the player take them in order. Init makes
 * a block for each remaining index and an arrow between neighbours, so the front of blocks_ and of
 * arrows_ both belong to the next step. A free block pays out on the click and is popped once its
 * reward has flown; a store block only starts a purchase, and the purchase event pops it. Update
 * refreshes the countdown about once a second, and HidePanel hands control back through onClose_.
 */
#include "game/meta/chain_offer_panel.h"

#include <exception>
#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/message_box_panel.h"
#include "game/meta/chain_offer_block.h"
#include "game/meta/chain_offer_data.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/iap_manager.h"
#include "game/meta/reward_display.h"
#include "game/meta/reward_utility.h"
#include "game/meta/scene_lookup.h"
#include "game/meta/zarn_kit_iap_wrapper.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"

namespace game {

namespace tw = engine::tween;

namespace {

// The block at position p is given a delay of 0.8 + 0.15 * p seconds, so the third waits 1.1 s.
// The arrow at the same position follows 0.07 s later, at 1.17 s.
constexpr float kShowDelay = 0.8f;
constexpr float kShowStep = 0.15f;
constexpr float kArrowLag = 0.07f;

ChainOfferData& Data() {
    return GameData::Inst().GetChainOfferData();
}

}  // namespace

// Nothing here clears earlier handlers or blocks, so a second call on the same panel would add a
// second set of both.
void ChainOfferPanel::Init() {
    if (engine::ui::Button* close = CloseButton.Get()) {
        close->onClick.Add([this] { Close(); });
    }
    if (!purchaseSubscription_) {
        // A throw is logged and swallowed so that the blocks are still built. Without the
        // subscription a bought block leaves only when Show finds it already claimed.
        try {
            // The event belongs to the store and may outlive this panel; the handle then yields
            // null where a raw pointer would dangle.
            engine::Handle<ChainOfferPanel> self(this);
            purchaseSubscription_ =
                ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Add([self](const std::string& id) {
                    if (ChainOfferPanel* panel = self.Get()) {
                        panel->OnPurchaseCompleted(id);
                    }
                });
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("The chain offer hears of no purchase: ") + e.what());
        }
    }
    ChainOfferData& data = Data();
    const auto variant = data.CurrentVariant();
    const int claimed = data.ClaimedBlocks();
    if (variant && blockTemplate.IsValid() && BlockContainer) {
        const int last = static_cast<int>(variant->blocks.size()) - 1;
        // With five blocks and two claimed, i runs 2, 3, 4: three blocks, two arrows, and only
        // block 2 starts as the next to take. With all five claimed the list stays empty.
        for (int i = claimed; i <= last; ++i) {
            auto& block = engine::InstantiateAs<ChainOfferBlock>(blockTemplate, BlockContainer.Get());
            block.Init(*variant, i, i == claimed);
            if (engine::ui::Button* free = block.GetFree.Get()) {
                // The captured i is the index in the variant, not the position in blocks_, so it
                // stays right after earlier blocks are popped.
                free->onClick.Add([this, i] { FreeClicked(i); });
            }
            if (engine::ui::Button* buy = block.GetInApp.Get()) {
                buy->onClick.Add([this, i] { InAppClicked(i); });
            }
            blocks_.emplace_back(&block);
            if (i < last && arrowTemplate.IsValid()) {
                arrows_.emplace_back(&engine::Instantiate(arrowTemplate, BlockContainer.Get()).transform());
            }
        }
    }
    RefreshBlockNext();
    look::HidePopup(popup);
}

void ChainOfferPanel::OnDestroy() {
    if (!purchaseSubscription_) {
        return;
    }
    try {
        ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Remove(*purchaseSubscription_);
    } catch (const std::exception&) {
        // The store went first; its listeners went with it.
    }
}

bool ChainOfferPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

// Four blocks show the hint, three hide it. Call it after each change to blocks_.
void ChainOfferPanel::RefreshBlockNext() {
    if (engine::GameObject* next = BlockNext.Get()) {
        next->SetActive(static_cast<int>(blocks_.size()) > VisibleBlocks);
    }
}

void ChainOfferPanel::Show(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    look::OpenPopup(popup);
    ChainOfferData& data = Data();
    data.SetShowWidgetNotification(false);
    // Blocks taken since the list was built (bought elsewhere) leave first, all of them: they
    // lead the list, and none may stay to be taken twice.
    const int claimed = data.ClaimedBlocks();
    // With three claimed and a list starting at index 1, blocks 1 and 2 are popped.
    while (!blocks_.empty() && blocks_.front() && blocks_.front()->Index() < claimed) {
        PopFirstBlock();
    }
    if (blocks_.empty()) {
        // PopFirstBlock hides the panel itself when it takes the last block; this covers a list
        // that was empty on entry, whose onClose must still be called.
        if (IsShown()) {
            HidePanel();  // nothing left to take
        }
        return;
    }
    for (std::size_t p = 0; p < blocks_.size(); ++p) {
        if (ChainOfferBlock* block = blocks_[p].Get()) {
            block->ShowWithAnimation(kShowDelay + kShowStep * static_cast<float>(p));
        }
    }
    for (std::size_t p = 0; p < arrows_.size(); ++p) {
        if (engine::Transform* arrow = arrows_[p].Get()) {
            // A tween left from an earlier showing would fight the new one over the scale.
            tw::DOKill(*arrow);
            arrow->SetLocalScale({0, 0, 1});
            tw::DOScale(*arrow, 1.0f, ChainOfferBlock::AnimationDuration)
                .SetEase(tw::Ease::InOutSine)
                .SetDelay(kShowDelay + kShowStep * static_cast<float>(p) + kArrowLag);
        }
    }
    // Zero makes the next Update tick at once, so the timer text is not up to a second old.
    untilTick_ = 0;
    ZarnCustomAnalyticsEvents::Get().ChainPanelOpened.Track(data.CurrentVariantIndex());
}

// The member is emptied before the call, so a listener that leads back into Show can store a new
// one without losing it.
void ChainOfferPanel::HidePanel() {
    look::ClosePopup(popup);
    // Called once: a waiting queue step must not go on twice.
    if (auto onClose = std::exchange(onClose_, {})) {
        onClose();
    }
}

void ChainOfferPanel::Close() {
    AudioManager::PlayClick();
    if (IsShown()) {
        HidePanel();
    }
}

// Both lists shrink at once while the animations run on, so a click during them is already judged
// against the new front block.
void ChainOfferPanel::PopFirstBlock() {
    if (blocks_.empty()) {
        return;
    }
    if (ChainOfferBlock* first = blocks_.front().Get()) {
        first->Hide();
    }
    blocks_.erase(blocks_.begin());
    if (!arrows_.empty()) {
        if (engine::Transform* arrow = arrows_.front().Get()) {
            tw::DOKill(*arrow);
            // The arrow leaves arrows_ right away, so this callback is what destroys its object
            // once the shrinking is done.
            engine::GameObject* object = &arrow->gameObject();
            tw::DOScaleY(*arrow, 0.0f, ChainOfferBlock::AnimationDuration)
                .SetEase(tw::Ease::InOutSine)
                .OnComplete([object] { engine::Destroy(*object); });
        }
        arrows_.erase(arrows_.begin());
    }
    if (!blocks_.empty()) {
        if (ChainOfferBlock* next = blocks_.front().Get()) {
            next->SetAvailable();
        }
    } else if (IsShown()) {
        HidePanel();
    }
    RefreshBlockNext();
}

void ChainOfferPanel::ShowClaimPrevious() {
    // In the band under the steps, clear of the one the player has to take first.
    std::optional<engine::Vector2> at;
    if (const engine::ui::RectTransform* card =
            popup.card != nullptr ? popup.card->rectTransform() : nullptr) {
        const engine::Rect box = card->screenRect();
        // The height is in the card's own units: at a scale of 0.5 the message stands 42.5 above
        // the bottom edge. Without a card, the position stays empty.
        at = engine::Vector2{box.center().x, box.y + ClaimPreviousHeight * card->lossyScale().y};
    }
    MessageBoxPanel::ShowMessage(ClaimPreviousMessage, at);
}

void ChainOfferPanel::FreeClicked(int index) {
    AudioManager::PlayClick();
    ChainOfferBlock* first = blocks_.empty() ? nullptr : blocks_.front().Get();
    if (first == nullptr || index != first->Index()) {
        ShowClaimPrevious();
        return;
    }
    // A claimed block stays at the front until its reward has landed; the disabled button marks it
    // as paid, so it cannot pay twice.
    if (engine::ui::Button* free = first->GetFree.Get(); free != nullptr && !free->interactable()) {
        return;  // already taken, flying
    }
    RewardUtility::ApplyReward(first->BlockReward(), FlySource);
    Data().BlockClaimed();
    if (engine::ui::Button* free = first->GetFree.Get()) {
        free->SetInteractable(false);
    }
    StartCoroutine(FlyThenPop(blocks_.front()));
}

// The handle is taken by value because the caller's element of blocks_ may be gone before the
// routine resumes.
engine::Routine ChainOfferPanel::FlyThenPop(engine::Handle<ChainOfferBlock> block) {
    // Shared: the display's flight may outlive this routine.
    const auto landed = std::make_shared<bool>(false);
    if (ChainOfferBlock* b = block.Get(); b != nullptr && b->Reward) {
        b->Reward->Fly([landed] { *landed = true; });
        // The wait also ends when the block is destroyed, since the landing might then never be
        // reported.
        co_await engine::WaitUntil([landed, block] { return *landed || !block; });
    }
    // Show may have popped this block during the flight; popping again would drop one that is not
    // yet taken.
    if (!blocks_.empty() && blocks_.front() == block) {
        PopFirstBlock();
    }
}

void ChainOfferPanel::InAppClicked(int index) {
    AudioManager::PlayClick();
    ChainOfferBlock* first = blocks_.empty() ? nullptr : blocks_.front().Get();
    if (first == nullptr || index != first->Index()) {
        ShowClaimPrevious();
        return;
    }
    // The block stays in the list until OnPurchaseCompleted hears of the product.
    IAPManager::Purchase(first->InAppId());
}

// Every store purchase arrives here, so products outside the variant and those not at the front
// are ignored.
void ChainOfferPanel::OnPurchaseCompleted(const std::string& productId) {
    const auto variant = Data().CurrentVariant();
    const int index = variant ? variant->GetInAppIndex(productId) : -1;
    if (index == -1 || blocks_.empty() || !blocks_.front() || blocks_.front()->Index() != index) {
        return;
    }
    if (IsShown()) {
        StartCoroutine(PopAfterRewardPanel());
    } else {
        PopFirstBlock();
    }
}

engine::Routine ChainOfferPanel::PopAfterRewardPanel() {
    const engine::Handle<ChainOfferBlock> bought = blocks_.front();
    // The reward panel listens to the same event and may be called after this one. The frame gives
    // it time to open; otherwise the wait below could end at once.
    co_await engine::NextFrame();
    co_await engine::WaitWhile([] {
        ContentRewardPanel* reward = SceneLookup::RewardPanel();
        return reward != nullptr && reward->IsShown();
    });
    if (!blocks_.empty() && blocks_.front() == bought) {
        PopFirstBlock();
    }
}

void ChainOfferPanel::Update() {
    untilTick_ -= engine::Time::deltaTime();
    if (untilTick_ <= 0) {
        untilTick_ = 1;
        Tick();
    }
}

void ChainOfferPanel::Tick() {
    const engine::TimeSpan remaining = Data().GetTimerRemaining();
    // Exactly zero is still displayed; only a negative remainder closes the panel.
    if (remaining < engine::TimeSpan::Zero) {
        HidePanel();
        return;
    }
    if (engine::ui::Text* timer = TimerText.Get()) {
        timer->SetText(look::Bold(FormattingUtils::FormatTimeTwoNumbersWithLetters(remaining)));
    }
}

bool ChainOfferPanel::ShouldBeProcessed(bool isSessionStart) {
    return !isSessionStart && Data().ShouldForceOpen();
}

void ChainOfferPanel::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    // The queue's callback becomes onClose, so the queue goes on when the panel closes.
    Show(std::move(onComplete));
    Data().OnForcedOpen();
}

}  // namespace game
