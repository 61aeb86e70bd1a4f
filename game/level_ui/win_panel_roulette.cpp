/*
 * Swings a pointer over five multiplier cells and pays out extra coins for a watched ad. Update
 * places the pointer from the clock, then reads the angle back to pick the lit cell and the texts.
 * Asking for the ad freezes the pointer, and that frozen angle is what RouletteAdWatched and
 * MultiplyCo read later, so nothing may move it in between. The adShowing_ and multiplying_ flags
 * cover the time from the tap to the end of the count-up, and OnRewardMultiplied then hands
 * control to the listener.
 */
#include "game/level_ui/win_panel_roulette.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/tween/tweens.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/ui/look.h"
#include "game/ui/rewarded_button_handler.h"

namespace game {

namespace tw = engine::tween;

namespace {

// At most one decimal: 2 as "2", 2.5 as "2.5".
std::string Multiplier(float value) {
    // Rounds to tenths first, so 2.04 becomes 2 and loses its decimal, while 2.5 keeps it. The
    // small tolerance below absorbs float error in that test.
    const float tenths = std::round(value * 10) / 10;
    if (std::abs(tenths - std::round(tenths)) < 1e-4f) {
        return fmt::format("{}", static_cast<int>(std::round(tenths)));
    }
    return fmt::format("{:.1f}", tenths);
}

}  // namespace

void WinPanelRoulette::Start() {
    updatedAfterStart_ = false;
    const auto config = ZarnKitConfigWrapper::GameConfig();
    // Mirrored around the middle: cell -2 is index 0 and cell 2 is index 4, the same offset of 2
    // that Update uses.
    const float values[5] = {config->winRouletteBotMultiplier, config->winRouletteMidMultiplier,
                             config->winRouletteTopMultiplier, config->winRouletteMidMultiplier,
                             config->winRouletteBotMultiplier};
    for (std::size_t i = 0; i < CellTexts.size(); ++i) {
        if (engine::ui::Text* text = CellTexts[i].Get()) {
            text->SetText(look::Bold("x" + Multiplier(values[i])));
        }
    }
    if (RewardedButtonHandler* claim = ClaimRouletteButton.Get()) {
        claim->Init(
            Placement, [this](bool success) { RouletteAdWatched(success); },
            [this] { return RouletteWatchAdsClicked(); });
    }
    if (engine::ui::Button* skip = SkipButton.Get()) {
        skip->onClick.Add([this] {
            if (adShowing_ || multiplying_) {
                return;
            }
            // Both buttons go off before the event, so the listener runs with no further tap
            // possible.
            SetButtonsInteractable(false);
            OnSkipClicked.Invoke();
        });
    }
}

float WinPanelRoulette::PointerAngle() const {
    const engine::ui::RectTransform* pointer = Pointer.Get();
    float a = pointer != nullptr ? pointer->localEulerAngles().z : 0;
    // Brings the angle into (-180, 180], since an engine may report a small negative turn as a
    // large positive one: 350 becomes -10. Without this, CellAt would take 350 for an outer cell.
    a = std::fmod(a, 360.0f);
    if (a > 180) {
        a -= 360;
    } else if (a <= -180) {
        a += 360;
    }
    return a;
}

// The sign is turned round: a positive angle gives a negative cell. With both widths at 10, angle
// 4 is cell 0, 12 is -1 and -16 is 2. An angle exactly on a border belongs to the outer cell.
int WinPanelRoulette::CellAt(float angle) const {
    const float a = std::abs(angle);
    if (a < TopCellAngle / 2) {
        return 0;
    }
    if (a < TopCellAngle / 2 + MidCellAngle) {
        return angle > 0 ? -1 : 1;
    }
    return angle > 0 ? -2 : 2;
}

// Has to use the same borders as CellAt, or the lit cell and the multiplier paid would disagree.
float WinPanelRoulette::MultiplierAt(float angle) const {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const float a = std::abs(angle);
    if (a < TopCellAngle / 2) {
        return config->winRouletteTopMultiplier;
    }
    if (a < TopCellAngle / 2 + MidCellAngle) {
        return config->winRouletteMidMultiplier;
    }
    return config->winRouletteBotMultiplier;
}

float WinPanelRoulette::CurrentMultiplier() const {
    return MultiplierAt(PointerAngle());
}

int WinPanelRoulette::currentCell() const {
    return CellAt(PointerAngle());
}

// Counts only the part above the plain reward: 15 coins at 2.5 give 22.5, rounded to 22, and a
// multiplier of 1 adds nothing.
int WinPanelRoulette::AdditionalReward(float multiplier, int reward) {
    const float extra = (multiplier - 1) * static_cast<float>(reward);
    return static_cast<int>(std::nearbyint(extra));
}

void WinPanelRoulette::Update() {
    const RewardedButtonHandler* claim = ClaimRouletteButton.Get();
    const bool adReady = claim != nullptr && claim->IsRewardedAvailable();
    // With no ad ready the strip is still drawn once, so that its texts and pointer are set, and
    // then holds still until an ad is available.
    if (Stopped || (!adReady && updatedAfterStart_)) {
        return;
    }
    updatedAfterStart_ = true;
    const double t = engine().time().unscaledTime;
    // A sine of absolute time: with a period of 3 and a maximum of 10, the pointer is at 10 after
    // 0.75 s, at 0 after 1.5 s and at -10 after 2.25 s. After a stop it jumps to where the clock
    // has got to. The phase is computed in double, which keeps the motion smooth at large times.
    const auto angle = static_cast<float>(MaxAngle * std::sin(2 * std::numbers::pi * t / Period));
    if (engine::ui::RectTransform* pointer = Pointer.Get()) {
        pointer->SetLocalEulerAngles({0, 0, angle});
    }
    // Read back from the pointer, so it must follow the rotation set above.
    const int cell = currentCell();
    const float step = 5 * engine().time().deltaTime;
    for (std::size_t i = 0; i < CellTexts.size(); ++i) {
        if (engine::ui::Text* text = CellTexts[i].Get()) {
            const float target = static_cast<int>(i) == cell + 2 ? 1.05f : 0.85f;
            // At 5 units a second, the 0.2 between the two sizes takes about 0.04 s.
            const float scale = engine::mathf::MoveTowards(text->transform().localScale().x, target, step);
            text->transform().SetLocalScale({scale, scale, 1});
        }
    }
    const float multiplier = CurrentMultiplier();
    if (CurrentMultiplierText) {
        CurrentMultiplierText->SetText(look::Bold("X" + Multiplier(multiplier)));
    }
    if (CurrentMoneyText) {
        CurrentMoneyText->SetText(
            look::Bold("+" + std::to_string(AdditionalReward(multiplier, CurrentUnmultipliedReward))));
    }
}

void WinPanelRoulette::SetButtonsInteractable(bool interactable) {
    if (RewardedButtonHandler* claim = ClaimRouletteButton.Get()) {
        claim->SetInteractable(interactable);
    }
    if (engine::ui::Button* skip = SkipButton.Get()) {
        skip->SetInteractable(interactable);
    }
}

bool WinPanelRoulette::RouletteWatchAdsClicked() {
    SetButtonsInteractable(false);
    // Freezes the pointer, and with it the multiplier that is paid once the ad ends.
    Stopped = true;
    adShowing_ = true;
    HapticService::MakeButtonHaptic();
    AudioManager::PlayClick();
    return false;
}

void WinPanelRoulette::RouletteAdWatched(bool success) {
    adShowing_ = false;
    // Without a completed ad no coins are given, the buttons come back and the pointer swings
    // again, so the player can retry or skip.
    if (!success) {
        SetButtonsInteractable(true);
        Stopped = false;
        return;
    }
    const int additional = AdditionalReward(CurrentMultiplier(), CurrentUnmultipliedReward);
    // Credited before the animation, so the coins do not depend on the count-up reaching its end.
    GameData::Inst().ChangeCoins(additional, CoinsSource);
    if (engine::ui::Button* skip = SkipButton.Get()) {
        tw::DOScale(skip->transform(), 0.0f, 0.3f);
    }
    // Set in the same call that cleared adShowing_, which leaves no frame in which a skip would
    // pass the guards.
    multiplying_ = true;
    StartCoroutine(MultiplyCo(additional));
}

engine::Routine WinPanelRoulette::MultiplyCo(int additional) {
    co_await engine::WaitForSeconds(0.7f);
    engine::ui::RectTransform* block = RewardBlock.Get();
    if (block != nullptr) {
        co_await tw::WaitForCompletion(tw::DOScale(*block, 1.4f, 0.3f).SetEase(tw::Ease::InOutQuart));
    }
    const auto start = static_cast<float>(CurrentUnmultipliedReward);
    const float target = CurrentMultiplier() * start;
    float progress = 0;
    while (progress < 1) {
        if (engine::ui::Text* label = LabelRewardAmount.Get()) {
            const float shown = start + std::clamp(progress, 0.0f, 1.0f) * (target - start);
            label->SetText(look::Bold("+" + std::to_string(static_cast<int>(std::nearbyint(shown)))));
        }
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayRouletteCoinsCounter();
        }
        co_await engine::NextFrame();
        // Unscaled time, so the count lasts about 0.8 s whatever the time scale.
        progress += static_cast<float>(engine().time().unscaledDeltaTime) / 0.8f;
    }
    if (engine::ui::Text* label = LabelRewardAmount.Get()) {
        // The loop ends without drawing progress 1, so the final amount is written here.
        label->SetText(look::Bold("+" + std::to_string(static_cast<int>(std::nearbyint(target)))));
    }
    // Fetched again because the block may have gone during the waits above.
    if ((block = RewardBlock.Get()) != nullptr) {
        co_await tw::WaitForCompletion(tw::DOScale(*block, 1.0f, 0.3f).SetEase(tw::Ease::InOutQuart));
    }
    // Cleared before the event; the win panel's listener sets its own latch within that same call.
    multiplying_ = false;
    OnRewardMultiplied.Invoke(additional);
}

}  // namespace game
