/*
 * Runs the popup in which the player picks one of two saves, from the queued conflict to the
 * chosen save or load. Process and ShowIfQueued take the conflict out of PendingCloudConflict and
 * pass it to Show, which fills both sides and preselects one. SelectButton moves the selection,
 * Choose passes it to CloudSaveManager, and Hide closes the popup and releases the callback
 * Process stored. Init has to come first, since no button responds without it.
 */
#include "game/online/cloud_save_conflict_panel.h"

#include <cstdio>
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/audio_manager.h"
#include "game/online/cloud_save_manager.h"
#include "game/state/game_data.h"

namespace game {

namespace tw = engine::tween;

namespace {

void FadeTo(engine::ui::Image& image, float alpha, float duration, float delay) {
    tw::To(
        image, [](engine::ui::Image& i) { return i.color().a; },
        [](engine::ui::Image& i, float a) { i.SetAlpha(a); }, alpha, duration)
        .SetEase(tw::Ease::OutSine)
        .SetDelay(delay);
}

}  // namespace

void CloudSaveConflictPanel::ShowWhenAvailable(int cloudLevel, int cloudCoins, engine::DateTime cloudDate) {
    PendingCloudConflict::ShowWhenAvailable(cloudLevel, cloudCoins, cloudDate);
}

std::string CloudSaveConflictPanel::InfoText(int levelNumber, int coins, engine::DateTime date) {
    // Two 11-character integers and a 16-character date come to 61 bytes with the terminator;
    // snprintf cuts off whatever would not fit.
    char text[96];
    std::snprintf(text, sizeof text, "Level: %d\nCoins: %d\nDate: %02d/%02d/%04d %02d:%02d", levelNumber,
                  coins, date.Day(), date.Month(), date.Year(), date.Hour(), date.Minute());
    return text;
}

int CloudSaveConflictPanel::PreselectedSide(int deviceLevel, int deviceCoins, int cloudLevel,
                                            int cloudCoins) {
    // The level decides and coins only break a tie: device 5 with 0 coins beats cloud 4 with 900,
    // device 5 with 100 loses to cloud 5 with 120, and equal sides give the device.
    const bool deviceAhead =
        (deviceLevel == cloudLevel && deviceCoins >= cloudCoins) || deviceLevel > cloudLevel;
    return deviceAhead ? DeviceSide : CloudSide;
}

void CloudSaveConflictPanel::Init() {
    if (choseButton) {
        choseButton->onClick.Add([this] { Choose(); });
    }
    // Closing, like a click on the background, picks neither side: the manager is told nothing, so
    // a status of WaitingForConflictResolution stays and ordinary saves keep stopping at it.
    if (closeButton) {
        closeButton->onClick.Add([this] { Hide(); });
    }
    if (background) {
        background->onClick.Add([this] { Hide(); });
    }
    if (localButton) {
        localButton->onClick.Add([this] { SelectButton(DeviceSide); });
    }
    if (cloudButton) {
        cloudButton->onClick.Add([this] { SelectButton(CloudSide); });
    }
    Root().SetActive(false);
}

engine::GameObject& CloudSaveConflictPanel::Root() const {
    return root ? *root.Get() : gameObject();
}

bool CloudSaveConflictPanel::IsShown() const {
    return Root().activeSelf();
}

bool CloudSaveConflictPanel::ShouldBeProcessed(bool /*isSessionStart*/) {
    return PendingCloudConflict::IsQueued();
}

void CloudSaveConflictPanel::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    // ShowIfQueued may have taken the conflict since ShouldBeProcessed was asked; completing at
    // once keeps the lobby's queue moving.
    if (!PendingCloudConflict::IsQueued()) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    onHidden_ = std::move(onComplete);
    Show(PendingCloudConflict::Take());
}

void CloudSaveConflictPanel::ShowIfQueued() {
    // onHidden_ is left alone here. If a newer conflict arrives while a popup opened by Process is
    // up, the contents change and the lobby's callback still runs at the next hide.
    if (PendingCloudConflict::IsQueued()) {
        Show(PendingCloudConflict::Take());
    }
}

