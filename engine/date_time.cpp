/*
 * Implements time values as counts of ticks of a ten-millionth of a second: TimeSpan is a signed
 * length, DateTime a point counted from 0001-01-01 together with a kind. Calendar fields are
 * worked out from the ticks on demand through CivilFromDays, and DateToTicks goes the other way.
 * Conversions between local time and UTC take their offsets from localtime_r and settle repeated
 * or skipped wall times in ResolveLocal. The current time comes from one process-wide clock
 * pointer that can be swapped; Now and Today build on UtcNow, which loads it. DateTime arithmetic
 * that leaves the range throws, while ToLocalTime and ToUniversalTime clamp.
 */
#include "engine/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <ostream>

namespace engine {

namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kSecondsPerDay = 86'400;
// Day 0 of the tick scale, counted from 1970-01-01.
constexpr std::int64_t kEpochDayOfYear1 = -719'162;
// The first second of year 1 (-719,162 days of 86,400 seconds) and the last second of year 9999.
constexpr std::int64_t kMinUnixSeconds = -62'135'596'800;
constexpr std::int64_t kMaxUnixSeconds = 253'402'300'799;

// Rounds down where C++ division rounds towards zero: -1 / 400 is -1 here, not 0, so times before
// an origin fall into the period they belong to.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 2000-03-01 the era is 5 and the day in it 0, giving 5 * 146,097 -
    // 719,468 = 11,017.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before month n counted from March: 0, 31, 61, 92 and
    // so on.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

struct Civil {
    int year;
    int month;
    int day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719'468;
    const std::int64_t era = FloorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: 146,096 - 100 + 4 - 1 = 145,999 gives year 399, where without it the result would
    // be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 31 gives (155 + 2) / 153 = 1, which is
    // April, and 31 - 31 + 1 makes it the 1st.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

static_assert(DaysFromCivil(1, 1, 1) == kEpochDayOfYear1);
static_assert(DaysFromCivil(1970, 1, 1) == 0);

// Plain division finds the right day only for ticks of zero or more, the range that WithTicks
// enforces.
Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay + kEpochDayOfYear1);
}

std::int64_t DateToTicks(int year, int month, int day) {
    // The order matters: DaysInMonth throws on a bad year or month itself, so both are tested
    // first and the error names the whole date.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw std::out_of_range(fmt::format("invalid date {}-{}-{}", year, month, day));
    }
    return (DaysFromCivil(year, month, day) - kEpochDayOfYear1) * kTicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    // Hour 24 and second 60 are refused, so the result stays below one day.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range(fmt::format("invalid time {}:{}:{}.{}", hour, minute, second, millisecond));
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

TimeSpan SpanFromDouble(double value, double ticksPerUnit) {
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan from NaN");
    }
    const double ticks = value * ticksPerUnit;
    // 2^63, the first double past the range, still maps to MaxValue there.
    constexpr double kLimit = 9'223'372'036'854'775'808.0;
    // Casting a double outside the int64 range is undefined, so the range is settled before the
    // cast. The cast then drops any part of a tick, towards zero.
    if (ticks > kLimit || ticks < -kLimit) {
        throw std::overflow_error("TimeSpan too long");
    }
    if (ticks == kLimit) {
        return TimeSpan::MaxValue;
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b, const char* what) {
    std::int64_t sum = 0;
    // Signed overflow is undefined in C++, so the builtin does the sum and reports the overflow.
    if (__builtin_add_overflow(a, b, &sum)) {
        throw std::overflow_error(what);
    }
    return sum;
}

// ---- Local time zone ------------------------------------------------------------------------

struct ZoneOffset {
    std::int64_t seconds = 0;
    bool dst = false;
};

ZoneOffset LocalOffsetAt(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // When the C library cannot convert the time, the offset is zero, as if the zone were UTC.
    if (localtime_r(&t, &parts) == nullptr) {
        return {};
    }
    // tm_isdst is negative when the library does not know, which counts as standard time here.
    return {parts.tm_gmtoff, parts.tm_isdst > 0};
}

// How a local wall-clock second maps to UTC: the offset to use, and whether the wall time occurs
// twice (clocks went back) so that the other offset is possible too.
struct LocalResolution {
    ZoneOffset preferred;
    ZoneOffset other;
    bool ambiguous = false;
};

