/*
 * Stands in for an ad SDK: it logs the calls made to it, keeps at most one loaded ad per ad unit,
 * and raises the callbacks of the format concerned. A load takes the next scripted outcome, stores
 * the ad in its unit and announces it; a full-screen show takes the ad out again and hands it to
 * an AdOverlay, whose listener leads back to the reward and hidden callbacks. Answers to calls go
 * through Later and hold only a weak pointer, so the object must be owned by a shared_ptr for them
 * to arrive.
 */
#include "platform/ad_mediation.h"

#include "engine/engine.h"
#include "platform/ad_overlay.h"
#include "platform/platform.h"

namespace platform {

using mediation::AdFormat;

namespace mediation {
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    // Reached only by a value outside the enumeration, since each named format returns above.
    return "INTER";
}
}  // namespace mediation

AdMediation::AdMediation() = default;

AdMediation::~AdMediation() {
    // An overlay left on screen would call back into a stand-in that is gone.
    if (auto* overlay = shown_.Get()) {
        engine::Destroy(overlay->gameObject());
    }
}

mediation::FormatCallbacks& AdMediation::Callbacks(AdFormat format) {
    // The entry is created on first use. Map references stay valid as other formats are added, so
    // a caller may keep the result while this object lives.
    return callbacks_[format];
}

void AdMediation::SetHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    log_.Record("SetHasUserConsent", {{"consent", consent}});
}

void AdMediation::InitializeSdk() {
    log_.Record("InitializeSdk");
    // A start scripted not to answer is still logged, but onSdkInitialized is not raised and the
    // object stays uninitialized.
    if (!start_.answers) {
        return;
    }
    // The outcome is fixed here, so a ScriptStart made between this call and the answer affects
    // only a later start.
    const mediation::SdkConfiguration configuration{start_.success, start_.countryCode};
    Later([self = weak_from_this(), configuration] {
        if (auto me = self.lock()) {
            // Set before the event, so that a handler asking IsInitialized sees the new state.
            me->initialized_ = configuration.isSuccessfullyInitialized;
            me->onSdkInitialized.Invoke(configuration);
        }
    });
}

void AdMediation::ScriptLoads(AdFormat format, std::vector<mediation::LoadScript> loads) {
    // Replaces whatever was still queued for the format; it does not append.
    loadScripts_[format] = std::deque<mediation::LoadScript>(loads.begin(), loads.end());
}

void AdMediation::ScriptNextShow(AdFormat format, mediation::ShowScript show) {
    showScripts_[format] = show;
}

mediation::LoadScript AdMediation::NextLoad(AdFormat format) {
    auto& queue = loadScripts_[format];
    if (queue.empty()) {
        // The default script is a fill, so loads succeed once the queue is empty.
        return {};
    }
    auto next = queue.front();
    queue.pop_front();
    return next;
}

void AdMediation::Load(AdFormat format, const std::string& adUnitId) {
    Unit& unit = units_[adUnitId];
    unit.format = format;
    // Returning here leaves the script queue untouched: a repeated load neither uses up a scripted
    // outcome nor raises a second callback.
    if (unit.loading || unit.loaded) {
        return;  // the SDK keeps one ad per unit
    }
    unit.loading = true;
    // The script is taken when the load is requested, not when it answers, so outcomes follow the
    // order of the calls even across several units of one format.
    const auto script = NextLoad(format);
    Later([self = weak_from_this(), format, adUnitId, script] {
        auto me = self.lock();
        if (!me) {
            return;
        }
        Unit& u = me->units_[adUnitId];
        // Cleared before any callback, so that a handler of onAdLoadFailed can request the same
        // unit again at once instead of being stopped by the check in Load.
        u.loading = false;
        auto& callbacks = me->Callbacks(format);
        if (!script.fill) {
            callbacks.onAdLoadFailed.Invoke(adUnitId,
                                            {script.errorCode, script.errorMessage, {"default", "", 0, 120}});
            return;
        }
        mediation::AdInfo info;
        info.adUnitId = adUnitId;
        info.adFormat = mediation::AdFormatName(format);
        info.networkName = script.network;
        info.networkPlacement = "stand-in-placement";
        info.creativeId = script.creativeId;
        info.revenue = script.revenue;
        info.waterfallInfo = {"default", "", 2, 120};
        // Stored before the events are raised, so Ready is already true inside onAdLoaded.
        // onLoadFilled comes last, and its listener may remove the ad again through DiscardLoaded.
        u.loaded = info;
        callbacks.onAdLoaded.Invoke(adUnitId, info);
        me->onLoadFilled.Invoke(adUnitId, format, info);
    });
}

