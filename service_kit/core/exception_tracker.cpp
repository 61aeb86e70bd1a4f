/*
 * Turns engine log lines of chosen kinds into reports and sends them to a cloud function. The log
 * callback filters by kind, then either stores the line while the kit is starting or passes it to
 * the handler, which builds a report and gives it to the processor. Init supplies the handler, the
 * rate limit and the kinds, and both Init and Update empty the storage. Failures on the way are
 * logged, never thrown back into the engine's log event.
 */
#include "service_kit/core/exception_tracker.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/time.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

// ---- ExceptionStorage ----------------------------------------------------------------------

void ExceptionStorage::AddEntry(std::string condition, std::string stacktrace, engine::LogType type) {
    // Checked before the push: with 19 entries held the next one still goes in, with 20 it is
    // dropped silently.
    if (entries_.size() >= kMaxEntries) {
        return;
    }
    entries_.push_back({std::move(condition), std::move(stacktrace), type, engine::DateTime::UtcNow()});
}

std::vector<ExceptionStorageEntry> ExceptionStorage::GetEntriesWithType(engine::LogType type) {
    std::vector<ExceptionStorageEntry> taken;
    std::vector<ExceptionStorageEntry> kept;
    // Each entry is moved into one of the two lists, so entries_ holds only moved-from strings
    // until it is replaced below. Both lists keep the order in which the lines arrived.
    for (auto& entry : entries_) {
        (entry.Type == type ? taken : kept).push_back(std::move(entry));
    }
    entries_ = std::move(kept);
    return taken;
}

// ---- Reports -------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> FirebaseExceptionReport::RenderToDictionary() const {
    // These keys are what the receiver sees. Render and the processor both read this list, so a
    // field added here reaches both.
    return {{"app_id", AppId},
            {"platform", Platform},
            {"app_version", AppVersion},
            {"zarnkit_version", ZarnKitVersion},
            {"message", Message},
            {"stack_trace", StackTrace},
            {"client_timestamp", TimeStamp},
            {"client_id", ClientId}};
}

std::string FirebaseExceptionReport::Render() const {
    // The ordered type keeps the keys in insertion order, where plain nlohmann::json would sort
    // them by name.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : RenderToDictionary()) {
        json[key] = value;
    }
    // Indent -1 gives a single line. Log text can hold broken UTF-8, on which dump would throw by
    // default; the replace handler puts U+FFFD there instead.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string FirebaseReportBuilder::PlatformName(const std::string& enginePlatform) {
    if (enginePlatform == "Android") {
        return "android";
    }
    if (enginePlatform == "iOS") {
        return "ios";
    }
    std::string name = enginePlatform;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

