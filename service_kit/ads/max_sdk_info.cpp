/*
 * Copies the mediation SDK's ad, error and network records field by field into the kit's own
 * analytics types, so event code does not depend on the SDK's structs.
 */
#include "service_kit/ads/max_sdk_info.h"

namespace kit {

namespace {
// The values are matched by position, so they must follow the member order of MaxSdkWaterfallInfo;
// swapping two of the same type would still compile.
MaxSdkWaterfallInfo ToWaterfall(const platform::mediation::WaterfallInfo& w) {
    return {w.name, w.testName, w.networkResponsesCount, w.latencyMillis};
}
}  // namespace

MaxSdkAdInfo ToMaxSdkAdInfo(const platform::mediation::AdInfo& info) {
    MaxSdkAdInfo out;
    out.adUnitId = info.adUnitId;
    out.adFormat = info.adFormat;
    out.networkName = info.networkName;
    out.networkPlacement = info.networkPlacement;
    out.placement = info.placement;
    out.creativeId = info.creativeId;
    out.revenue = info.revenue;
    out.waterfallInfo = ToWaterfall(info.waterfallInfo);
    return out;
}

MaxSdkErrorInfo ToMaxSdkErrorInfo(const platform::mediation::ErrorInfo& info) {
    MaxSdkErrorInfo out;
    out.code = info.code;
    out.message = info.message;
    out.waterfallInfo = ToWaterfall(info.waterfallInfo);
    return out;
}

std::vector<MaxSdkMediatedNetwork> ToMediatedNetworks(
    const std::vector<platform::mediation::MediatedNetwork>& networks) {
    std::vector<MaxSdkMediatedNetwork> out;
    out.reserve(networks.size());
    for (const auto& n : networks) {
        // Also filled by position: the name first, then the adapter version.
        out.push_back({n.name, n.adapterVersion});
    }
    return out;
}

}  // namespace kit
