/*
 * Turns durations and large counts into short display texts. Fractional totals pass through one
 * truncation helper before they are printed as integers, and a joining helper writes two-part
 * times with the second number padded to two digits, except for days with hours. Counts are
 * matched against a table of thresholds, divided down and given a suffix. No state is kept between
 * calls.
 */
#include "game/ui/formatting_utils.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/number_format.h"

namespace game {

namespace {

// Toward zero, saturating; NaN is 0.
std::int64_t Trunc(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The largest int64 is about 9.223e18. Stopping at 9.2e18 keeps the cast below in range;
    // casting an out-of-range double is undefined behaviour.
    constexpr double kLimit = 9.2e18;
    if (value >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::string Pair(std::int64_t first, int firstDigits, const char* between, std::int64_t second,
                 const char* after = "") {
    return engine::FormatInt(first, firstDigits) + between + engine::FormatInt(second, 2) + after;
}

// Up to "q" the threshold is one below the divisor, so 1000 exceeds 999 and becomes "1.00k". From
// "Q" up the two are equal, so exactly 1e18 falls through and is shown as "1000q".
struct Range {
    double threshold;
    double divisor;
    const char* suffix;
};

// Largest first; the first threshold below the value wins.
constexpr std::array<Range, 10> kRanges{{
    {1e30, 1e30, "n"},
    {1e27, 1e27, "o"},
    {1e24, 1e24, "S"},
    {1e21, 1e21, "s"},
    {1e18, 1e18, "Q"},
    {999999999999999.0, 1e15, "q"},
    {999999999999.0, 1e12, "t"},
    {999999999.0, 1e9, "b"},
    {999999.0, 1e6, "m"},
    {999.0, 1e3, "k"},
}};

}  // namespace

std::string FormattingUtils::FormatTime(float seconds, TimeFormat format, bool canCutHours) {
    const std::int64_t whole = Trunc(seconds);
    const std::int64_t minutes = Trunc(static_cast<double>(seconds) / 60.0);
    switch (format) {
        case TimeFormat::MinSecShort:
            return Pair(minutes, 1, ":", whole % 60);
        case TimeFormat::MinSecShortCustom:
            return Pair(minutes, 1, "m ", whole % 60, "s");
        case TimeFormat::HoursMinSecShort:
            if (canCutHours && seconds < 3600.0f) {
                return Pair(minutes, 2, ":", whole % 60);
            }
            // Hours are not wrapped into days: 90000 seconds gives "25:00". For 3725 seconds,
            // minutes is 62 and 62 % 60 leaves 2, hence "01:02".
            return Pair(Trunc(static_cast<double>(seconds) / 3600.0), 2, ":", minutes % 60);
    }
    // Reached only by a value outside the enumerators, as each case returns.
    throw std::out_of_range("format");
}

std::string FormattingUtils::FormatTime(engine::TimeSpan time, TimeFormat format, bool canCutHours) {
    return FormatTime(static_cast<float>(time.TotalSeconds()), format, canCutHours);
}

std::string FormattingUtils::FormatTimeTwoNumbersWithLetters(engine::TimeSpan time) {
    if (time.TotalHours() < 1.0) {
        return Pair(Trunc(time.TotalMinutes()), 1, "m ", time.Seconds(), "s");
    }
    if (time.TotalDays() < 1.0) {
        return Pair(Trunc(time.TotalHours()), 1, "h ", time.Minutes(), "m");
    }
    return engine::FormatInt(Trunc(time.TotalDays())) + "d " + engine::FormatInt(time.Hours()) + "h";
}

std::string FormattingUtils::FormatTimeOneNumberAndLetter(engine::TimeSpan time) {
    if (time.TotalDays() >= 1.0) {
        return engine::FormatInt(Trunc(time.TotalDays())) + "d";
    }
    if (time.TotalHours() >= 1.0) {
        return engine::FormatInt(Trunc(time.TotalHours())) + "h";
    }
    if (time.TotalMinutes() >= 1.0) {
        return engine::FormatInt(Trunc(time.TotalMinutes())) + "m";
    }
    return engine::FormatInt(Trunc(time.TotalSeconds())) + "s";
}

std::string FormattingUtils::FormatRoundNumber(float value) {
    // Stops values between 999 and 1000 here, as CollapseRange would turn 999.5 into "1.00k".
    // Negative values stay whole numbers at any size.
    if (value < 1000.0f) {
        return engine::FormatFixed(value, 0);
    }
    return CollapseRange(value);
}

std::string FormattingUtils::CollapseRange(double value) {
    // The top threshold is compared in single precision, as the counters always did.
    if (static_cast<float>(value) > 1e33f) {
        return PrettyFormat(value / 1e33, "d");
    }
    for (const Range& range : kRanges) {
        if (value > range.threshold) {
            return PrettyFormat(value / range.divisor, range.suffix);
        }
    }
    return engine::FormatFixed(value, 0);
}

std::string FormattingUtils::PrettyFormat(double value, const std::string& postfix) {
    // Both bounds are strict and tested before rounding: 10 gives "10.00", 100 gives "100.0" and
    // 999.999 gives "1000".
    const int decimals = value > 100.0 ? 0 : value > 10.0 ? 1 : 2;
    return engine::FormatFixed(value, decimals) + postfix;
}

}  // namespace game
