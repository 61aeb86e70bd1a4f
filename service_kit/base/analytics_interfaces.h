#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace kit {

class FirebaseEventBuilder;

struct AnalyticsServiceConfig {
    // The origin of every log line of the analytics service, its handlers and trackers.
    static constexpr const char* LoggerOrigin = "AnalyticsService";
};

// Every event record implements this; TypeName is the record's stable full name.
class IAnalyticsEvent {
  public:
    virtual ~IAnalyticsEvent() = default;
    [[nodiscard]] virtual std::string_view TypeName() const = 0;

    // An optional hook a caller passes with an event: it gets the Firebase builder first.
    class IExtender {
      public:
        virtual ~IExtender() = default;
        virtual FirebaseEventBuilder& Extend(FirebaseEventBuilder& builder) = 0;
    };
};

// The context every sink receives.
struct GameContext {
    std::string CurrentConfigVersion;
    std::string InitialConfigVersion;
    std::int32_t SessionId = 0;
    std::int32_t SessionEventId = 0;
    std::int32_t CurrentLevel = 0;
};

// One handler per record type; it implements any of the sink interfaces below for that type.
class IAnalyticsEventHandler {
  public:
    virtual ~IAnalyticsEventHandler() = default;
    [[nodiscard]] virtual std::type_index EventType() const = 0;
    [[nodiscard]] virtual std::string_view EventTypeName() const = 0;
    // The handler's own full name, for the duplicate-registration error.
    [[nodiscard]] virtual std::string_view HandlerTypeName() const = 0;
};

template <class TEvent>
class IDebugEventHandler {
  public:
    virtual ~IDebugEventHandler() = default;
    virtual void TrackDebugEvent(const TEvent& e, const GameContext& context) = 0;
};

template <class TEvent>
class IFirebaseEventHandler {
  public:
    virtual ~IFirebaseEventHandler() = default;
    virtual void TrackFirebaseEvent(const TEvent& e, const GameContext& context,
                                    IAnalyticsEvent::IExtender* extender) = 0;
};

template <class TEvent>
class IQuendoEventHandler {
  public:
    virtual ~IQuendoEventHandler() = default;
    virtual void TrackQuendoEvent(const TEvent& e, const GameContext& context) = 0;
};

template <class TEvent>
class IAdjustEventHandler {
  public:
    virtual ~IAdjustEventHandler() = default;
    virtual void TrackAdjustEvent(const TEvent& e, const GameContext& context) = 0;
};

// A handler base that names its record type.
template <class TEvent>
class AnalyticsEventHandler : public IAnalyticsEventHandler {
  public:
    [[nodiscard]] std::type_index EventType() const override { return typeid(TEvent); }
    [[nodiscard]] std::string_view EventTypeName() const override { return TEvent::kTypeName; }
};

enum class Sink { Debug, Firebase, Quendo, Adjust };

// An event with its type kept: the typed sink calls are made here, where the type is known.
struct TrackedEvent {
    std::shared_ptr<const IAnalyticsEvent> event;
    std::type_index type = typeid(void);
    std::shared_ptr<IAnalyticsEvent::IExtender> extender;
    // Calls the sink on `handler` if it implements it for this type; answers whether it did.
    bool (*callSink)(Sink, IAnalyticsEventHandler&, const IAnalyticsEvent&, const GameContext&,
                     IAnalyticsEvent::IExtender*) = nullptr;

    template <class T>
    static TrackedEvent Make(T e, std::shared_ptr<IAnalyticsEvent::IExtender> extender) {
        TrackedEvent t;
        t.event = std::make_shared<const T>(std::move(e));
        t.type = typeid(T);
        t.extender = std::move(extender);
        t.callSink = [](Sink sink, IAnalyticsEventHandler& handler, const IAnalyticsEvent& ev,
                        const GameContext& context, IAnalyticsEvent::IExtender* ext) -> bool {
            const auto& typed = static_cast<const T&>(ev);
            switch (sink) {
                case Sink::Debug:
                    if (auto* h = dynamic_cast<IDebugEventHandler<T>*>(&handler)) {
                        h->TrackDebugEvent(typed, context);
                        return true;
                    }
                    return false;
                case Sink::Firebase:
                    if (auto* h = dynamic_cast<IFirebaseEventHandler<T>*>(&handler)) {
                        h->TrackFirebaseEvent(typed, context, ext);
                        return true;
                    }
                    return false;
                case Sink::Quendo:
                    if (auto* h = dynamic_cast<IQuendoEventHandler<T>*>(&handler)) {
                        h->TrackQuendoEvent(typed, context);
                        return true;
                    }
                    return false;
                case Sink::Adjust:
                    if (auto* h = dynamic_cast<IAdjustEventHandler<T>*>(&handler)) {
                        h->TrackAdjustEvent(typed, context);
                        return true;
                    }
                    return false;
            }
            return false;
        };
        return t;
    }

    template <class T>
    [[nodiscard]] const T* As() const {
        return type == typeid(T) ? static_cast<const T*>(event.get()) : nullptr;
    }
};

class IAnalyticsService {
  public:
    virtual ~IAnalyticsService() = default;
    virtual void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) = 0;

    template <class T>
    void TrackEvent(T e, std::shared_ptr<IAnalyticsEvent::IExtender> extender = nullptr) {
        Track(TrackedEvent::Make(std::move(e), std::move(extender)));
    }
    // The typed form above is what callers use; this carries the event with its type.
    virtual void Track(TrackedEvent event) = 0;
};

// Records handlers and events until the real service exists; sends nothing.
class StoreOnlyAnalyticsService final : public IAnalyticsService {
  public:
    // Bounded so that a kit that never starts cannot grow without end; the oldest go first.
    static constexpr std::size_t kMaxEvents = 1000;

    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override;
    void Track(TrackedEvent event) override;

    [[nodiscard]] std::vector<std::shared_ptr<IAnalyticsEventHandler>> EventHandlers() const;
    [[nodiscard]] std::vector<TrackedEvent> Events() const;
    // Hands over everything recorded and forgets it.
    void TakeAll(std::vector<std::shared_ptr<IAnalyticsEventHandler>>& handlers,
                 std::vector<TrackedEvent>& events);

  private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<IAnalyticsEventHandler>> handlers_;
    std::vector<TrackedEvent> events_;
};

// The accessor's service for the whole process: records until Initialize, then forwards.
class LazyAnalyticsService final : public IAnalyticsService {
  public:
    LazyAnalyticsService();

    // Replays the recorded handlers and events into `real`, in their order, then forwards to it.
    // A handler or event that fails to replay is logged and the rest still go over.
    void Initialize(std::shared_ptr<IAnalyticsService> real);
    [[nodiscard]] bool IsInitialized() const;

    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override;
    void Track(TrackedEvent event) override;

    // The service in force (the store-only one before Initialize).
    [[nodiscard]] std::shared_ptr<IAnalyticsService> impl() const;

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<IAnalyticsService> impl_;
};

}  // namespace kit
