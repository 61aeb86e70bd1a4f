#pragma once

#include <string>
#include <utility>
#include <vector>

#include "service_kit/base/ads_service.h"

namespace test {

// An ads facade scripted by the test: ads are ready when it says, every show is recorded, and a
// rewarded show is answered at once with `earned`, or, when `answerAtOnce` is off, waits for
// Answer() as a real ad answers after it has played.
class ScriptedAds final : public kit::IAdsService {
  public:
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMrec() override {}
    void HideMrec() override {}
    void ShowInterstitial(const std::string& id, Callback) override { interstitials.push_back(id); }
    void ShowInterstitialForced(const std::string&, Callback callback) override { callback(false); }
    bool IsInterstitialReady() override { return interstitialReady; }
    bool IsInterstitialReadyForShow() override { return interstitialReady; }
    void ShowRewardedAd(const std::string& id, Callback callback) override {
        rewarded.push_back(id);
        if (answerAtOnce) {
            callback(earned);
        } else {
            pending.push_back(std::move(callback));
        }
    }
    bool IsRewardedAdReady() override { return rewardedReady; }
    // Answers the oldest rewarded show still waiting.
    void Answer(bool success) {
        Callback callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(success);
    }

    bool rewardedReady = true;
    bool interstitialReady = false;
    bool answerAtOnce = true;
    bool earned = true;
    std::vector<Callback> pending;
    std::vector<std::string> rewarded;
    std::vector<std::string> interstitials;
};

}  // namespace test
