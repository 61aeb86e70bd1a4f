#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"
#include "game/meta/lobby_open_queue.h"
#include "game/state/reward_remote_config.h"

namespace game {

class RewardDisplay;

// One island of the lava map: frozen ("Empty") until its level is won, then thawed
// ("Unfreeze"), with the reward of its step in a tooltip.
class LavaEventPanelIsland final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Image> frozen;
    engine::Handle<engine::ui::Image> thawed;
    engine::Handle<engine::ui::RectTransform> pinPlace;
    engine::Handle<engine::ui::RectTransform> rewardTooltip;
    engine::Handle<RewardDisplay> rewardDisplay;

    // Jumps to the thawed or the frozen look.
    void SetCompleted(bool completed);
    // Thaws with an animation.
    void CompleteWithAnimation();
    // None hides the tooltip.
    void SetRewards(const std::optional<RewardRemoteConfig>& reward);
    void HideRewardsTooltip();
    [[nodiscard]] engine::Vector3 GetPinPlace() const;
    void AnimateAppearance();

    [[nodiscard]] bool IsCompleted() const { return completed_; }
    [[nodiscard]] bool IsTooltipShown() const;

  private:
    bool completed_ = false;
};

// The map of one chain length: the pin's start and one island and one path per level.
struct LavaEventMapVariant {
    engine::Handle<engine::GameObject> VariantRoot;
    engine::Handle<engine::ui::RectTransform> IslandZero;
    std::vector<engine::Handle<LavaEventPanelIsland>> Islands;
    std::vector<engine::Handle<engine::ui::Image>> Paths;
};

// The lava map: the chain's islands, the player's pin, the steps' rewards and the final gift. After
// a won level the next lobby plays the pin's jump (and presents the step's gift), after a lost
// chain its fall; both as an element of the lobby's opening queue.
class LavaEventPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    static constexpr float BlompFailOffset = 50;
    static constexpr float BlompFailDelay = 0.18f;
    static constexpr float BlompFailDuration = 1.0f;
    static constexpr float BlompWinDelay = 0.18f;
    static constexpr float BlompWinDuration = 0.6f;
    // Seconds into the final gift's opening when it bursts.
    static constexpr float GiftBurstAt = 1.6f;

    // Set by the scene's builder.
    engine::Handle<engine::ui::RectTransform> scaleContainer;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Button> playButton;
    engine::Handle<engine::ui::Text> levelsText;
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::GameObject> timerGroup;
    engine::Handle<engine::ui::RectTransform> playerPin;
    LavaEventMapVariant variant5;
    LavaEventMapVariant variant7;
    engine::Handle<engine::ui::RectTransform> finalGift;
    engine::Handle<engine::ui::RectTransform> finalRewardsTooltip;
    engine::Handle<RewardDisplay> finalRewardsDisplay;
    engine::Handle<engine::ui::RectTransform> giftContainer;
    engine::Handle<engine::ui::RectTransform> frontOrderHolder;
    engine::Handle<engine::ui::CanvasGroup> giftPanel;
    engine::Handle<engine::ui::Button> giftTapArea;
    engine::Handle<engine::ui::Text> giftTapToOpenText;
    // The final gift's animator ("MoveToCenter", "Open") and the receiver of its events.
    engine::Handle<engine::Animator> finalGiftAnimator;
    engine::Handle<engine::AnimationEventReceiver> giftEventReceiver;
    engine::Handle<SparkleBurst> finalGiftOpenParticles;
    event_views::PresentReward presentReward;
    // The lobby's play; none: this panel switches to the level itself.
    std::function<void()> play;
    // Called at the end of the win animation (the lobby widget's pop).
    std::function<void()> onWinAnimationEnd;

    void Init();
    void Update() override;

    // The queue element.
    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override;

    void Show(std::function<void()> onClose);
    // Draws the map as it stood that many won levels ago (0: now).
    void UpdateAppearance(int completedMinusOne);
    void Play();
    void Hide();
    void OpenAnimate();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
    [[nodiscard]] const LavaEventMapVariant* CurrentVariant() const { return currentVariant_; }
    // The win or fail animation is running.
    [[nodiscard]] bool IsAnimating() const { return animating_; }
    // The final gift waits for a tap.
    [[nodiscard]] bool IsGiftWaitingForTap() const { return waitingForTap_; }

  private:
    void Open();
    void CloseNow();
    [[nodiscard]] engine::Vector3 PinPlace(int shown) const;
    void FacePin(int shown);
    engine::Routine WinAnimation(std::optional<RewardRemoteConfig> gift, std::function<void()> onComplete);
    engine::Routine FailAnimation(std::function<void()> onComplete);
    void ResetFinalGift();
    void HandOverGift(const RewardRemoteConfig& gift, std::function<void()> onComplete);

    LavaEventMapVariant* currentVariant_ = nullptr;
    event_views::OnceCallback onClose_;
    event_views::SecondTicker ticker_;
    bool animating_ = false;
    // The reward panel holds the queue's callback.
    bool awaitingReward_ = false;
    bool waitingForTap_ = false;
    bool tapped_ = false;
};

}  // namespace game