LocalResolution ResolveLocal(std::int64_t localSeconds) {
    // Offsets in force around the wall time; no zone changes twice within two days.
    const ZoneOffset before = LocalOffsetAt(localSeconds - kSecondsPerDay);
    const ZoneOffset after = LocalOffsetAt(localSeconds + kSecondsPerDay);
    // An offset fits if the instant it leads to has that same offset in force.
    const auto valid = [localSeconds](ZoneOffset o) {
        return LocalOffsetAt(localSeconds - o.seconds).seconds == o.seconds;
    };
    if (before.seconds == after.seconds) {
        if (valid(before)) {
            return {before, before, false};
        }
        // Both sides agree but the offset does not hold at the instant it leads to, so the one in
        // force there is taken.
        const ZoneOffset at = LocalOffsetAt(localSeconds - before.seconds);
        return {at, at, false};
    }
    // Standard time wins where the wall time is repeated or skipped.
    const bool afterIsStandard = before.dst && !after.dst;
    // When neither or both sides are daylight time, these two are simply the offsets before and
    // after.
    const ZoneOffset standard = afterIsStandard ? after : before;
    const ZoneOffset daylight = afterIsStandard ? before : after;
    const bool beforeValid = valid(before);
    const bool afterValid = valid(after);
    if (beforeValid && afterValid) {
        // The zone moved its clocks back without a change of the daylight flag, so there is no
        // standard side to prefer and the later offset wins.
        if (before.dst == after.dst) {
            return {after, before, true};
        }
        // With clocks going from +2 h to +1 h at 01:00 UTC, 02:30 occurs twice: the preferred
        // reading is 01:30 UTC, the other 00:30 UTC.
        return {standard, daylight, true};
    }
    if (beforeValid) {
        return {before, before, false};
    }
    if (afterValid) {
        return {after, after, false};
    }
    // Neither offset fits, so the wall time was skipped. With clocks going from +1 h to +2 h at
    // 01:00 UTC, 02:30 is read at +1 h as 01:30 UTC, which shows as 03:30 local.
    return {standard, standard, false};
}

std::int64_t LocalToUtcTicks(std::int64_t localTicks, bool ambiguousDst) {
    const std::int64_t localSeconds = FloorDiv(localTicks - DateTime::UnixEpochTicks, kTicksPerSecond);
    const LocalResolution r = ResolveLocal(localSeconds);
    // The flag counts only where the wall time really is repeated, so a stale one on another time
    // has no effect.
    const ZoneOffset offset = (r.ambiguous && ambiguousDst) ? r.other : r.preferred;
    return localTicks - offset.seconds * kTicksPerSecond;
}

// An offset can push a time near either end of the range past it; such a time is held at the end.
std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

std::shared_ptr<const DateTimeClock> SystemClock() {
    static const std::shared_ptr<const DateTimeClock> clock = std::make_shared<SystemDateTimeClock>();
    return clock;
}

// Made on first use, so static initialisers elsewhere can already ask for the time. The pointer is
// atomic, and a reader holds its own reference, so a swap cannot destroy a clock in use.
std::atomic<std::shared_ptr<const DateTimeClock>>& CurrentClock() {
    static std::atomic<std::shared_ptr<const DateTimeClock>> current{SystemClock()};
    return current;
}

}  // namespace

// ---- TimeSpan -------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// The parts need not be in their usual ranges and may differ in sign: 90 minutes make 1:30:00, and
// 1 hour with -15 minutes makes 45 minutes.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // In whole milliseconds nothing built from ints can overflow; only the final scaling can.
    const std::int64_t totalMilliseconds =
        ((std::int64_t{days} * 86'400 + std::int64_t{hours} * 3'600 + std::int64_t{minutes} * 60 + seconds) *
         1'000) +
        milliseconds;
    // Comparing against the divided limit finds an overflow before the multiplication below could
    // cause it.
    if (totalMilliseconds > INT64_MAX / TicksPerMillisecond ||
        totalMilliseconds < INT64_MIN / TicksPerMillisecond) {
        throw std::out_of_range("TimeSpan too long");
    }
    ticks_ = totalMilliseconds * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double days) {
    return SpanFromDouble(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanFromDouble(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanFromDouble(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanFromDouble(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return SpanFromDouble(milliseconds, TicksPerMillisecond);
}

// Throws for MinValue, through the negation.
TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    // The lowest int64 has no positive counterpart.
    if (ticks_ == INT64_MIN) {
        throw std::overflow_error("TimeSpan negation overflows");
    }
    return TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(CheckedAdd(a.ticks_, b.ticks_, "TimeSpan too long"));
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t diff = 0;
    // Subtracted directly rather than by adding -b, since negating MinValue throws even where the
    // difference fits, as in -1 tick minus MinValue.
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &diff)) {
        throw std::overflow_error("TimeSpan too long");
    }
    return TimeSpan(diff);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned so that MinValue prints too.
    const bool negative = ticks_ < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t rest = magnitude % TicksPerDay;
    std::string out = negative ? "-" : "";
    // Days appear only when there are some: minus 36 hours prints as -1.12:00:00.
    if (days != 0) {
        out += fmt::format("{}.", days);
    }
    out += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60,
                       rest / TicksPerSecond % 60);
    // Seven digits because a second has ten million ticks; half a second prints as .5000000.
    if (const std::uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        out += fmt::format(".{:07}", fraction);
    }
    return out;
}