bool AdMediation::Ready(const std::string& adUnitId) const {
    const auto it = units_.find(adUnitId);
    // Looks the unit up without creating it; a unit that was never loaded is simply not ready.
    return it != units_.end() && it->second.loaded.has_value();
}

void AdMediation::DiscardLoaded(const std::string& adUnitId) {
    if (auto it = units_.find(adUnitId); it != units_.end()) {
        // Only the ad goes. The unit and its loading flag remain, so a load still under way can
        // fill it again.
        it->second.loaded.reset();
    }
}

void AdMediation::CreateBanner(const std::string& adUnitId, mediation::BannerPosition position) {
    log_.Record("CreateBanner",
                {{"adUnitId", adUnitId},
                 {"position", position == mediation::BannerPosition::BottomCenter ? "bottom" : "top"}});
    Load(AdFormat::Banner, adUnitId);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    log_.Record("SetBannerBackgroundColor",
                {{"adUnitId", adUnitId}, {"rgba", {color.r, color.g, color.b, color.a}}});
}

void AdMediation::CreateMRec(const std::string& adUnitId, mediation::BannerPosition position) {
    log_.Record("CreateMRec",
                {{"adUnitId", adUnitId},
                 {"position", position == mediation::BannerPosition::BottomCenter ? "bottom" : "top"}});
    Load(AdFormat::MRec, adUnitId);
}

void AdMediation::ShowView(AdFormat format, const std::string& adUnitId) {
    auto* engine = engine::Engine::TryCurrent();
    // A unit that already has a view on screen is left alone, so repeated shows neither stack
    // strips nor report revenue twice.
    if (engine == nullptr || views_[adUnitId]) {
        return;
    }
    const auto it = units_.find(adUnitId);
    const std::string network =
        it != units_.end() && it->second.loaded ? it->second.loaded->networkName : "Stand-in Exchange";
    views_[adUnitId] = &AdBannerView::Show(
        *engine, format == AdFormat::Banner ? AdBannerView::Kind::Banner : AdBannerView::Kind::MRec, network);
    // Unlike a full-screen ad, the loaded ad stays in its unit. Hiding and showing the view again
    // therefore reports revenue again, without a new load.
    if (it != units_.end() && it->second.loaded) {
        const auto info = *it->second.loaded;
        Later([self = weak_from_this(), format, adUnitId, info] {
            if (auto me = self.lock()) {
                me->Callbacks(format).onAdRevenuePaid.Invoke(adUnitId, info);
            }
        });
    }
}

void AdMediation::HideView(const std::string& adUnitId) {
    if (auto* view = views_[adUnitId].Get()) {
        view->Hide();
    }
    // Erasing the entry lets the next ShowView for this unit build a new view.
    views_.erase(adUnitId);
}

bool AdMediation::IsBannerShown() const {
    for (const auto& [unit, view] : views_) {
        const auto it = units_.find(unit);
        // views_ holds banners and MRECs together, so the format has to come from the unit. A
        // handle that no longer leads to a view does not count.
        if (view && it != units_.end() && it->second.format == AdFormat::Banner) {
            return true;
        }
    }
    return false;
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    log_.Record("ShowBanner", {{"adUnitId", adUnitId}});
    ShowView(AdFormat::Banner, adUnitId);
}

void AdMediation::HideBanner(const std::string& adUnitId) {
    log_.Record("HideBanner", {{"adUnitId", adUnitId}});
    HideView(adUnitId);
}

void AdMediation::ShowMRec(const std::string& adUnitId) {
    log_.Record("ShowMRec", {{"adUnitId", adUnitId}});
    ShowView(AdFormat::MRec, adUnitId);
}

