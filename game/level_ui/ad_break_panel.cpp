/*
 * Counts down to an ad break during a level and plays it as a timed overlay. Init decides whether
 * breaks apply to this player and level and sets the first delay; until then Update does nothing.
 * When the countdown runs out, Update either starts AdBreakCo or picks how long to wait before
 * looking again. Both write timeToBreak_, the coroutine last.
 */
#include "game/level_ui/ad_break_panel.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace tw = engine::tween;

void AdBreakPanel::Init() {
    const CustomAdsConfig& ads = ZarnKitConfigWrapper::GameConfig()->adsConfig;
    const int start = ads.adBreakStartLevel;
    GameData& data = GameData::Inst();
    // Hidden before the eligibility test, so the overlay is also out of sight for players who get
    // no breaks.
    if (backgroundFade) {
        backgroundFade->gameObject().SetActive(false);
    }
    if (content) {
        content->gameObject().SetActive(false);
    }
    // A negative start level turns breaks off for everyone. With a start level of 10, level 9 has
    // none and level 10 does.
    if (start >= 0 && data.GetCurrentLevelNumber() >= start && !data.IsNoAdsPurchased()) {
        timeToBreak_ = static_cast<float>(ads.adBreakDelayAfterLevelStart);
        initialized_ = true;
        SetEnabled(true);
        return;
    }
    SetEnabled(false);
}

void AdBreakPanel::Update() {
    if (!initialized_) {
        return;
    }
    timeToBreak_ -= engine().time().deltaTime;
    if (timeToBreak_ >= 0) {
        return;
    }
    // The fallback of 5 s applies when the player is busy, there is no game manager, or no
    // interstitial is ready, so the check is not repeated every frame.
    float next = RetryDelay;
    GameManager* manager = GameManager::Instance();
    const bool idle = manager != nullptr && manager->GetSessionData().State == GameState::PlayerInput &&
                      !engine().input().GetMouseButton(0);
    if (idle) {
        // A rate above 0.9 puts the next look off by 100 s, without asking whether an ad is
        // available; exactly 0.9 still goes on to the ad check.
        if (manager->EvalLevelCompletionRate() > 0.9f) {
            next = EarlyLevelDelay;
        } else if (AdsService::IsInterstitialAvailable()) {
            StartCoroutine(AdBreakCo());
            next = static_cast<float>(ZarnKitConfigWrapper::GameConfig()->adsConfig.adBreakDelayBetween);
        }
    }
    // Written after StartCoroutine, so it covers the time until the coroutine sets the countdown
    // afresh, about 3 s into the break. With 60 s configured, the next look then comes 60 s after
    // the overlay starts to fade, not 60 s after it appeared.
    timeToBreak_ = next;
}

engine::Routine AdBreakPanel::AdBreakCo() {
    breakShown_ = true;
    engine::ui::Image* fade = backgroundFade.Get();
    engine::ui::RectTransform* text = content.Get();
    if (fade != nullptr) {
        fade->gameObject().SetActive(true);
        fade->SetAlpha(0);
        tw::To(
            *fade, [](engine::ui::Image& i) { return i.color().a; },
            [](engine::ui::Image& i, float a) { i.SetAlpha(a); }, OverlayAlpha, 0.5f)
            .SetEase(tw::Ease::OutQuad);
    }
    if (text != nullptr) {
        text->gameObject().SetActive(true);
        text->SetLocalScale({0, 0, 1});
        tw::DOScale(*text, 1.0f, 0.5f).SetEase(tw::Ease::OutQuad);
    }
    // Gives the 0.5 s fade-in time to finish and leaves the notice readable for another second.
    co_await engine::WaitForSeconds(1.5);
    // The result is not waited for: the overlay closes on its own timer 1.5 s later, whether or
    // not an ad was shown.
    AdsService::ShowInterstitial(Placement, nullptr, false);
    co_await engine::WaitForSeconds(1.5);
    // Handles are read again after each wait, because the objects may have been destroyed while
    // the coroutine was suspended.
    if ((fade = backgroundFade.Get()) != nullptr) {
        tw::To(
            *fade, [](engine::ui::Image& i) { return i.color().a; },
            [](engine::ui::Image& i, float a) { i.SetAlpha(a); }, 0.0f, 0.5f)
            .SetEase(tw::Ease::InQuad);
    }
    if ((text = content.Get()) != nullptr) {
        tw::DOScale(*text, 0.0f, 0.5f).SetEase(tw::Ease::InQuad);
    }
    timeToBreak_ = static_cast<float>(ZarnKitConfigWrapper::GameConfig()->adsConfig.adBreakDelayBetween);
    // Matches the length of the closing tweens, so the objects are switched off only once they
    // have faded and shrunk away.
    co_await engine::WaitForSeconds(0.5);
    if ((fade = backgroundFade.Get()) != nullptr) {
        fade->gameObject().SetActive(false);
    }
    if ((text = content.Get()) != nullptr) {
        text->gameObject().SetActive(false);
    }
    breakShown_ = false;
}

}  // namespace game
