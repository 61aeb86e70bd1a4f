#include "platform/outside_input.h"

#include <chrono>
#include <fstream>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// Depth of [ and { outside strings; counted before parsing so a deep document never reaches the
// recursive parser.
bool WithinDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxOutsideJsonDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::mutex g_clockMutex;
std::function<double()>& ClockOverride() {
    static std::function<double()> clock;
    return clock;
}

}  // namespace

std::optional<engine::Json> ParseOutsideJson(std::string_view text) {
    if (text.size() > kMaxOutsideJsonBytes || !WithinDepth(text)) {
        return std::nullopt;
    }
    auto json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

std::optional<engine::Json> ReadOutsideJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(kMaxOutsideJsonBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseOutsideJson(text);
}

double WallSeconds() {
    {
        const std::lock_guard lock(g_clockMutex);
        if (const auto& clock = ClockOverride()) {
            return clock();
        }
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SetWallClockForTests(std::function<double()> clock) {
    const std::lock_guard lock(g_clockMutex);
    ClockOverride() = std::move(clock);
}

}  // namespace platform
