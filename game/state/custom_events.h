#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/firebase_analytics.h"
#include "service_kit/analytics/analytics_service.h"

namespace game {

// One parameter value of a typed event; monostate is "none".
using AnalyticsValue =
    std::variant<std::monostate, std::int32_t, std::int64_t, float, double, bool, std::string>;

// The value's invariant text: integers in decimal, floats in their shortest round-trip form,
// bools "True"/"False", none "null".
std::string AnalyticsValueText(const AnalyticsValue& value);

// Parameters in the order they were added; a name may occur once.
class AnalyticsParameters {
  public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // Throws std::invalid_argument for a name that is already present.
    void Add(std::string name, AnalyticsValue value);

    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
    [[nodiscard]] std::size_t Size() const { return entries_.size(); }
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    [[nodiscard]] const AnalyticsValue* Find(std::string_view name) const;

  private:
    std::vector<Entry> entries_;
};

// An automatic parameter: read afresh from the live game state on every send.
class AnalyticsEventParameter {
  public:
    virtual ~AnalyticsEventParameter() = default;
    [[nodiscard]] virtual std::string ParameterName() const = 0;
    [[nodiscard]] virtual bool IsEnabled() const { return true; }
    [[nodiscard]] virtual AnalyticsValue GetValue() const = 0;
};

// "level": level index + 1.
class LevelNumberParameter final : public AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override { return "level"; }
    [[nodiscard]] AnalyticsValue GetValue() const override;
};

// "coins": the coin balance.
class CoinsAmountParameter final : public AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override { return "coins"; }
    [[nodiscard]] AnalyticsValue GetValue() const override;
};

// "moves_made": drops so far in the running level, 0 outside one.
class MovesMadeSessionParameter final : public AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override { return "moves_made"; }
    [[nodiscard]] AnalyticsValue GetValue() const override;
};

// "win_streak_level", or "skill_streak_level" while the remote win streak is off.
class WinStreakLevelParameter final : public AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override;
    [[nodiscard]] AnalyticsValue GetValue() const override;
};

// "lava_event_active": the level's snapshot, or outside a level whether the event runs now.
class LavaEventActiveSessionParameter final : public AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override { return "lava_event_active"; }
    [[nodiscard]] AnalyticsValue GetValue() const override;
};

// "lives": the stored lives, sent only while lives are enabled.
class LivesAmountParameter final : public AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override { return "lives"; }
    [[nodiscard]] bool IsEnabled() const override;
    [[nodiscard]] AnalyticsValue GetValue() const override;
};

// "is_payer": some product bought or the ad-free purchase owned.
class IsPayerParameter final : public AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override { return "is_payer"; }
    [[nodiscard]] AnalyticsValue GetValue() const override;
};

using AutoParameters = std::vector<std::shared_ptr<const AnalyticsEventParameter>>;

// The record that travels through the kit to the game's handler.
struct ZarnCustomAnalyticsEventPrepared final : kit::IAnalyticsEvent {
    static constexpr std::string_view kTypeName = "Game.Analytics.ZarnCustomAnalyticsEventPrepared";
    [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }

    ZarnCustomAnalyticsEventPrepared() = default;
    ZarnCustomAnalyticsEventPrepared(std::string eventName, AnalyticsParameters parameters)
        : EventName(std::move(eventName)), Parameters(std::move(parameters)) {}

    // Tracks this record on the kit's analytics service, without an extender.
    void Track() const;

    std::string EventName;
    AnalyticsParameters Parameters;
};

namespace custom_events_detail {

// The enabled automatic parameters, in order.
AnalyticsParameters CollectAutoParameters(const AutoParameters& autoParameters);

// Builds and tracks the event. Any error (a repeated name, a failing read, the analytics service
// throwing) is written to the console and drops the event; the game goes on.
void TrackGuarded(const std::string& eventName, const std::function<AnalyticsParameters()>& build);

}  // namespace custom_events_detail

// A named event with up to five typed values under fixed names, sent after its automatic
// parameters. Instances are built once and never change.
template <class... Ts>
class ZarnCustomAnalyticsEvent {
  public:
    static constexpr std::size_t Arity = sizeof...(Ts);
    static_assert(Arity <= 5, "a custom event carries at most five values");

    ZarnCustomAnalyticsEvent(std::string eventName, std::array<std::string, Arity> parameterNames,
                             AutoParameters autoParameters)
        : eventName_(std::move(eventName)),
          parameterNames_(std::move(parameterNames)),
          autoParameters_(std::move(autoParameters)) {}

    void Track(const Ts&... values) const {
        custom_events_detail::TrackGuarded(eventName_, [&] {
            AnalyticsParameters parameters = custom_events_detail::CollectAutoParameters(autoParameters_);
            AddValues(parameters, std::index_sequence_for<Ts...>{}, values...);
            return parameters;
        });
    }

    [[nodiscard]] const std::string& EventName() const { return eventName_; }
    [[nodiscard]] const std::array<std::string, Arity>& ParameterNames() const { return parameterNames_; }
    [[nodiscard]] const AutoParameters& GetAutoParameters() const { return autoParameters_; }

  private:
    template <std::size_t... I>
    void AddValues(AnalyticsParameters& parameters, std::index_sequence<I...> /*indexes*/,
                   const Ts&... values) const {
        (parameters.Add(parameterNames_[I], AnalyticsValue(values)), ...);
    }

    std::string eventName_;
    std::array<std::string, Arity> parameterNames_;
    AutoParameters autoParameters_;
};

// The game's handler of prepared events: the publisher gets the JSON text form, Firebase typed
// parameters, and debug devices a console line. It has no Adjust sink.
class ZarnCustomAnalyticsEventHandler final
    : public kit::AnalyticsEventHandler<ZarnCustomAnalyticsEventPrepared>,
      public kit::IQuendoEventHandler<ZarnCustomAnalyticsEventPrepared>,
      public kit::IFirebaseEventHandler<ZarnCustomAnalyticsEventPrepared>,
      public kit::IDebugEventHandler<ZarnCustomAnalyticsEventPrepared> {
  public:
    [[nodiscard]] std::string_view HandlerTypeName() const override {
        return "Game.Analytics.ZarnCustomAnalyticsEventHandler";
    }

    void TrackQuendoEvent(const ZarnCustomAnalyticsEventPrepared& e,
                          const kit::GameContext& context) override;
    void TrackFirebaseEvent(const ZarnCustomAnalyticsEventPrepared& e, const kit::GameContext& context,
                            kit::IAnalyticsEvent::IExtender* extender) override;
    void TrackDebugEvent(const ZarnCustomAnalyticsEventPrepared& e, const kit::GameContext& context) override;

    // A JSON object in parameter order without spaces: a value whose text is a JSON number is
    // written bare, anything else as an escaped string (none as "null", bools as "True"/"False").
    static std::string DictionaryToJson(const AnalyticsParameters& parameters);
    // none -> "null", integers -> 64-bit integer, floats -> double, bools -> "True"/"False".
    static platform::FirebaseParameter ToFirebaseParameter(const AnalyticsParameters::Entry& entry);
    // "Analytics: name (k = v, k = v)".
    static std::string DebugLine(const ZarnCustomAnalyticsEventPrepared& e);
};

}  // namespace game
