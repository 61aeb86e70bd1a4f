#pragma once

#include <mutex>
#include <string_view>

#include "service_kit/analytics/analytics_service.h"
#include "service_kit/base/kit_events.h"

// The kit's handlers: what each record sends to the debug line, Firebase, the publisher and
// Adjust. Each implements only the sinks its record uses.
namespace kit {

// Names the handler for the duplicate-registration error.
template <class Self, class TEvent>
class KitEventHandler : public AnalyticsEventHandler<TEvent> {
  public:
    [[nodiscard]] std::string_view HandlerTypeName() const override { return Self::kTypeName; }
};

#define ZARNKIT_HANDLER_NAME(Name) \
    static constexpr std::string_view kTypeName = "ZarnKit.Analytics.Handlers." #Name

#define ZARNKIT_DEBUG_SINK(Event) void TrackDebugEvent(const Event& e, const GameContext& context) override
#define ZARNKIT_FIREBASE_SINK(Event)                                    \
    void TrackFirebaseEvent(const Event& e, const GameContext& context, \
                            IAnalyticsEvent::IExtender* extender) override
#define ZARNKIT_QUENDO_SINK(Event) void TrackQuendoEvent(const Event& e, const GameContext& context) override
#define ZARNKIT_ADJUST_SINK(Event) void TrackAdjustEvent(const Event& e, const GameContext& context) override

class FirstGameStartEventHandler final
    : public KitEventHandler<FirstGameStartEventHandler, FirstGameStartEvent>,
      public IDebugEventHandler<FirstGameStartEvent>,
      public IFirebaseEventHandler<FirstGameStartEvent> {
  public:
    ZARNKIT_HANDLER_NAME(FirstGameStartEventHandler);
    ZARNKIT_DEBUG_SINK(FirstGameStartEvent);
    ZARNKIT_FIREBASE_SINK(FirstGameStartEvent);
};

class GameStartEventHandler final : public KitEventHandler<GameStartEventHandler, GameStartEvent>,
                                    public IDebugEventHandler<GameStartEvent>,
                                    public IFirebaseEventHandler<GameStartEvent>,
                                    public IQuendoEventHandler<GameStartEvent> {
  public:
    ZARNKIT_HANDLER_NAME(GameStartEventHandler);
    ZARNKIT_DEBUG_SINK(GameStartEvent);
    ZARNKIT_FIREBASE_SINK(GameStartEvent);
    ZARNKIT_QUENDO_SINK(GameStartEvent);
};

class LevelStartEventHandler final : public KitEventHandler<LevelStartEventHandler, LevelStartEvent>,
                                     public IDebugEventHandler<LevelStartEvent>,
                                     public IFirebaseEventHandler<LevelStartEvent>,
                                     public IQuendoEventHandler<LevelStartEvent> {
  public:
    ZARNKIT_HANDLER_NAME(LevelStartEventHandler);
    ZARNKIT_DEBUG_SINK(LevelStartEvent);
    ZARNKIT_FIREBASE_SINK(LevelStartEvent);
    ZARNKIT_QUENDO_SINK(LevelStartEvent);
};

class LevelRestartEventHandler final : public KitEventHandler<LevelRestartEventHandler, LevelRestartEvent>,
                                       public IDebugEventHandler<LevelRestartEvent>,
                                       public IFirebaseEventHandler<LevelRestartEvent> {
  public:
    ZARNKIT_HANDLER_NAME(LevelRestartEventHandler);
    ZARNKIT_DEBUG_SINK(LevelRestartEvent);
    ZARNKIT_FIREBASE_SINK(LevelRestartEvent);
};

class LevelCompleteEventHandler final : public KitEventHandler<LevelCompleteEventHandler, LevelCompleteEvent>,
                                        public IDebugEventHandler<LevelCompleteEvent>,
                                        public IFirebaseEventHandler<LevelCompleteEvent>,
                                        public IQuendoEventHandler<LevelCompleteEvent> {
  public:
    ZARNKIT_HANDLER_NAME(LevelCompleteEventHandler);
    ZARNKIT_DEBUG_SINK(LevelCompleteEvent);
    ZARNKIT_FIREBASE_SINK(LevelCompleteEvent);
    ZARNKIT_QUENDO_SINK(LevelCompleteEvent);
};

class LevelFailEventHandler final : public KitEventHandler<LevelFailEventHandler, LevelFailEvent>,
                                    public IDebugEventHandler<LevelFailEvent>,
                                    public IFirebaseEventHandler<LevelFailEvent>,
                                    public IQuendoEventHandler<LevelFailEvent> {
  public:
    ZARNKIT_HANDLER_NAME(LevelFailEventHandler);
    ZARNKIT_DEBUG_SINK(LevelFailEvent);
    ZARNKIT_FIREBASE_SINK(LevelFailEvent);
    ZARNKIT_QUENDO_SINK(LevelFailEvent);
};

class AdLoadedEventHandler final : public KitEventHandler<AdLoadedEventHandler, AdLoadedEvent>,
                                   public IDebugEventHandler<AdLoadedEvent>,
                                   public IFirebaseEventHandler<AdLoadedEvent>,
                                   public IQuendoEventHandler<AdLoadedEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdLoadedEventHandler);
    ZARNKIT_DEBUG_SINK(AdLoadedEvent);
    ZARNKIT_FIREBASE_SINK(AdLoadedEvent);
    // The publisher hears nothing of loads.
    void TrackQuendoEvent(const AdLoadedEvent&, const GameContext&) override {}
};

