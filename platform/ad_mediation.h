#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json.h"
#include "engine/math.h"
#include "engine/object.h"
#include "platform/answer_later.h"

namespace platform {

class AdOverlay;
class AdBannerView;

namespace mediation {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded };
// "BANNER", "MREC", "INTER", "REWARDED".
const char* AdFormatName(AdFormat format);

struct WaterfallInfo {
    std::string name;
    std::string testName;
    std::int32_t networkResponsesCount = 0;
    std::int64_t latencyMillis = 0;
};

struct AdInfo {
    std::string adUnitId;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  // USD
    WaterfallInfo waterfallInfo;
};

struct ErrorInfo {
    std::int32_t code = 0;
    std::string message;
    WaterfallInfo waterfallInfo;
};

struct Reward {
    std::string label;
    std::int32_t amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

struct MediatedNetwork {
    std::string name;
    std::string adapterVersion;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The callbacks of one ad format, raised on the main thread.
struct FormatCallbacks {
    engine::Event<const std::string&, const AdInfo&> onAdLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onAdDisplayed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> onAdDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> onAdHidden;
    engine::Event<const std::string&, const AdInfo&> onAdRevenuePaid;
    engine::Event<const std::string&, const Reward&, const AdInfo&> onAdReceivedReward;  // rewarded only
};

// What one load answers: an ad from a network, or no fill with the error given.
struct LoadScript {
    bool fill = true;
    std::int32_t errorCode = 204;
    std::string errorMessage = "No Fill";
    std::string network = "Stand-in Exchange";
    double revenue = 0.004;
    std::string creativeId = "stand-in-creative";
};

// What the next full-screen show of a format does.
struct ShowScript {
    bool displayFails = false;
    // Without a player: seconds the viewer watches before closing; none watches to the end.
    std::optional<double> viewerClosesAfter;
    // The network reports the reward only after the ad has closed, as some do.
    bool rewardAfterClose = false;
};

// How the SDK's start answers.
struct StartScript {
    bool answers = true;
    bool success = true;
    std::string countryCode = "US";
};

}  // namespace mediation

// The ad mediation SDK with its mediated networks. The stand-in records every call in
// "ad_mediation.jsonl" in the data folder and answers on the main thread in a later frame, as
// the real SDK does. Loads fill unless a test scripts otherwise; a full-screen ad is an overlay
// that plays for its length (AdOverlay), a banner or MREC a strip drawn over the game.
class AdMediation : public std::enable_shared_from_this<AdMediation> {
  public:
    static constexpr double kInterstitialSeconds = 5;
    static constexpr double kRewardedSeconds = 15;

    AdMediation();
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // The SDK.
    void SetHasUserConsent(bool consent);
    [[nodiscard]] bool HasUserConsent() const { return hasUserConsent_; }
    void InitializeSdk();
    engine::Event<const mediation::SdkConfiguration&> onSdkInitialized;
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    [[nodiscard]] std::vector<mediation::MediatedNetwork> AvailableMediatedNetworks() const {
        return networks_;
    }
    [[nodiscard]] bool IsTablet() const { return tablet_; }

    // Banner and MREC views; creating one loads it.
    void CreateBanner(const std::string& adUnitId, mediation::BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void CreateMRec(const std::string& adUnitId, mediation::BannerPosition position);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);

    // Full-screen ads.
    void LoadInterstitial(const std::string& adUnitId);
    [[nodiscard]] bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData);
    void LoadRewardedAd(const std::string& adUnitId);
    [[nodiscard]] bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData);

    void SetLocalExtraParameter(mediation::AdFormat format, const std::string& adUnitId,
                                const std::string& key, const engine::Json& value);
    [[nodiscard]] std::optional<engine::Json> LocalExtraParameter(const std::string& adUnitId,
                                                                  const std::string& key) const;

    mediation::FormatCallbacks& Callbacks(mediation::AdFormat format);

    // For the ad-quality service, which watches what the mediation fills: raised after each
    // filled load, behind the format's own loaded callback.
    engine::Event<const std::string&, mediation::AdFormat, const mediation::AdInfo&> onLoadFilled;
    // The ad-quality service took a loaded ad away.
    void DiscardLoaded(const std::string& adUnitId);

    // The full-screen ad being shown, if any (its overlay).
    [[nodiscard]] AdOverlay* ShownAd() const;
    [[nodiscard]] bool IsBannerShown() const;

    // Scripting for tests.
    void ScriptStart(mediation::StartScript script) { start_ = std::move(script); }
    // The next loads of a format, in order; once they are used up, loads fill.
    void ScriptLoads(mediation::AdFormat format, std::vector<mediation::LoadScript> loads);
    void ScriptNextShow(mediation::AdFormat format, mediation::ShowScript show);
    void SetTablet(bool tablet) { tablet_ = tablet; }
    void SetMediatedNetworks(std::vector<mediation::MediatedNetwork> networks) {
        networks_ = std::move(networks);
    }

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }
    // The recorded calls named `call`, in order.
    [[nodiscard]] std::vector<engine::Json> CallsNamed(const std::string& call) const {
        return log_.Named(call);
    }

  private:
    struct Unit {
        mediation::AdFormat format = mediation::AdFormat::Interstitial;
        std::optional<mediation::AdInfo> loaded;
        bool loading = false;
    };

    void Load(mediation::AdFormat format, const std::string& adUnitId);
    void Show(mediation::AdFormat format, const std::string& adUnitId, const std::string& placement);
    void ShowView(mediation::AdFormat format, const std::string& adUnitId);
    void HideView(const std::string& adUnitId);
    [[nodiscard]] bool Ready(const std::string& adUnitId) const;
    mediation::LoadScript NextLoad(mediation::AdFormat format);

    DataFolderLog log_{"ad_mediation.jsonl"};
    bool hasUserConsent_ = false;
    bool initialized_ = false;
    bool tablet_ = false;
    mediation::StartScript start_;
    std::vector<mediation::MediatedNetwork> networks_{{"Stand-in Exchange", "1.0.0"},
                                                      {"Stand-in Video Network", "2.3.1"}};
    std::map<mediation::AdFormat, mediation::FormatCallbacks> callbacks_;
    std::map<mediation::AdFormat, std::deque<mediation::LoadScript>> loadScripts_;
    std::map<mediation::AdFormat, mediation::ShowScript> showScripts_;
    std::map<std::string, Unit> units_;
    std::map<std::string, std::map<std::string, engine::Json>> extras_;
    std::map<std::string, engine::Handle<AdBannerView>> views_;
    engine::Handle<AdOverlay> shown_;
};

}  // namespace platform
