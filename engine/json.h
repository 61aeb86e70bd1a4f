#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// Limits on every JSON document that comes from outside the process: a network answer, a file in
// the data folder, a resource folder given on the command line. The library copies, compares and
// prints a tree recursively, so the nesting of a document must be bounded before it becomes a tree.
inline constexpr std::size_t kMaxJsonBytes = std::size_t{4} << 20;
inline constexpr int kMaxJsonDepth = 64;

// The library's syntax messages quote the text around a fault; a document that may carry keys or
// tokens withholds them.
enum class JsonQuoting { Allowed, Withheld };

struct ParsedJson {
    std::optional<Json> json;  // none when the text was refused
    std::string error;         // why it was refused
};

// Parses text within the limits above; refuses, with the reason, text that is empty, malformed,
// larger than kMaxJsonBytes or nested deeper than kMaxJsonDepth. Logs nothing: the caller says
// what the refusal means.
ParsedJson ParseDocument(std::string_view text, JsonQuoting quoting = JsonQuoting::Allowed);

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

class JsonReader;

// A type declared with BLOMP_JSON_RECORD.
template <class T>
concept JsonRecord = requires(const Json& json, T& value, JsonReader& reader) {
    BlompJsonOverlay(json, value, reader);
};

// Lays a JSON value over an existing one. A value of the wrong kind leaves the target as it was
// and is noted with its key path, so that one document yields one report.
class JsonReader {
  public:
    explicit JsonReader(std::string_view root) : path_(root) {}

    // False when the value itself was of the wrong kind (problems further down still give true).
    template <class T>
    bool Read(const Json& json, T& out);

    // Reads object[name] over out if the key is present.
    template <class T>
    void Field(const Json& object, const char* name, T& out);

    [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }
    // Logs one error listing every problem, if there are any.
    void Report(std::string_view what) const;

  private:
    bool Mismatch(std::string_view expected, const Json& got);
    bool OutOfRange(const Json& got);
    template <class T>
    bool ReadInteger(const Json& json, T& out);
    template <class T>
    bool ReadAt(std::string_view step, const Json& json, T& out);

    std::string path_;
    std::vector<std::string> problems_;
};

// JSON keeps a float as a double; this is the double whose shortest text is the float's, so that
// 0.1f is written as 0.1 rather than 0.10000000149011612.
double FloatAsDouble(float value);

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatAsDouble(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const typename T::value_type& element : value) {
            array.push_back(Write(element));
        }
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) {
            object[key] = Write(element);
        }
        return object;
    } else if constexpr (JsonRecord<T>) {
        Json object;
        to_json(object, value);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "type not supported by engine JSON; declare it with BLOMP_JSON_RECORD");
    }
}

template <class T>
bool JsonReader::ReadAt(std::string_view step, const Json& json, T& out) {
    const std::size_t size = path_.size();
    path_ += step;
    const bool ok = Read(json, out);
    path_.resize(size);
    return ok;
}

template <class T>
void JsonReader::Field(const Json& object, const char* name, T& out) {
    if (const auto it = object.find(name); it != object.end()) {
        ReadAt(std::string(".") + name, *it, out);
    }
}

template <class T>
bool JsonReader::ReadInteger(const Json& json, T& out) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<T>(value)) {
            return OutOfRange(json);
        }
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (!std::in_range<T>(value)) {
            return OutOfRange(json);
        }
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_float()) {
        // Whole numbers written with a point (3.0) are taken.
        const auto value = json.get<double>();
        if (value != std::trunc(value)) {
            return Mismatch("integer", json);
        }
        constexpr auto kBottom = static_cast<double>(std::numeric_limits<T>::min());
        const double pastTop = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!(value >= kBottom && value < pastTop)) {
            return OutOfRange(json);
        }
        out = static_cast<T>(value);
        return true;
    }
    return Mismatch("number", json);
}

template <class T>
bool JsonReader::Read(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return Mismatch("boolean", json);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return Mismatch("number", json);
        }
        const auto value = json.get<double>();
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            return OutOfRange(json);
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return Mismatch("string", json);
        }
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value = out ? *out : typename T::value_type{};
        if (!Read(json, value)) {
            return false;
        }
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        // A present array replaces the default whole; an element of the wrong kind becomes a
        // default element, so that the others keep their places.
        if (!json.is_array()) {
            return Mismatch("array", json);
        }
        T result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            ReadAt("[" + std::to_string(i) + "]", json[i], element);
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) {
            return Mismatch("object", json);
        }
        T result;
        for (const auto& [key, value] : json.items()) {
            typename T::mapped_type element{};
            ReadAt("." + key, value, element);
            result.emplace(key, std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            return Mismatch("object", json);
        }
        BlompJsonOverlay(json, out, *this);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "type not supported by engine JSON; declare it with BLOMP_JSON_RECORD");
    }
}

