/*
 * Puts the game's own conditions in front of the kit's ads and the platform's haptics. Banner and
 * interstitial requests are checked against the player data and the game config, while rewarded
 * ads go straight through. Haptic calls each read the player's setting first. Nothing is cached
 * here, so a purchase or a changed setting counts from the next call.
 */
#include "game/state/service_wrappers.h"

#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/state_rules.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

bool AdsService::HasNoAdsPurchased() {
    return GameData::Inst().IsNoAdsPurchased();
}

void AdsService::ShowBanner() {
    if (!HasNoAdsPurchased()) {
        kit::ZarnKit::Ads().ShowBanner();
    }
}

// Not gated by the purchase, so a banner already on screen can still be taken down after the
// player buys the ad-free option.
void AdsService::HideBanner() {
    kit::ZarnKit::Ads().HideBanner();
}

bool AdsService::InterstitialAllowed(bool preventIfRateUsIsPending) {
    if (HasNoAdsPurchased()) {
        return false;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    // The start level itself is allowed: with interstitialStartLevel 5, level 4 is refused and
    // level 5 goes on to the next check.
    if (GameData::Inst().GetCurrentLevelNumber() < config->adsConfig.interstitialStartLevel) {
        return false;
    }
    // The prompt is looked at only when the caller asks for it, so the same level can refuse one
    // request and allow another.
    if (preventIfRateUsIsPending && state_rules::RateUsShouldBeShown()) {
        return false;
    }
    return config->enableInterstitials;
}

void AdsService::ShowInterstitial(const std::string& interstitialId, Callback onClosed,
                                  bool preventIfRateUsIsPending) {
    if (InterstitialAllowed(preventIfRateUsIsPending)) {
        kit::ZarnKit::Ads().ShowInterstitial(interstitialId, std::move(onClosed));
    }
}

void AdsService::ShowRewarded(const std::string& place, Callback listener) {
    kit::ZarnKit::Ads().ShowRewardedAd(place, std::move(listener));
}

// Reports the kit's readiness only; the purchase, level and remote switch are left to
// InterstitialAllowed.
bool AdsService::IsInterstitialAvailable() {
    return kit::ZarnKit::Ads().IsInterstitialReady();
}

bool AdsService::IsRewardedAvailable() {
    return kit::ZarnKit::Ads().IsRewardedAdReady();
}

bool HapticService::IsHapticEnabled() {
    return GameData::Inst().GetSettings().IsHapticOn();
}

void HapticService::MakeButtonHaptic() {
    if (IsHapticEnabled()) {
        platform::Current().haptics->Vibrate();
    }
}

void HapticService::MakeLight() {
    if (IsHapticEnabled()) {
        platform::Current().haptics->LightImpact();
    }
}

void HapticService::MakeMedium() {
    if (IsHapticEnabled()) {
        platform::Current().haptics->MediumImpact();
    }
}

void HapticService::MakeHeavy() {
    if (IsHapticEnabled()) {
        platform::Current().haptics->HeavyImpact();
    }
}

void HapticService::MakeExplosion() {
    if (IsHapticEnabled()) {
        platform::Current().haptics->Failure();
    }
}

}  // namespace game
