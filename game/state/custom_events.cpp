/*
 * Turns a typed event into a record and renders that record for its destinations. Track in the
 * header calls TrackGuarded, which collects the automatic parameters, appends the caller's values
 * and passes the finished record to the kit's analytics service. The handler's sinks receive such
 * a record and write it as JSON text, as typed Firebase parameters or as a console line. All three
 * keep the order in which parameters were added. The automatic parameters hold no state of their
 * own and read the running level, the saved game data or the remote configuration.
 */
#include "game/state/custom_events.h"

#include <cctype>
#include <stdexcept>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/number_format.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/state/saturating.h"
#include "game/state/state_rules.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo.h"

namespace game {

// Has one overload per variant alternative, so no value reaches its text through an implicit
// conversion. The JSON and console forms both build on this text, so a change here alters both.
std::string AnalyticsValueText(const AnalyticsValue& value) {
    struct Text {
        std::string operator()(std::monostate /*none*/) const { return "null"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return engine::FormatDefault(v); }
        std::string operator()(double v) const { return engine::FormatDefault(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Text{}, value);
}

void AnalyticsParameters::Add(std::string name, AnalyticsValue value) {
    // The check comes before the insertion, so a rejected name leaves the list as it was.
    if (Find(name) != nullptr) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

// A linear scan that returns nullptr for an absent name. The pointer refers into the vector, so a
// later Add may invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const {
    for (const auto& [key, value] : entries_) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

// --- automatic parameters ---

AnalyticsValue LevelNumberParameter::GetValue() const {
    return GameData::Inst().GetCurrentLevelNumber();
}

AnalyticsValue CoinsAmountParameter::GetValue() const {
    return GameData::Inst().GetCoins();
}

AnalyticsValue MovesMadeSessionParameter::GetValue() const {
    const ILevelSession* session = Neighbours::LevelSession();
    return session != nullptr ? session->TilesPlaced() : 0;
}

std::string WinStreakLevelParameter::ParameterName() const {
    // The same flag picks the value outside a level in GetValue, which keeps name and number in
    // step there.
    return ZarnKitConfigWrapper::GameConfig()->winstreakEnabled ? "win_streak_level" : "skill_streak_level";
}

AnalyticsValue WinStreakLevelParameter::GetValue() const {
    // A running level answers first, whichever name is in use; the flag decides only between the
    // two sources outside a level.
    if (const ILevelSession* session = Neighbours::LevelSession()) {
        return session->WinStreakLevel();
    }
    if (ZarnKitConfigWrapper::GameConfig()->winstreakEnabled) {
        return state_rules::ObtainWinStreakLevelSmart();
    }
    return GameData::Inst().GetSkillsData().GetSkillLevelUnclamped();
}

AnalyticsValue LavaEventActiveSessionParameter::GetValue() const {
    if (const ILevelSession* session = Neighbours::LevelSession()) {
        return session->LavaEventActive();
    }
    // Any state other than InProgress reports false.
    return Neighbours::LavaEvent().GetState() == LavaEventState::InProgress;
}

bool LivesAmountParameter::IsEnabled() const {
    return state_rules::LivesEnabled();
}

AnalyticsValue LivesAmountParameter::GetValue() const {
    return GameData::Inst().GetLivesData().GetAmount();
}

AnalyticsValue IsPayerParameter::GetValue() const {
    return GameData::Inst().IsPayer();
}

// --- prepared event ---

void ZarnCustomAnalyticsEventPrepared::Track() const {
    kit::ZarnKit::Analytics().TrackEvent(*this);
}

namespace custom_events_detail {

AnalyticsParameters CollectAutoParameters(const AutoParameters& autoParameters) {
    AnalyticsParameters parameters;
    for (const auto& parameter : autoParameters) {
        // Tested before the name and value are read, so a disabled parameter leaves no entry at
        // all, not even a none value.
        if (parameter->IsEnabled()) {
            std::string name = parameter->ParameterName();
            parameters.Add(std::move(name), parameter->GetValue());
        }
    }
    return parameters;
}

void TrackGuarded(const std::string& eventName, const std::function<AnalyticsParameters()>& build) {
    try {
        // The parameters arrive as a callback so that build() runs inside the try block. Reading
        // the game state, a repeated name and the tracking itself are thus covered by the same
        // handlers.
        ZarnCustomAnalyticsEventPrepared(eventName, build()).Track();
    } catch (const std::exception& error) {
        engine::Debug::LogError("Custom event " + eventName + " dropped: " + error.what());
    } catch (...) {
        engine::Debug::LogError("Custom event " + eventName + " dropped: unknown error");
    }
}

}  // namespace custom_events_detail

// --- handler ---

namespace {

// Strict JSON number grammar: -?(0|[1-9]d*)(.d+)?([eE][+-]?d+)?
bool IsJsonNumber(std::string_view text) {
    // One cursor is shared by all the steps below; the digits helper moves it past a run of digits
    // and returns the run's length, so 0 means a required digit is missing.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        // The cast matters because isdigit is undefined for negative char values, which bytes of
        // non-ASCII text can be.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        return i - start;
    };
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    // A leading zero is taken alone. For "007" the cursor stops at 1 of 3 and the final test
    // fails, while "-0.5" goes on to its fraction and passes. Empty text fails in the other
    // branch.
    if (i < text.size() && text[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0) {
            return false;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    // Leftover characters make it no number, so "12abc" is refused although it starts with digits.
    return i == text.size();
}

std::string JsonString(const std::string& text) {
    // The replace handler substitutes invalid UTF-8 instead of throwing, so a malformed string
    // does not cost the whole event.
    return engine::Json(text).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

std::string ZarnCustomAnalyticsEventHandler::DictionaryToJson(const AnalyticsParameters& parameters) {
    std::string json = "{";
    bool first = true;
    for (const auto& [key, value] : parameters.Entries()) {
        if (!first) {
            json += ',';
        }
        first = false;
        json += JsonString(key);
        json += ':';
        const std::string text = AnalyticsValueText(value);
        // The text decides, not the type: a string value "42" is written bare as 42, while "007"
        // stays quoted. Level 12 with forced true gives {"level":12,"forced":"True"}.
        const bool bare = !std::holds_alternative<std::monostate>(value) && IsJsonNumber(text);
        json += bare ? text : JsonString(text);
    }
    json += '}';
    return json;
}

platform::FirebaseParameter ZarnCustomAnalyticsEventHandler::ToFirebaseParameter(
    const AnalyticsParameters::Entry& entry) {
    // Each overload returns the same variant type, as std::visit requires. Here the type decides,
    // so a string "42" remains a string, unlike in the JSON form.
    struct Convert {
        using Value = decltype(platform::FirebaseParameter::value);
        Value operator()(std::monostate /*none*/) const { return std::string("null"); }
        Value operator()(std::int32_t v) const { return static_cast<std::int64_t>(v); }
        Value operator()(std::int64_t v) const { return v; }
        Value operator()(float v) const { return static_cast<double>(v); }
        Value operator()(double v) const { return v; }
        Value operator()(bool v) const { return std::string(v ? "True" : "False"); }
        Value operator()(const std::string& v) const { return v; }
    };
    return {entry.first, std::visit(Convert{}, entry.second)};
}

std::string ZarnCustomAnalyticsEventHandler::DebugLine(const ZarnCustomAnalyticsEventPrepared& e) {
    std::string line = "Analytics: " + e.EventName + " (";
    bool first = true;
    for (const auto& [key, value] : e.Parameters.Entries()) {
        if (!first) {
            line += ", ";
        }
        first = false;
        line += key + " = " + AnalyticsValueText(value);
    }
    // Without parameters the line ends in empty brackets, as in "Analytics: revive_used ()".
    return line + ")";
}

void ZarnCustomAnalyticsEventHandler::TrackQuendoEvent(const ZarnCustomAnalyticsEventPrepared& e,
                                                       const kit::GameContext& /*context*/) {
    // The publisher takes a single text as context, so the whole parameter list travels as one
    // JSON object.
    kit::Quendo::SendEvent(e.EventName, DictionaryToJson(e.Parameters));
}

void ZarnCustomAnalyticsEventHandler::TrackFirebaseEvent(const ZarnCustomAnalyticsEventPrepared& e,
                                                         const kit::GameContext& /*context*/,
                                                         kit::IAnalyticsEvent::IExtender* /*extender*/) {
    std::vector<platform::FirebaseParameter> parameters;
    parameters.reserve(e.Parameters.Size());
    for (const auto& entry : e.Parameters.Entries()) {
        parameters.push_back(ToFirebaseParameter(entry));
    }
    platform::Current().firebaseAnalytics->LogEvent(e.EventName, parameters);
}

void ZarnCustomAnalyticsEventHandler::TrackDebugEvent(const ZarnCustomAnalyticsEventPrepared& e,
                                                      const kit::GameContext& /*context*/) {
    engine::Debug::Log(DebugLine(e));
}

}  // namespace game
