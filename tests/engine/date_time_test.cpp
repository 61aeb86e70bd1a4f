/*
 * Tests dates and time spans held as 64-bit counts of 100 ns ticks, where a date counts from the
 * start of year 1 and also carries a kind: UTC, local or unspecified. The tests go from calendar
 * fields and arithmetic to Unix seconds, time zones and the replaceable clock. Equality between
 * dates ignores the kind, so a test that cares about it checks Kind() separately. The zone tests
 * change the process's time zone for a while and skip themselves where the zone's data isn't
 * installed.
 */
#include "engine/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/time_zone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

constexpr DateTimeKind kUtc = DateTimeKind::Utc;
constexpr DateTimeKind kLocal = DateTimeKind::Local;
constexpr DateTimeKind kUnspecified = DateTimeKind::Unspecified;

// One moment written three ways: as calendar fields, as ticks, and as its place in the week and
// the year.
struct KnownDate {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
    DayOfWeek dayOfWeek;
    int dayOfYear;
};

TEST(DateTimeTest, KnownDatesMatchTheirTicksAndBack) {
    // The rows include both ends of the range and both sides of the leap rule. March 1, 1900 is
    // day 31 + 28 + 1 = 60, and February 29, 2024 is day 31 + 29 = 60 as well.
    const std::vector<KnownDate> cases = {
        {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1601, 1, 1, 0, 0, 0, 0, 504'911'232'000'000'000, DayOfWeek::Monday, 1},
        {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, DayOfWeek::Thursday, 60},
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1},
        {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, DayOfWeek::Saturday, 1},
        {2024, 2, 29, 12, 34, 56, 789, 638'448'068'967'890'000, DayOfWeek::Thursday, 60},
        {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, DayOfWeek::Friday, 365},
    };
    for (const KnownDate& c : cases) {
        SCOPED_TRACE(c.ticks);
        const DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, kUtc);
        EXPECT_EQ(built.Ticks(), c.ticks);
        EXPECT_EQ(built.Kind(), kUtc);

        // Built from ticks alone, so reading the fields is tested apart from the constructor that
        // takes them.
        const DateTime fromTicks(c.ticks);
        EXPECT_EQ(fromTicks.Year(), c.year);
        EXPECT_EQ(fromTicks.Month(), c.month);
        EXPECT_EQ(fromTicks.Day(), c.day);
        EXPECT_EQ(fromTicks.Hour(), c.hour);
        EXPECT_EQ(fromTicks.Minute(), c.minute);
        EXPECT_EQ(fromTicks.Second(), c.second);
        EXPECT_EQ(fromTicks.Millisecond(), c.millisecond);
        EXPECT_EQ(fromTicks.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(fromTicks.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(static_cast<int>(DateTime(2023, 12, 31).DayOfWeek()), 0);  // Sunday is 0
    EXPECT_EQ(DateTime::UnixEpoch, DateTime(1970, 1, 1, kUtc));
    EXPECT_EQ(DateTime::UnixEpoch.Kind(), kUtc);
    // A millisecond has 10'000 ticks, so the last tick of year 9999 lies 9'999 after the start of
    // its last millisecond.
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999);
    EXPECT_EQ(DateTime::MinValue, DateTime());
}

// A century year is a leap year if 400 divides it: 2000 is one, 1900 and 2100 are not.
TEST(DateTimeTest, LeapYearsFollowTheGregorianRules) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
}

// Most values sit just outside their range: month 0 and 13, hour 24, minute 60, millisecond 1000,
// one tick before the start and one past the end. February 29 shows that the day is checked
// against its own month and year.
TEST(DateTimeTest, InvalidComponentsAndTicksThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 0, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

// A start, a step and the expected end. The step is a plain function pointer, so a lambda in the
// table must not capture anything.
struct AddCase {
    const char* name;
    DateTime start;
    DateTime (*add)(DateTime);
    DateTime expected;
};

TEST(DateTimeTest, AddingCrossesMonthYearAndLeapBoundaries) {
    // Adding months keeps the day where it exists and otherwise falls back to the month's last
    // day: January 31 plus one month is February 29 in 2024 and 28 in 2023. Going back 13 months
    // from January 2024 crosses two year ends and gives December 2022. Fractions count down to a
    // single tick, which is 1e-7 s.
    const std::vector<AddCase> cases = {
        {"leap day", DateTime(2024, 2, 28), [](DateTime t) { return t.AddDays(1); }, DateTime(2024, 2, 29)},
        {"no leap day", DateTime(2023, 2, 28), [](DateTime t) { return t.AddDays(1); }, DateTime(2023, 3, 1)},
        {"century", DateTime(1900, 2, 28), [](DateTime t) { return t.AddDays(1); }, DateTime(1900, 3, 1)},
        {"year end", DateTime(1999, 12, 31, 23, 59, 59), [](DateTime t) { return t.AddSeconds(1); },
         DateTime(2000, 1, 1)},
        {"back over year", DateTime(2000, 1, 1), [](DateTime t) { return t.AddHours(-1); },
         DateTime(1999, 12, 31, 23, 0, 0)},
        {"half day back", DateTime(2000, 3, 1), [](DateTime t) { return t.AddDays(-0.5); },
         DateTime(2000, 2, 29, 12, 0, 0)},
        {"minutes", DateTime(2024, 1, 31, 23, 0, 0), [](DateTime t) { return t.AddMinutes(90); },
         DateTime(2024, 2, 1, 0, 30, 0)},
        {"month end to leap Feb", DateTime(2024, 1, 31, 8, 0, 0), [](DateTime t) { return t.AddMonths(1); },
         DateTime(2024, 2, 29, 8, 0, 0)},
        {"month end to Feb", DateTime(2023, 1, 31), [](DateTime t) { return t.AddMonths(1); },
         DateTime(2023, 2, 28)},
        {"month back", DateTime(2024, 3, 31), [](DateTime t) { return t.AddMonths(-1); },
         DateTime(2024, 2, 29)},
        {"month over year", DateTime(2023, 11, 15), [](DateTime t) { return t.AddMonths(3); },
         DateTime(2024, 2, 15)},
        {"month back over year", DateTime(2024, 1, 15), [](DateTime t) { return t.AddMonths(-13); },
         DateTime(2022, 12, 15)},
        {"leap day plus a year", DateTime(2024, 2, 29), [](DateTime t) { return t.AddYears(1); },
         DateTime(2025, 2, 28)},
        {"one tick", DateTime(2024, 1, 1), [](DateTime t) { return t.AddSeconds(1e-7); },
         DateTime(DateTime(2024, 1, 1).Ticks() + 1)},
        {"fraction kept", DateTime(2024, 1, 1), [](DateTime t) { return t.AddSeconds(1.5); },
         DateTime(DateTime(2024, 1, 1).Ticks() + 15'000'000)},
        {"span", DateTime(2024, 12, 31, 12, 0, 0), [](DateTime t) { return t + TimeSpan(1, 12, 0, 0); },
         DateTime(2025, 1, 2)},
        {"span back", DateTime(2024, 3, 1), [](DateTime t) { return t - TimeSpan::FromHours(24); },
         DateTime(2024, 2, 29)},
    };
    for (const AddCase& c : cases) {
        EXPECT_EQ(c.add(c.start), c.expected) << c.name << ": got " << c.add(c.start);
    }
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndThrowsOutOfRange) {
    const DateTime local(2024, 5, 6, 7, 8, 9, kLocal);
    EXPECT_EQ(local.AddDays(3).Kind(), kLocal);
    EXPECT_EQ(local.AddMonths(3).Kind(), kLocal);
    // Equal although the right side has no kind, so the kind gets its own check on the next line.
    EXPECT_EQ(local.Date(), DateTime(2024, 5, 6));
    EXPECT_EQ(local.Date().Kind(), kLocal);
    EXPECT_EQ(local.TimeOfDay(), TimeSpan(7, 8, 9));

    EXPECT_THROW((void)DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue.AddDays(-1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue.AddMonths(-1), std::out_of_range);
    // December 9999 plus a month would be year 10000, even though the day itself is valid.
    EXPECT_THROW((void)DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    // NaN makes every ordered comparison false, so a check that looks just for too small or too
    // large would let it through.
    EXPECT_THROW((void)DateTime::MinValue.AddSeconds(std::numeric_limits<double>::quiet_NaN()),
                 std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue.AddDays(1e300), std::out_of_range);
    // The smallest span has no positive counterpart in 64 bits, so the subtraction can't be done
    // by negating and adding. The error expected is that of a date out of range, not the
    // overflow_error the span's own negation gives.
    EXPECT_THROW((void)(DateTime::MinValue - TimeSpan::MinValue), std::out_of_range);
}

TEST(DateTimeTest, EqualityLooksAtTicksWhateverTheKinds) {
    const std::int64_t ticks = DateTime(2024, 6, 1).Ticks();
    EXPECT_EQ(DateTime(ticks, kUtc), DateTime(ticks, kLocal));
    EXPECT_EQ(DateTime(ticks, kUtc), DateTime(ticks, kUnspecified));
    // Ordering follows the ticks as well. No conversion takes place, so a local and a UTC date
    // compare by their written time and not by the instant they mean.
    EXPECT_LT(DateTime(ticks, kLocal), DateTime(ticks + 1, kUtc));
    EXPECT_GT(DateTime(ticks + 1, kUnspecified), DateTime(ticks, kUtc));
    EXPECT_NE(DateTime(ticks, kUtc), DateTime(ticks + 1, kUtc));
}

TEST(DateTimeTest, DifferenceIsASpan) {
    const TimeSpan february = DateTime(2024, 3, 1) - DateTime(2024, 2, 1);
    EXPECT_EQ(february.Days(), 29);
    EXPECT_DOUBLE_EQ(february.TotalHours(), 29 * 24.0);
    // The span is minus 1 day, 12:30:15. Every part carries the sign and is cut towards zero, so
    // the days read -1 and not -2. For the total, 30 min 15 s are 30.25 of a day's 1440 minutes.
    const TimeSpan back = DateTime(2024, 1, 1) - DateTime(2024, 1, 2, 12, 30, 15);
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -12);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_EQ(back.Seconds(), -15);
    EXPECT_DOUBLE_EQ(back.TotalDays(), -(1.5 + 30.25 / 1440.0));
}

TEST(DateTimeTest, ToStringIsFixedWidthInvariant) {
    // The 999 ms are dropped, not rounded up to the next second.
    EXPECT_EQ(DateTime(5, 3, 7, 8, 9, 10, 999).ToString(), "0005-03-07 08:09:10");
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).ToString(), "2024-12-31 23:59:59");
}

TEST(TimeSpanTest, FromDoublesKeepTicksAndTruncateBelow) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Ticks(), -15'000'000);
    // 0.00000015 s are 1.5 ticks, and the half is cut off.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromHours(36), TimeSpan(1, 12, 0, 0));
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1).TotalHours(), 24.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(3).TotalSeconds(), 180.0);
    // NaN counts as a bad argument here and a huge value as an overflow. The Add methods of a date
    // report out_of_range for both.
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(-1e20), std::overflow_error);
}

