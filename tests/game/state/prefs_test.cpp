/*
 * Checks the typed values that wrap keys of the engine's preference store, plus a bool array and
 * an int dictionary spread over several keys. A single value caches what it read, and only a real
 * change is written, saved and passed to OnChange. The tests therefore look from both sides,
 * through the value object and straight at engine().prefs(); after a direct write to the store, a
 * new object or RefreshValue is needed to see it. Stored numbers out of range are read as the
 * nearer limit with a warning, while negative or NaN writes to non-negative types are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/key_value_store.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/state_fixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::prefs::PlayerPrefsBoolArray;
using game::prefs::PlayerPrefsBoolValue;
using game::prefs::PlayerPrefsDatetimeValue;
using game::prefs::PlayerPrefsFloatValue;
using game::prefs::PlayerPrefsIntIntDictionary;
using game::prefs::PlayerPrefsIntValue;
using game::prefs::PlayerPrefsNonNegativeFloatValue;
using game::prefs::PlayerPrefsNonNegativeIntValue;
using game::prefs::PlayerPrefsStringValue;

class PrefsTest : public test::StateTest {};

TEST_F(PrefsTest, ValuesWrittenInOneProcessReadBackInTheNext) {
    {
        // Each default differs from the value written below, so a lost write would show up as the
        // default. The block ends the life of these objects before the relaunch, so no cache can
        // answer for the store.
        PlayerPrefsIntValue i("I", 1);
        PlayerPrefsNonNegativeIntValue n("N", 0);
        PlayerPrefsFloatValue f("F", 0.5f);
        PlayerPrefsBoolValue b("B", true);
        PlayerPrefsStringValue s("S", "none");
        PlayerPrefsDatetimeValue d("D", game::prefs::kNeverDate);
        i.SetValue(-7);
        n.SetValue(12);
        // 2.25 has an exact binary form, so the exact comparison after the relaunch is sound.
        f.SetValue(2.25f);
        b.SetValue(false);
        s.SetValue("é \"quoted\"");
        d.SetValue(DateTime(2024, 6, 1, 8, 30, 0, DateTimeKind::Utc));
    }
    Relaunch();
    EXPECT_EQ(PlayerPrefsIntValue("I", 1).GetValue(), -7);
    EXPECT_EQ(PlayerPrefsNonNegativeIntValue("N", 0).GetValue(), 12);
    EXPECT_EQ(PlayerPrefsFloatValue("F", 0.5f).GetValue(), 2.25f);
    EXPECT_FALSE(PlayerPrefsBoolValue("B", true).GetValue());
    EXPECT_EQ(PlayerPrefsStringValue("S", "none").GetValue(), "é \"quoted\"");
    EXPECT_EQ(PlayerPrefsDatetimeValue("D", game::prefs::kNeverDate).GetValue(),
              DateTime(2024, 6, 1, 8, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(engine().prefs().GetString("D"), "1717230600") << "dates are whole Unix seconds in text";
}

TEST_F(PrefsTest, OnlyARealChangeIsWrittenSavedAndAnnouncedOnce) {
    PlayerPrefsIntValue value("Count", 5);
    std::vector<int> heard;
    value.OnChange.Add([&](int v) { heard.push_back(v); });

    // True means that the value was accepted, not that anything was written: 5 is already the
    // default, so the key stays absent.
    EXPECT_TRUE(value.SetValue(5));
    EXPECT_FALSE(value.HasValue()) << "writing the default to an absent key stores nothing";
    EXPECT_TRUE(heard.empty());

    // The first write of 6 differs from the cached 5 and is announced; the second equals the cache
    // and does nothing, so 6 is heard once.
    EXPECT_TRUE(value.SetValue(6));
    EXPECT_TRUE(value.SetValue(6));
    EXPECT_EQ(heard, std::vector<int>{6});
    EXPECT_TRUE(value.HasValue());
    EXPECT_EQ(engine().prefs().GetInt("Count"), 6);

    // Another writer of the same key is not seen by the cache.
    engine().prefs().SetInt("Count", 40);
    EXPECT_EQ(value.GetValue(), 6);
    // RefreshValue reads the store again and returns what it finds, which is how a value catches
    // up with a foreign write.
    EXPECT_EQ(value.RefreshValue(), 40);
}

TEST_F(PrefsTest, EachChangingWriteIsSavedAtOnce) {
    PlayerPrefsStringValue value("Name", "");
    // The value object is still alive when the file is opened below, so the save has to come from
    // SetValue itself and not from a destructor or a shutdown.
    value.SetValue("kept");
    // A second reader of the file sees only what was committed by a save.
    const auto onDisk = engine::KeyValueStore::Open(env_.data() / "prefs.sqlite");
    EXPECT_EQ(onDisk->GetString("Name"), "kept");
}

TEST_F(PrefsTest, DeleteRestoresTheDefaultSilently) {
    PlayerPrefsIntValue value("Gone", 3);
    value.SetValue(9);
    int events = 0;
    // The handler is added after the write of 9, so the counter would show only an event from
    // Delete. Delete has to drop the cached 9 as well as the key, or GetValue would not return 3.
    value.OnChange.Add([&](int) { ++events; });
    value.Delete();
    EXPECT_EQ(value.GetValue(), 3);
    EXPECT_FALSE(value.HasValue());
    EXPECT_EQ(events, 0);
}

TEST_F(PrefsTest, NonNegativeIntRefusesWithTheRefusalLine) {
    PlayerPrefsNonNegativeIntValue value("Stock", 3);
    int events = 0;
    value.OnChange.Add([&](int) { ++events; });

    // The key is absent, so the sum starts from the default: 3 - 5 = -2. The refusal leaves the
    // cache, the store and the listeners untouched.
    EXPECT_FALSE(value.AddValue(-5));
    EXPECT_TRUE(Logged(engine::LogType::Error, "Attempt to set negative value | Key: Stock | Value: -2"));
    EXPECT_EQ(value.GetValue(), 3);
    EXPECT_FALSE(value.HasValue());
    EXPECT_EQ(events, 0);

    // Zero is the lowest accepted value, so only numbers below it are refused.
    EXPECT_TRUE(value.SetValue(0));
    EXPECT_EQ(value.GetValue(), 0);

    // A negative number written by other code reads as 0, with a warning naming the key.
    engine().prefs().SetInt("Stock", -4);
    // A new object is needed here, because the one above has its 0 cached and would not notice the
    // -4.
    EXPECT_EQ(PlayerPrefsNonNegativeIntValue("Stock", 0).GetValue(), 0);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Stored value out of range | Key: Stock | Value: -4"));
    EXPECT_EQ(engine().prefs().GetInt("Stock"), -4) << "the store keeps it until the next change";
}

TEST_F(PrefsTest, AddingPastTheIntRangeSaturates) {
    PlayerPrefsNonNegativeIntValue value("Big", std::numeric_limits<int>::max() - 1);
    // The true sum would be 8 past the limit, and signed overflow is undefined in C++, so the
    // addition has to be bounded before it can overflow. Stopping at the maximum still counts as
    // success.
    EXPECT_TRUE(value.AddValue(10));
    EXPECT_EQ(value.GetValue(), std::numeric_limits<int>::max());
    EXPECT_TRUE(value.AddValue(std::numeric_limits<int>::max()));
    EXPECT_EQ(value.GetValue(), std::numeric_limits<int>::max());
}

// The declared range is kept both ways: a stored number outside reads as the nearer end with one
// warning, a write outside stores the nearer end as a saturating sum would, and the default reads
// as it is even outside the range.
TEST_F(PrefsTest, RangedIntsClampWhatTheyReadAndWrite) {
    const engine::IntRange chain{-1, 10};
    struct Case {
        int stored;
        int expected;
    };
    // With the range -1 to 10, a stored 11 reads as 10, and both -5 and the smallest int read as
    // -1. The 4 is inside and must pass without a warning.
    for (const Case& c :
         {Case{11, 10}, Case{-5, -1}, Case{std::numeric_limits<int>::min(), -1}, Case{4, 4}}) {
        engine().prefs().SetInt("Chain", c.stored);
        // Clearing the log makes the count below belong to this case alone.
        log_.clear();
        EXPECT_EQ(PlayerPrefsIntValue("Chain", -1, chain).GetValue(), c.expected) << c.stored;
        EXPECT_EQ(CountLogged(engine::LogType::Warning, "Key: Chain |"), c.stored == c.expected ? 0 : 1);
    }
    engine().prefs().DeleteKey("Chain");
    // The key is absent and the default 20 lies above the range, yet it is not clamped. Writes
    // are: 50 becomes 10 and -9 becomes -1.
    PlayerPrefsIntValue value("Chain", 20, chain);
    EXPECT_EQ(value.GetValue(), 20) << "the default is the declarer's own";
    EXPECT_TRUE(value.SetValue(50));
    EXPECT_EQ(value.GetValue(), 10);
    EXPECT_TRUE(value.SetValue(-9));
    EXPECT_EQ(engine().prefs().GetInt("Chain"), -1);

    PlayerPrefsNonNegativeIntValue steps("Steps", 0, {0, 7});
    // 0 + 9 is cut to the upper end, 7, and still returns true. A negative write is different: it
    // is refused, not raised to 0.
    EXPECT_TRUE(steps.AddValue(9));
    EXPECT_EQ(steps.GetValue(), 7);
    EXPECT_FALSE(steps.SetValue(-1)) << "the refusal of a negative write stays";
    EXPECT_TRUE(Logged(engine::LogType::Error, "Attempt to set negative value | Key: Steps | Value: -1"));
    // A non-negative value cannot be given a negative lower end: the requested -5 is raised to 0.
    EXPECT_EQ(PlayerPrefsNonNegativeIntValue("Steps", 0, {-5, 7}).Range().min, 0);
}

TEST_F(PrefsTest, StoredDatesStayInTheirWindow) {
    // These are the two ends of the window for stored dates. A time outside it reads as the nearer
    // end.
    const DateTime first = DateTime(1900, 1, 1, DateTimeKind::Utc);
    const DateTime last = DateTime(3000, 1, 1, DateTimeKind::Utc);
    struct Case {
        const char* stored;
        DateTime expected;
    };
    // The first two texts are the last second of year 9999 and the start of year 1. The third fits
    // in 64 bits but lies far beyond any DateTime, so it must be limited before it is converted.
    // Only the fourth is inside the window.
    for (const Case& c :
         {Case{"253402300799", last}, Case{"-62135596800", first}, Case{"99999999999999999", last},
          Case{"1717230600", DateTime(2024, 6, 1, 8, 30, 0, DateTimeKind::Utc)}}) {
        engine().prefs().SetString("When", c.stored);
        EXPECT_EQ(PlayerPrefsDatetimeValue("When", game::prefs::kNeverDate).GetValue(), c.expected)
            << c.stored;
    }
    // The log is not cleared between cases, so the count covers the whole loop: one warning for
    // each of the three dates outside.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "Stored value out of range | Key: When |"), 3);

    engine().prefs().DeleteKey("When");
    // Zero ticks is the start of year 1, well before 1900, but a default is returned as given.
    // Writing DateTime::MaxValue is pulled back to the year 3000.
    PlayerPrefsDatetimeValue value("When", DateTime(0, DateTimeKind::Utc));
    EXPECT_EQ(value.GetValue().Ticks(), 0) << "the default is the declarer's own";
    EXPECT_TRUE(value.SetValue(DateTime::MaxValue));
    EXPECT_EQ(value.GetValue(), last);
}

TEST_F(PrefsTest, ANegativeOrNaNStoredFloatReadsAsZeroWhereNoneIsAllowed) {
    // NaN needs its own case because it is neither below nor above zero, so a plain test for
    // negative numbers would let it through.
    for (const float stored : {-2.5f, std::numeric_limits<float>::quiet_NaN()}) {
        engine().prefs().SetFloat("Rate", stored);
        EXPECT_EQ(PlayerPrefsNonNegativeFloatValue("Rate", 1.0f).GetValue(), 0.0f);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "Key: Rate |"), 2);
    // The loop left NaN in the store, so the negative number is put back before the plain float
    // reads it.
    engine().prefs().SetFloat("Rate", -2.5f);
    EXPECT_EQ(PlayerPrefsFloatValue("Rate", 1.0f).GetValue(), -2.5f) << "a plain float takes any";
}

TEST_F(PrefsTest, NonNegativeFloatRefusesNegativesAndNaN) {
    PlayerPrefsNonNegativeFloatValue value("Rate", 1.0f);
    EXPECT_FALSE(value.SetValue(-0.5f));
    EXPECT_TRUE(Logged(engine::LogType::Error, "Attempt to set negative value | Key: Rate | Value: -0.5"));
    // NaN has its own message, since a comparison with zero cannot catch it. After both refusals
    // the value is still the default 1.
    EXPECT_FALSE(value.SetValue(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(Logged(engine::LogType::Error, "Attempt to set NaN value | Key: Rate"));
    EXPECT_EQ(value.GetValue(), 1.0f);
    EXPECT_TRUE(value.SetValue(0.0f));

    // A plain float treats NaN as equal to NaN: the second write is free.
    PlayerPrefsFloatValue plain("Plain", 0.0f);
    int events = 0;
    plain.OnChange.Add([&](float) { ++events; });
    // The first NaN replaces 0 and fires the event. With the ordinary float comparison NaN differs
    // from itself, and every repeat would be written and announced again.
    plain.SetValue(std::numeric_limits<float>::quiet_NaN());
    plain.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(std::isnan(plain.GetValue()));
}

TEST_F(PrefsTest, BoolReadsAnyNonZeroIntegerAsTrue) {
    // Bools are stored as ints. Reading is lenient, so 2 is true, but writing true stores exactly
    // 1.
    engine().prefs().SetInt("Flag", 2);
    EXPECT_TRUE(PlayerPrefsBoolValue("Flag", false).GetValue());
    PlayerPrefsBoolValue written("Written", false);
    written.SetValue(true);
    EXPECT_EQ(engine().prefs().GetInt("Written"), 1);
}

TEST_F(PrefsTest, DatesDropSubSecondsAndComeBackAsUtcClockFields) {
    // The 700 ms and the Local kind are the two things that the stored text cannot carry.
    const DateTime local = DateTime(2024, 3, 5, 10, 30, 15, DateTimeKind::Local).AddMilliseconds(700);
    {
        PlayerPrefsDatetimeValue value("When", game::prefs::kNeverDate);
        value.SetValue(local);
        EXPECT_EQ(value.GetValue().Ticks(), local.Ticks()) << "the cache keeps what was set";
        EXPECT_EQ(value.GetValue().Kind(), DateTimeKind::Local);
    }
    Relaunch();
    // The clock fields are stored as if they were UTC, with no time zone shift: 10:30:15 local
    // comes back as 10:30:15 UTC. Code that needs the real instant has to convert to UTC before it
    // stores.
    const DateTime back = PlayerPrefsDatetimeValue("When", game::prefs::kNeverDate).GetValue();
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.Hour(), 10);
    EXPECT_EQ(back.Minute(), 30);
    EXPECT_EQ(back.Second(), 15);
    // A tick is 100 ns, so 0.7 s is 7,000,000 ticks.
    EXPECT_EQ(local.Ticks() - back.Ticks(), 7'000'000) << "0.7 s dropped";

    // Before 1970 the count is negative; an absent key reads as the default's whole second.
    PlayerPrefsDatetimeValue early("Early", DateTime(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc));
    early.SetValue(DateTime(1960, 1, 1, DateTimeKind::Utc));
    // From 1960 to 1970 there are 3653 days, three of them leap days, and 3653 * 86400 = 315619200
    // seconds.
    EXPECT_EQ(engine().prefs().GetString("Early"), "-315619200");
}

TEST_F(PrefsTest, UnreadableDateTextFallsBackToTheDefault) {
    // A fraction is rejected, not cut to 12. The last text is all digits but exceeds the signed
    // 64-bit range, so it counts as unreadable, unlike the shorter huge number in the window test,
    // which is clamped.
    const std::vector<std::string> bad = {"soon", "12.5", "", "99999999999999999999"};
    for (const auto& text : bad) {
        engine().prefs().SetString("Bad", text);
        // Without this, the message from an earlier text would satisfy the check for a later one.
        log_.clear();
        EXPECT_EQ(PlayerPrefsDatetimeValue("Bad", game::prefs::kNeverDate).GetValue(),
                  game::prefs::kNeverDate)
            << text;
        EXPECT_TRUE(Logged(engine::LogType::Error, "Stored date is not a Unix time | Key: Bad")) << text;
    }
}

TEST_F(PrefsTest, BoolArrayKeepsOneKeyPerElementAndChecksBounds) {
    // Element 1 lives under the array's name plus its index, and any non-zero int reads as true.
    // Elements 0 and 2 have no key yet and read as the default, false.
    engine().prefs().SetInt("Tut1", 7);
    PlayerPrefsBoolArray array("Tut", 3, false);
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_FALSE(array.GetValueAt(0));
    EXPECT_TRUE(array.GetValueAt(1));
    EXPECT_THROW((void)array.GetValueAt(-1), std::out_of_range);
    EXPECT_THROW((void)array.GetValueAt(3), std::out_of_range);
    EXPECT_THROW(array.SetValueAt(3, true), std::out_of_range);

    std::vector<std::pair<int, bool>> heard;
    array.OnChange = [&](int index, const bool& value) { heard.emplace_back(index, value); };
    array.SetValueAt(2, true);
    // The reset goes up through the indexes and announces only elements that change: 0 is already
    // false, so just 1 and 2 are heard.
    array.ResetValues();
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{2, true}, {1, false}, {2, false}}));
    // The reset writes the default and does not remove the key, or the fallback -1 would come
    // back.
    EXPECT_EQ(engine().prefs().GetInt("Tut2", -1), 0);
}

TEST_F(PrefsTest, IntDictionaryReadsTheStoreEachTimeAndWritesAnAbsentEntry) {
    PlayerPrefsIntIntDictionary dictionary("Balls");
    // The minus sign of the key is the only separator: "Balls" and -3 give "Balls-3", while 4
    // gives "Balls4".
    EXPECT_EQ(PlayerPrefsIntIntDictionary::GenerateKey("Balls", -3), "Balls-3");
    std::vector<std::pair<int, int>> heard;
    dictionary.OnChange = [&](const int& key, const int& value) { heard.emplace_back(key, value); };

    EXPECT_FALSE(dictionary.HasValue(4));
    EXPECT_EQ(dictionary.GetValue(4), 0);
    // An absent entry reads as 0, yet writing 0 still creates the key and fires the event. The
    // second write finds an equal stored entry and stays silent, so one event is heard.
    EXPECT_TRUE(dictionary.SetValue(4, 0));
    EXPECT_TRUE(dictionary.HasValue(4)) << "an absent entry never counts as equal";
    EXPECT_TRUE(dictionary.SetValue(4, 0));
    EXPECT_EQ(heard.size(), 1u);

    // A direct write is visible at once, because the dictionary keeps no cache, unlike the single
    // values.
    engine().prefs().SetInt("Balls-3", 8);
    EXPECT_EQ(dictionary.GetValue(-3), 8);
}

}  // namespace
