/*
 * Converts numbers to text and back without depending on the locale. Formatting in the default and
 * optional-decimals styles goes through Decimal, a string of digits with a power of ten, so that
 * rounding and placing the point are done on decimal digits. Fixed formatting uses to_chars
 * directly. Parsing trims white space, requires the rest of the text to be one number, and returns
 * nullopt for anything else.
 */
#include "engine/number_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// The platform's round-trip formatting switches to an exponent beyond this many integer digits.
constexpr int kDoubleRoundTripDigits = 17;
// Limits the integer digits written in plain form, not the precision: ShortestDigits picks the
// digits.
constexpr int kFloatRoundTripDigits = 9;
// Custom formats ("0.##") start from this many significant digits.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Caps caller-supplied digit counts, and sizes the buffer in FormatFixed.
constexpr int kMaxPrecision = 99;

// An empty result means the value is finite and the caller must go on to format it.
template <class T>
std::optional<std::string> NonFiniteText(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

// value = 0.digits * 10^scale, digits without trailing zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // 123.45 is "12345" with scale 3, and 0.00123 is "123" with scale -2.
    int scale = 0;
};

void StripTrailingZeros(std::string& digits) {
    const auto last = digits.find_last_not_of('0');
    // A string of zeros becomes empty, the one form of zero the formatters test for.
    digits.erase(last == std::string::npos ? 0 : last + 1);
}

// Reads to_chars' scientific form, "-d.ddde+XX".
Decimal FromScientific(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    const std::size_t e = text.find('e');
    for (; i < e; ++i) {
        if (text[i] != '.') {
            d.digits += text[i];
        }
    }
    const bool negativeExponent = text[e + 1] == '-';
    int exponent = 0;
    // Starts after the 'e' and its sign, because from_chars doesn't accept a '+'.
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    // The point moves from behind the first digit to before it, which adds one: "-1.25e+02"
    // becomes "125" with scale 3.
    d.scale = (negativeExponent ? -exponent : exponent) + 1;
    StripTrailingZeros(d.digits);
    return d;
}

// Without a precision, to_chars gives the fewest digits that read back as the same T. The type
// must therefore stay float for a float: 0.1f gives "1", but widened to double it would need many
// more digits.
template <class T>
Decimal ShortestDigits(T value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer.data(), result.ptr));
}

// The precision of to_chars counts digits after the point, hence one less than the significant
// digits.
Decimal SignificantDigits(double value, int significant) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, significant - 1);
    return FromScientific(std::string_view(buffer.data(), result.ptr));
}

// Writes d without an exponent; digits past the point are all kept.
void AppendPlain(std::string& out, const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.scale > 0) {
        // "12345" with scale 3 gives "123.45". "15" with scale 4 runs out of digits and is filled
        // up to "1500".
        out.append(d.digits, 0, static_cast<std::size_t>(std::min(d.scale, count)));
        out.append(static_cast<std::size_t>(std::max(d.scale - count, 0)), '0');
        if (count > d.scale) {
            out += '.';
            out.append(d.digits, static_cast<std::size_t>(d.scale));
        }
    } else {
        out += "0.";
        // Zeros between the point and the first digit: "123" with scale -2 gives "0.00123".
        out.append(static_cast<std::size_t>(-d.scale), '0');
        out += d.digits;
    }
}

template <class T>
std::string FormatRoundTrip(T value, int roundTripDigits) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    const Decimal d = ShortestDigits(value);
    std::string out = d.negative ? "-" : "";
    // The sign was added already, so negative zero comes out as "-0".
    if (d.digits.empty()) {
        return out + "0";
    }
    const int count = static_cast<int>(d.digits.size());
    // For a double, 1e16 has scale 17 and is written out in full, while 1e17 becomes "1E+17". At
    // the small end 0.0001 has scale -3 and stays plain, and 0.00001 becomes "1E-05".
    if (d.scale > std::max(count, roundTripDigits) || d.scale < -3) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        const int exponent = d.scale - 1;
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else {
        AppendPlain(out, d);
    }
    return out;
}

// Rounds the decimal digits half away from zero, then drops trailing zeros. 2.675 with two
// decimals arrives as "2675" with scale 1, so three digits are kept, the next one is 5, and the
// result is "2.68".
std::string FormatOptional(Decimal d, int maxDecimals) {
    maxDecimals = std::clamp(maxDecimals, 0, kMaxPrecision);
    const int keep = d.scale + maxDecimals;
    if (keep < static_cast<int>(d.digits.size())) {
        // Even the first digit lies beyond the place that decides rounding: 0.004 with one decimal
        // has keep = -1 and becomes zero.
        if (keep < 0) {
            d.digits.clear();
        } else {
            const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
            d.digits.resize(static_cast<std::size_t>(keep));
            if (roundUp) {
                int i = keep - 1;
                // Carries through nines. 9.996 with two decimals keeps "999", which turns to
                // "000"; the carry then puts a 1 in front and raises the scale to 2, giving "10".
                // With keep = 0 the loop doesn't run and the 1 is inserted at once, so 0.06 with
                // one decimal gives "0.1".
                for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) {
                    d.digits[static_cast<std::size_t>(i)] = '0';
                }
                if (i < 0) {
                    d.digits.insert(0, 1, '1');
                    ++d.scale;
                } else {
                    ++d.digits[static_cast<std::size_t>(i)];
                }
            }
            StripTrailingZeros(d.digits);
        }
    }
    // A value rounded away loses its sign: -0.001 with two decimals is "0", not "-0".
    if (d.digits.empty()) {
        return "0";
    }
    std::string out = d.negative ? "-" : "";
    AppendPlain(out, d);
    return out;
}

