#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json.h"
#include "platform/ad_mediation.h"
#include "platform/answer_later.h"

namespace platform {

namespace adquality {

enum class AdFormat { Banner, Interstitial, Rewarded, MRec };
// "BANNER", "INTERSTITIAL", "REWARDED", "MREC".
const char* AdFormatName(AdFormat format);

// What the service reports about one watched ad.
struct Incident {
    AdFormat format = AdFormat::Interstitial;
    std::string network;
    std::string creativeId;
    std::vector<std::string> blockReasons;
};

struct DebugSettings {
    bool debug = false;
    bool blockAll = false;
    bool reportAll = false;
    std::vector<std::string> blockDomains;
};

struct Configuration {
    std::string androidApiKey;
    std::string iosApiKey;
    std::vector<std::string> targetedNetworks;
    DebugSettings debugSettings;
    bool muteAds = false;
    int limitFullscreenAdsInSeconds = 0;
    int interstitialTimeLimit = 0;
    int rewardedTimeLimit = 0;
};

// The verdict on the next watched ad of a format.
struct Verdict {
    bool blocked = false;
    std::vector<std::string> reasons;
};

}  // namespace adquality

// The ad-quality service: it watches the ads the mediation loads and blocks bad ones. The stand-in
// records every call in "ad_quality.jsonl" in the data folder; once a watched ad unit's load
// fills, it reports the ad analyzed, or blocked (and taken from the mediation) as scripted.
class AdQuality : public std::enable_shared_from_this<AdQuality> {
  public:
    using InitDone = std::function<void(const std::optional<std::string>& error)>;

    engine::Event<const adquality::Incident&> onAdBlocked;
    engine::Event<const adquality::Incident&> onAdAnalyzed;

    // Throws std::runtime_error when scripted to; otherwise `done` gets the start's answer later:
    // an error text, or none.
    void InitializeForMediation(const adquality::Configuration& configuration, InitDone done);
    void WatchInterstitial(const std::string& adUnitId);
    void WatchRewarded(const std::string& adUnitId);

    // Scripting for tests.
    void ScriptInitThrows(bool fail) { initThrows_ = fail; }
    void ScriptInitError(std::optional<std::string> error) { initError_ = std::move(error); }
    // Verdicts for the next watched fills of a format, in order; then ads pass.
    void ScriptVerdicts(adquality::AdFormat format, std::vector<adquality::Verdict> verdicts);

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }
    [[nodiscard]] std::vector<engine::Json> CallsNamed(const std::string& call) const {
        return log_.Named(call);
    }

  private:
    void Watch(adquality::AdFormat format, const std::string& adUnitId);
    void OnFilled(const std::string& adUnitId, const mediation::AdInfo& info);

    DataFolderLog log_{"ad_quality.jsonl"};
    bool initThrows_ = false;
    std::optional<std::string> initError_;
    std::map<adquality::AdFormat, std::deque<adquality::Verdict>> verdicts_;
    std::map<std::string, adquality::AdFormat> watched_;
    std::shared_ptr<AdMediation> mediation_;
    engine::Subscription filled_;
};

}  // namespace platform