class AdLoadFailedEventHandler final : public KitEventHandler<AdLoadFailedEventHandler, AdLoadFailedEvent>,
                                       public IDebugEventHandler<AdLoadFailedEvent>,
                                       public IFirebaseEventHandler<AdLoadFailedEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdLoadFailedEventHandler);
    ZARNKIT_DEBUG_SINK(AdLoadFailedEvent);
    ZARNKIT_FIREBASE_SINK(AdLoadFailedEvent);
};

class AdNoFillEventHandler final : public KitEventHandler<AdNoFillEventHandler, AdNoFillEvent>,
                                   public IDebugEventHandler<AdNoFillEvent>,
                                   public IFirebaseEventHandler<AdNoFillEvent>,
                                   public IQuendoEventHandler<AdNoFillEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdNoFillEventHandler);
    ZARNKIT_DEBUG_SINK(AdNoFillEvent);
    ZARNKIT_FIREBASE_SINK(AdNoFillEvent);
    ZARNKIT_QUENDO_SINK(AdNoFillEvent);
};

class AdRequestEventHandler final : public KitEventHandler<AdRequestEventHandler, AdRequestEvent>,
                                    public IDebugEventHandler<AdRequestEvent>,
                                    public IFirebaseEventHandler<AdRequestEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdRequestEventHandler);
    ZARNKIT_DEBUG_SINK(AdRequestEvent);
    ZARNKIT_FIREBASE_SINK(AdRequestEvent);
};

class AdRevenuePaidEventHandler final : public KitEventHandler<AdRevenuePaidEventHandler, AdRevenuePaidEvent>,
                                        public IDebugEventHandler<AdRevenuePaidEvent>,
                                        public IFirebaseEventHandler<AdRevenuePaidEvent>,
                                        public IAdjustEventHandler<AdRevenuePaidEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdRevenuePaidEventHandler);
    ZARNKIT_DEBUG_SINK(AdRevenuePaidEvent);
    ZARNKIT_FIREBASE_SINK(AdRevenuePaidEvent);
    ZARNKIT_ADJUST_SINK(AdRevenuePaidEvent);
};

class AdShownEventHandler final : public KitEventHandler<AdShownEventHandler, AdShownEvent>,
                                  public IDebugEventHandler<AdShownEvent>,
                                  public IFirebaseEventHandler<AdShownEvent>,
                                  public IQuendoEventHandler<AdShownEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdShownEventHandler);
    ZARNKIT_DEBUG_SINK(AdShownEvent);
    ZARNKIT_FIREBASE_SINK(AdShownEvent);
    ZARNKIT_QUENDO_SINK(AdShownEvent);
};

