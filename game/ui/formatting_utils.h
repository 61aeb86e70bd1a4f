#pragma once

#include <cstdint>
#include <string>

#include "engine/date_time.h"

namespace game {

// Timer and counter texts. Units are truncated toward zero, and every number is written in the
// invariant culture whatever the device's locale.
class FormattingUtils {
  public:
    enum class TimeFormat : std::int32_t { MinSecShort = 0, MinSecShortCustom = 1, HoursMinSecShort = 2 };

    FormattingUtils() = delete;

    // MinSecShort "1:15", MinSecShortCustom "1m 15s", HoursMinSecShort "01:02" (hours and minutes;
    // minutes and seconds instead below an hour when canCutHours). Throws std::out_of_range
    // naming "format" for any other format.
    static std::string FormatTime(float seconds, TimeFormat format, bool canCutHours);
    static std::string FormatTime(engine::TimeSpan time, TimeFormat format, bool canCutHours);
    // "5m 07s" below an hour, "3h 05m" below a day, else "2d 4h".
    static std::string FormatTimeTwoNumbersWithLetters(engine::TimeSpan time);
    // The largest whole unit: "2d", "5h", "12m", "40s".
    static std::string FormatTimeOneNumberAndLetter(engine::TimeSpan time);

    // "999", "1.50k", "25.0k", "1000k", on to "d" for 1e33.
    static std::string FormatRoundNumber(float value);
    // The value with the suffix of the largest threshold it exceeds (999 for "k"); a value of 999
    // or less as a whole number.
    static std::string CollapseRange(double value);
    // Three significant figures at most, then the postfix.
    static std::string PrettyFormat(double value, const std::string& postfix);
};

}  // namespace game