TEST(TimeSpanTest, ComponentsAndTextFollowThePlatform) {
    // Days, hours, minutes, seconds and milliseconds in that order. The three-argument form used
    // below starts at hours, and the one-argument form takes ticks.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The fraction has seven digits, one for each decimal place down to a tick. Days and fraction
    // are left out when they are zero, as the zero span shows.
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).ToString(), "-00:00:01.5000000");
    EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
    // 90 seconds carry over into 1 min 30 s, and Duration() drops the sign.
    EXPECT_EQ((-TimeSpan(0, 0, 90)).Duration(), TimeSpan(0, 1, 30));
    EXPECT_THROW((void)-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW((void)(TimeSpan::MaxValue + TimeSpan(1)), std::overflow_error);
    // INT32_MAX days come to about 1.9e21 ticks, far past the 9.2e18 that fit in 64 bits.
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), std::out_of_range);
}

TEST(DateTimeUnixTest, SecondsRoundTripIncludingNegative) {
    // The first and last entries are the first second of year 1 and the last second of year 9999.
    // One second further on either side throws, as checked after the loop.
    const std::vector<std::int64_t> cases = {-62'135'596'800, -86'401,        -1, 0, 1, 946'684'800,
                                             1'705'320'000,   253'402'300'799};
    for (const std::int64_t seconds : cases) {
        SCOPED_TRACE(seconds);
        const DateTime t = DateTime::FromUnixSeconds(seconds);
        EXPECT_EQ(t.Kind(), kUtc);
        EXPECT_EQ(t.Ticks(), DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
        EXPECT_EQ(t.ToUnixSeconds(), seconds);
    }
    EXPECT_EQ(DateTime::FromUnixSeconds(946'684'800), DateTime(2000, 1, 1, kUtc));
    EXPECT_EQ(DateTime::FromUnixSeconds(0, kUnspecified).Kind(), kUnspecified);
    EXPECT_THROW(DateTime::FromUnixSeconds(-62'135'596'801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(253'402'300'800), std::out_of_range);
}

TEST(DateTimeUnixTest, PartialSecondsRoundDown) {
    // Rounds towards the past, not towards zero: one tick before the epoch already belongs to
    // second -1. Plain integer division would give 0 here and -1 instead of -2 in the last case.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1, kUtc).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks + 9'999'999, kUtc).ToUnixSeconds(), 0);
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 10'000'001, kUtc).ToUnixSeconds(), -2);
}

