#pragma once

#include <string>

#include "engine/log_sink.h"

namespace bench {

// The game logs as it goes (levels parsed, moves counted); keep that out of the timings.
class DropLog final : engine::detail::LogSink {
  public:
    DropLog() { engine::detail::SetLogSink(this); }
    ~DropLog() { engine::detail::SetLogSink(nullptr); }
    DropLog(const DropLog&) = delete;
    DropLog& operator=(const DropLog&) = delete;

  private:
    void Write(engine::LogType, std::string, std::string) override {}
};

}  // namespace bench