FirebaseExceptionReport FirebaseReportBuilder::BuildReport(const std::string& condition,
                                                           const std::string& stackTrace,
                                                           engine::DateTime time) {
    FirebaseExceptionReport report;
    report.AppId = ZarnKit::Settings().config.app.name;
    auto* engine = engine::Engine::TryCurrent();
    // Without a running engine the name is empty and stays empty through PlatformName.
    report.Platform = PlatformName(engine != nullptr ? engine->options().platform : std::string());
    report.AppVersion = Quendo::appVersion();
    report.ZarnKitVersion = ZarnKit::Version;
    report.Message = condition;
    report.StackTrace = stackTrace;
    // Integer division truncates toward zero, also before 1970.
    report.TimeStamp =
        std::to_string((time.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond);
    report.ClientId = Quendo::deviceId();
    return report;
}

void FirebaseExceptionProcessor::ProcessReport(const IExceptionReport& report) {
    try {
        engine::Json data = engine::Json::object();
        for (const auto& [key, value] : report.RenderToDictionary()) {
            data[key] = value;
        }
        // The answer is not waited for; a failure after the start is not observed.
        (void)platform::Current().firebaseFunctions->Call(CallableName, data);
    } catch (...) {
        // Nothing leaves this method, so the catch in HandOver is left with failures from building
        // the report, such as settings that cannot be loaded.
        ZarnKit::Logger().LogError(LoggerServiceConfig::LoggerOrigin, "Error processing exception report",
                                   std::current_exception());
    }
}

void FirebaseExceptionHandler::HandleError(const std::string& condition, const std::string& stackTrace,
                                           engine::DateTime time) {
    processor_.ProcessReport(builder_.BuildReport(condition, stackTrace, time));
}

// ---- ZarnKitExceptionTracker ---------------------------------------------------------------

void ZarnKitExceptionTracker::Subscribe() {
    // A second enable must not register the callback twice, and after Disable the tracker can
    // never listen again.
    if (subscription_ || disabled_) {
        return;
    }
    subscription_ = engine().logMessageReceived.Add(
        [this](const std::string& condition, const std::string& stacktrace, engine::LogType type) {
            ApplicationOnLogMessageReceived(condition, stacktrace, type);
        });
}

void ZarnKitExceptionTracker::Unsubscribe() {
    if (subscription_) {
        engine().logMessageReceived.Remove(*subscription_);
        // Forgetting the id makes a repeated call harmless, for instance OnDisable after Disable
        // has already unsubscribed.
        subscription_.reset();
    }
}

void ZarnKitExceptionTracker::OnEnable() {
    Subscribe();
}

void ZarnKitExceptionTracker::OnDisable() {
    Unsubscribe();
}

bool ZarnKitExceptionTracker::IsTarget(engine::LogType type) const {
    return std::find(targetTypes_.begin(), targetTypes_.end(), static_cast<std::int32_t>(type)) !=
           targetTypes_.end();
}

void ZarnKitExceptionTracker::HandOver(const std::string& condition, const std::string& stacktrace,
                                       engine::DateTime time) {
    // While this is set the callback ignores every line, including the error lines written below
    // and in the processor. Without it a failing report would trigger another one. The catch-all
    // ensures that the flag is cleared again.
    reporting_ = true;
    try {
        exceptionHandler_->HandleError(condition, stacktrace, time);
    } catch (...) {
        ZarnKit::Logger().LogError(LoggerServiceConfig::LoggerOrigin, "Error processing exception report",
                                   std::current_exception());
    }
    reporting_ = false;
}

void ZarnKitExceptionTracker::HandOverStored() {
    // Lines go out grouped by kind, not by time: with kinds 0, 1, 4 every error precedes every
    // exception. A kind listed twice finds nothing the second time.
    for (const std::int32_t kind : targetTypes_) {
        for (const auto& entry : storage_.GetEntriesWithType(static_cast<engine::LogType>(kind))) {
            HandOver(entry.Condition, entry.Stacktrace, entry.Time);
        }
    }
    // Drops lines whose kind is no longer wanted. They were stored under the default kinds, so
    // after Init with only kind 4 the stored errors and asserts end here.
    storage_.Clear();
}

void ZarnKitExceptionTracker::ApplicationOnLogMessageReceived(const std::string& condition,
                                                              const std::string& stacktrace,
                                                              engine::LogType type) {
    if (reporting_ || !IsTarget(type)) {
        return;
    }
    // A handler alone is not enough: lines logged between Init and the end of start-up are stored
    // too, and Update sends them.
    if (!ZarnKit::Initialized() || !exceptionHandler_) {
        storage_.AddEntry(condition, stacktrace, type);
        return;
    }
    const double now = engine::Time::unscaledTime();
    // The first report passes since no time is set yet. With a timeout of 10 and a last report at
    // 100.0, a line at 110.0 is dropped and one at 110.5 goes out.
    if (lastEventTimestamp_ && now - *lastEventTimestamp_ <= timeout_) {
        return;  // rate-limited: lost
    }
    HandOver(condition, stacktrace, engine::DateTime::UtcNow());
    // Set even if the report failed, since HandOver swallows errors; failures are rate-limited
    // like successes.
    lastEventTimestamp_ = now;
}

void ZarnKitExceptionTracker::Init(std::int32_t timeout, const std::vector<std::int32_t>& logLevels) {
    timeout_ = timeout;
    exceptionHandler_ = std::make_unique<FirebaseExceptionHandler>();
    // Handler and kinds must both be in place before the hand-over below, which calls the one and
    // loops over the other.
    targetTypes_ = logLevels;
    if (storage_.HasEntries()) {
        HandOverStored();
    }
}

void ZarnKitExceptionTracker::Update() {
    // What was stored while the kit started goes out once it runs, as one bounded batch; the
    // rate limit counts from there.
    if (exceptionHandler_ && storage_.HasEntries() && ZarnKit::Initialized()) {
        HandOverStored();
        lastEventTimestamp_ = engine::Time::unscaledTime();
    }
}

void ZarnKitExceptionTracker::Disable() {
    // Set first, so that an enable arriving before the component is gone cannot subscribe again.
    disabled_ = true;
    Unsubscribe();
    storage_.Clear();
    engine::Destroy(*this);
}

}  // namespace kit