void AdMediation::HideMRec(const std::string& adUnitId) {
    log_.Record("HideMRec", {{"adUnitId", adUnitId}});
    HideView(adUnitId);
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    log_.Record("LoadInterstitial", {{"adUnitId", adUnitId}});
    Load(AdFormat::Interstitial, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    return Ready(adUnitId);
}

void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                   const std::string& customData) {
    log_.Record("ShowInterstitial",
                {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    log_.Record("LoadRewardedAd", {{"adUnitId", adUnitId}});
    Load(AdFormat::Rewarded, adUnitId);
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return Ready(adUnitId);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                 const std::string& customData) {
    log_.Record("ShowRewardedAd",
                {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
    Show(AdFormat::Rewarded, adUnitId, placement);
}

AdOverlay* AdMediation::ShownAd() const {
    return shown_.Get();
}

void AdMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    // A script serves one show: it is copied and erased at once, so it is used up even if this
    // show fails. Without one, the default displays normally and watches to the end.
    const auto show = showScripts_[format];
    showScripts_.erase(format);
    auto* engine = engine::Engine::TryCurrent();
    Unit& unit = units_[adUnitId];
    // Four things stop a show: no loaded ad, another overlay still up, a scripted failure, or no
    // running engine.
    if (!unit.loaded || shown_ || show.displayFails || engine == nullptr) {
        // The message has to be chosen before the reset below, which would make each failure read
        // as "Ad not ready".
        const mediation::ErrorInfo error{-23, unit.loaded ? "Failed to display ad" : "Ad not ready", {}};
        mediation::AdInfo info;
        info.adUnitId = adUnitId;
        if (unit.loaded) {
            info = *unit.loaded;
        }
        // A failed show spends the ad too, so the unit needs a new load before the next attempt.
        unit.loaded.reset();
        Later([self = weak_from_this(), format, adUnitId, error, info] {
            if (auto me = self.lock()) {
                me->Callbacks(format).onAdDisplayFailed.Invoke(adUnitId, error, info);
            }
        });
        return;
    }
    mediation::AdInfo info = *unit.loaded;
    info.placement = placement;
    // The ad is spent as soon as it is shown, so the next one can be loaded while this one is
    // still playing. The callbacks below work from their own copy of `info`.
    unit.loaded.reset();
    const bool rewarded = format == AdFormat::Rewarded;

    AdOverlay::Options options;
    options.kind = rewarded ? "Rewarded video" : "Interstitial";
    options.network = info.networkName;
    options.placement = placement;
    options.durationSeconds = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    options.rewarded = rewarded;
    options.interactive = platform::Interactive();
    options.viewerClosesAfter = show.viewerClosesAfter;

    const std::weak_ptr<AdMediation> self = weak_from_this();
    const mediation::Reward reward{"coins", 1};
    AdOverlay::Listener listener;
    // By default the reward is given here, when the full length has played, and so before
    // onAdHidden. For an interstitial, or with rewardAfterClose set, this does nothing.
    listener.onEnded = [self, rewarded, show, adUnitId, info, reward] {
        auto me = self.lock();
        if (me && rewarded && !show.rewardAfterClose) {
            me->log_.Record("RewardGranted", {{"adUnitId", adUnitId}});
            me->Callbacks(AdFormat::Rewarded).onAdReceivedReward.Invoke(adUnitId, reward, info);
        }
    };
    listener.onClosed = [self, format, rewarded, show, adUnitId, info, reward](bool watchedToEnd) {
        auto me = self.lock();
        if (!me) {
            return;
        }
        me->log_.Record("AdClosed", {{"adUnitId", adUnitId}, {"watchedToEnd", watchedToEnd}});
        me->Callbacks(format).onAdHidden.Invoke(adUnitId, info);
        // The late reward is queued after onAdHidden, so listeners see the ad close first. An ad
        // closed early has watchedToEnd false and earns nothing on either path.
        if (rewarded && watchedToEnd && show.rewardAfterClose) {
            Later([self, adUnitId, info, reward] {
                if (auto late = self.lock()) {
                    late->Callbacks(AdFormat::Rewarded).onAdReceivedReward.Invoke(adUnitId, reward, info);
                }
            });
        }
    };
    shown_ = &AdOverlay::Show(*engine, std::move(options), std::move(listener));
    // Raised through Later, so ShowInterstitial or ShowRewardedAd has returned before a listener
    // hears of the display. Display is reported ahead of revenue.
    Later([self, format, adUnitId, info] {
        if (auto me = self.lock()) {
            me->Callbacks(format).onAdDisplayed.Invoke(adUnitId, info);
            me->Callbacks(format).onAdRevenuePaid.Invoke(adUnitId, info);
        }
    });
}

void AdMediation::SetLocalExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                         const engine::Json& value) {
    log_.Record("SetLocalExtraParameter", {{"format", mediation::AdFormatName(format)},
                                           {"adUnitId", adUnitId},
                                           {"key", key},
                                           {"value", value}});
    // Values are kept per ad unit and key, and a later one replaces an earlier one. The format
    // goes only into the log.
    extras_[adUnitId][key] = value;
}

std::optional<engine::Json> AdMediation::LocalExtraParameter(const std::string& adUnitId,
                                                             const std::string& key) const {
    // Uses find at both levels, so asking for an unknown unit or key leaves no empty entry behind.
    const auto unit = extras_.find(adUnitId);
    if (unit == extras_.end()) {
        return std::nullopt;
    }
    const auto it = unit->second.find(key);
    return it == unit->second.end() ? std::nullopt : std::optional<engine::Json>(it->second);
}

}  // namespace platform