// ---- DateTime -------------------------------------------------------------------------------

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond), kind) {}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw std::out_of_range(fmt::format("year {} out of range", year));
    }
    // 2000 is a leap year and 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range(fmt::format("month {} out of range", month));
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Only February reaches IsLeapYear, so for other months the year is not range-checked.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    // Changes the label and leaves the ticks as they are, with no zone conversion; ambiguousDst_
    // is not passed on.
    return DateTime(value.ticks_, kind);
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int DateTime::DayOfYear() const {
    const int year = Year();
    // Both sides are whole days since day 0, and the 1 added makes 1 January day 1.
    return static_cast<int>(ticks_ / kTicksPerDay - DateToTicks(year, 1, 1) / kTicksPerDay) + 1;
}

int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return WithTicks(ticks_ - ticks_ % kTicksPerDay);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

// The way back from tick arithmetic to a DateTime: it checks the range and keeps both the kind and
// the repeated-hour flag.
DateTime DateTime::WithTicks(std::int64_t ticks) const {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("DateTime arithmetic leaves the representable range");
    }
    return DateTime(ticks, kind_, ambiguousDst_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum = 0;
    // The sum itself may overflow before WithTicks can test the range, so that is caught here with
    // the same error.
    if (__builtin_add_overflow(ticks_, ticks, &sum)) {
        throw std::out_of_range("DateTime arithmetic leaves the representable range");
    }
    return WithTicks(sum);
}

