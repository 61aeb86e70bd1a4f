#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

namespace game {

enum class RewardedButtonState : std::int32_t { RewardedAvailable = 0, RewardedNotAvailable = 1 };

// The ad badge of a rewarded button: the ad icon while an ad is ready, a loader while not.
class RewardedIconGroup final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::GameObject> adIcon;
    engine::Handle<engine::GameObject> loader;

    void SetState(RewardedButtonState state);
    [[nodiscard]] bool IsLoaderActive() const { return loaderActive_; }

  private:
    bool loaderActive_ = false;
};

// A button that plays a rewarded ad for its placement and reports whether the reward was earned.
// It polls the ad's readiness twice a second (real time, so also while the game is paused) and is
// greyed out while none is ready.
class RewardedButtonHandler final : public engine::GameBehaviour {
  public:
    static constexpr float RefreshDelayDuration = 0.5f;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    engine::Handle<RewardedIconGroup> iconGroup;

    // preClickHandler, when it answers true, takes the click over (no ad is shown). Without
    // onClickResultAction the button keeps its old listeners and the error is logged.
    void Init(std::string place, std::function<void(bool)> onClickResultAction,
              std::function<bool()> preClickHandler = {});
    [[nodiscard]] bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // A free reward needs no ad: clicks succeed at once, and polling stops.
    void SetForceFreeReward(bool value);
    void SetStateChangeListener(std::function<void(RewardedButtonState)> listener);
    void RefreshState(bool force);
    [[nodiscard]] bool IsAbleToClick() const {
        return currentState_ != RewardedButtonState::RewardedNotAvailable;
    }
    [[nodiscard]] bool IsRewardedAvailable() const;
    [[nodiscard]] std::function<void()> GetClickAction();
    [[nodiscard]] engine::ui::Button* GetButton() const { return button.Get(); }
    [[nodiscard]] RewardedButtonState State() const { return currentState_; }

    void OnEnable() override;
    void Update() override;

  private:
    void ApplyState(RewardedButtonState state);
    void OnClick();

    bool interactable_ = true;
    std::string place_;
    float refreshDelay_ = 0;
    bool forceFreeReward_ = false;
    RewardedButtonState currentState_ = RewardedButtonState::RewardedNotAvailable;
    std::function<void(bool)> onClickResultAction_;
    std::function<bool()> preClickHandler_;
    std::function<void(RewardedButtonState)> stateChangeListener_;
    bool initialized_ = false;
};

}  // namespace game
