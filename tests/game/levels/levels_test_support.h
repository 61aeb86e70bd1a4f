/*
 * Helpers shared by the level tests. They let a failed assertion print a target's colour and
 * amount, collect engine log lines for later checks, parse level text in one call, and replay
 * scripted random draws. A test creates the capture before running the code that logs and reads
 * the collected lines afterwards. The scripted source takes its draws from public queues that the
 * test fills beforehand.
 */
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/log_sink.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/random_source.h"

namespace game {

inline void PrintTo(const LevelTargetInfo& target, std::ostream* out) {
    *out << "{colour " << target.ColorId << ", " << target.Amount << "}";
}

}  // namespace game

namespace test {

// Keeps the engine log's lines while alive (no engine runs in these tests).
class LogCapture final : private engine::detail::LogSink {
  public:
    struct Line {
        engine::LogType type;
        std::string message;
    };

    LogCapture() { engine::detail::SetLogSink(this); }
    // Sets the sink to null instead of putting back an earlier one, so two captures must not
    // overlap in time.
    ~LogCapture() { engine::detail::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : lines) {
            if (line.type == engine::LogType::Error) {
                errors.push_back(line.message);
            }
        }
        return errors;
    }
    [[nodiscard]] bool Has(engine::LogType type, std::string_view message) const {
        for (const auto& line : lines) {
            if (line.type == type && line.message == message) {
                return true;
            }
        }
        return false;
    }

    std::vector<Line> lines;

  private:
    void Write(engine::LogType type, std::string message, std::string) override {
        lines.push_back({type, std::move(message)});
    }
};

inline game::LevelInfo Parse(std::string_view text, float rate = 1.0f,
                             game::LevelParseSettings settings = {}) {
    return game::LevelInfoParser::ParseLevelInfo({"Test", text}, rate, settings);
}

// Hands out the values it was given, in order; past the end, the lowest possible ones.
class ScriptedRandom final : public game::RandomSource {
  public:
    std::deque<float> values;
    std::deque<int> ranges;
    // The counters also rise once the queues are empty, so a test can check how many draws were
    // made, not just their values.
    int valueCalls = 0;
    int rangeCalls = 0;

    float Value() override {
        ++valueCalls;
        if (values.empty()) {
            return 0;
        }
        const float v = values.front();
        values.pop_front();
        return v;
    }
    int Range(int minInclusive, int maxExclusive) override {
        ++rangeCalls;
        if (ranges.empty()) {
            return minInclusive;
        }
        const int v = ranges.front();
        ranges.pop_front();
        // A scripted value outside the half-open range is used up and replaced by the minimum: for
        // bounds 0 and 3, a queued 3 gives 0.
        return v < minInclusive || v >= maxExclusive ? minInclusive : v;
    }
};

}  // namespace test