class AdStartEventHandler final : public KitEventHandler<AdStartEventHandler, AdStartEvent>,
                                  public IDebugEventHandler<AdStartEvent>,
                                  public IFirebaseEventHandler<AdStartEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdStartEventHandler);
    ZARNKIT_DEBUG_SINK(AdStartEvent);
    ZARNKIT_FIREBASE_SINK(AdStartEvent);
};

class AdRewardReceivedEventHandler final
    : public KitEventHandler<AdRewardReceivedEventHandler, AdRewardReceivedEvent>,
      public IFirebaseEventHandler<AdRewardReceivedEvent> {
  public:
    ZARNKIT_HANDLER_NAME(AdRewardReceivedEventHandler);
    ZARNKIT_FIREBASE_SINK(AdRewardReceivedEvent);
};

class ConsentInitEventHandler final : public KitEventHandler<ConsentInitEventHandler, ConsentInitEvent>,
                                      public IFirebaseEventHandler<ConsentInitEvent> {
  public:
    ZARNKIT_HANDLER_NAME(ConsentInitEventHandler);
    ZARNKIT_FIREBASE_SINK(ConsentInitEvent);
};

class ConsentStatusEventHandler final : public KitEventHandler<ConsentStatusEventHandler, ConsentStatusEvent>,
                                        public IFirebaseEventHandler<ConsentStatusEvent> {
  public:
    ZARNKIT_HANDLER_NAME(ConsentStatusEventHandler);
    ZARNKIT_FIREBASE_SINK(ConsentStatusEvent);
};

class ConsentErrorEventHandler final : public KitEventHandler<ConsentErrorEventHandler, ConsentErrorEvent>,
                                       public IFirebaseEventHandler<ConsentErrorEvent> {
  public:
    ZARNKIT_HANDLER_NAME(ConsentErrorEventHandler);
    ZARNKIT_FIREBASE_SINK(ConsentErrorEvent);
};

class ConsentGrantedEventHandler final
    : public KitEventHandler<ConsentGrantedEventHandler, ConsentGrantedEvent>,
      public IFirebaseEventHandler<ConsentGrantedEvent> {
  public:
    ZARNKIT_HANDLER_NAME(ConsentGrantedEventHandler);
    ZARNKIT_FIREBASE_SINK(ConsentGrantedEvent);
};

class FirebaseInitEventHandler final : public KitEventHandler<FirebaseInitEventHandler, FirebaseInitEvent>,
                                       public IDebugEventHandler<FirebaseInitEvent>,
                                       public IFirebaseEventHandler<FirebaseInitEvent> {
  public:
    ZARNKIT_HANDLER_NAME(FirebaseInitEventHandler);
    ZARNKIT_DEBUG_SINK(FirebaseInitEvent);
    ZARNKIT_FIREBASE_SINK(FirebaseInitEvent);
    void SetRemoteConfigValues(AnalyticsService::RemoteConfigValues source);

  private:
    std::mutex mutex_;
    AnalyticsService::RemoteConfigValues remoteConfigValues_;
};

class FirebaseExceptionEventHandler final
    : public KitEventHandler<FirebaseExceptionEventHandler, FirebaseExceptionEvent>,
      public IDebugEventHandler<FirebaseExceptionEvent>,
      public IFirebaseEventHandler<FirebaseExceptionEvent> {
  public:
    ZARNKIT_HANDLER_NAME(FirebaseExceptionEventHandler);
    ZARNKIT_DEBUG_SINK(FirebaseExceptionEvent);
    ZARNKIT_FIREBASE_SINK(FirebaseExceptionEvent);
};

class ApplovinMaxInitStatusEventHandler final
    : public KitEventHandler<ApplovinMaxInitStatusEventHandler, ApplovinMaxInitStatusEvent>,
      public IDebugEventHandler<ApplovinMaxInitStatusEvent>,
      public IFirebaseEventHandler<ApplovinMaxInitStatusEvent> {
  public:
    ZARNKIT_HANDLER_NAME(ApplovinMaxInitStatusEventHandler);
    ZARNKIT_DEBUG_SINK(ApplovinMaxInitStatusEvent);
    ZARNKIT_FIREBASE_SINK(ApplovinMaxInitStatusEvent);
};

