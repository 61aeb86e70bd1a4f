/*
 * Carries each analytics occurrence as a small value from the code that raises it to the handler
 * for its type. A record names itself with ZARNKIT_EVENT_NAME, and KitEvent, given the record as
 * Self, turns that constant into the TypeName override; the ad templates pass Self through, so the
 * final record's name is the one reported. Every record can be built empty and has public fields,
 * so a caller may fill it step by step, as AnalyticsLoggerOutput::LogError does, or pass the
 * payload to a constructor. Some records also offer a static Handler().
 */
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service_kit/base/analytics_interfaces.h"
#include "service_kit/base/analytics_types.h"
#include "service_kit/base/config/remote_game_config.h"

// The kit's analytics records. Each is tracked under its own type; its handler (one per type)
// decides what each sink receives.
namespace kit {

// Names the record for handler lookup and messages.
template <class Self>
struct KitEvent : IAnalyticsEvent {
    // Self is still incomplete when this base is instantiated, but the function body is compiled
    // later, when kTypeName is known. A record that leaves out ZARNKIT_EVENT_NAME therefore fails
    // to compile instead of reporting a wrong name.
    [[nodiscard]] std::string_view TypeName() const override { return Self::kTypeName; }
};

// The argument is quoted and joined to the prefix, so LevelStartEvent gives
// "ZarnKit.Analytics.Events.LevelStartEvent". It must repeat the struct's name by hand: the
// compiler does not compare the two, and a copied line left unchanged would give two records one
// name.
#define ZARNKIT_EVENT_NAME(Name) \
    static constexpr std::string_view kTypeName = "ZarnKit.Analytics.Events." #Name

// Has no payload: the type itself is the whole message.
struct FirstGameStartEvent final : KitEvent<FirstGameStartEvent> {
    ZARNKIT_EVENT_NAME(FirstGameStartEvent);
};

struct GameStartEvent final : KitEvent<GameStartEvent> {
    ZARNKIT_EVENT_NAME(GameStartEvent);
    GameStartEvent() = default;
    explicit GameStartEvent(std::int32_t sessionId) : SessionId(sessionId) {}
    std::int32_t SessionId = 0;
};

// Start and restart hold the same single number but stay separate types, because handlers are
// chosen by type. Their explicit constructors keep a bare integer from turning into either one by
// accident.
struct LevelStartEvent final : KitEvent<LevelStartEvent> {
    ZARNKIT_EVENT_NAME(LevelStartEvent);
    LevelStartEvent() = default;
    explicit LevelStartEvent(std::int32_t level) : Level(level) {}
    std::int32_t Level = 0;
};

struct LevelRestartEvent final : KitEvent<LevelRestartEvent> {
    ZARNKIT_EVENT_NAME(LevelRestartEvent);
    LevelRestartEvent() = default;
    explicit LevelRestartEvent(std::int32_t level) : Level(level) {}
    std::int32_t Level = 0;
};

struct LevelCompleteEvent final : KitEvent<LevelCompleteEvent> {
    ZARNKIT_EVENT_NAME(LevelCompleteEvent);
    LevelCompleteEvent() = default;
    // Explicit despite its two parameters, since the default for progress makes it callable with a
    // level alone. An empty optional means that no progress was supplied, which is not the same as
    // progress with zero values.
    explicit LevelCompleteEvent(std::int32_t level, std::optional<LevelProgress> progress = std::nullopt)
        : Level(level), Progress(progress) {}
    std::int32_t Level = 0;
    std::optional<LevelProgress> Progress;
};

struct LevelFailEvent final : KitEvent<LevelFailEvent> {
    ZARNKIT_EVENT_NAME(LevelFailEvent);
    LevelFailEvent() = default;
    explicit LevelFailEvent(std::int32_t level, std::optional<LevelProgress> progress = std::nullopt)
        : Level(level), Progress(progress) {}
    std::int32_t Level = 0;
    std::optional<LevelProgress> Progress;
};

// Firebase became ready at TimeSinceStart and its remote config arrived at RemoteConfigSyncTime.
struct FirebaseInitEvent final : KitEvent<FirebaseInitEvent> {
    ZARNKIT_EVENT_NAME(FirebaseInitEvent);
    FirebaseInitEvent() = default;
    FirebaseInitEvent(float timeSinceStart, float remoteConfigSyncTime)
        : TimeSinceStart(timeSinceStart), RemoteConfigSyncTime(remoteConfigSyncTime) {}
    // Both times are floats, so constructor arguments in the wrong order would compile without
    // complaint.
    float TimeSinceStart = 0;
    float RemoteConfigSyncTime = 0;
};

struct FirebaseExceptionEvent final : KitEvent<FirebaseExceptionEvent> {
    ZARNKIT_EVENT_NAME(FirebaseExceptionEvent);
    FirebaseExceptionEvent() = default;
    explicit FirebaseExceptionEvent(std::string message) : Message(std::move(message)) {}
    std::string Message;
};

// An error of the kit: a logged error line, or a failure the kit caught itself.
struct ZarnKitExceptionEvent final : KitEvent<ZarnKitExceptionEvent> {
    ZARNKIT_EVENT_NAME(ZarnKitExceptionEvent);
    ZarnKitExceptionEvent() = default;
    ZarnKitExceptionEvent(std::exception_ptr cause, std::optional<std::string> message)
        : Cause(std::move(cause)), Message(std::move(message)) {}
    // Null when the error was logged without an exception. AnalyticsLoggerOutput::LogError sets
    // Cause and Message together, and its Message already starts with the "[origin] " prefix added
    // by LoggerService.
    std::exception_ptr Cause;
    std::optional<std::string> Message;

