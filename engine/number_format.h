#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number text in the invariant culture ('.' for the decimal point, no grouping, "NaN", "Infinity",
// "-Infinity"), whatever the C locale says.
namespace engine {

// "F<decimals>": the exact binary value rounded to that many decimals, an exact half to the even
// digit (0.125 -> "0.12", 2.5 -> "2"): the stored and sent texts were written by that rule. A negative
// value keeps its sign even when it rounds to zero ("-0.00"). decimals is clamped to [0, 99].
std::string FormatFixed(double value, int decimals);

// "D<minDigits>": zero padded to minDigits digits, the sign before them ("-05").
std::string FormatInt(std::int64_t value, int minDigits = 1);

// "0.#", "0.##", ...: at most maxDecimals decimals, trailing zeros and a bare point dropped, and
// never "-0". As the platform's custom formats, the value is first cut to 15 significant digits
// (7 for float) and then rounded half away from zero: 1.005 -> "1.01", 0.125 -> "0.13".
std::string FormatOptionalDecimals(double value, int maxDecimals);
std::string FormatOptionalDecimals(float value, int maxDecimals);

// ToString() / "R": the shortest text that reads back to the same value, switching to
// "1E+21"-style exponents for large and small magnitudes as the platform does; -0.0 is "-0".
std::string FormatDefault(double value);
std::string FormatDefault(float value);

// Whitespace around the text and a leading '+' or '-' are allowed; anything else that is not part
// of the number, and values out of range, give nullopt. Floating text takes digits with an
// optional point and exponent, or "Infinity"/"NaN" in any case; a too small value reads as zero.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
