/*
 * Puts a header bid in front of a format's first MAX load, then hands over to the wrapped loader,
 * which does the loading itself. The Initialize calls build a bid request through Prepare. A later
 * Create or Load call goes through Request, which either runs MAX at once or sends the bid. A sent
 * bid ends in success, failure or time-out, and all three lead to RunMax, so a lost bid delays a
 * load but does not cancel it. Initialization has to come before the load, because without a
 * prepared request there is no bid.
 */
#include "service_kit/ads/amazon_ads_loader.h"

#include <exception>

#include "engine/routine.h"
#include "engine/wall_clock.h"
#include "platform/platform.h"
#include "service_kit/ads/ads_service_config.h"
#include "service_kit/ads/applovin_max_ads_loader.h"
#include "service_kit/base/kit_services.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

namespace {
constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;
}  // namespace

// Shared by both SDK callbacks and the TimeOut coroutine, so it lives until the last of them lets
// go, which may be after the loader is destroyed. The raw owner pointer may therefore be used only
// once Settle has returned true.
struct AmazonAdsLoader::Answer {
    AmazonAdsLoader* owner = nullptr;
    // Watches the loader's alive_ flag without extending its life, so a pending bid does not keep
    // the loader around.
    std::weak_ptr<bool> ownerAlive;
    Format format = Format::Banner;
    bool settled = false;

    // The first of the bid's answer and its time-out wins; answers whether this one did.
    bool Settle() {
        // An answer that comes second, or after the loader is gone, gets false and has to do
        // nothing. There is no lock here, so the callbacks and the time-out must run on one
        // thread.
        if (settled || !ownerAlive.lock()) {
            return false;
        }
        settled = true;
        return true;
    }
};

AmazonAdsLoader::AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> applovinMaxAdsLoader,
                                 const ZarnKitBaseServices& services,
                                 std::shared_ptr<const ApplovinMaxConfig> config)
    : applovinMaxAdsLoader_(std::move(applovinMaxAdsLoader)),
      services_(&services),
      config_(std::move(config)),
      aps_(platform::Current().headerBidding) {
    // Comes after the initializer list because it reads config_, aps_ and services_.
    InitializeAmazon();
}

// The loader holds the sole lasting reference to alive_, so destroying it expires ownerAlive in
// each pending Answer, and Settle refuses from then on.
AmazonAdsLoader::~AmazonAdsLoader() = default;

AdsLoaderContext& AmazonAdsLoader::Context() {
    return applovinMaxAdsLoader_->Context();
}

void AmazonAdsLoader::InvokeInterstitialReload() {
    applovinMaxAdsLoader_->InvokeInterstitialReload();
}

void AmazonAdsLoader::InvokeRewardedReload() {
    applovinMaxAdsLoader_->InvokeRewardedReload();
}

// The event belongs to the wrapped loader, so a subscriber here also hears the reloads that loader
// raises itself after a failed load or a closed ad.
engine::Event<>& AmazonAdsLoader::OnInterstitialReloadRequired() {
    return applovinMaxAdsLoader_->OnInterstitialReloadRequired();
}

engine::Event<>& AmazonAdsLoader::OnRewardedReloadRequired() {
    return applovinMaxAdsLoader_->OnRewardedReloadRequired();
}

void AmazonAdsLoader::InitializeAmazon() {
    if (!IsAmazonEnabled()) {
        return;
    }
    // Runs inside the constructor, so an exception let through would stop the whole loader from
    // being built. It is logged instead, and MAX loads still work.
    try {
        aps_->Initialize(config_->AmazonAppId());
        // Logging and test mode are switched on for debug devices alone.
        if (Quendo::debugDevice()) {
            aps_->EnableLogging(true);
            aps_->EnableTesting(true);
        }
        aps_->SetMediationType("MAX");
        aps_->SetMraidSupportedVersions({"1.0", "2.0", "3.0"});
        aps_->SetMraidPolicy("CUSTOM");
    } catch (...) {
        services_->Logger->LogError(kOrigin, "Amazon initialization failure", std::current_exception());
    }
}

// Nothing is forwarded for banners or MRECs, because the wrapped loader's InitializeBanner and
// InitializeMrec have empty bodies.
void AmazonAdsLoader::InitializeBanner() {
    Prepare(Format::Banner);
}

void AmazonAdsLoader::InitializeMrec() {
    Prepare(Format::Mrec);
}

void AmazonAdsLoader::InitializeInterstitial() {
    Prepare(Format::Interstitial);
    // Forwarded even when bidding is off or Prepare failed, because this call subscribes the load,
    // display and close callbacks that retries and show results depend on.
    applovinMaxAdsLoader_->InitializeInterstitial();
}