    // Only declared here, so includers depend on the IAnalyticsEventHandler interface that
    // Handler() returns and not on the concrete handler. The store records below follow the same
    // pattern.
    class EventHandler;
    static std::shared_ptr<IAnalyticsEventHandler> Handler();
};

// A conversion event: its handler sends the Adjust event of this token.
struct CpaAnalyticsEvent final : KitEvent<CpaAnalyticsEvent> {
    ZARNKIT_EVENT_NAME(CpaAnalyticsEvent);
    CpaAnalyticsEvent() = default;
    explicit CpaAnalyticsEvent(std::string eventKey) : EventKey(std::move(eventKey)) {}
    std::string EventKey;

    class EventHandler;
    static std::shared_ptr<IAnalyticsEventHandler> Handler();
};

// Ad records: what the ads service reports.
template <class Self>
struct AdPlacementEvent : KitEvent<Self> {
    AdPlacementEvent() = default;
    AdPlacementEvent(AdType type, std::string placementId)
        : AdvertisementType(type), PlacementId(std::move(placementId)) {}
    // A default-built record already says Interstitial, so code that fills one field by field must
    // set the type too or it reports the wrong kind of ad.
    AdType AdvertisementType = AdType::Interstitial;
    std::string PlacementId;
};

// Adds nothing to the base but its name. The using line brings in the (type, placementId)
// constructor, while the default one is still generated, because this struct declares no
// constructor of its own.
struct AdRequestEvent final : AdPlacementEvent<AdRequestEvent> {
    ZARNKIT_EVENT_NAME(AdRequestEvent);
    using AdPlacementEvent::AdPlacementEvent;
};

struct AdStartEvent final : AdPlacementEvent<AdStartEvent> {
    ZARNKIT_EVENT_NAME(AdStartEvent);
    using AdPlacementEvent::AdPlacementEvent;
};

struct AdNoFillEvent final : AdPlacementEvent<AdNoFillEvent> {
    ZARNKIT_EVENT_NAME(AdNoFillEvent);
    using AdPlacementEvent::AdPlacementEvent;
};

struct AdShownEvent final : AdPlacementEvent<AdShownEvent> {
    ZARNKIT_EVENT_NAME(AdShownEvent);
    // Needed because the constructor below suppresses the implicit default one. Success stays
    // false until it is set, so an empty record reads as an ad that was not shown.
    AdShownEvent() = default;
    AdShownEvent(AdType type, std::string placementId, bool success)
        : AdPlacementEvent(type, std::move(placementId)), Success(success) {}
    bool Success = false;
};

struct AdRewardReceivedEvent final : AdPlacementEvent<AdRewardReceivedEvent> {
    ZARNKIT_EVENT_NAME(AdRewardReceivedEvent);
    AdRewardReceivedEvent() = default;
    AdRewardReceivedEvent(AdType type, std::string placementId, std::string adUnitId,
                          kit::MaxSdkAdInfo adInfo)
        : AdPlacementEvent(type, std::move(placementId)),
          AdUnitId(std::move(adUnitId)),
          MaxSdkAdInfo(std::move(adInfo)) {}
    std::string AdUnitId;
    // The member hides the type of the same name inside the struct, so the type is written with
    // kit:: here and in the constructor.
    kit::MaxSdkAdInfo MaxSdkAdInfo;
};

// Base for records identified by ad unit instead of placement. It stands beside AdPlacementEvent,
// not below it, so a handler of these records has no PlacementId to read.
template <class Self>
struct AdUnitEvent : KitEvent<Self> {
    AdUnitEvent() = default;
    AdUnitEvent(AdType type, std::string adUnitId, kit::MaxSdkAdInfo adInfo)
        : AdvertisementType(type), AdUnitId(std::move(adUnitId)), MaxSdkAdInfo(std::move(adInfo)) {}
    AdType AdvertisementType = AdType::Interstitial;
    std::string AdUnitId;
    kit::MaxSdkAdInfo MaxSdkAdInfo;
};

struct AdLoadedEvent final : AdUnitEvent<AdLoadedEvent> {
    ZARNKIT_EVENT_NAME(AdLoadedEvent);
    using AdUnitEvent::AdUnitEvent;
};

struct AdRevenuePaidEvent final : AdUnitEvent<AdRevenuePaidEvent> {
    ZARNKIT_EVENT_NAME(AdRevenuePaidEvent);
    using AdUnitEvent::AdUnitEvent;
};

// Nothing raises it and no handler serves it.
struct AdImpressionEvent final : AdUnitEvent<AdImpressionEvent> {
    ZARNKIT_EVENT_NAME(AdImpressionEvent);
    using AdUnitEvent::AdUnitEvent;
};

// Repeats the type and ad unit fields instead of deriving from AdUnitEvent, because that base
// carries ad info, while a failed load has a MaxSdkErrorInfo to report.
struct AdLoadFailedEvent final : KitEvent<AdLoadFailedEvent> {
    ZARNKIT_EVENT_NAME(AdLoadFailedEvent);
    AdLoadFailedEvent() = default;
    AdLoadFailedEvent(AdType type, std::string adUnitId, kit::MaxSdkErrorInfo errorInfo)
        : AdvertisementType(type), AdUnitId(std::move(adUnitId)), MaxSdkErrorInfo(std::move(errorInfo)) {}
    AdType AdvertisementType = AdType::Interstitial;
    std::string AdUnitId;
    kit::MaxSdkErrorInfo MaxSdkErrorInfo;
};

struct ApplovinMaxInitStatusEvent final : KitEvent<ApplovinMaxInitStatusEvent> {
    ZARNKIT_EVENT_NAME(ApplovinMaxInitStatusEvent);
    ApplovinMaxInitStatusEvent() = default;
    explicit ApplovinMaxInitStatusEvent(std::vector<MaxSdkMediatedNetwork> networks)
        : availableMediatedNetworks(std::move(networks)) {}
    // Empty in a default-built record, which then looks the same as a report that lists no
    // networks.
    std::vector<MaxSdkMediatedNetwork> availableMediatedNetworks;
};

// Consent records.
struct ConsentInitEvent final : KitEvent<ConsentInitEvent> {
    ZARNKIT_EVENT_NAME(ConsentInitEvent);
    ConsentInitEvent() = default;
    explicit ConsentInitEvent(std::string consentType) : ConsentType(std::move(consentType)) {}
    std::string ConsentType;  // "UMP" or "default"
};

struct ConsentStatusEvent final : KitEvent<ConsentStatusEvent> {
    ZARNKIT_EVENT_NAME(ConsentStatusEvent);
    ConsentStatusEvent() = default;
    explicit ConsentStatusEvent(ConsentStatus status) : Status(status) {}
    // Starts as Unknown, so a record that was never filled does not claim a decision.
    ConsentStatus Status = ConsentStatus::Unknown;
};

struct ConsentErrorEvent final : KitEvent<ConsentErrorEvent> {
    ZARNKIT_EVENT_NAME(ConsentErrorEvent);
    ConsentErrorEvent() = default;
    ConsentErrorEvent(std::string type, std::int32_t errorCode)
        : Type(std::move(type)), ErrorCode(errorCode) {}
    std::string Type;  // "generic" or "form"
    std::int32_t ErrorCode = 0;
};

// Only its arrival matters; a status value travels in ConsentStatusEvent.
struct ConsentGrantedEvent final : KitEvent<ConsentGrantedEvent> {
    ZARNKIT_EVENT_NAME(ConsentGrantedEvent);
};

// Store records; their handlers are registered by the store service.
struct IAPInitializedEvent final : KitEvent<IAPInitializedEvent> {
    ZARNKIT_EVENT_NAME(IAPInitializedEvent);
    IAPInitializedEvent() = default;
    IAPInitializedEvent(bool success, std::int32_t attempt, std::int32_t productsCount)
        : Success(success), Attempt(attempt), ProductsCount(productsCount) {}
    bool Success = false;
    // Two integers side by side, so their order in the constructor matters: (true, 2, 5) means
    // attempt 2 and 5 products.
    std::int32_t Attempt = 0;
    std::int32_t ProductsCount = 0;

