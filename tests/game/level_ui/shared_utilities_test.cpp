/*
 * Pins down the small helpers that level code shares: timer and number texts, weighted picks,
 * vector and direction maths, list shuffles and the rule for asking for a rating. Most tests push
 * a table of inputs through a static helper and compare exact results. Where a helper draws random
 * numbers, ScriptedDraws can stand in for the generator, so both the pick and the bounds asked for
 * are checked. The rating rule depends on game state, so its tests run on a fixture and set that
 * state through GameData.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "game/level_ui/direction_extension.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/list_extensions.h"
#include "game/level_ui/rate_us_util.h"
#include "game/level_ui/vector2_extension.h"
#include "game/level_ui/weight_shuffler.h"
#include "game/levels/color_weight_shuffler.h"
#include "game/levels/seeded_random.h"
#include "game/state/game_data.h"
#include "game/state/state_fixture.h"

namespace {

using engine::TimeSpan;
using game::FormattingUtils;
using TimeFormat = game::FormattingUtils::TimeFormat;

// Hands out scripted draws and records the bounds it was asked for.
struct ScriptedDraws {
    // Used up from the front, one per call. Once they run out, Next answers the lower bound, so a
    // test may leave the script empty.
    std::vector<int> answers;
    std::vector<std::pair<int, int>> asked;

    // Goes through the two-bound form, so Next(4) is recorded as {0, 4} and a check need not care
    // which form the helper called.
    int Next(int max) { return Next(0, max); }
    int Next(int min, int max) {
        asked.emplace_back(min, max);
        const int answer = answers.empty() ? min : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    }
};

// Fractions of a second are cut, not rounded: 5.9 gives 0:05. The hours format drops the seconds,
// so 3725 s, which is 1 h 2 min 5 s, reads 01:02, and its hours run on past a day: 90000 s is
// 25:00. With canCutHours a time below one hour turns into minutes and seconds, 3599 to 59:59,
// while 3600 is back to hours and minutes. Without it 125 s reads 00:02, two whole minutes.
TEST(FormattingUtilsTest, TimerTexts) {
    struct Case {
        float seconds;
        TimeFormat format;
        bool canCutHours;
        const char* expected;
    };
    for (const Case& c : {
             Case{75, TimeFormat::MinSecShort, false, "1:15"},
             Case{75, TimeFormat::MinSecShortCustom, false, "1m 15s"},
             Case{5.9f, TimeFormat::MinSecShort, false, "0:05"},
             Case{3725, TimeFormat::HoursMinSecShort, false, "01:02"},
             Case{3725, TimeFormat::HoursMinSecShort, true, "01:02"},
             Case{3599, TimeFormat::HoursMinSecShort, true, "59:59"},
             Case{3600, TimeFormat::HoursMinSecShort, true, "01:00"},
             Case{125, TimeFormat::HoursMinSecShort, false, "00:02"},
             Case{90000, TimeFormat::HoursMinSecShort, false, "25:00"},
         }) {
        EXPECT_EQ(FormattingUtils::FormatTime(c.seconds, c.format, c.canCutHours), c.expected)
            << c.seconds << " s in format " << static_cast<int>(c.format);
    }
    EXPECT_EQ(FormattingUtils::FormatTime(TimeSpan(1, 2, 5), TimeFormat::HoursMinSecShort, true), "01:02");
    EXPECT_EQ(FormattingUtils::FormatTime(TimeSpan::FromSeconds(75.7), TimeFormat::MinSecShort, true),
              "1:15");
    // The cast makes a value outside the known formats. A try block is used instead of
    // EXPECT_THROW because the message is checked as well.
    try {
        (void)FormattingUtils::FormatTime(10, static_cast<TimeFormat>(3), false);
        ADD_FAILURE() << "an unknown format must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "format");
    }
}

// The largest unit picks the form: minutes and seconds below an hour, hours and minutes below a
// day, days and hours from there on. The smaller number is padded to two digits except for hours
// after days, hence "1h 00m" but "1d 0h". What lies below the last unit is cut, so 3:05:59 stays
// "3h 05m". Below a minute the long form keeps "0m" and the short form goes over to seconds.
TEST(FormattingUtilsTest, SpansWithLetters) {
    struct Case {
        TimeSpan span;
        const char* twoNumbers;
        const char* oneNumber;
    };
    for (const Case& c : {
             Case{TimeSpan(0, 5, 7), "5m 07s", "5m"},
             Case{TimeSpan(0, 0, 40), "0m 40s", "40s"},
             Case{TimeSpan(3, 5, 59), "3h 05m", "3h"},
             Case{TimeSpan(1, 0, 0), "1h 00m", "1h"},
             Case{TimeSpan(1, 0, 0, 0), "1d 0h", "1d"},
             Case{TimeSpan(2, 4, 30, 0), "2d 4h", "2d"},
             Case{TimeSpan(0, 59, 59), "59m 59s", "59m"},
             Case{TimeSpan::Zero, "0m 00s", "0s"},
         }) {
        EXPECT_EQ(FormattingUtils::FormatTimeTwoNumbersWithLetters(c.span), c.twoNumbers) << c.span;
        EXPECT_EQ(FormattingUtils::FormatTimeOneNumberAndLetter(c.span), c.oneNumber) << c.span;
    }
}

// Three figures are kept by varying the decimals: 1.50k, 25.0k, 150k. The unit is chosen before
// rounding, so 999.6 becomes "1000" without a suffix and 999999 becomes "1000k" instead of moving
// up to "1.00m". Suffixes are case-sensitive: q and Q, or s and S, are different powers.
TEST(FormattingUtilsTest, LargeNumbersCollapseToThreeFigures) {
    struct Case {
        float value;
        const char* expected;
    };
    for (const Case& c : {
             Case{0, "0"},
             Case{42.4f, "42"},
             Case{999.6f, "1000"},
             Case{1000, "1.00k"},
             Case{1500, "1.50k"},
             Case{25000, "25.0k"},
             Case{150000, "150k"},
             Case{999999, "1000k"},
             Case{1234567, "1.23m"},
             Case{5e9f, "5.00b"},
             Case{2e12f, "2.00t"},
             Case{3e15f, "3.00q"},
             Case{4e18f, "4.00Q"},
             Case{5e21f, "5.00s"},
             Case{6e24f, "6.00S"},
             Case{7e27f, "7.00o"},
             Case{8e30f, "8.00n"},
             Case{2e33f, "2.00d"},
         }) {
        EXPECT_EQ(FormattingUtils::FormatRoundNumber(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(FormattingUtils::CollapseRange(999), "999");
    EXPECT_EQ(FormattingUtils::PrettyFormat(100, "x"), "100.0x") << "100 is not above 100";
}

// The weights 3, 0 and 1 give the running sums 3, 3 and 4. A draw of 2 is below 3 and takes "red";
// a draw of 3 exceeds neither of the first two sums and falls through to "blue". That is why an
// entry of weight 0 cannot be picked.
TEST(WeightShufflerTest, PicksTheFirstEntryWhoseRunningSumExceedsTheDraw) {
    game::WeightShuffler<std::string> shuffler;
    shuffler.Add("red", 3);
    shuffler.Add("none", 0);
    shuffler.Add("blue", 1);
    ASSERT_EQ(shuffler.WeightsSum(), 4);
    for (const auto& [draw, expected] :
         std::vector<std::pair<int, std::string>>{{0, "red"}, {1, "red"}, {2, "red"}, {3, "blue"}}) {
        ScriptedDraws rnd{{draw}, {}};
        EXPECT_EQ(shuffler.Get(rnd), expected) << draw;
        EXPECT_EQ(rnd.asked, (std::vector<std::pair<int, int>>{{0, 4}})) << "one draw below the sum";
    }

    shuffler.Clear();
    ScriptedDraws rnd;
    EXPECT_THROW((void)shuffler.Get(rnd), std::runtime_error) << "empty";
    // With a sum of 0, no running sum can exceed a draw of 0, so the search ends without a match.
    shuffler.Add("a", 0);
    shuffler.Add("b", 0);
    try {
        (void)shuffler.Get(rnd);
        ADD_FAILURE() << "all weights 0 must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No element found");
    }
    // The sum is now 0 + 0 - 5. ScriptedDraws accepts any bounds, so the exception has to come
    // from the shuffler or its own checks.
    shuffler.Add("c", -5);
    EXPECT_THROW((void)shuffler.Get(rnd), std::invalid_argument) << "a negative sum";
}

// Colour 1 is left out and colour 3 weighs 0, so ids and positions differ and a picker that
// returned positions would be caught.
TEST(WeightShufflerTest, DrawsAsTheBoardsColourPickerOnTheSameSeed) {
    game::WeightShuffler<int> generic;
    game::ColorWeightShuffler colours;
    for (const auto& [colour, weight] : std::vector<std::pair<int, int>>{{0, 5}, {2, 1}, {3, 0}, {4, 7}}) {
        generic.Add(colour, weight);
        colours.Add(colour, weight);
    }
    // Two generators with one seed, because a single shared one would hand the second shuffler the
    // following draw.
    game::SeededRandom a(1234);
    game::SeededRandom b(1234);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(generic.Get(a), colours.Get(b)) << "draw " << i;
    }
}

TEST(ArrayExtensionsTest, ForVisitsEveryElementInOrderWithOrWithoutItsIndex) {
    std::vector<int> values{3, 5, 8};
    std::vector<int> seen;
    game::ArrayExtensions::For(values, [&](int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, values);
    // The lambda's second parameter selects the indexed form. Elements come by reference: 3 + 0, 5
    // + 10 and 8 + 20 are written back.
    game::ArrayExtensions::For(values, [](int& v, int index) { v += 10 * index; });
    EXPECT_EQ(values, (std::vector<int>{3, 15, 28}));
    // Calling an empty std::function throws std::bad_function_call, so For has to test the action
    // before using it.
    const std::function<void(int&)> none;
    game::ArrayExtensions::For(values, none);
    EXPECT_EQ(values, (std::vector<int>{3, 15, 28})) << "an empty action does nothing";
}

TEST(Vector2ExtensionTest, AnglesLengthsAndProducts) {
    using engine::Vector2;
    using game::Vector2Extension;
    struct Case {
        Vector2 v;
        float angle;
    };
    // One vector's angle is in degrees counted up from the positive x axis, so straight down is
    // 270 and not -90.
    for (const Case& c :
         {Case{{1, 0}, 0}, Case{{0, 2}, 90}, Case{{-1, 0}, 180}, Case{{0, -3}, 270}, Case{{1, -1}, 315}}) {
        EXPECT_NEAR(Vector2Extension::Angle(c.v), c.angle, 1e-4) << c.v.x << "," << c.v.y;
    }
    // Between two vectors the angle is signed, from the first to the second, so swapping them
    // flips the sign.
    EXPECT_NEAR(Vector2Extension::Angle({1, 0}, {0, 1}), 90, 1e-4) << "counter-clockwise is positive";
    EXPECT_NEAR(Vector2Extension::Angle({0, 1}, {1, 0}), -90, 1e-4);
    const Vector2 turned = Vector2Extension::SetAngle({3, 4}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-4);
    EXPECT_NEAR(turned.y, 5, 1e-4) << "the length stays";
    const Vector2 rotated = Vector2Extension::RotateRad({2, 0}, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(rotated.x, 0, 1e-5);
    EXPECT_NEAR(rotated.y, 2, 1e-5);
    // The length of (3, 4) is 5, so both parts are scaled by 10 / 5 = 2.
    const Vector2 longer = Vector2Extension::SetLength({3, 4}, 10);
    EXPECT_NEAR(longer.x, 6, 1e-4);
    EXPECT_NEAR(longer.y, 8, 1e-4);
    // Scaling by 10 / 0 would not give a usable vector, so a zero length needs its own path.
    EXPECT_EQ(Vector2Extension::SetLength({0, 0}, 10), (Vector2{0, 0})) << "a zero vector stays";
    // SetLength2 takes the squared length: 100 asks for a length of 10.
    const Vector2 squared = Vector2Extension::SetLength2({3, 4}, 100);
    EXPECT_NEAR(squared.Magnitude(), 10, 1e-4);
    EXPECT_EQ(Vector2Extension::Scl({1, -2}, 3), (Vector2{3, -6}));
    // 1 * 4 - 2 * 3 = -2; the order of the arguments decides the sign.
    EXPECT_EQ(Vector2Extension::Crs({1, 2}, {3, 4}), -2);
    EXPECT_EQ(Vector2Extension::Dot({1, 2}, {3, 4}), 11);
}

// Up is positive y here, which matters to code that counts rows from the top.
TEST(DirectionExtensionTest, OppositesAndOffsetsAndNothingElse) {
    using game::Direction;
    using game::DirectionExtension;
    struct Case {
        Direction direction;
        Direction opposite;
        engine::Vector2 offset;
    };
    for (const Case& c :
         {Case{Direction::Up, Direction::Down, {0, 1}}, Case{Direction::Down, Direction::Up, {0, -1}},
          Case{Direction::Left, Direction::Right, {-1, 0}},
          Case{Direction::Right, Direction::Left, {1, 0}}}) {
        EXPECT_EQ(DirectionExtension::OppositeDirection(c.direction), c.opposite);
        EXPECT_EQ(DirectionExtension::DirectionToOffset(c.direction), c.offset);
    }
    const auto other = static_cast<Direction>(4);
    EXPECT_THROW((void)DirectionExtension::OppositeDirection(other), std::out_of_range);
    try {
        (void)DirectionExtension::DirectionToOffset(other);
        ADD_FAILURE() << "no offset for a fifth direction";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "direction");
    }
}

TEST(ListExtensionsTest, PicksAndShufflesTakeOneDrawEach) {
    const std::vector<int> empty;
    ScriptedDraws rnd;
    // Without an element to return, the index is -1 and the value is a default int, 0. A caller
    // cannot tell that 0 from a stored one.
    EXPECT_EQ(game::ListExtensions::RandomIndex(empty, rnd), -1);
    EXPECT_EQ(game::ListExtensions::Random(empty, rnd), 0);
    EXPECT_EQ(game::ListExtensions::RandomIndex(empty), -1);
    EXPECT_TRUE(rnd.asked.empty()) << "an empty list draws nothing";

    const std::vector<std::string> names{"a", "b", "c"};
    rnd.answers = {2};
    EXPECT_EQ(game::ListExtensions::Random(names, rnd), "c");
    // The upper bound is the list size and is exclusive, so 2 is the highest index a draw may give
    // for three names.
    EXPECT_EQ(rnd.asked, (std::vector<std::pair<int, int>>{{0, 3}}));
    const std::string pick = game::ListExtensions::Random(names);
    EXPECT_TRUE(pick == "a" || pick == "b" || pick == "c");

    // Swaps i with rnd(i, count) from the first unlocked position on.
    std::vector<int> list{10, 11, 12, 13, 14};
    // Positions 0 and 1 are locked. Swapping 2 with 4 gives 14, 13, 12 in the tail, swapping 3
    // with 4 gives 14, 12, 13, and the last draw swaps position 4 with itself.
    ScriptedDraws shuffle{{4, 4, 4}, {}};
    game::ListExtensions::Shuffle(list, shuffle, 2);
    // The last draw, {4, 5}, has one possible result and is made all the same. Skipping it would
    // shift whatever is drawn next from the same generator.
    EXPECT_EQ(shuffle.asked, (std::vector<std::pair<int, int>>{{2, 5}, {3, 5}, {4, 5}}));
    EXPECT_EQ(list, (std::vector<int>{10, 11, 14, 12, 13}));

    // 5 locks exactly the whole list and 9 lies beyond its end; both must leave the loop
    // unentered.
    for (const int locked : {5, 9}) {
        std::vector<int> untouched{1, 2, 3, 4, 5};
        ScriptedDraws none;
        game::ListExtensions::Shuffle(untouched, none, locked);
        EXPECT_EQ(untouched, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_TRUE(none.asked.empty()) << locked << " locked draws nothing";
    }

    // A seed gives one order; the locked head never moves.
    const auto shuffled = [](int seed) {
        std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        game::SeededRandom random(seed);
        game::ListExtensions::Shuffle(values, random, 2);
        return values;
    };
    EXPECT_EQ(shuffled(42), shuffled(42));
    EXPECT_EQ(shuffled(42)[0], 0);
    EXPECT_EQ(shuffled(42)[1], 1);
    std::vector<int> engineShuffled{0, 1, 2, 3, 4, 5};
    game::ListExtensions::Shuffle(engineShuffled, 1);
    EXPECT_EQ(engineShuffled[0], 0);
    // The order cannot be predicted here, so sorting shows that no element was lost or doubled.
    std::sort(engineShuffled.begin(), engineShuffled.end());
    EXPECT_EQ(engineShuffled, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "a permutation";
}

class RateUsTest : public test::StateTest {};

// The setting counts levels from 1 and the index from 0, so 9 means index 8. With an interval of
// 25 the next times are 8 + 25 = 33 and 33 + 25 = 58. An interval of 0 asks at the first level and
// not again at 33, while -1 and 1 both ask at 12 after 11. A level already recorded as shown is
// not due a second time.
TEST_F(RateUsTest, DueOnceAtTheConfiguredLevels) {
    struct Case {
        int onLevel;
        int interval;
        int levelIndex;
        int shownOn;
        bool due;
    };
    for (const Case& c : {
             Case{9, 25, 7, 0, false},
             Case{9, 25, 8, 0, true},
             Case{9, 25, 9, 0, false},
             Case{9, 25, 33, 8, true},
             Case{9, 25, 58, 33, true},
             Case{9, 25, 8, 8, false},
             Case{9, 0, 8, 0, true},
             Case{9, 0, 33, 8, false},
             Case{9, -1, 12, 11, true},
             Case{9, 1, 12, 11, true},
             Case{9, -1, 12, 12, false},
         }) {
        RelaunchWith(R"({"rateUsOnLevel": )" + std::to_string(c.onLevel) + R"(, "rateUsLevelInterval": )" +
                     std::to_string(c.interval) + "}");
        game::GameData& data = game::GameData::Inst();
        // Index and shown level are both set anew for each case, so no case leans on what the one
        // before left behind.
        data.SetCurrentLevelIndex(c.levelIndex);
        data.SetRateUsShownOnLevel(c.shownOn);
        EXPECT_EQ(game::RateUsUtil::RateUsShouldBeShown(), c.due)
            << "on " << c.onLevel << " every " << c.interval << " at index " << c.levelIndex << " shown on "
            << c.shownOn;
    }
}

TEST_F(RateUsTest, AsksForTheReviewAndRemembersTheLevel) {
    BootWith("{}");
    auto& root = engine().CreateGameObject("Root").AddComponent<engine::GameBehaviour>();
    game::GameData& data = game::GameData::Inst();
    data.SetCurrentLevelIndex(7);
    game::RateUsUtil::ShowRateUsIfNeeded(root);
    runner().StepFrames(3);
    EXPECT_EQ(platform::Current().review->requests(), 0) << "not due at level 8";

    data.SetCurrentLevelIndex(8);
    game::RateUsUtil::ShowRateUsIfNeeded(root);
    // Checked before any frame is stepped: the level is recorded during the call itself, so a
    // repeated call is already not due.
    EXPECT_EQ(data.RateUsShownOnLevel(), 8);
    runner().StepFrames(3);
    EXPECT_EQ(platform::Current().review->requests(), 1);
    EXPECT_FALSE(game::RateUsUtil::RateUsShouldBeShown());
    game::RateUsUtil::ShowRateUsIfNeeded(root);
    runner().StepFrames(3);
    EXPECT_EQ(platform::Current().review->requests(), 1) << "once per level";
}

}  // namespace
