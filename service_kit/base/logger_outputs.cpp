/*
 * Delivers formatted log lines to the engine console, the crash reporter and analytics.
 * LoggerService calls the outputs in turn and swallows what they throw; the outputs in turn ask
 * KitServices whether the kit is published, so the same call can have a different effect before
 * and after start-up.
 */
#include "service_kit/base/logger_outputs.h"

#include <cxxabi.h>

#include <memory>
#include <typeinfo>

#include "engine/log.h"
#include "platform/platform.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/kit_services.h"

namespace kit {

namespace {
bool ConsoleSpeaks() {
    return !KitServices::Initialized() || KitServices::IsDebugDevice();
}

// __cxa_demangle allocates with malloc, hence std::free. "St13runtime_error" becomes
// "std::runtime_error"; a name it cannot decode is returned unchanged.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : name;
}

// An error raised while an error is being tracked would track again, and again.
thread_local bool t_trackingError = false;
}  // namespace

// Rethrows the exception to learn its type. The result is the message alone, and the type goes to
// typeName if given; a null exception returns empty text and leaves typeName untouched.
std::string DescribeException(std::exception_ptr exception, std::string* typeName) {
    if (!exception) {
        return {};
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        if (typeName != nullptr) {
            *typeName = Demangle(typeid(e).name());
        }
        return e.what();
    } catch (...) {
        if (typeName != nullptr) {
            *typeName = "unknown";
        }
        return "unknown error";
    }
}

void ConsoleLoggerOutput::Log(const std::string& message) {
    if (ConsoleSpeaks()) {
        engine::Debug::Log(message);
    }
}

void ConsoleLoggerOutput::LogWarning(const std::string& message) {
    if (ConsoleSpeaks()) {
        engine::Debug::LogWarning(message);
    }
}

void ConsoleLoggerOutput::LogError(const std::string& message, std::exception_ptr) {
    engine::Debug::LogError(message);
}

void CrashlyticsLoggerOutput::LogError(const std::string& message, std::exception_ptr exception) {
    const auto reportsHeld = platform::Current().crashReports;
    auto& reports = *reportsHeld;
    // With an exception, its type and own text are recorded and the log line is not sent; without
    // one, the line is all there is.
    if (exception) {
        std::string type;
        const auto what = DescribeException(exception, &type);
        reports.RecordException(type, what);
    } else {
        reports.Log(message);
    }
}

void CrashlyticsLoggerOutput::SetCustomKey(const std::string& key, const std::string& value) {
    platform::Current().crashReports->SetCustomKey(key, value);
}

void AnalyticsLoggerOutput::LogError(const std::string& message, std::exception_ptr exception) {
    // Errors before publication are dropped here, not queued. The flag is per thread, so tracking
    // on one thread does not silence another.
    if (!KitServices::Initialized() || t_trackingError) {
        return;
    }
    t_trackingError = true;
    try {
        ZarnKitExceptionEvent e;
        e.Cause = exception;
        e.Message = message;
        KitServices::Analytics().TrackEvent(std::move(e));
    } catch (...) {
        // Without this reset, one failed TrackEvent would stop error tracking on this thread for
        // good.
        t_trackingError = false;
        throw;
    }
    t_trackingError = false;
}

}  // namespace kit
