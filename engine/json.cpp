#include "engine/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/log.h"

namespace engine::json_detail {

namespace {
// Enough to see what is wrong without flooding the log from one broken document.
constexpr std::size_t kMaxListedProblems = 20;

std::string Describe(const Json& value) {
    return value.is_number() || value.is_boolean() ? value.dump() : std::string(value.type_name());
}
}  // namespace

bool JsonReader::Mismatch(std::string_view expected, const Json& got) {
    problems_.push_back(fmt::format("{}: expected {}, got {}", path_, expected, Describe(got)));
    return false;
}

bool JsonReader::OutOfRange(const Json& got) {
    problems_.push_back(fmt::format("{}: {} is out of range", path_, got.dump()));
    return false;
}

void JsonReader::Report(std::string_view what) const {
    if (problems_.empty()) {
        return;
    }
    const std::size_t listed = std::min(problems_.size(), kMaxListedProblems);
    std::string message = fmt::format("Bad values in JSON {}, defaults kept: {}", what,
                                      fmt::join(problems_.begin(), problems_.begin() + listed, "; "));
    if (listed < problems_.size()) {
        message += fmt::format("; and {} more", problems_.size() - listed);
    }
    Debug::LogError(message);
}

double FloatAsDouble(float value) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double shortest = 0;
    const auto read = std::from_chars(buffer.data(), written.ptr, shortest);
    // Reading the text as a double and narrowing again could in principle land on a neighbour.
    if (read.ec != std::errc{} || static_cast<float>(shortest) != value) {
        return value;
    }
    return shortest;
}

std::optional<Json> ParseText(std::string_view text, std::string_view what) {
    ParsedJson parsed = ParseDocument(text);
    if (!parsed.json) {
        Debug::LogError(fmt::format("Malformed JSON in {}: {}", what, parsed.error));
    }
    return std::move(parsed.json);
}

}  // namespace engine::json_detail

namespace engine {

ParsedJson ParseDocument(std::string_view text, JsonQuoting quoting) {
    if (text.size() > kMaxJsonBytes) {
        return {std::nullopt, fmt::format("{} bytes, more than the {} allowed", text.size(), kMaxJsonBytes)};
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return {std::nullopt, "the text is empty"};
    }
    // The parser itself keeps its nesting on the heap; only the depth is watched here. A value
    // too deep is dropped as it starts, so the tree never grows deeper than the limit.
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        Json json = Json::parse(text.begin(), text.end(), limitDepth);
        if (tooDeep) {
            return {std::nullopt, fmt::format("nested deeper than {} levels", kMaxJsonDepth)};
        }
        return {std::move(json), {}};
    } catch (const Json::parse_error& e) {
        return {std::nullopt, quoting == JsonQuoting::Allowed
                                  ? std::string(e.what())
                                  : fmt::format("a syntax error at byte {}", e.byte)};
    }
}

}  // namespace engine
