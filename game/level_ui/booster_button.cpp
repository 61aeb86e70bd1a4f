/*
 * Drives one booster button: whether it is unlocked, what its badge shows and whether a tap
 * reaches the bar. Init binds the button and its badge to the same stock record, which both hold
 * by plain pointer, and subscribes the badge to changes of the amount. A tap goes through OnClick,
 * which checks the lock and the game before it hands the record to the callback. OnDestroy takes
 * the subscription back.
 */
#include "game/level_ui/booster_button.h"

#include "engine/log.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/look.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

void BoosterButtonLockedView::ShowHint() {
    engine::Debug::LogError("Locked");
}

void BoosterButtonActiveView::RefreshState() {
    // Before Init there is no data, and the badge then looks the same as at zero.
    const int amount = boosterData_ != nullptr ? boosterData_->GetAmount() : 0;
    if (engine::GameObject* empty = emptyGroup.Get()) {
        empty->SetActive(amount == 0);
    }
    if (engine::GameObject* full = notEmptyGroup.Get()) {
        full->SetActive(amount != 0);
    }
    if (amount != 0 && labelAmount) {
        labelAmount->SetText(look::Bold(std::to_string(amount)));
    }
}

bool BoosterButton::IsBoosterUnlocked() const {
    if (boosterData_ == nullptr) {
        return false;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const int level = GameData::Inst().GetCurrentLevelNumber();
    // The unlock level itself counts: with hammerUnlockLevel at 5, level 4 gives false and level 5
    // gives true.
    switch (boosterData_->GetBoosterType()) {
        case BoosterType::Hammer:
            return level >= config->hammerUnlockLevel;
        case BoosterType::Shuffle:
            return level >= config->shuffleUnlockLevel;
    }
    engine::Debug::LogError("Unknown booster type " + BoosterTypeName(boosterData_->GetBoosterType()));
    return false;
}

void BoosterButton::Init(BoosterData& data, std::function<void(BoosterData&)> callback) {
    boosterData_ = &data;
    // Kept apart from the record because OnDestroy needs the type when the record itself may be
    // gone.
    boosterType_ = data.GetBoosterType();
    callback_ = std::move(callback);
    const bool unlocked = IsBoosterUnlocked();
    if (BoosterButtonActiveView* view = activeView.Get()) {
        view->Init(data);
        view->SetActive(unlocked);
        if (unlocked) {
            view->RefreshState();
        }
    }
    if (amountSubscription_) {
        data.OnAmountChanged().Remove(*amountSubscription_);
    }
    amountSubscription_ = data.OnAmountChanged().Add([this](int /*amount*/) {
        if (BoosterButtonActiveView* view = activeView.Get()) {
            view->RefreshState();
        }
    });
    if (engine::ui::Button* button = btn.Get()) {
        button->onClick.Add([this] { OnClick(); });
    }
}

void BoosterButton::OnClick() {
    AudioManager::PlayClick();
    GameManager* manager = GameManager::Instance();
    // ProcessAndAllowGameplay comes after the lock check, so a tap on a locked booster plays the
    // click and never reaches it.
    if (boosterData_ != nullptr && IsBoosterUnlocked() && manager != nullptr &&
        manager->ProcessAndAllowGameplay() && callback_) {
        callback_(*boosterData_);
    }
}

void BoosterButton::OnDestroy() {
    if (!amountSubscription_ || boosterData_ == nullptr) {
        return;
    }
    // Through the player data afresh: the stock may have gone with it before the scene.
    try {
        GameData::Inst()
            .GetBoostersData()
            .GetBoosterData(boosterType_)
            .OnAmountChanged()
            .Remove(*amountSubscription_);
    } catch (const std::exception&) {
        // No stock of this type any more, so no listener either.
    }
    amountSubscription_.reset();
}

}  // namespace game