DateTime DateTime::AddScaled(double value, std::int64_t ticksPerUnit) const {
    // Split so that large whole counts keep their precision; anything past the range throws.
    const double limit = static_cast<double>(MaxTicks / ticksPerUnit + 1);
    if (std::isnan(value) || !(std::fabs(value) < limit)) {
        throw std::out_of_range("DateTime arithmetic leaves the representable range");
    }
    const double whole = std::trunc(value);
    // For 1.5 days this is one whole day plus 0.5 of a day, 12 hours. With a negative value both
    // parts are negative, and the fraction is cut to whole ticks towards zero.
    const auto ticks = static_cast<std::int64_t>(whole) * ticksPerUnit +
                       static_cast<std::int64_t>((value - whole) * static_cast<double>(ticksPerUnit));
    return AddTicks(ticks);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddScaled(milliseconds, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddScaled(seconds, kTicksPerSecond);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddScaled(minutes, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double hours) const {
    return AddScaled(hours, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double days) const {
    return AddScaled(days, kTicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    // 10,000 years of months is more than the range spans, and the bound keeps the sum below from
    // overflowing an int.
    if (months < -120'000 || months > 120'000) {
        throw std::out_of_range("DateTime arithmetic leaves the representable range");
    }
    const Civil c = CivilOf(ticks_);
    // Months counted from year 0: November 2024 plus 3 is 24,288 + 10 + 3 = 24,301, which gives
    // year 2025 and remainder 1, February.
    const int index = c.year * 12 + (c.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    // An index below 12 lies before year 1. This has to come before DaysInMonth, since a negative
    // index leaves no valid month.
    if (index < 12 || year > 9999) {
        throw std::out_of_range("DateTime arithmetic leaves the representable range");
    }
    // 31 January plus one month becomes the last day of February. The lost days do not come back
    // when the month is added in reverse.
    const int day = std::min(c.day, DaysInMonth(year, month));
    return WithTicks(DateToTicks(year, month, day) + ticks_ % kTicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
    // Tested before the multiplication by 12, which could overflow an int.
    if (years < -10'000 || years > 10'000) {
        throw std::out_of_range("DateTime arithmetic leaves the representable range");
    }
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) {
        return *this;
    }
    // An Unspecified value is read as local time here, whereas ToLocalTime reads it as UTC.
    return DateTime(ClampTicks(LocalToUtcTicks(ticks_, ambiguousDst_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) {
        return *this;
    }
    const std::int64_t utcSeconds = FloorDiv(ticks_ - UnixEpochTicks, kTicksPerSecond);
    const ZoneOffset offset = LocalOffsetAt(utcSeconds);
    const std::int64_t local = ticks_ + offset.seconds * kTicksPerSecond;
    const LocalResolution r = ResolveLocal(FloorDiv(local - UnixEpochTicks, kTicksPerSecond));
    // A repeated wall time does not tell which pass it belongs to, so the flag marks the one
    // ResolveLocal would not choose. With clocks going from +2 h to +1 h at 01:00 UTC, 00:30 UTC
    // reads 02:30 with the flag and 01:30 UTC reads 02:30 without it, so ToUniversalTime can
    // return to either.
    const bool ambiguousDst = r.ambiguous && r.preferred.seconds != offset.seconds;
    if (local < 0 || local > MaxTicks) {
        return DateTime(ClampTicks(local), DateTimeKind::Local);
    }
    return DateTime(local, DateTimeKind::Local, ambiguousDst);
}

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t utc = kind_ == DateTimeKind::Utc ? ticks_ : LocalToUtcTicks(ticks_, ambiguousDst_);
    // Rounded down, so half a second before 1970 is -1, not 0.
    return FloorDiv(utc - UnixEpochTicks, kTicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
    // The test comes before the multiplication below, which could overflow for larger values.
    if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds) {
        throw std::out_of_range(fmt::format("Unix time {} out of range", seconds));
    }
    const DateTime utc(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
    switch (kind) {
        case DateTimeKind::Local:
            return utc.ToLocalTime();
        case DateTimeKind::Unspecified:
            return SpecifyKind(utc, DateTimeKind::Unspecified);
        case DateTimeKind::Utc:
            break;
    }
    return utc;
}

DateTime DateTime::UtcNow() {
    const DateTime now = CurrentClock().load()->UtcNow();
    // A clock may answer in any kind: Local is converted, while Unspecified is taken to be UTC
    // already.
    return now.kind_ == DateTimeKind::Local ? now.ToUniversalTime() : SpecifyKind(now, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

std::string DateTime::ToString() const {
    // Neither the kind nor the fraction of a second is shown.
    const Civil c = CivilOf(ticks_);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(), Minute(),
                       Second());
}

DateTime operator-(DateTime t, TimeSpan span) {
    // This span cannot be negated, so it is refused before the minus sign below would overflow.
    if (span.Ticks() == INT64_MIN) {
        throw std::out_of_range("DateTime arithmetic leaves the representable range");
    }
    return t.AddTicks(-span.Ticks());
}

std::ostream& operator<<(std::ostream& out, DateTime value) {
    return out << value.ToString();
}
std::ostream& operator<<(std::ostream& out, TimeSpan value) {
    return out << value.ToString();
}

// ---- Clocks ---------------------------------------------------------------------------------

DateTime SystemDateTimeClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // system_clock counts from 1970, so the count only needs shifting to the tick origin. Floor
    // rounds down on both sides of 1970.
    const auto ticks =
        std::chrono::floor<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime(DateTime::UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

namespace {
std::int64_t UtcTicksOf(DateTime value) {
    // Unspecified is taken as UTC, as in DateTime::UtcNow.
    return value.Kind() == DateTimeKind::Local ? value.ToUniversalTime().Ticks() : value.Ticks();
}
}  // namespace

FixedClock::FixedClock(DateTime utcNow) : ticks_(UtcTicksOf(utcNow)) {}

DateTime FixedClock::UtcNow() const {
    return DateTime(ticks_.load(), DateTimeKind::Utc);
}

void FixedClock::Set(DateTime utcNow) {
    ticks_.store(UtcTicksOf(utcNow));
}

void FixedClock::Advance(TimeSpan span) {
    Set(UtcNow() + span);
}

// Null brings back the system clock, so the stored pointer is never null and UtcNow can use it
// untested. The clock replaced is returned so that the caller can restore it.
std::shared_ptr<const DateTimeClock> SetClockForTests(std::shared_ptr<const DateTimeClock> clock) {
    return CurrentClock().exchange(clock ? std::move(clock) : SystemClock());
}

ScopedClock::ScopedClock(std::shared_ptr<const DateTimeClock> clock)
    : previous_(SetClockForTests(std::move(clock))) {}

// Puts back whatever clock was current at construction, so overlapping scopes must end in the
// reverse order of their start.
ScopedClock::~ScopedClock() {
    SetClockForTests(std::move(previous_));
}

}  // namespace engine