void AmazonAdsLoader::InitializeRewarded() {
    Prepare(Format::Rewarded);
    applovinMaxAdsLoader_->InitializeRewarded();
}

// Builds the format's request but sends nothing. A format with an empty slot keeps a null request,
// which Request takes as a sign to load without a bid.
void AmazonAdsLoader::Prepare(Format format) {
    if (!IsAmazonEnabled()) {
        return;
    }
    // The Format values 0 to 3 are the indexes into bids_, so a new format needs a larger array
    // and a new entry in FormatLabel.
    Bid& bid = bids_[static_cast<int>(format)];
    // Each case sets this before it calls anything that could throw, so the catch block names the
    // right format.
    const char* error = "";
    try {
        switch (format) {
            case Format::Banner: {
                error = "Unable to create Banner ad request";
                // The tablet size needs both a tablet and a configured tablet slot. A tablet with
                // an empty tablet slot falls back to the mobile slot at 320x50 instead of 728x90.
                const bool tablet = platform::Current().adMediation->IsTablet() &&
                                    !config_->ADUnitAmazonBannerTablet().empty();
                const std::string& slot =
                    tablet ? config_->ADUnitAmazonBannerTablet() : config_->ADUnitAmazonBannerMobile();
                if (!slot.empty()) {
                    bid.request = tablet ? aps_->CreateBannerRequest(AmazonTabletBannerWidth,
                                                                     AmazonTabletBannerHeight, slot)
                                         : aps_->CreateBannerRequest(AmazonPhoneBannerWidth,
                                                                     AmazonPhoneBannerHeight, slot);
                }
                break;
            }
            case Format::Mrec:
                error = "Unable to create MREC ad request";
                if (!config_->ADUnitAmazonMrec().empty()) {
                    bid.request = aps_->CreateBannerRequest(AmazonMrecWidth, AmazonMrecHeight,
                                                            config_->ADUnitAmazonMrec());
                }
                break;
            case Format::Interstitial:
                error = "Unable to create Interstitial ad request";
                if (!config_->ADUnitAmazonInterstitial().empty()) {
                    // Kept in the bid because the success and failure logs later tell video from
                    // static interstitials by it.
                    bid.video = config_->AmazonVideoInterstitialEnabled();
                    bid.request = bid.video
                                      ? aps_->CreateVideoRequest(AmazonVideoWidth, AmazonVideoHeight,
                                                                 config_->ADUnitAmazonInterstitial())
                                      : aps_->CreateInterstitialRequest(config_->ADUnitAmazonInterstitial());
                }
                break;
            case Format::Rewarded:
                error = "Unable to create Rewarded ad request";
                if (!config_->ADUnitAmazonRewarded().empty()) {
                    bid.video = true;
                    bid.request = aps_->CreateVideoRequest(AmazonVideoWidth, AmazonVideoHeight,
                                                           config_->ADUnitAmazonRewarded());
                }
                break;
        }
    } catch (...) {
        // Leaves no request behind after a failure, so the format goes straight to MAX.
        bid.request.reset();
        services_->Logger->LogError(kOrigin, error, std::current_exception());
    }
}

void AmazonAdsLoader::Request(Format format) {
    const Bid& bid = bids_[static_cast<int>(format)];
    // The flag stays set whatever the bid's outcome, so a format bids once in the loader's
    // lifetime, unless sending it threw.
    if (!bid.request || bid.initialized) {
        RunMax(format);
        return;
    }
    Send(format);
}

namespace {
// The labels follow the order of the Format values; an index outside 0 to 3 would read past the
// array.
const char* FormatLabel(int format) {
    static constexpr const char* kLabels[] = {"Banner", "MREC", "Interstitial", "Rewarded"};
    return kLabels[format];
}
}  // namespace

void AmazonAdsLoader::Send(Format format) {
    Bid& bid = bids_[static_cast<int>(format)];
    // Both callbacks capture this one object by shared pointer, so settling it in one is seen by
    // the other and by TimeOut.
    auto answer = std::make_shared<Answer>(Answer{this, alive_, format, false});
    try {
        aps_->LoadAd(
            *bid.request,
            [answer](const platform::bidding::Response& response) {
                if (answer->Settle()) {
                    answer->owner->OnBidSuccess(answer->format, response.pricePoint, response.response);
                }
            },
            [answer](const platform::bidding::Error& error) {
                if (answer->Settle()) {
                    answer->owner->OnBidFailure(answer->format, error.code, error.message, error.error);
                }
            });
        // Set only after LoadAd has returned. A throw skips it, which is what lets the next
        // request try the bid again.
        bid.initialized = true;
    } catch (const std::exception& e) {
        // The request still goes out, without a bid; the next one tries the bid again.
        services_->Logger->LogWarning(kOrigin, std::string("APS ") + FormatLabel(static_cast<int>(format)) +
                                                   " bid not sent [" + e.what() +
                                                   "] | Loading without a bid");
        RunMax(format);
        return;
    }
    // With a bid sent at second 100.0 the deadline is 105.0, and polling every 0.1 s lets the load
    // go at about 105.0 to 105.1. If the answer already came during LoadAd, the loop ends at its
    // first check.
    services_->Threading->StartCoroutine(TimeOut(answer, engine::WallClock::Seconds() + BidTimeoutSeconds));
}

