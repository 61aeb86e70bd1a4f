/*
 * Turns exception entries of the engine log into JSON events for the publisher. The log callback
 * filters by type, claims a time slot in state shared by all threads, then builds the record and
 * sends it. A per-thread flag stops a log message written during the send from starting another
 * one.
 */
#include "service_kit/publisher/quendo_debug.h"

#include <exception>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

namespace {

struct DebugState {
    std::mutex mutex;
    // Unscaled time of the last event sent; none yet, so the first exception always goes.
    std::optional<double> lastEventTimestamp;
};

DebugState& State() {
    static DebugState state;
    return state;
}

// Sending logs through the plugin; a failure there must not come back here.
thread_local bool t_sending = false;

// Without an engine the clock reads 0.0, so after a first exception at that time later ones count
// as zero seconds apart and are held back.
double UnscaledTime() {
    const auto* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->time().unscaledTime : 0.0;
}

std::string ActiveSceneName() {
    const auto* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->activeScene().name : std::string();
}

}  // namespace

std::string QuendoDebug::ToJson(const QuendoExceptionRecord& record) {
    nlohmann::ordered_json json;
    json["scene"] = record.scene;
    json["exception"] = record.exception;
    json["stackTrace"] = record.stackTrace;
    // Invalid UTF-8 in a message or stack trace becomes the replacement character; the default
    // handler would throw instead.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void QuendoDebug::LogCallback(const std::string& condition, const std::string& stackTrace,
                              engine::LogType type) {
    if (type != engine::LogType::Exception || t_sending) {
        return;
    }
    const double now = UnscaledTime();
    {
        auto& state = State();
        const std::lock_guard lock(state.mutex);
        // The limit itself is still refused: after an event at 10.0, one at 15.0 is dropped and
        // one at 15.1 goes.
        if (state.lastEventTimestamp && now - *state.lastEventTimestamp <= RateLimitSeconds) {
            return;
        }
        // Claimed under the same lock as the check, so two threads cannot both take one slot. A
        // send that fails still uses it up.
        state.lastEventTimestamp = now;
    }
    t_sending = true;
    try {
        Quendo::SendEvent("unity_exception", ToJson({ActiveSceneName(), condition, stackTrace}));
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    }
    t_sending = false;
}

void QuendoDebug::Reset() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.lastEventTimestamp.reset();
}

}  // namespace kit
