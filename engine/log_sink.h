#pragma once

#include <string>
#include <string_view>

#include "engine/log.h"

namespace engine::detail {

// Where Debug lines go while an engine runs; the engine installs itself here.
class LogSink {
  public:
    virtual void Write(LogType type, std::string message, std::string stackTrace) = 0;

  protected:
    ~LogSink() = default;
};

void SetLogSink(LogSink* sink);
// The plain console line, used by the sink and when no engine runs.
void WriteToConsole(LogType type, std::string_view message);

}  // namespace engine::detail