using test::ScopedTimeZone;

// Looks for the zone's file on disk, so a machine without zone data skips the tests instead of
// failing them.
bool HasZone(const std::string& zone) {
    return std::filesystem::exists("/usr/share/zoneinfo/" + zone);
}

// Holds the process in Berlin time for the length of a test. Skipping in SetUp keeps the test body
// from running at all.
class BerlinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HasZone("Europe/Berlin")) {
            GTEST_SKIP() << "no zoneinfo for Europe/Berlin";
        }
    }
    ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(BerlinTest, ConvertsWithStandardAndSummerOffsets) {
    const DateTime winterUtc(2024, 1, 15, 12, 0, 0, kUtc);
    // Berlin is one hour ahead of UTC in winter and two in summer, so noon UTC reads 13:00 in
    // January and 14:00 in July.
    const DateTime winterLocal = winterUtc.ToLocalTime();
    EXPECT_EQ(winterLocal, DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(winterLocal.Kind(), kLocal);
    EXPECT_EQ(winterLocal.ToUniversalTime(), winterUtc);
    EXPECT_EQ(winterLocal.ToUniversalTime().Kind(), kUtc);

    const DateTime summerUtc(2024, 7, 1, 12, 0, 0, kUtc);
    EXPECT_EQ(summerUtc.ToLocalTime(), DateTime(2024, 7, 1, 14, 0, 0));
    EXPECT_EQ(DateTime(2024, 7, 1, 14, 0, 0, kLocal).ToUniversalTime(), summerUtc);
}

TEST_F(BerlinTest, UnspecifiedIsLocalGoingToUtcAndUtcGoingToLocal) {
    const DateTime unspecified(2024, 1, 15, 12, 0, 0);
    // The same unmarked 12:00 is taken as local on the way to UTC, giving 11:00, and as UTC on the
    // way to local, giving 13:00. Converting such a value there and back therefore doesn't cancel
    // out unless the kind is set first.
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 1, 15, 11, 0, 0));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(unspecified.ToUnixSeconds(), DateTime(2024, 1, 15, 11, 0, 0, kUtc).ToUnixSeconds());
    EXPECT_EQ(DateTime(2024, 1, 15, 13, 0, 0, kLocal).ToUnixSeconds(), 1'705'320'000);
    // The same 13:00 marked as UTC lies one hour, 3600 s, after the local one above.
    EXPECT_EQ(DateTime(2024, 1, 15, 13, 0, 0, kUtc).ToUnixSeconds(), 1'705'323'600);

    const DateTime fromUnix = DateTime::FromUnixSeconds(1'705'320'000, kLocal);
    EXPECT_EQ(fromUnix, DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(fromUnix.Kind(), kLocal);
}

TEST_F(BerlinTest, SkippedHourReadsAsStandardTime) {
    // 2024-03-31 02:00 -> 03:00; 02:30 never happens on the wall.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, kLocal).ToUniversalTime(), DateTime(2024, 3, 31, 1, 30, 0));
    // 03:30 summer time less two hours is 01:30 UTC, the instant that the skipped 02:30 less one
    // hour also gives. Two wall times share one instant here.
    EXPECT_EQ(DateTime(2024, 3, 31, 3, 30, 0, kLocal).ToUniversalTime(), DateTime(2024, 3, 31, 1, 30, 0));
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30, 0, kLocal).ToUniversalTime(), DateTime(2024, 3, 31, 0, 30, 0));
}

TEST_F(BerlinTest, RepeatedHourReadsAsStandardUnlessItCameFromUtc) {
    // 2024-10-27 03:00 -> 02:00; 02:30 happens twice.
    const DateTime wall(2024, 10, 27, 2, 30, 0, kLocal);
    // Built from its fields, the value can't say which 02:30 it means, so the standard offset of
    // one hour applies.
    EXPECT_EQ(wall.ToUniversalTime(), DateTime(2024, 10, 27, 1, 30, 0));

    const DateTime firstUtc(2024, 10, 27, 0, 30, 0, kUtc);
    const DateTime secondUtc(2024, 10, 27, 1, 30, 0, kUtc);
    // 00:30 UTC plus two hours and 01:30 UTC plus one hour both read 02:30. They compare equal to
    // each other, yet each must return to its own instant, so a converted date has to remember
    // which pass it came from, beyond its ticks and kind.
    EXPECT_EQ(firstUtc.ToLocalTime(), wall);
    EXPECT_EQ(secondUtc.ToLocalTime(), wall);
    EXPECT_EQ(firstUtc.ToLocalTime().ToUniversalTime(), firstUtc);
    EXPECT_EQ(secondUtc.ToLocalTime().ToUniversalTime(), secondUtc);
    EXPECT_EQ(firstUtc.ToLocalTime().ToUnixSeconds(), firstUtc.ToUnixSeconds());
}

TEST_F(BerlinTest, ConversionsClampAtTheEnds) {
    // Berlin's offset would push the last tick past the range. Conversions stop at the limit,
    // where arithmetic such as AddTicks throws.
    const DateTime latest = DateTime::SpecifyKind(DateTime::MaxValue, kUtc).ToLocalTime();
    EXPECT_EQ(latest, DateTime::MaxValue);
    EXPECT_EQ(latest.Kind(), kLocal);
    // An unmarked date counts as local here, so going to UTC would subtract the offset and land
    // before year 1.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);
}

// UTC -> local -> UTC must be exact every half hour across both changes of the year, in zones
// with whole, half-hour and southern-hemisphere rules.
class ZoneRoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ZoneRoundTripTest, UtcThroughLocalIsExact) {
    if (!HasZone(GetParam())) {
        GTEST_SKIP() << "no zoneinfo for " << GetParam();
    }
    // Must be in place before the first conversion, and lasts until the test returns.
    const ScopedTimeZone zone(GetParam());
    const TimeSpan step = TimeSpan::FromMinutes(30);
    // 366 days of 48 steps make 17'568 instants per zone. The assertions in the loop are fatal, so
    // a broken rule reports its first bad instant and not thousands.
    for (DateTime t(2024, 1, 1, kUtc); t < DateTime(2025, 1, 1, kUtc); t += step) {
        const DateTime local = t.ToLocalTime();
        ASSERT_EQ(local.ToUniversalTime(), t) << "at " << t << " UTC, local " << local;
        ASSERT_EQ(local.ToUnixSeconds(), t.ToUnixSeconds()) << "at " << t;
    }
}

