/*
 * Starts Adjust and passes on the attribution it reports. StartAdjust, called at the end of the
 * AnalyticsService constructor, sets the session parameters, finds the token and registers
 * HandleAttributionChange. A change goes to Quendo at once, while its Firebase event waits in the
 * analytics queue until the kit is initialized.
 */
#include "service_kit/analytics/adjust_attribution.h"

#include <nlohmann/json.hpp>

#include "engine/number_format.h"
#include "platform/platform.h"
#include "service_kit/analytics/analytics_service.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/base/kit_services.h"
#include "service_kit/base/time_utils.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

namespace {
constexpr const char* kOrigin = AnalyticsServiceConfig::LoggerOrigin;
}

AttributionInfo AttributionInfo::From(const platform::AdjustAttribution& a) {
    // Filled by position, so this must follow the member order of AttributionInfo, with the
    // currency ahead of the amount.
    return {a.adid,     a.network,      a.campaign,     a.adgroup,
            a.creative, a.trackerToken, a.costCurrency, a.costAmount};
}

std::string AttributionInfo::ToJson() const {
    // The ordered type keeps the insertion order; the plain json type would sort the keys by name.
    nlohmann::ordered_json json;
    json["adid"] = adid;
    json["network"] = network;
    json["campaign"] = campaign;
    json["adgroup"] = adgroup;
    json["creative"] = creative;
    json["trackerToken"] = trackerToken;
    json["currency"] = currency;
    json["cost"] = cost ? nlohmann::ordered_json(*cost) : nlohmann::ordered_json(nullptr);
    // Invalid UTF-8 in a network or campaign name is replaced instead of making dump throw. The
    // indent of -1 keeps the text on one line.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::string> AdjustAttributionCampaign() {
    const auto attribution = platform::Current().adjust->Attribution();
    if (!attribution) {
        return std::nullopt;
    }
    return attribution->campaign;
}

std::string MaskSecret(const std::string& secret) {
    // Short secrets are hidden whole, as two characters would give away too much: "abcd" becomes
    // "***", while "abcde" becomes "***de".
    if (secret.size() <= 4) {
        return "***";
    }
    return "***" + secret.substr(secret.size() - 2);
}

void AnalyticsService::StartAdjust(std::optional<std::int32_t> sessionSerialNumber) {
    adjust_ = platform::Current().adjust;
    const auto context = Context();
    // Added before Start, so that the first session already carries them.
    adjust_->AddSessionCallbackParameter("config_version_initial", context.InitialConfigVersion);
    adjust_->AddSessionCallbackParameter("config_version_current", context.CurrentConfigVersion);
    adjust_->AddSessionCallbackParameter("session_id",
                                         std::to_string(sessionSerialNumber.value_or(context.SessionId)));
    std::string token;
    try {
        token = KitServices::CurrentAppMarketConfig().adjustAppToken;
    } catch (...) {
        // Without settings there is no token: Adjust stays off and the kit goes on.
        KitServices::Logger().LogError(kOrigin, "Adjust token is not defined", std::current_exception());
        return;
    }
    // An empty token counts as a missing one: Start is not called and no attribution callback is
    // registered.
    if (token.empty()) {
        KitServices::Logger().LogError(kOrigin, "Adjust token is not defined");
        return;
    }
    // The callback captures this; the destructor detaches it.
    adjust_->Start(token, "production", [this](const platform::AdjustAttribution& attribution) {
        HandleAttributionChange(attribution);
    });
    KitServices::Logger().Log(
        kOrigin,
        "Adjust initialized @ " + engine::FormatFixed(TimeUtils::GetSecondsSinceProcessStarted(), 2) + "s");
}

// An absent cost is sent as 0.0 here, whereas the JSON for Quendo keeps it apart as null.
void AnalyticsService::LogAttributionChange(const platform::AdjustAttribution& a) {
    FirebaseEventBuilder("attribution_change")
        .WithContext(Context())
        .AddParameter("att_network", a.network)
        .AddParameter("att_campaign", a.campaign)
        .AddParameter("att_creative", a.creative)
        .AddParameter("att_adid", a.adid)
        .AddParameter("att_adgroup", a.adgroup)
        .AddParameter("att_tracker_token", a.trackerToken)
        .AddParameter("cost", a.costAmount.value_or(0.0))
        .AddParameter("currency", a.costCurrency)
        .LogEvent();
}

void AnalyticsService::HandleAttributionChange(const platform::AdjustAttribution& a) {
    try {
        // The full attribution is logged on debug devices only, and even there the tracker token
        // is masked.
        if (KitServices::IsDebugDevice()) {
            KitServices::Logger().Log(
                kOrigin, "Adjust attribution change network:" + a.network + " campaign:" + a.campaign +
                             " creative:" + a.creative + " adid:" + a.adid + " adgroup:" + a.adgroup +
                             " tracker_token:" + MaskSecret(a.trackerToken) + " cost:" +
                             (a.costAmount ? engine::FormatDefault(*a.costAmount) : std::string()) +
                             " currency:" + a.costCurrency);
        }
        Quendo::SendAttribution(a.network, a.campaign, a.creative, a.trackerToken, a.adid, a.adgroup);
        Quendo::SendEvent("conversion_data", AttributionInfo::From(a).ToJson());
        // The context needs the published kit: an early attribution waits in the queue for it.
        auto logEvent = [this, a] {
            // Run from the queue, this is outside the outer try, so it catches for itself. The
            // attribution is captured by value because the reference does not last until then.
            try {
                LogAttributionChange(a);
            } catch (...) {
                KitServices::Logger().LogError(kOrigin, "Failure while handling attribution change",
                                               std::current_exception());
            }
        };
        // False means that the kit is initialized and nothing was queued, so the event is logged
        // right here.
        if (!Defer(logEvent)) {
            LogAttributionChange(a);
        }
    } catch (...) {
        KitServices::Logger().LogError(kOrigin, "Failure while handling attribution change",
                                       std::current_exception());
    }
}

}  // namespace kit