// The records that carry their own handler.
#define ZARNKIT_NESTED_HANDLER_NAME(Event) \
    static constexpr std::string_view kTypeName = "ZarnKit.Analytics.Events." #Event "+EventHandler"

class ZarnKitExceptionEvent::EventHandler final
    : public KitEventHandler<ZarnKitExceptionEvent::EventHandler, ZarnKitExceptionEvent>,
      public IFirebaseEventHandler<ZarnKitExceptionEvent> {
  public:
    ZARNKIT_NESTED_HANDLER_NAME(ZarnKitExceptionEvent);
    ZARNKIT_FIREBASE_SINK(ZarnKitExceptionEvent);
};

class CpaAnalyticsEvent::EventHandler final
    : public KitEventHandler<CpaAnalyticsEvent::EventHandler, CpaAnalyticsEvent>,
      public IAdjustEventHandler<CpaAnalyticsEvent> {
  public:
    ZARNKIT_NESTED_HANDLER_NAME(CpaAnalyticsEvent);
    ZARNKIT_ADJUST_SINK(CpaAnalyticsEvent);
};

class IAPInitializedEvent::EventHandler final
    : public KitEventHandler<IAPInitializedEvent::EventHandler, IAPInitializedEvent>,
      public IFirebaseEventHandler<IAPInitializedEvent> {
  public:
    ZARNKIT_NESTED_HANDLER_NAME(IAPInitializedEvent);
    ZARNKIT_FIREBASE_SINK(IAPInitializedEvent);
};

class IAPExceptionEvent::EventHandler final
    : public KitEventHandler<IAPExceptionEvent::EventHandler, IAPExceptionEvent>,
      public IFirebaseEventHandler<IAPExceptionEvent> {
  public:
    ZARNKIT_NESTED_HANDLER_NAME(IAPExceptionEvent);
    ZARNKIT_FIREBASE_SINK(IAPExceptionEvent);
};

class PurchaseInitiatedEvent::EventHandler final
    : public KitEventHandler<PurchaseInitiatedEvent::EventHandler, PurchaseInitiatedEvent>,
      public IFirebaseEventHandler<PurchaseInitiatedEvent> {
  public:
    ZARNKIT_NESTED_HANDLER_NAME(PurchaseInitiatedEvent);
    ZARNKIT_FIREBASE_SINK(PurchaseInitiatedEvent);
};

class PurchaseCompleteEvent::EventHandler final
    : public KitEventHandler<PurchaseCompleteEvent::EventHandler, PurchaseCompleteEvent>,
      public IFirebaseEventHandler<PurchaseCompleteEvent>,
      public IAdjustEventHandler<PurchaseCompleteEvent> {
  public:
    ZARNKIT_NESTED_HANDLER_NAME(PurchaseCompleteEvent);
    ZARNKIT_FIREBASE_SINK(PurchaseCompleteEvent);
    ZARNKIT_ADJUST_SINK(PurchaseCompleteEvent);
};

class PurchaseFailedEvent::EventHandler final
    : public KitEventHandler<PurchaseFailedEvent::EventHandler, PurchaseFailedEvent>,
      public IFirebaseEventHandler<PurchaseFailedEvent> {
  public:
    ZARNKIT_NESTED_HANDLER_NAME(PurchaseFailedEvent);
    ZARNKIT_FIREBASE_SINK(PurchaseFailedEvent);
};

#undef ZARNKIT_HANDLER_NAME
#undef ZARNKIT_NESTED_HANDLER_NAME
#undef ZARNKIT_DEBUG_SINK
#undef ZARNKIT_FIREBASE_SINK
#undef ZARNKIT_QUENDO_SINK
#undef ZARNKIT_ADJUST_SINK

}  // namespace kit
