/*
 * Turns ad, purchase and consent enum values and the mediation SDK's records into text, and holds
 * the process-wide country code. The conversions keep no state; the country code is one string
 * that its getter and setter reach under a shared mutex.
 */
#include "service_kit/base/analytics_types.h"

#include <fmt/format.h>

namespace kit {

// The returned views point at string literals, so they stay valid for the life of the program.
std::string_view AsStatValue(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::Rewarded:
            return "rewarded";
        case AdType::MRec:
            return "mrec";
    }
    // Reached only by a number cast to AdType that names no kind, such as 0, since the kinds start
    // at 1.
    return "";
}

std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            return "Rewarded";
        case AdType::MRec:
            return "MRec";
    }
    return std::to_string(static_cast<int>(type));
}

// The placeholders are filled by position, so the arguments must keep the order of the labels. Of
// the waterfall only the name is printed.
std::string MaxSdkAdInfo::ToString() const {
    return fmt::format(
        "[AdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, networkPlacement: {}, placement: {}, "
        "creativeIdentifier: {}, revenue: {}, waterfall: {}]",
        adUnitId, adFormat, networkName, networkPlacement, placement, creativeId, revenue,
        waterfallInfo.name);
}

// Code 5, message "timeout" and waterfall "w1" give "[ErrorInfo code: 5, message: timeout,
// waterfall: w1]".
std::string MaxSdkErrorInfo::ToString() const {
    return fmt::format("[ErrorInfo code: {}, message: {}, waterfall: {}]", code, message, waterfallInfo.name);
}

// A function-local static is built on first use, and C++ makes that thread-safe, so this works
// even when called while other globals are still being initialized.
std::mutex& MaxSdkConfiguration::Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a bare reference, so callers must hold Mutex() for as long as they use it.
std::string& MaxSdkConfiguration::Stored() {
    static std::string countryCode;
    return countryCode;
}

std::string MaxSdkConfiguration::CountryCode() {
    const std::lock_guard lock(Mutex());
    // The copy is made before the lock is released, so the caller's string is unaffected by a
    // later SetCountryCode. It is empty until a code has been set.
    return Stored();
}

void MaxSdkConfiguration::SetCountryCode(std::string countryCode) {
    const std::lock_guard lock(Mutex());
    Stored() = std::move(countryCode);
}

std::string PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Numbers outside the enum come back as digits: 7 gives "Unknown", but 8 gives "8".
    return std::to_string(static_cast<int>(reason));
}

std::string ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace kit
