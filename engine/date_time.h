#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// Sunday is 0: stored values keep their meaning.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A signed length of time in 100-ns ticks.
class TimeSpan {
  public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Throws std::out_of_range when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Fractions are kept to the tick and truncated below it. NaN throws std::invalid_argument, a
    // value too large for the tick range throws std::overflow_error.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    // Components carry the sign of the whole span.
    [[nodiscard]] constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    [[nodiscard]] constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    [[nodiscard]] constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    [[nodiscard]] constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    [[nodiscard]] constexpr int Milliseconds() const {
        return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
    }
    [[nodiscard]] double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    [[nodiscard]] double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    [[nodiscard]] double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    [[nodiscard]] double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    [[nodiscard]] double TotalMilliseconds() const {
        return static_cast<double>(ticks_) / TicksPerMillisecond;
    }
    // Throws std::overflow_error for MinValue, whose magnitude has no positive twin.
    [[nodiscard]] TimeSpan Duration() const;

    // Arithmetic throws std::overflow_error instead of wrapping.
    TimeSpan operator-() const;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

    // "[-][d.]hh:mm:ss[.fffffff]" as the platform prints spans.
    [[nodiscard]] std::string ToString() const;

  private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

// A calendar instant in 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian), tagged with
// the clock it reads. Comparison looks at the ticks only, whatever the kinds. Values out of range
// throw std::out_of_range.
// Local conversions use the process time zone (TZ); after changing TZ call tzset().
class DateTime {
  public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(CheckedTicks(ticks)), kind_(kind) {}
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] constexpr DateTimeKind Kind() const { return kind_; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int DayOfYear() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Millisecond() const;
    [[nodiscard]] engine::DayOfWeek DayOfWeek() const;
    [[nodiscard]] DateTime Date() const;
    [[nodiscard]] TimeSpan TimeOfDay() const;

    [[nodiscard]] DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
    // Fractions are kept to the tick.
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddDays(double days) const;
    // The day is clamped to the end of a shorter month: Jan 31 + 1 month is Feb 28/29.
    [[nodiscard]] DateTime AddMonths(int months) const;
    [[nodiscard]] DateTime AddYears(int years) const;

    // Unspecified counts as local here, and as UTC in ToLocalTime.
    // Results beyond the range clamp to MinValue/MaxValue.
    [[nodiscard]] DateTime ToUniversalTime() const;
    [[nodiscard]] DateTime ToLocalTime() const;

    // Whole seconds since 1970-01-01 UTC, rounded down; a non-UTC value is taken as local time.
    [[nodiscard]] std::int64_t ToUnixSeconds() const;
    // Utc and Unspecified read the UTC clock; Local converts to local time.
    static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    // Read the current clock (see SetClockForTests).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    // "yyyy-MM-dd HH:mm:ss", independent of locale; for logs.
    [[nodiscard]] std::string ToString() const;

    friend DateTime operator+(DateTime t, TimeSpan span) { return t.Add(span); }
    friend DateTime operator-(DateTime t, TimeSpan span);
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::weak_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

  private:
    static constexpr std::int64_t CheckedTicks(std::int64_t ticks) {
        if (ticks < 0 || ticks > MaxTicks) {
            throw std::out_of_range("DateTime ticks out of range");
        }
        return ticks;
    }
    DateTime(std::int64_t ticks, DateTimeKind kind, bool ambiguousDst)
        : ticks_(CheckedTicks(ticks)), kind_(kind), ambiguousDst_(ambiguousDst) {}
    [[nodiscard]] DateTime WithTicks(std::int64_t ticks) const;
    [[nodiscard]] DateTime AddScaled(double value, std::int64_t ticksPerUnit) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // A local time in the repeated hour after clocks go back is read as standard time unless it
    // came from ToLocalTime on the daylight side; this remembers that, so UTC -> local -> UTC is
    // exact.
    bool ambiguousDst_ = false;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

std::ostream& operator<<(std::ostream& out, DateTime value);
std::ostream& operator<<(std::ostream& out, TimeSpan value);

// Where DateTime::UtcNow/Now read the time. May be read from any thread.
class DateTimeClock {
  public:
    virtual ~DateTimeClock() = default;
    [[nodiscard]] virtual DateTime UtcNow() const = 0;
};

class SystemDateTimeClock final : public DateTimeClock {
  public:
    [[nodiscard]] DateTime UtcNow() const override;
};

// A clock that stands still until told otherwise. Utc and Unspecified values are taken as UTC,
// Local ones are converted.
class FixedClock final : public DateTimeClock {
  public:
    explicit FixedClock(DateTime utcNow = DateTime::UnixEpoch);
    [[nodiscard]] DateTime UtcNow() const override;
    void Set(DateTime utcNow);
    void Advance(TimeSpan span);

  private:
    std::atomic<std::int64_t> ticks_;
};

// The process-wide clock, the one piece of global state here. nullptr restores the system clock.
// Returns the clock that was current.
std::shared_ptr<const DateTimeClock> SetClockForTests(std::shared_ptr<const DateTimeClock> clock);

// Installs a clock for its lifetime and puts the previous one back.
class ScopedClock {
  public:
    explicit ScopedClock(std::shared_ptr<const DateTimeClock> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

  private:
    std::shared_ptr<const DateTimeClock> previous_;
};

}  // namespace engine