void CloudSaveConflictPanel::Show(const PendingCloudConflict::Conflict& conflict) {
    shown_ = conflict;
    Root().SetActive(true);
    if (engine::Transform* body = panelScaler.Get()) {
        // A tween left from an earlier showing would fight the new starting scale, so it is killed
        // before the scale is set.
        tw::DOKill(*body);
        body->SetLocalScale({0.3f, 0.3f, 1});
        tw::DOScale(*body, 1.0f, 0.5f).SetEase(tw::Ease::OutBack);
    }
    if (closeButton) {
        engine::Transform& close = closeButton->transform();
        tw::DOKill(close);
        close.SetLocalScale({0, 0, 1});
        tw::DOScale(close, 1.0f, 0.3f).SetEase(tw::Ease::OutQuad);
    }
    GameData& data = GameData::Inst();
    // The level number, not the index, because the manager queues the cloud's index plus one.
    const int deviceLevel = data.GetCurrentLevelNumber();
    const int deviceCoins = data.GetCoins();
    if (localInfo) {
        localInfo->SetText(InfoText(deviceLevel, deviceCoins, data.PreviousSessionStartTime()));
    }
    if (cloudInfo) {
        cloudInfo->SetText(InfoText(conflict.cloudLevel, conflict.cloudCoins, conflict.cloudDate));
    }
    // Going through SelectButton sets the ticks and highlights as a press would, click sound
    // included.
    SelectButton(PreselectedSide(deviceLevel, deviceCoins, conflict.cloudLevel, conflict.cloudCoins));
}

void CloudSaveConflictPanel::SelectButton(int num) {
    AudioManager::PlayClick();
    selectedIndex_ = num;
    for (std::size_t i = 0; i < chainChecks.size(); ++i) {
        engine::Transform* check = chainChecks[i].Get();
        engine::ui::Image* highlight = chainActiveBgs[i].Get();
        // Quick presses can land during the last animation, so both elements drop their running
        // tweens before getting new ones.
        if (check != nullptr) {
            tw::DOKill(*check);
        }
        if (highlight != nullptr) {
            tw::DOKill(*highlight);
        }
        const bool selected = static_cast<int>(i) == num;
        if (check != nullptr) {
            tw::DOScale(*check, selected ? 1.0f : 0.0f, 0.3f)
                .SetEase(selected ? tw::Ease::OutBack : tw::Ease::OutSine);
        }
        if (highlight != nullptr) {
            // The new highlight waits 0.15 s, half of the tick's 0.3 s, and is full at 0.45 s; the
            // old one fades at once.
            FadeTo(*highlight, selected ? 1.0f : 0.0f, 0.3f, selected ? 0.15f : 0.0f);
        }
    }
}

void CloudSaveConflictPanel::Choose() {
    CloudSaveManager* manager = CloudSaveManager::Instance();
    if (selectedIndex_ == DeviceSide) {
        if (manager != nullptr) {
            // The save runs as a coroutine of the manager, not of this popup, so the popup can
            // hide straight away.
            manager->KeepDeviceProgress();
        }
        Hide();
        return;
    }
    if (choseButton) {
        // For the rest of the scene, also when the load fails: a second press would load again.
        choseButton->SetInteractable(false);
    }
    StartCoroutine(TakeCloudSide());
}

engine::Routine CloudSaveConflictPanel::TakeCloudSide() {
    if (CloudSaveManager* manager = CloudSaveManager::Instance()) {
        co_await manager->TakeCloudProgress();
    }
    // Reached whether the load worked or not, and also with no manager, so the popup does not stay
    // open after a failure.
    Hide();
}

void CloudSaveConflictPanel::Hide() {
    AudioManager::PlayClick();
    Root().SetActive(false);
    // The popup is already inactive when the callback runs, so IsProcessing gives false inside it.
    // Emptying onHidden_ first keeps a second Hide from completing the same queue step again.
    if (auto done = std::exchange(onHidden_, {})) {
        done();
    }
}

}  // namespace game
