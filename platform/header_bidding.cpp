/*
 * Records each bidding call, then fails, returns or answers as scripted. Calls that can be made to
 * throw are logged first, so the log shows failed attempts too. The three request makers share
 * Create, and LoadAd picks its answer by the request's slot id and delivers it through Later.
 */
#include "platform/header_bidding.h"

#include <stdexcept>

namespace platform {

namespace {
const char* KindName(bidding::Kind kind) {
    switch (kind) {
        case bidding::Kind::Banner:
            return "banner";
        case bidding::Kind::Interstitial:
            return "interstitial";
        case bidding::Kind::Video:
            return "video";
    }
    return "banner";
}
}  // namespace

void HeaderBidding::Initialize(const std::string& appId) {
    log_.Record("Initialize", {{"appId", appId}});
    // A scripted failure leaves initialized_ as it was, so a first start that fails can be tried
    // again once the script is lifted.
    if (failStart_) {
        throw std::runtime_error("bidding SDK failed to start");
    }
    initialized_ = true;
}

void HeaderBidding::EnableLogging(bool enabled) {
    log_.Record("EnableLogging", {{"enabled", enabled}});
}

void HeaderBidding::EnableTesting(bool enabled) {
    log_.Record("EnableTesting", {{"enabled", enabled}});
}

void HeaderBidding::SetMediationType(const std::string& mediation) {
    log_.Record("SetMediationType", {{"mediation", mediation}});
}

void HeaderBidding::SetMraidSupportedVersions(const std::vector<std::string>& versions) {
    log_.Record("SetMraidSupportedVersions", {{"versions", versions}});
}

void HeaderBidding::SetMraidPolicy(const std::string& policy) {
    log_.Record("SetMraidPolicy", {{"policy", policy}});
}

std::shared_ptr<bidding::Request> HeaderBidding::Create(bidding::Kind kind, std::int32_t width,
                                                        std::int32_t height, const std::string& slotId) {
    log_.Record("CreateRequest",
                {{"kind", KindName(kind)}, {"width", width}, {"height", height}, {"slotId", slotId}});
    if (failCreate_) {
        throw std::runtime_error("bid request could not be made");
    }
    return std::make_shared<bidding::Request>(bidding::Request{kind, width, height, slotId});
}

std::shared_ptr<bidding::Request> HeaderBidding::CreateBannerRequest(std::int32_t width, std::int32_t height,
                                                                     const std::string& slotId) {
    return Create(bidding::Kind::Banner, width, height, slotId);
}

std::shared_ptr<bidding::Request> HeaderBidding::CreateInterstitialRequest(const std::string& slotId) {
    // Interstitials carry no size of their own, so both the request and its log entry show 0 by 0.
    return Create(bidding::Kind::Interstitial, 0, 0, slotId);
}

std::shared_ptr<bidding::Request> HeaderBidding::CreateVideoRequest(std::int32_t width, std::int32_t height,
                                                                    const std::string& slotId) {
    return Create(bidding::Kind::Video, width, height, slotId);
}

void HeaderBidding::LoadAd(const bidding::Request& request, OnSuccess onSuccess, OnFailure onFailure) {
    log_.Record("LoadAd", {{"kind", KindName(request.kind)}, {"slotId", request.slotId}});
    if (failSend_) {
        throw std::runtime_error("bid request could not be sent");
    }
    const auto found = bids_.find(request.slotId);
    const bidding::BidScript script = found == bids_.end() ? bidding::BidScript{} : found->second;
    // Neither callback runs for such a slot, which lets a caller's handling of a silent bidder be
    // tested.
    if (!script.answers) {
        return;
    }
    // The slot id is copied because the caller's request may be gone when the answer runs.
    const std::string slot = request.slotId;
    Later([script, slot, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        if (script.success) {
            onSuccess({script.pricePoint, {{"slot", slot}, {"bid", script.pricePoint}}});
        } else {
            // With success set to false and the other defaults kept, slot "a" gets code 204, "No
            // bid" and {"slot": "a", "code": 204}.
            onFailure({script.errorCode, script.errorMessage, {{"slot", slot}, {"code", script.errorCode}}});
        }
    });
}

}  // namespace platform
