#include "service_kit/analytics/kit_event_handlers.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/number_format.h"
#include "platform/platform.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/base/kit_services.h"
#include "service_kit/base/logger_outputs.h"
#include "service_kit/base/time_utils.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

namespace {

constexpr const char* kOrigin = AnalyticsServiceConfig::LoggerOrigin;

FirebaseEventBuilder Firebase(const char* name, IAnalyticsEvent::IExtender* extender) {
    return FirebaseEventBuilder::Handle(name, extender);
}

void DebugLine(const std::string& line) {
    engine::Debug::Log(line);
}

std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ProgressText(const std::optional<LevelProgress>& progress) {
    if (!progress) {
        return {};
    }
    nlohmann::ordered_json json;
    json["durationSec"] = engine::json_detail::FloatAsDouble(progress->durationSec);
    json["moveCount"] = progress->moveCount;
    return Dump(json);
}

std::string Placed(AdType type, const std::string& placement, const char* separator = "AdPlacement:") {
    return "AdType:" + AdTypeName(type) + " " + separator + placement;
}

}  // namespace

// ---- Session and level ---------------------------------------------------------------------

void FirstGameStartEventHandler::TrackDebugEvent(const FirstGameStartEvent&, const GameContext&) {
    DebugLine("FirstGameStartEvent");
}
void FirstGameStartEventHandler::TrackFirebaseEvent(const FirstGameStartEvent&, const GameContext& context,
                                                    IAnalyticsEvent::IExtender* extender) {
    Firebase("first_game_start", extender).WithContext(context).TimeSinceStart().LogEvent();
}

