#pragma once

#include <functional>
#include <string>

namespace game {

// The game's way to ads, over the kit's ads facade, with the game's own gates: the ad-free
// purchase, and for interstitials the remote start level, the remote switch and a due rate-us
// prompt.
class AdsService {
  public:
    using Callback = std::function<void(bool)>;

    AdsService() = delete;

    static bool IsAdsServiceAvailable() { return true; }
    static bool HasNoAdsPurchased();

    static void ShowBanner();
    static void HideBanner();
    // A refused request does nothing more: onClosed is not called.
    static void ShowInterstitial(const std::string& interstitialId, Callback onClosed,
                                 bool preventIfRateUsIsPending);
    // No gate: rewarded ads stay after the ad-free purchase. The listener's true means earned.
    static void ShowRewarded(const std::string& place, Callback listener);
    static bool IsInterstitialAvailable();
    static bool IsRewardedAvailable();

    // The interstitial gate alone: whether ShowInterstitial would pass the request on.
    static bool InterstitialAllowed(bool preventIfRateUsIsPending);
};

// Haptic feedback, each kind only while the player's haptics setting is on (read on every call).
class HapticService {
  public:
    HapticService() = delete;

    static bool IsHapticEnabled();
    // Button presses: a plain vibration.
    static void MakeButtonHaptic();
    static void MakeLight();
    static void MakeMedium();
    static void MakeHeavy();
    // The failure pattern: the hammer explosion and a rocket launch.
    static void MakeExplosion();
};

}  // namespace game