// ---- Parsing --------------------------------------------------------------------------------

constexpr bool IsWhite(char c) {
    // The range from tab to carriage return also covers newline, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// `lower` must already be lower case, since only `text` is folded, and only its ASCII letters.
// Texts of different length are unequal.
bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::size_t start = signed_ ? 1 : 0;
    // Requires a digit right after the optional sign. Without this "+-5" would pass, because the
    // '+' is skipped below and from_chars then accepts the '-'.
    if (text.size() <= start || !IsDigit(text[start])) {
        return std::nullopt;
    }
    // from_chars reads a '-' itself but not a '+'.
    const char* first = text[0] == '-' ? text.data() : text.data() + start;
    const char* last = text.data() + text.size();
    T value{};
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Rejects values that don't fit T as well as leftover characters: "12abc" is not 12.
    if (ec != std::errc{} || ptr != last) {
        return std::nullopt;
    }
    return value;
}

// Whether well-formed digits that from_chars found out of range lie below one (an underflow)
// rather than above it.
bool BelowOne(std::string_view number) {
    // Finds the power of ten of the first nonzero digit. "0.001e-400" has one integer digit, its
    // first nonzero digit at index 3 and exponent -400, so 1 - 1 - 3 - 400 = -403: an underflow.
    // "1e400" gives 400: an overflow.
    long long integerDigits = 0;
    long long index = 0;
    long long firstNonZero = -1;
    bool point = false;
    std::size_t i = 0;
    for (; i < number.size() && (IsDigit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            point = true;
            continue;
        }
        if (firstNonZero < 0 && number[i] != '0') {
            firstNonZero = index;
        }
        ++index;
        integerDigits += point ? 0 : 1;
    }
    long long exponent = 0;
    if (i < number.size()) {  // past the 'e'
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        i += (i < number.size() && (number[i] == '-' || number[i] == '+')) ? 1 : 0;
        for (; i < number.size(); ++i) {
            // The cap keeps a very long exponent from overflowing the integer.
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    // The power of ten of the leading digit.
    return integerDigits - 1 - firstNonZero + exponent < 0;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    // The sign is taken off here and put back at the end, since from_chars doesn't accept a '+'
    // and the words below are matched without one.
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    if (EqualsIgnoreCase(text, "infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoreCase(text, "nan")) {
        return std::numeric_limits<T>::quiet_NaN();
    }
    // Keeps out what from_chars would also take: "inf", "nan(...)", a second sign.
    if (!IsDigit(text[0]) && text[0] != '.') {
        return std::nullopt;
    }
    const char* last = text.data() + text.size();
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
    // Checked before the range error, because from_chars reports where the number ended even when
    // it is out of range. "1e999x" is thus rejected as malformed, and BelowOne sees only
    // well-formed text.
    if (ptr != last) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        if (!BelowOne(text)) {
            return std::nullopt;
        }
        // Too small to represent reads as zero, while too large fails: "1e-400" is 0 and "1e400"
        // is nullopt.
        value = 0;
    } else if (ec != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

// Rounds the exact binary value, unlike FormatOptionalDecimals. 2.675 is stored slightly below
// that, so two decimals give "2.67" here and "2.68" there. Trailing zeros are kept.
std::string FormatFixed(double value, int decimals) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    // Sign, 309 integer digits, point and the decimals.
    std::array<char, 320 + kMaxPrecision> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, std::clamp(decimals, 0, kMaxPrecision));
    return std::string(buffer.data(), result.ptr);
}

// minDigits doesn't count the sign: -5 with three digits is "-005". The sign is cut from the text
// and the value never negated, so the smallest 64-bit integer works too.
std::string FormatInt(std::int64_t value, int minDigits) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string_view digits(buffer.data(), result.ptr);
    std::string out;
    if (value < 0) {
        out += '-';
        digits.remove_prefix(1);
    }
    const auto width = static_cast<std::size_t>(std::clamp(minDigits, 0, kMaxPrecision));
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
    return out;
}

std::string FormatOptionalDecimals(double value, int maxDecimals) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    return FormatOptional(SignificantDigits(value, kDoubleCustomDigits), maxDecimals);
}

// Starts from 7 digits rather than 15, which would show the error of widening: 0.1f would come out
// as 0.100000001490116 if enough decimals were allowed.
std::string FormatOptionalDecimals(float value, int maxDecimals) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    return FormatOptional(SignificantDigits(value, kFloatCustomDigits), maxDecimals);
}

std::string FormatDefault(double value) {
    return FormatRoundTrip(value, kDoubleRoundTripDigits);
}
std::string FormatDefault(float value) {
    return FormatRoundTrip(value, kFloatRoundTripDigits);
}

// Text outside the range of int, such as "2147483648", gives nullopt rather than a clamped value;
// ParseInt64 accepts it.
std::optional<int> ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
// Parsed straight to float, so the float range applies: "1e39" is nullopt here but valid for
// ParseDouble.
std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

}  // namespace engine
