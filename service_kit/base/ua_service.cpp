/*
 * Maps a campaign name to a CampaignType by searching an upper-cased copy for markers enclosed in
 * underscores; the first test that matches decides.
 */
#include "service_kit/base/ua_service.h"

#include <algorithm>
#include <cctype>

namespace kit {

CampaignType UAService::GetCampaignType() const {
    // An unset source counts as no attribution and gives Organic.
    return Classify(source_ ? source_() : std::nullopt);
}

CampaignType UAService::Classify(const std::optional<std::string>& campaign) {
    if (!campaign || campaign->empty()) {
        return CampaignType::Organic;
    }
    std::string name = *campaign;
    // The unsigned char parameter matters: std::toupper is undefined for negative char values,
    // which non-ASCII names can contain.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto has = [&name](const char* marker) { return name.find(marker) != std::string::npos; };
    // Order settles names with several markers: "x_iap_cpi_y" is CPI_CPM, not IAP. A name starting
    // with "CPI_" lacks the leading underscore and does not match.
    if (has("_CPI_") || has("_CPM_")) {
        return CampaignType::CPI_CPM;
    }
    if (has("_AD_ROAS_")) {
        return CampaignType::AD_ROAS;
    }
    if (has("_IAP_")) {
        return CampaignType::IAP;
    }
    if (has("_BLD_ROAS_")) {
        return CampaignType::BLENDED;
    }
    if (has("_CPA_") || has("_CPE_")) {
        return CampaignType::CPA_CPE;
    }
    return CampaignType::Unknown;
}

}  // namespace kit
