/*
 * Keeps a button in step with the readiness of a rewarded ad and turns its clicks into a result.
 * Update polls through RefreshState, which works out the state and hands it to ApplyState, where
 * badge, button and listener are brought up to date. A click goes through OnClick: the pre-click
 * handler may take it, a free reward succeeds at once, and otherwise the ad service is asked and
 * its answer is passed on.
 */
#include "game/ui/rewarded_button_handler.h"

#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/state/service_wrappers.h"

namespace game {

void RewardedIconGroup::SetState(RewardedButtonState state) {
    loaderActive_ = state == RewardedButtonState::RewardedNotAvailable;
    if (engine::GameObject* icon = adIcon.Get()) {
        icon->SetActive(!loaderActive_);
    }
    if (engine::GameObject* spinner = loader.Get()) {
        spinner->SetActive(loaderActive_);
    }
}

void RewardedButtonHandler::Init(std::string place, std::function<void(bool)> onClickResultAction,
                                 std::function<bool()> preClickHandler) {
    place_ = std::move(place);
    onClickResultAction_ = std::move(onClickResultAction);
    preClickHandler_ = std::move(preClickHandler);
    if (onClickResultAction_) {
        if (engine::ui::Button* b = button.Get()) {
            // Clearing first keeps a second Init from making one click run OnClick twice.
            b->onClick.Clear();
            b->onClick.Add([this] { OnClick(); });
        }
    } else {
        engine::Debug::LogError("Forgot to provide not null onClick action");
    }
    initialized_ = true;
    // OnEnable skips its refresh before Init, so a component that is already active gets it here.
    if (isActiveAndEnabled()) {
        RefreshState(true);
        refreshDelay_ = RefreshDelayDuration;
    }
}

void RewardedButtonHandler::OnEnable() {
    if (initialized_) {
        RefreshState(true);
        refreshDelay_ = RefreshDelayDuration;
    }
}

void RewardedButtonHandler::Update() {
    if (forceFreeReward_) {
        return;
    }
    // Counts down, then refreshes on the next frame: with 0.2 s frames the delay goes 0.5, 0.3,
    // 0.1, -0.1 and the fourth frame asks again.
    if (refreshDelay_ > 0) {
        refreshDelay_ -= static_cast<float>(engine().time().unscaledDeltaTime);
        return;
    }
    RefreshState(false);
    refreshDelay_ = RefreshDelayDuration;
}

void RewardedButtonHandler::SetInteractable(bool value) {
    interactable_ = value;
    // Reapplies the unchanged state, so the listener is called here too.
    ApplyState(currentState_);
}

void RewardedButtonHandler::SetForceFreeReward(bool value) {
    forceFreeReward_ = value;
    RefreshState(true);
}

void RewardedButtonHandler::SetStateChangeListener(std::function<void(RewardedButtonState)> listener) {
    stateChangeListener_ = std::move(listener);
}

bool RewardedButtonHandler::IsRewardedAvailable() const {
    if (place_.empty()) {
        engine::Debug::LogError("Placement is not set: " + gameObject().name());
        return false;
    }
    return AdsService::IsRewardedAvailable();
}

void RewardedButtonHandler::RefreshState(bool force) {
    // A free reward answers first, so neither the ad service nor the place is looked at.
    const RewardedButtonState state = forceFreeReward_ || IsRewardedAvailable()
                                          ? RewardedButtonState::RewardedAvailable
                                          : RewardedButtonState::RewardedNotAvailable;
    if (force || state != currentState_) {
        ApplyState(state);
    }
    if (RewardedIconGroup* group = iconGroup.Get()) {
        group->gameObject().SetActive(!forceFreeReward_);
    }
}

void RewardedButtonHandler::ApplyState(RewardedButtonState state) {
    currentState_ = state;
    if (RewardedIconGroup* group = iconGroup.Get()) {
        group->SetState(state);
    }
    // interactable_ greys the button without touching currentState_, so IsAbleToClick can be true
    // while the button is off.
    const bool enabled = state == RewardedButtonState::RewardedAvailable && interactable_;
    if (engine::ui::Button* b = button.Get()) {
        b->SetInteractable(enabled);
    }
    if (stateChangeListener_) {
        stateChangeListener_(state);
    }
}

std::function<void()> RewardedButtonHandler::GetClickAction() {
    // The caller may keep this past the component's life; the handle then makes it do nothing.
    return [handle = engine::Handle<RewardedButtonHandler>(this)] {
        if (RewardedButtonHandler* self = handle.Get()) {
            self->OnClick();
        }
    };
}

void RewardedButtonHandler::OnClick() {
    if (preClickHandler_ && preClickHandler_()) {
        return;
    }
    if (forceFreeReward_) {
        onClickResultAction_(true);
        return;
    }
    // The answer may come after the component is gone, so the handle is resolved then.
    AdsService::ShowRewarded(place_, [handle = engine::Handle<RewardedButtonHandler>(this)](bool success) {
        if (RewardedButtonHandler* self = handle.Get(); self != nullptr && self->onClickResultAction_) {
            self->onClickResultAction_(success);
        }
    });
}

}  // namespace game
