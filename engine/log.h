#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/event.h"

namespace engine {

// Values match the host engine's log types; the kit's exception tracker filters on them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

// The engine log. Lines logged on the main thread reach listeners at once; lines from other
// threads are queued and delivered on the main thread at the start of the next frame.
// Without a running engine lines only go to the console.
class Debug {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void LogException(std::exception_ptr error);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
};

// Listener signature: (condition, stack trace, type).
using LogEvent = Event<const std::string&, const std::string&, LogType>;

}  // namespace engine
