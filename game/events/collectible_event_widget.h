#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/events/event_view_parts.h"
#include "game/records/reward_remote_config.h"
#include "game/ui/lobby_items_flyer.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

class CollectibleEventInfoPanel;
class SingleRewardDisplay;
class SparkleBurst;

// The collectible event in the lobby: the current stage's bar with its count, the stage's reward
// at its end, the stars won in the last level flying in, and a completed stage's reward presented
// as a gift. Hidden while the event is locked. One of the lobby's opening steps and of the
// elements its items flyer flies.
class CollectibleEventWidget final : public engine::GameBehaviour,
                                     public ILobbyOpenQueueElement,
                                     public ILobbyItemsFlyElement {
  public:
    static constexpr float FlyDuration = 0.4f;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> ProgressText;
    engine::Handle<engine::ui::Image> ProgressBar;
    engine::Handle<engine::ui::RectTransform> StarTarget;
    engine::Handle<engine::ui::RectTransform> StarSource;
    engine::Handle<SingleRewardDisplay> RewardDisplay;
    engine::Handle<engine::ui::RectTransform> RewardPlace;
    engine::Handle<engine::ui::Button> InfoButton;
    engine::Handle<SparkleBurst> starsParticles;
    engine::Handle<SparkleBurst> giftParticles;
    engine::Handle<CollectibleEventInfoPanel> infoPanel;
    // Set by the lobby: holds the play button while a gift is presented, and shows the gift
    // (credited when the stage was completed); without it the presentation ends at once.
    std::function<void(bool)> setPlayButtonEnabled;
    event_views::PresentReward presentReward;

    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override { return presenting_; }
    [[nodiscard]] bool ShouldFlyAnything() override;
    void Fly() override;
    [[nodiscard]] bool WillShowGift() const;
    // Remembers the target and fills the bar to count / target.
    void UpdateAppearance(int itemsCount, int itemsTargetCount);

    [[nodiscard]] float Fill() const;
    [[nodiscard]] const RewardRemoteConfig& ShownReward() const { return shownReward_; }
    [[nodiscard]] bool IsPresenting() const { return presenting_; }

    void Start() override;
    // After the frame's tweens, so the count is the bar's.
    void LateUpdate() override;

  private:
    void ShowReward(const RewardRemoteConfig& reward);
    void SpawnStars(float duration);
    engine::Routine ProcessRoutine(std::function<void()> onComplete);

    int target_ = 0;
    RewardRemoteConfig shownReward_;
    bool presenting_ = false;
};

}  // namespace game
