#pragma once

#include <functional>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"
#include "game/meta/lobby_open_queue.h"

namespace game {

class BlompRacer;
class RaceEventInfoPanel;
class RaceEventIntroPanel;
class RewardDisplay;

// The race board: five racers on level shelves, the player's rank, the time left and the result
// (a won stage's gift to open, or a loss) with the buttons to play, claim or close. The lobby's
// opening queue opens it while a stage runs or a result waits, never on the run's first lobby.
class RaceEventPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    // Seconds into the final gift's opening when it bursts.
    static constexpr float GiftBurstAt = 1.8f;

    // Set by the scene's builder.
    engine::Handle<engine::ui::CanvasGroup> group;
    float fadeTime = 0.3f;
    engine::Handle<RaceEventInfoPanel> info;
    engine::Handle<RaceEventIntroPanel> intro;
    engine::Handle<engine::ui::RectTransform> tooltip;
    engine::Handle<RewardDisplay> tooltipRewards;
    engine::Handle<engine::GameObject> fog;
    engine::Handle<engine::ui::Text> fogText;
    engine::Handle<engine::GameObject> timerHeader;
    engine::Handle<engine::GameObject> winHeader;
    engine::Handle<engine::GameObject> loseHeader;
    engine::Handle<engine::GameObject> winLight;
    engine::Handle<engine::GameObject> loseLight;
    engine::Handle<engine::ui::RectTransform> confetti;
    engine::Handle<engine::ui::RectTransform> box;
    engine::Handle<engine::ui::RectTransform> boxRoot;
    std::vector<engine::Handle<engine::GameObject>> boxes;
    engine::Handle<engine::ui::Button> backButton;
    engine::Handle<engine::ui::Button> infoButton;
    engine::Handle<engine::ui::Button> playButton;
    engine::Handle<engine::ui::Button> playCloseButton;
    engine::Handle<engine::ui::Button> playClaimButton;
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::ui::Text> stageText;
    std::vector<engine::Handle<engine::ui::Text>> shelvesTexts;
    std::vector<engine::Handle<engine::ui::RectTransform>> shelves;
    engine::Handle<engine::ui::RectTransform> topShelfPoint;
    std::vector<engine::Handle<BlompRacer>> racers;
    engine::Handle<engine::ui::RectTransform> finalGift;
    std::vector<engine::Handle<engine::GameObject>> giftDowns;
    std::vector<engine::Handle<engine::GameObject>> giftUps;
    engine::Handle<engine::ui::RectTransform> frontOrderHolder;
    engine::Handle<engine::ui::CanvasGroup> giftPanel;
    engine::Handle<engine::ui::Button> giftTapArea;
    engine::Handle<engine::ui::Text> giftTapToOpenText;
    // The final gift's animator ("MoveToCenter", "Open") and the receiver of its events.
    engine::Handle<engine::Animator> finalGiftAnimator;
    engine::Handle<engine::AnimationEventReceiver> giftEventReceiver;
    engine::Handle<SparkleBurst> finalGiftOpenParticles;
    event_views::PresentReward presentReward;
    // The lobby's play; none: the level scene fades in directly.
    std::function<void()> play;

    void Init();
    void Update() override;

    // The queue element.
    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override;

    void Show();
    void Setup();
    void Play();
    void Close();
    void CloseAndFinish();
    void LoseClose();
    void CloseAndTryNextRound();
    void ClaimClicked();
    void ClaimRewards();
    void FinalizeAndTryNext();
    void OpenIntroLayout();
    void ShowInfo();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
    [[nodiscard]] bool IsFinished() const { return isFinished_; }
    [[nodiscard]] bool IsTimedOut() const { return isTimedOut_; }
    [[nodiscard]] bool IsGiftWaitingForTap() const { return waitingForTap_; }

  private:
    engine::Routine ClaimRoutine();
    engine::Routine ForcedInfoRoutine();
    void ResetGift();

    event_views::OnceCallback OnForceClose;
    event_views::SecondTicker tick_;
    bool isFinished_ = false;
    bool isTimedOut_ = false;
    bool awaitingReward_ = false;
    bool waitingForTap_ = false;
    bool tapped_ = false;
};

}  // namespace game