void GameStartEventHandler::TrackDebugEvent(const GameStartEvent& e, const GameContext&) {
    DebugLine(fmt::format("GameStartEvent SessionId:{}", e.SessionId));
}
void GameStartEventHandler::TrackFirebaseEvent(const GameStartEvent&, const GameContext& context,
                                               IAnalyticsEvent::IExtender* extender) {
    Firebase("game_start", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("zarnkit_version", KitServices::Version)
        .LogEvent();
}
void GameStartEventHandler::TrackQuendoEvent(const GameStartEvent&, const GameContext& context) {
    nlohmann::ordered_json json;
    json["load_time"] = engine::FormatFixed(TimeUtils::GetSecondsSinceProcessStarted(), 0);
    json["session_nr"] = std::to_string(context.SessionId);
    Quendo::SendEvent("game_start", Dump(json));
}

void LevelStartEventHandler::TrackDebugEvent(const LevelStartEvent& e, const GameContext&) {
    DebugLine(fmt::format("LevelStartEvent Level:{}", e.Level));
}
void LevelStartEventHandler::TrackFirebaseEvent(const LevelStartEvent& e, const GameContext& context,
                                                IAnalyticsEvent::IExtender* extender) {
    Firebase("level_start", extender).WithContext(context).OnLevel(e.Level).LogEvent();
}
void LevelStartEventHandler::TrackQuendoEvent(const LevelStartEvent& e, const GameContext&) {
    Quendo::LevelStart(e.Level);
}

void LevelRestartEventHandler::TrackDebugEvent(const LevelRestartEvent& e, const GameContext&) {
    DebugLine(fmt::format("LevelRestartEvent Level:{}", e.Level));
}
void LevelRestartEventHandler::TrackFirebaseEvent(const LevelRestartEvent& e, const GameContext& context,
                                                  IAnalyticsEvent::IExtender* extender) {
    Firebase("level_restart", extender).WithContext(context).OnLevel(e.Level).LogEvent();
}

void LevelCompleteEventHandler::TrackDebugEvent(const LevelCompleteEvent& e, const GameContext&) {
    DebugLine(fmt::format("LevelCompleteEvent Level:{}", e.Level));
}
void LevelCompleteEventHandler::TrackFirebaseEvent(const LevelCompleteEvent& e, const GameContext& context,
                                                   IAnalyticsEvent::IExtender* extender) {
    Firebase("level_complete", extender)
        .WithContext(context)
        .OnLevel(e.Level)
        .WithProgress(e.Progress)
        .LogEvent();
}
void LevelCompleteEventHandler::TrackQuendoEvent(const LevelCompleteEvent& e, const GameContext&) {
    Quendo::LevelComplete(e.Level, ProgressText(e.Progress));
}

void LevelFailEventHandler::TrackDebugEvent(const LevelFailEvent& e, const GameContext&) {
    DebugLine(fmt::format("LevelFailEvent Level:{}", e.Level));
}
void LevelFailEventHandler::TrackFirebaseEvent(const LevelFailEvent& e, const GameContext& context,
                                               IAnalyticsEvent::IExtender* extender) {
    Firebase("level_fail", extender)
        .WithContext(context)
        .OnLevel(e.Level)
        .WithProgress(e.Progress)
        .LogEvent();
}
void LevelFailEventHandler::TrackQuendoEvent(const LevelFailEvent& e, const GameContext&) {
    Quendo::LevelFail(e.Level, ProgressText(e.Progress));
}

// ---- Ads -----------------------------------------------------------------------------------

void AdLoadedEventHandler::TrackDebugEvent(const AdLoadedEvent& e, const GameContext&) {
    DebugLine("AdLoadedEvent AdType:" + AdTypeName(e.AdvertisementType) + " " + e.MaxSdkAdInfo.ToString());
}
void AdLoadedEventHandler::TrackFirebaseEvent(const AdLoadedEvent& e, const GameContext& context,
                                              IAnalyticsEvent::IExtender* extender) {
    const auto& ad = e.MaxSdkAdInfo;
    Firebase("ad_load_ok", extender)
        .WithContext(context)
        .ADPlatform()
        .AdType(e.AdvertisementType)
        .AddParameter("country_code", MaxSdkConfiguration::CountryCode())
        .AddParameter("waterfall_name", ad.waterfallInfo.name)
        .AddParameter("waterfall_test_name", ad.waterfallInfo.testName)
        .AddParameter("waterfall_latency", ad.waterfallInfo.latencyMillis)
        .AddParameter("waterfall_response_count", ad.waterfallInfo.networkResponsesCount)
        .AddParameter("network_name", ad.networkName)
        .AddParameter("network_placement", ad.networkPlacement)
        .AddParameter("ad_revenue", ad.revenue)
        .AddParameter("ad_unit", e.AdUnitId)
        .LogEvent();
}

void AdLoadFailedEventHandler::TrackDebugEvent(const AdLoadFailedEvent& e, const GameContext&) {
    DebugLine("AdLoadFailedEvent AdType:" + AdTypeName(e.AdvertisementType) + " $" +
              e.MaxSdkErrorInfo.ToString());
}
void AdLoadFailedEventHandler::TrackFirebaseEvent(const AdLoadFailedEvent& e, const GameContext&,
                                                  IAnalyticsEvent::IExtender* extender) {
    const auto& waterfall = e.MaxSdkErrorInfo.waterfallInfo;
    Firebase("ad_load_failed", extender)
        .ADPlatform()
        .AdType(e.AdvertisementType)
        .AddParameter("country_code", MaxSdkConfiguration::CountryCode())
        .AddParameter("waterfall_name", waterfall.name)
        .AddParameter("waterfall_test_name", waterfall.testName)
        .AddParameter("waterfall_latency", waterfall.latencyMillis)
        .AddParameter("waterfall_response_count", waterfall.networkResponsesCount)
        .LogEvent();
}

void AdNoFillEventHandler::TrackDebugEvent(const AdNoFillEvent& e, const GameContext&) {
    DebugLine("AdNoFillEvent " + Placed(e.AdvertisementType, e.PlacementId, "AdPlacement"));
}
void AdNoFillEventHandler::TrackFirebaseEvent(const AdNoFillEvent& e, const GameContext& context,
                                              IAnalyticsEvent::IExtender* extender) {
    Firebase("ad_nofill", extender)
        .WithContext(context)
        .AdType(e.AdvertisementType)
        .AdPlacement(e.PlacementId)
        .LogEvent();
}
void AdNoFillEventHandler::TrackQuendoEvent(const AdNoFillEvent& e, const GameContext&) {
    if (e.AdvertisementType == AdType::Interstitial) {
        Quendo::SendEvent("int_nofill", e.PlacementId);
    }
}

void AdRequestEventHandler::TrackDebugEvent(const AdRequestEvent& e, const GameContext&) {
    DebugLine("AdRequestEvent " + Placed(e.AdvertisementType, e.PlacementId));
}
void AdRequestEventHandler::TrackFirebaseEvent(const AdRequestEvent& e, const GameContext& context,
                                               IAnalyticsEvent::IExtender* extender) {
    Firebase("ad_request", extender)
        .WithContext(context)
        .ADPlatform()
        .AdType(e.AdvertisementType)
        .AdPlacement(e.PlacementId)
        .LogEvent();
}

void AdRevenuePaidEventHandler::TrackDebugEvent(const AdRevenuePaidEvent& e, const GameContext&) {
    DebugLine("AdRevenuePaidEvent AdType:" + AdTypeName(e.AdvertisementType) + " " +
              e.MaxSdkAdInfo.ToString());
}
void AdRevenuePaidEventHandler::TrackFirebaseEvent(const AdRevenuePaidEvent& e, const GameContext& context,
                                                   IAnalyticsEvent::IExtender* extender) {
    for (const char* name : {"ad_revenue", "ad_impression"}) {
        Firebase(name, extender)
            .WithContext(context)
            .ADPlatform()
            .AdType(e.AdvertisementType)
            .AdInfo(e.MaxSdkAdInfo)
            .LogEvent();
    }
}
void AdRevenuePaidEventHandler::TrackAdjustEvent(const AdRevenuePaidEvent& e, const GameContext&) {
    if (!KitServices::Data().GetAdConfig().adjustAdRevenueEnabled) {
        return;
    }
    const auto& ad = e.MaxSdkAdInfo;
    platform::Current().adjust->TrackAdRevenue(
        {"applovin_max_sdk", ad.revenue, "USD", ad.networkName, ad.adUnitId, ad.placement});
}

void AdShownEventHandler::TrackDebugEvent(const AdShownEvent& e, const GameContext&) {
    DebugLine("AdShownEvent " + Placed(e.AdvertisementType, e.PlacementId));
}
void AdShownEventHandler::TrackFirebaseEvent(const AdShownEvent& e, const GameContext& context,
                                             IAnalyticsEvent::IExtender* extender) {
    Firebase("ad_complete", extender)
        .WithContext(context)
        .ADPlatform()
        .AdType(e.AdvertisementType)
        .AdPlacement(e.PlacementId)
        .LogEvent();
}
void AdShownEventHandler::TrackQuendoEvent(const AdShownEvent& e, const GameContext&) {
    if (e.AdvertisementType == AdType::Rewarded) {
        Quendo::SendEvent("rew_shown", e.PlacementId);
    } else if (e.AdvertisementType == AdType::Interstitial) {
        Quendo::SendEvent("int_shown", e.PlacementId);
    }
}

void AdStartEventHandler::TrackDebugEvent(const AdStartEvent& e, const GameContext&) {
    DebugLine("AdStartEvent " + Placed(e.AdvertisementType, e.PlacementId));
}
void AdStartEventHandler::TrackFirebaseEvent(const AdStartEvent& e, const GameContext& context,
                                             IAnalyticsEvent::IExtender* extender) {
    Firebase("ad_start", extender)
        .WithContext(context)
        .ADPlatform()
        .AdType(e.AdvertisementType)
        .AdPlacement(e.PlacementId)
        .LogEvent();
}

void AdRewardReceivedEventHandler::TrackFirebaseEvent(const AdRewardReceivedEvent& e,
                                                      const GameContext& context,
                                                      IAnalyticsEvent::IExtender* extender) {
    Firebase("ad_reward_received", extender)
        .WithContext(context)
        .ADPlatform()
        .AdInfo(e.MaxSdkAdInfo)
        .AdPlacement(e.PlacementId)
        .LogEvent();
}

// ---- Consent -------------------------------------------------------------------------------

void ConsentInitEventHandler::TrackFirebaseEvent(const ConsentInitEvent& e, const GameContext& context,
                                                 IAnalyticsEvent::IExtender* extender) {
    Firebase("consent_init", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("consent_type", e.ConsentType)
        .LogEvent();
}

void ConsentStatusEventHandler::TrackFirebaseEvent(const ConsentStatusEvent& e, const GameContext& context,
                                                   IAnalyticsEvent::IExtender* extender) {
    const auto status = ConsentStatusName(e.Status);
    Firebase("consent_status", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("status", status)
        .LogEvent();
    KitServices::Logger().SetCustomKey("CMP", status);
}

void ConsentErrorEventHandler::TrackFirebaseEvent(const ConsentErrorEvent& e, const GameContext& context,
                                                  IAnalyticsEvent::IExtender* extender) {
    Firebase("consent_error", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("type", e.Type)
        .AddParameter("error_code", e.ErrorCode)
        .LogEvent();
}

void ConsentGrantedEventHandler::TrackFirebaseEvent(const ConsentGrantedEvent&, const GameContext& context,
                                                    IAnalyticsEvent::IExtender* extender) {
    Firebase("consent_granted", extender).WithContext(context).TimeSinceStart().LogEvent();
}

// ---- Firebase and the mediation start ------------------------------------------------------

void FirebaseInitEventHandler::SetRemoteConfigValues(AnalyticsService::RemoteConfigValues source) {
    const std::lock_guard lock(mutex_);
    remoteConfigValues_ = std::move(source);
}

void FirebaseInitEventHandler::TrackDebugEvent(const FirebaseInitEvent& e, const GameContext&) {
    DebugLine("FirebaseInit " + engine::FormatFixed(e.TimeSinceStart, 1));
}
void FirebaseInitEventHandler::TrackFirebaseEvent(const FirebaseInitEvent& e, const GameContext& context,
                                                  IAnalyticsEvent::IExtender* extender) {
    auto builder = Firebase("frbs_init", extender);
    builder.WithContext(context)
        .TimeSinceStart(e.TimeSinceStart)
        .AddParameter("remote_config_sync_time", static_cast<double>(e.RemoteConfigSyncTime));
    AnalyticsService::RemoteConfigValues source;
    {
        const std::lock_guard lock(mutex_);
        source = remoteConfigValues_;
    }
    if (source) {
        for (const auto& [key, value] : source()) {
            builder.AddParameter(key, value);
        }
    }
    builder.LogEvent();
}

void FirebaseExceptionEventHandler::TrackDebugEvent(const FirebaseExceptionEvent& e, const GameContext&) {
    DebugLine("FirebaseException [" + e.Message + "]");
}
void FirebaseExceptionEventHandler::TrackFirebaseEvent(const FirebaseExceptionEvent& e,
                                                       const GameContext& context,
                                                       IAnalyticsEvent::IExtender* extender) {
    Firebase("frbs_exception", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("message", e.Message)
        .LogEvent();
}

void ApplovinMaxInitStatusEventHandler::TrackDebugEvent(const ApplovinMaxInitStatusEvent& e,
                                                        const GameContext&) {
    DebugLine(
        fmt::format("ApplovinMaxInitStatus with [{}] mediated networks", e.availableMediatedNetworks.size()));
}
void ApplovinMaxInitStatusEventHandler::TrackFirebaseEvent(const ApplovinMaxInitStatusEvent& e,
                                                           const GameContext& context,
                                                           IAnalyticsEvent::IExtender* extender) {
    auto builder = Firebase("applovin_max_init_status", extender);
    builder.WithContext(context);
    for (const auto& network : e.availableMediatedNetworks) {
        std::string name = network.name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return c == ' ' ? '_' : static_cast<char>(std::toupper(c)); });
        builder.AddParameter("NETWORK_" + name, network.adapterVersion);
    }
    builder.LogEvent();
}

// ---- Records with their own handler --------------------------------------------------------

std::shared_ptr<IAnalyticsEventHandler> ZarnKitExceptionEvent::Handler() {
    static const auto handler = std::make_shared<EventHandler>();
    return handler;
}

void ZarnKitExceptionEvent::EventHandler::TrackFirebaseEvent(const ZarnKitExceptionEvent& e,
                                                             const GameContext& context,
                                                             IAnalyticsEvent::IExtender* extender) {
    std::string causeType;
    const std::string causeMessage = DescribeException(e.Cause, &causeType);
    if (e.Message) {
        engine::Debug::LogWarning(*e.Message);
    }
    if (e.Cause) {
        engine::Debug::LogWarning(causeType + " : " + causeMessage);
    }
    auto builder = Firebase("zarnkit_exception", extender);
    builder.WithContext(context);
    if (e.Message) {
        builder.AddParameter("message", *e.Message);
    }
    if (e.Cause) {
        // Exceptions carry no stack trace here.
        builder.AddParameter("cause_type", causeType)
            .AddParameter("cause_message", causeMessage)
            .AddParameter("cause_stack_trace", "");
    }
    builder.LogEvent();
}

std::shared_ptr<IAnalyticsEventHandler> CpaAnalyticsEvent::Handler() {
    static const auto handler = std::make_shared<EventHandler>();
    return handler;
}

void CpaAnalyticsEvent::EventHandler::TrackAdjustEvent(const CpaAnalyticsEvent& e, const GameContext&) {
    platform::Current().adjust->TrackEvent(e.EventKey);
}

std::shared_ptr<IAnalyticsEventHandler> IAPInitializedEvent::Handler() {
    static const auto handler = std::make_shared<EventHandler>();
    return handler;
}

void IAPInitializedEvent::EventHandler::TrackFirebaseEvent(const IAPInitializedEvent& e,
                                                           const GameContext& context,
                                                           IAnalyticsEvent::IExtender* extender) {
    Firebase("iap_initialized", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("success", e.Success ? "true" : "false")
        .AddParameter("attempt", e.Attempt)
        .AddParameter("products_count", e.ProductsCount)
        .LogEvent();
}

std::shared_ptr<IAnalyticsEventHandler> IAPExceptionEvent::Handler() {
    static const auto handler = std::make_shared<EventHandler>();
    return handler;
}

void IAPExceptionEvent::EventHandler::TrackFirebaseEvent(const IAPExceptionEvent& e,
                                                         const GameContext& context,
                                                         IAnalyticsEvent::IExtender* extender) {
    Firebase("iap_exception", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("product", e.ProductId)
        .AddParameter("message", e.Message)
        .LogEvent();
}

std::shared_ptr<IAnalyticsEventHandler> PurchaseInitiatedEvent::Handler() {
    static const auto handler = std::make_shared<EventHandler>();
    return handler;
}

void PurchaseInitiatedEvent::EventHandler::TrackFirebaseEvent(const PurchaseInitiatedEvent& e,
                                                              const GameContext& context,
                                                              IAnalyticsEvent::IExtender* extender) {
    Firebase("purchase_initiated", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("level", context.CurrentLevel)
        .AddParameter("product", e.ProductId)
        .LogEvent();
}

std::shared_ptr<IAnalyticsEventHandler> PurchaseCompleteEvent::Handler() {
    static const auto handler = std::make_shared<EventHandler>();
    return handler;
}

void PurchaseCompleteEvent::EventHandler::TrackFirebaseEvent(const PurchaseCompleteEvent& e,
                                                             const GameContext& context,
                                                             IAnalyticsEvent::IExtender* extender) {
    Firebase("purchase_complete", extender)
        .WithContext(context)
        .TimeSinceStart()
        .AddParameter("level", context.CurrentLevel)
        .AddParameter("product", e.Product.id)
        .AddParameter("duration", e.Duration)
        .LogEvent();
}

void PurchaseCompleteEvent::EventHandler::TrackAdjustEvent(const PurchaseCompleteEvent& e,
                                                           const GameContext&) {
    const auto& token = e.ProductDefinition.adjustToken;
    if (token.empty()) {
        KitServices::Logger().LogError(kOrigin, "IAP [" + e.Product.id + "] adjust token is empty");
        return;
    }
    // The store keeps 30 %; scaled by 7/10 so that whole prices stay whole (10 -> 7).
    const double revenue = e.Product.localizedPrice * 7.0 / 10.0;
    platform::Current().adjust->TrackRevenue(token, revenue, e.Product.isoCurrencyCode,
                                             e.Product.transactionId);
}

std::shared_ptr<IAnalyticsEventHandler> PurchaseFailedEvent::Handler() {
    static const auto handler = std::make_shared<EventHandler>();
    return handler;
}

void PurchaseFailedEvent::EventHandler::TrackFirebaseEvent(const PurchaseFailedEvent& e,
                                                           const GameContext& context,
                                                           IAnalyticsEvent::IExtender* extender) {
    auto builder = Firebase("purchase_failed", extender);
    builder.WithContext(context)
        .TimeSinceStart()
        .AddParameter("level", context.CurrentLevel)
        .AddParameter("product", e.Product.id)
        .AddParameter("reason", PurchaseFailureReasonName(e.FailureReason));
    if (e.Message) {
        builder.AddParameter("message", *e.Message);
    }
    builder.LogEvent();
}

}  // namespace kit