// Static and given the Answer by value, so the waiting coroutine depends on the Answer and not on
// a loader that may be destroyed meanwhile.
engine::Routine AmazonAdsLoader::TimeOut(std::shared_ptr<Answer> answer, double deadline) {
    // The answer is held here too, so a bid whose callbacks the SDK dropped still times out.
    while (!answer->settled) {
        if (engine::WallClock::Seconds() >= deadline) {
            // False here means the loader went away during the wait; the routine then ends without
            // touching owner.
            if (answer->Settle()) {
                auto* owner = answer->owner;
                owner->services_->Logger->LogWarning(
                    kOrigin, std::string("APS ") + FormatLabel(static_cast<int>(answer->format)) +
                                 " bid timed out | Loading without a bid");
                owner->RunMax(answer->format);
            }
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(0.1);
    }
}

// Calls the wrapped loader directly. Going through this class's own LoadInterstitial would lead
// back to Request and, for a format without a request, recurse without end.
void AmazonAdsLoader::RunMax(Format format) {
    switch (format) {
        case Format::Banner:
            applovinMaxAdsLoader_->CreateBanner();
            return;
        case Format::Mrec:
            applovinMaxAdsLoader_->CreateMrec();
            return;
        case Format::Interstitial:
            applovinMaxAdsLoader_->LoadInterstitial();
            return;
        case Format::Rewarded:
            applovinMaxAdsLoader_->LoadRewarded();
            return;
    }
}

// Reached only through a successful Settle, so it runs at most once per sent bid and never after a
// time-out has started the load.
void AmazonAdsLoader::OnBidSuccess(Format format, const std::string& pricePoint,
                                   const engine::Json& response) {
    auto& logger = *services_->Logger;
    switch (format) {
        case Format::Banner:
            logger.Log(kOrigin, "APS Banner success [" + pricePoint + "]");
            applovinMaxAdsLoader_->SetBannerLocalExtraParameter(AmazonAdResponseKey, response);
            break;
        case Format::Mrec:
            applovinMaxAdsLoader_->SetMRecLocalExtraParameter(AmazonAdResponseKey, response);
            break;
        case Format::Interstitial:
            // Index 2 is Format::Interstitial.
            logger.Log(kOrigin, std::string(bids_[2].video ? "APS Video Interstitial success ["
                                                           : "APS Static Interstitial success [") +
                                    pricePoint + "]");
            applovinMaxAdsLoader_->SetInterstitialLocalExtraParameter(AmazonAdResponseKey, response);
            break;
        case Format::Rewarded:
            logger.Log(kOrigin, "APS Rewarded success [" + pricePoint + "]");
            applovinMaxAdsLoader_->SetRewardedAdLocalExtraParameter(AmazonAdResponseKey, response);
            break;
    }
    // Has to follow the switch: the parameter must be on the ad unit before the load starts, or
    // the load goes out without the bid.
    RunMax(format);
}

// A failed bid still leads to a load; the error travels under its own key in place of a response.
void AmazonAdsLoader::OnBidFailure(Format format, int code, const std::string& message,
                                   const engine::Json& error) {
    auto& logger = *services_->Logger;
    // Code 3 with the message "no fill" gives "[3:no fill]".
    const std::string detail = "[" + std::to_string(code) + ":" + message + "]";
    switch (format) {
        case Format::Banner:
            logger.LogWarning(kOrigin, "APS Banner failed " + detail);
            applovinMaxAdsLoader_->SetBannerLocalExtraParameter(AmazonAdErrorKey, error);
            break;
        case Format::Mrec:
            applovinMaxAdsLoader_->SetMRecLocalExtraParameter(AmazonAdErrorKey, error);
            break;
        case Format::Interstitial:
            logger.LogWarning(kOrigin, std::string(bids_[2].video ? "APS Video Interstitial failed "
                                                                  : "APS Static Interstitial failed ") +
                                           detail);
            applovinMaxAdsLoader_->SetInterstitialLocalExtraParameter(AmazonAdErrorKey, error);
            break;
        case Format::Rewarded:
            logger.LogWarning(kOrigin, "APS Rewarded failed " + detail);
            applovinMaxAdsLoader_->SetRewardedAdLocalExtraParameter(AmazonAdErrorKey, error);
            break;
    }
    RunMax(format);
}

}  // namespace kit
