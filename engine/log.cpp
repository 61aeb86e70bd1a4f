/*
 * Turns each Debug call into a typed line and hands it to the installed sink, or to the console
 * when there is none. The other Debug calls all end in Debug::Write, which makes that choice anew
 * for each line. The sink pointer is atomic and a mutex guards the console, since lines may come
 * from several threads.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/log_sink.h"

namespace engine {

namespace {
// Not owned: a sink must outlive every Write that has already loaded this pointer.
std::atomic<detail::LogSink*> g_sink{nullptr};
// Keeps the prefix, text and newline of one line together when threads log at the same time.
std::mutex g_consoleMutex;
}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

namespace detail {

void SetLogSink(LogSink* sink) {
    g_sink.store(sink);
}

void WriteToConsole(LogType type, std::string_view message) {
    const std::lock_guard lock(g_consoleMutex);
    std::FILE* out = type == LogType::Log ? stdout : stderr;
    switch (type) {
        case LogType::Log:
            break;
        case LogType::Warning:
            std::fputs("Warning: ", out);
            break;
        default:
            std::fputs("Error: ", out);
            break;
    }
    std::fwrite(message.data(), 1, message.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace detail

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    // A single load, so the test and the call use the same pointer even if SetLogSink runs in
    // between.
    if (auto* sink = g_sink.load()) {
        sink->Write(type, std::string(message), std::string(stackTrace));
    } else {
        detail::WriteToConsole(type, message);
    }
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void Debug::LogException(const std::exception& error) {
    Write(LogType::Exception, error.what());
}

void Debug::LogException(std::exception_ptr error) {
    // Rethrowing a null exception_ptr is undefined, so an empty one logs nothing.
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        Write(LogType::Exception, "unknown exception");
    }
}

}  // namespace engine
