#pragma once

#include <optional>
#include <string>

namespace platform {
struct AdjustAttribution;
}

namespace kit {

// The attribution as the kit passes it on; written as JSON with the members in this order.
struct AttributionInfo {
    std::string adid;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string trackerToken;
    std::string currency;
    std::optional<double> cost;

    static AttributionInfo From(const platform::AdjustAttribution& attribution);
    // An absent cost is written as null.
    [[nodiscard]] std::string ToJson() const;
};

// The campaign name of the attribution Adjust reported, if any; what the UA service classifies.
std::optional<std::string> AdjustAttributionCampaign();

// A token or key as it may appear in a log line: its last two characters only.
std::string MaskSecret(const std::string& secret);

}  // namespace kit