    class EventHandler;
    static std::shared_ptr<IAnalyticsEventHandler> Handler();
};

// Product id first, message second: both are strings, so a swapped pair would still compile.
struct IAPExceptionEvent final : KitEvent<IAPExceptionEvent> {
    ZARNKIT_EVENT_NAME(IAPExceptionEvent);
    IAPExceptionEvent() = default;
    IAPExceptionEvent(std::string productId, std::string message)
        : ProductId(std::move(productId)), Message(std::move(message)) {}
    std::string ProductId;
    std::string Message;

    class EventHandler;
    static std::shared_ptr<IAnalyticsEventHandler> Handler();
};

struct PurchaseInitiatedEvent final : KitEvent<PurchaseInitiatedEvent> {
    ZARNKIT_EVENT_NAME(PurchaseInitiatedEvent);
    PurchaseInitiatedEvent() = default;
    explicit PurchaseInitiatedEvent(std::string productId) : ProductId(std::move(productId)) {}
    std::string ProductId;

    class EventHandler;
    static std::shared_ptr<IAnalyticsEventHandler> Handler();
};

struct PurchaseCompleteEvent final : KitEvent<PurchaseCompleteEvent> {
    ZARNKIT_EVENT_NAME(PurchaseCompleteEvent);
    PurchaseCompleteEvent() = default;
    PurchaseCompleteEvent(StoreProduct product, IapProduct definition, std::int64_t duration)
        : Product(std::move(product)), ProductDefinition(std::move(definition)), Duration(duration) {}
    // The store's product and the kit's own definition are separate types, and both are held by
    // value, so the record does not depend on the caller's variables staying in scope.
    StoreProduct Product;
    IapProduct ProductDefinition;
    // A difference and not a time stamp: a purchase started at second 100 and completed at second
    // 130 gives 30.
    std::int64_t Duration = 0;  // seconds from the purchase start to completion

    class EventHandler;
    static std::shared_ptr<IAnalyticsEventHandler> Handler();
};

// Carries no IapProduct and no duration, unlike PurchaseCompleteEvent. FailureReason is present in
// every record, while Message is empty when there is no text to go with it.
struct PurchaseFailedEvent final : KitEvent<PurchaseFailedEvent> {
    ZARNKIT_EVENT_NAME(PurchaseFailedEvent);
    PurchaseFailedEvent() = default;
    PurchaseFailedEvent(StoreProduct product, PurchaseFailureReason reason,
                        std::optional<std::string> message)
        : Product(std::move(product)), FailureReason(reason), Message(std::move(message)) {}
    StoreProduct Product;
    PurchaseFailureReason FailureReason = PurchaseFailureReason::Unknown;
    std::optional<std::string> Message;

    class EventHandler;
    static std::shared_ptr<IAnalyticsEventHandler> Handler();
};

#undef ZARNKIT_EVENT_NAME

}  // namespace kit
