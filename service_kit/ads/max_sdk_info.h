#pragma once

#include <vector>

#include "platform/ad_mediation.h"
#include "service_kit/base/analytics_types.h"

namespace kit {

// The mediation SDK's records as the kit's analytics carry them.
MaxSdkAdInfo ToMaxSdkAdInfo(const platform::mediation::AdInfo& info);
MaxSdkErrorInfo ToMaxSdkErrorInfo(const platform::mediation::ErrorInfo& info);
std::vector<MaxSdkMediatedNetwork> ToMediatedNetworks(
    const std::vector<platform::mediation::MediatedNetwork>& networks);

}  // namespace kit
