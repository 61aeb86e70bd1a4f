#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kit {

enum class CampaignType {
    CPI_CPM = 0,
    AD_ROAS = 1,
    IAP = 2,
    BLENDED = 3,
    CPA_CPE = 4,
    Unknown = 5,
    Organic = 6
};

class IUAService {
  public:
    virtual ~IUAService() = default;
    [[nodiscard]] virtual CampaignType GetCampaignType() const = 0;
};

// Classifies the user-acquisition campaign from the attribution's campaign name.
class UAService final : public IUAService {
  public:
    // Answers the current attribution's campaign name, or nothing without an attribution.
    using CampaignSource = std::function<std::optional<std::string>()>;
    explicit UAService(CampaignSource source) : source_(std::move(source)) {}

    [[nodiscard]] CampaignType GetCampaignType() const override;
    static CampaignType Classify(const std::optional<std::string>& campaign);

  private:
    CampaignSource source_;
};

}  // namespace kit
