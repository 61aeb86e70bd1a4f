#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace kit {

// The kit's ad kind; its numbers are what the ads service passes around.
enum class AdType { Banner = 1, Interstitial = 2, Rewarded = 3, MRec = 4 };

// "banner", "interstitial", "rewarded", "mrec"; the empty text for any other value.
std::string_view AsStatValue(AdType type);
// The kind's name as debug lines show it ("Interstitial"); the number for any other value.
std::string AdTypeName(AdType type);

// The optional level payload of the level events.
struct LevelProgress {
    float durationSec = 0;
    std::int32_t moveCount = 0;
};

// What the ad mediation SDK reports about a waterfall, an ad and a failed load.
struct MaxSdkWaterfallInfo {
    std::string name;
    std::string testName;
    std::int32_t networkResponsesCount = 0;
    std::int64_t latencyMillis = 0;
};

struct MaxSdkAdInfo {
    std::string adUnitId;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  // USD
    MaxSdkWaterfallInfo waterfallInfo;

    [[nodiscard]] std::string ToString() const;
};

struct MaxSdkErrorInfo {
    std::int32_t code = 0;
    std::string message;
    MaxSdkWaterfallInfo waterfallInfo;

    [[nodiscard]] std::string ToString() const;
};

struct MaxSdkMediatedNetwork {
    std::string name;
    std::string adapterVersion;
};

// The mediation SDK's configuration as its start-up reported it; the ads service sets it.
class MaxSdkConfiguration {
  public:
    [[nodiscard]] static std::string CountryCode();
    static void SetCountryCode(std::string countryCode);

  private:
    static std::mutex& Mutex();
    static std::string& Stored();
};

// What the store reports about a product and a failed purchase.
struct StoreProduct {
    std::string id;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string transactionId;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};
std::string PurchaseFailureReasonName(PurchaseFailureReason reason);

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string ConsentStatusName(ConsentStatus status);

}  // namespace kit
