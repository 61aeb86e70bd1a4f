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

namespace {

// One pass over the bytes, so that the depth limit costs a small share of the parse. The
// parser's own callback would serve too, but it makes the library rescan each open container
// after every element: quadratic in a wide document.
bool NestsDeeperThan(std::string_view text, int limit) {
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
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) {
                    return true;
                }
                break;
            case ']':
            case '}':
                // Unbalanced closers are the parser's to report.
                depth = std::max(depth - 1, 0);
                break;
            default:
                break;
        }
    }
    return false;
}

// Reads a document through to its end without building anything, for the syntax error a text
// too deep to build may also have.
class SyntaxOnly final : public Json::json_sax_t {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        position_ = position;
        message_ = e.what();
        return false;
    }

    [[nodiscard]] bool Failed() const { return position_.has_value(); }
    [[nodiscard]] std::size_t Position() const { return *position_; }
    [[nodiscard]] const std::string& Message() const { return message_; }

  private:
    std::optional<std::size_t> position_;
    std::string message_;
};

std::string SyntaxError(std::string_view message, std::size_t byte, JsonQuoting quoting) {
    return quoting == JsonQuoting::Allowed ? std::string(message)
                                           : fmt::format("a syntax error at byte {}", byte);
}

}  // namespace

ParsedJson ParseDocument(std::string_view text, JsonQuoting quoting) {
    if (text.size() > kMaxJsonBytes) {
        return {std::nullopt, fmt::format("{} bytes, more than the {} allowed", text.size(), kMaxJsonBytes)};
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return {std::nullopt, "the text is empty"};
    }
    if (NestsDeeperThan(text, kMaxJsonDepth)) {
        SyntaxOnly check;
        Json::sax_parse(text.begin(), text.end(), &check);
        if (check.Failed()) {
            return {std::nullopt, SyntaxError(check.Message(), check.Position(), quoting)};
        }
        return {std::nullopt, fmt::format("nested deeper than {} levels", kMaxJsonDepth)};
    }
    try {
        return {Json::parse(text.begin(), text.end()), {}};
    } catch (const Json::parse_error& e) {
        return {std::nullopt, SyntaxError(e.what(), e.byte, quoting)};
    }
}

}  // namespace engine
