#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json.h"
#include "platform/answer_later.h"

namespace platform {

namespace bidding {

enum class Kind { Banner, Interstitial, Video };

// One bid request as the kit keeps it; the stand-in sends it with LoadAd.
struct Request {
    Kind kind = Kind::Banner;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string slotId;
};

struct Response {
    std::string pricePoint;
    engine::Json response;  // opaque; handed to the mediation unchanged
};

struct Error {
    std::int32_t code = 0;
    std::string message;
    engine::Json error;  // opaque
};

// How a slot's bid answers.
struct BidScript {
    bool answers = true;
    bool success = true;
    std::string pricePoint = "stand-in-price-1";
    std::int32_t errorCode = 204;
    std::string errorMessage = "No bid";
};

}  // namespace bidding

// The header-bidding SDK: bids asked before the mediation's request, whose answers ride on that
// request. The stand-in records every call in "header_bidding.jsonl" in the data folder and
// answers each bid on the main thread in a later frame.
class HeaderBidding : public std::enable_shared_from_this<HeaderBidding> {
  public:
    using OnSuccess = std::function<void(const bidding::Response&)>;
    using OnFailure = std::function<void(const bidding::Error&)>;

    // Throws std::runtime_error when scripted to fail.
    void Initialize(const std::string& appId);
    void EnableLogging(bool enabled);
    void EnableTesting(bool enabled);
    void SetMediationType(const std::string& mediation);
    void SetMraidSupportedVersions(const std::vector<std::string>& versions);
    void SetMraidPolicy(const std::string& policy);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

    // Each throws std::runtime_error when scripted to.
    [[nodiscard]] std::shared_ptr<bidding::Request> CreateBannerRequest(std::int32_t width,
                                                                        std::int32_t height,
                                                                        const std::string& slotId);
    [[nodiscard]] std::shared_ptr<bidding::Request> CreateInterstitialRequest(const std::string& slotId);
    [[nodiscard]] std::shared_ptr<bidding::Request> CreateVideoRequest(std::int32_t width,
                                                                       std::int32_t height,
                                                                       const std::string& slotId);
    // Sends the bid; its answer comes later. Throws std::runtime_error when scripted to.
    void LoadAd(const bidding::Request& request, OnSuccess onSuccess, OnFailure onFailure);

    // Scripting for tests.
    void ScriptStartFailure(bool fail) { failStart_ = fail; }
    void ScriptCreateFailure(bool fail) { failCreate_ = fail; }
    void ScriptSendFailure(bool fail) { failSend_ = fail; }
    void ScriptBid(const std::string& slotId, bidding::BidScript script) {
        bids_[slotId] = std::move(script);
    }

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }
    [[nodiscard]] std::vector<engine::Json> CallsNamed(const std::string& call) const {
        return log_.Named(call);
    }

  private:
    std::shared_ptr<bidding::Request> Create(bidding::Kind kind, std::int32_t width, std::int32_t height,
                                             const std::string& slotId);

    DataFolderLog log_{"header_bidding.jsonl"};
    bool initialized_ = false;
    bool failStart_ = false;
    bool failCreate_ = false;
    bool failSend_ = false;
    std::map<std::string, bidding::BidScript> bids_;
};

}  // namespace platform