// Lord Howe shifts its clocks by just half an hour, which the 30-minute step still lands on.
// Kolkata and UTC keep one offset all year, the former with a half-hour part.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneRoundTripTest,
                         ::testing::Values("Europe/Berlin", "America/New_York", "Australia/Sydney",
                                           "Australia/Lord_Howe", "Asia/Kolkata", "UTC"));

TEST(DateTimeClockTest, ScopedFixedClockDrivesNowAndRestores) {
    // Shared, so the test can go on moving the clock after handing it to the scope.
    const auto clock = std::make_shared<engine::FixedClock>(DateTime(2024, 5, 1, 9, 0, 0, kUtc));
    {
        const engine::ScopedClock scoped(clock);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 1, 9, 0, 0));
        EXPECT_EQ(DateTime::UtcNow().Kind(), kUtc);
        EXPECT_EQ(DateTime::Now(), DateTime::UtcNow().ToLocalTime());
        EXPECT_EQ(DateTime::Now().Kind(), kLocal);

        // A day and a half after May 1, 09:00 is May 2, 21:00.
        clock->Advance(TimeSpan::FromDays(1.5));
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 2, 21, 0, 0));
        clock->Set(DateTime(2030, 1, 1));
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 1, 1));
    }
    // With the scope closed, UtcNow() must follow the system clock again. The two readings are
    // taken at different moments, hence the margin of a minute.
    const DateTime system = engine::SystemDateTimeClock().UtcNow();
    EXPECT_LT((DateTime::UtcNow() - system).Duration(), TimeSpan::FromMinutes(1));
}

TEST(DateTimeClockTest, FixedClockConvertsALocalStartToUtc) {
    // Goes out to local time and comes back, so the expected 09:00 UTC doesn't depend on the
    // machine's zone.
    const DateTime local = DateTime(2024, 5, 1, 9, 0, 0, kUtc).ToLocalTime();
    EXPECT_EQ(engine::FixedClock(local).UtcNow(), DateTime(2024, 5, 1, 9, 0, 0));
}

}  // namespace