// Parses text within the limits, logging an error and giving nullopt when it is refused.
std::optional<Json> ParseText(std::string_view text, std::string_view what);

template <class T>
void OverlayAndReport(const Json& json, T& value, std::string_view what) {
    JsonReader reader(what);
    reader.Read(json, value);
    reader.Report(what);
}

}  // namespace json_detail

// Reads a document over T's defaults; bad values keep their defaults and are logged as one error
// naming what was read.
template <class T>
T ReadJson(const Json& json, std::string_view what) {
    T value{};
    json_detail::OverlayAndReport(json, value, what);
    return value;
}

// As ReadJson from text; nullopt, with an error logged, for empty or malformed text or a top
// level of the wrong kind.
template <class T>
std::optional<T> ParseJson(std::string_view text, std::string_view what) {
    std::optional<Json> json = json_detail::ParseText(text, what);
    if (!json) {
        return std::nullopt;
    }
    T value{};
    json_detail::JsonReader reader(what);
    const bool ok = reader.Read(*json, value);
    reader.Report(what);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

// Compact by default; indent > 0 pretty-prints. Invalid UTF-8 in strings is replaced, not thrown.
template <class T>
std::string WriteJson(const T& value, int indent = -1) {
    return json_detail::Write(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine

// Declares the JSON form of a record whose public members are listed; put it after the record,
// in the record's namespace. Keys are the member names as written. Reading lays a document over
// the record's current values: absent keys keep them, unknown keys are ignored.
//   struct AdsConfig { int interval = 30; std::vector<std::string> zones; };
//   BLOMP_JSON_RECORD(AdsConfig, interval, zones);
#define BLOMP_JSON_RECORD(Type, ...)                                                                 \
    [[maybe_unused]] inline void to_json(::engine::Json& blompJson, const Type& blompValue) {        \
        blompJson = ::engine::Json::object();                                                        \
        BLOMP_JSON_FOR_EACH(BLOMP_JSON_WRITE_FIELD, __VA_ARGS__)                                     \
    }                                                                                                \
    [[maybe_unused]] inline void BlompJsonOverlay(const ::engine::Json& blompJson, Type& blompValue, \
                                                  ::engine::json_detail::JsonReader& blompReader) {  \
        BLOMP_JSON_FOR_EACH(BLOMP_JSON_READ_FIELD, __VA_ARGS__)                                      \
    }                                                                                                \
    [[maybe_unused]] inline void from_json(const ::engine::Json& blompJson, Type& blompValue) {      \
        ::engine::json_detail::OverlayAndReport(blompJson, blompValue, #Type);                       \
    }                                                                                                \
    static_assert(true, "")

#define BLOMP_JSON_WRITE_FIELD(field) blompJson[#field] = ::engine::json_detail::Write(blompValue.field);
#define BLOMP_JSON_READ_FIELD(field) blompReader.Field(blompJson, #field, blompValue.field);

// Applies macro to each argument; up to 256 of them.
#define BLOMP_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(BLOMP_JSON_EXPAND(BLOMP_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define BLOMP_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(BLOMP_JSON_FOR_EACH_AGAIN BLOMP_JSON_PARENS(macro, __VA_ARGS__))
#define BLOMP_JSON_FOR_EACH_AGAIN() BLOMP_JSON_FOR_EACH_STEP
#define BLOMP_JSON_PARENS ()
#define BLOMP_JSON_EXPAND(...) \
    BLOMP_JSON_EXPAND3(BLOMP_JSON_EXPAND3(BLOMP_JSON_EXPAND3(BLOMP_JSON_EXPAND3(__VA_ARGS__))))
#define BLOMP_JSON_EXPAND3(...) \
    BLOMP_JSON_EXPAND2(BLOMP_JSON_EXPAND2(BLOMP_JSON_EXPAND2(BLOMP_JSON_EXPAND2(__VA_ARGS__))))
#define BLOMP_JSON_EXPAND2(...) \
    BLOMP_JSON_EXPAND1(BLOMP_JSON_EXPAND1(BLOMP_JSON_EXPAND1(BLOMP_JSON_EXPAND1(__VA_ARGS__))))
#define BLOMP_JSON_EXPAND1(...) \
    BLOMP_JSON_EXPAND0(BLOMP_JSON_EXPAND0(BLOMP_JSON_EXPAND0(BLOMP_JSON_EXPAND0(__VA_ARGS__))))
#define BLOMP_JSON_EXPAND0(...) __VA_ARGS__
