/*
 * Logs start and watch requests and plays back scripted outcomes for the ads the mediation loads.
 * Watching an ad unit stores its format, and the first watch also subscribes to the mediation's
 * fills. A fill of a watched unit then takes the next verdict queued for its format and ends in
 * one of two events, blocked or analyzed.
 */
#include "platform/ad_quality.h"

#include <stdexcept>

#include "platform/platform.h"

namespace platform {

namespace adquality {
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTERSTITIAL";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::MRec:
            return "MREC";
    }
    return "INTERSTITIAL";
}
}  // namespace adquality

void AdQuality::InitializeForMediation(const adquality::Configuration& configuration, InitDone done) {
    // The key is not recorded, only whether one came.
    log_.Record("InitializeForMediation",
                {{"mediation", "max"},
                 {"hasApiKey", !configuration.androidApiKey.empty()},
                 {"debug", configuration.debugSettings.debug},
                 {"limitFullscreenAdsInSeconds", configuration.limitFullscreenAdsInSeconds}});
    if (initThrows_) {
        throw std::runtime_error("ad-quality service failed to start");
    }
    // Copied now, so the answer keeps the error scripted at this call even if the script changes
    // before the next frame.
    const auto error = initError_;
    Later([error, done = std::move(done)] { done(error); });
}

void AdQuality::ScriptVerdicts(adquality::AdFormat format, std::vector<adquality::Verdict> verdicts) {
    // Replaces verdicts left from an earlier script instead of adding to them.
    verdicts_[format] = std::deque<adquality::Verdict>(verdicts.begin(), verdicts.end());
}

void AdQuality::WatchInterstitial(const std::string& adUnitId) {
    log_.Record("WatchInterstitial", {{"adUnitId", adUnitId}});
    Watch(adquality::AdFormat::Interstitial, adUnitId);
}

void AdQuality::WatchRewarded(const std::string& adUnitId) {
    log_.Record("WatchRewarded", {{"adUnitId", adUnitId}});
    Watch(adquality::AdFormat::Rewarded, adUnitId);
}

void AdQuality::Watch(adquality::AdFormat format, const std::string& adUnitId) {
    watched_[adUnitId] = format;
    if (!mediation_) {
        mediation_ = platform::Current().adMediation;
        filled_ = engine::Subscribe(mediation_->onLoadFilled,
                                    [this](const std::string& unit, mediation::AdFormat,
                                           const mediation::AdInfo& info) { OnFilled(unit, info); });
    }
}

void AdQuality::OnFilled(const std::string& adUnitId, const mediation::AdInfo& info) {
    const auto watched = watched_.find(adUnitId);
    if (watched == watched_.end()) {
        return;
    }
    const adquality::AdFormat format = watched->second;
    adquality::Verdict verdict;
    // Units of one format share a queue. With one blocking verdict scripted, the first
    // interstitial fill is blocked whichever watched unit it came from, and the next finds the
    // queue empty and passes on the default verdict.
    if (auto& queue = verdicts_[format]; !queue.empty()) {
        verdict = queue.front();
        queue.pop_front();
    }
    const adquality::Incident incident{format, info.networkName, info.creativeId, verdict.reasons};
    log_.Record(verdict.blocked ? "Blocked" : "Analyzed",
                {{"adUnitId", adUnitId}, {"reasons", verdict.reasons}});
    if (verdict.blocked) {
        // Discarded before the event, so listeners run after the mediation was told to drop the
        // ad.
        mediation_->DiscardLoaded(adUnitId);
        onAdBlocked.Invoke(incident);
    } else {
        onAdAnalyzed.Invoke(incident);
    }
}

}  // namespace platform
