/*
 * Checks three rules that need no scene: which levels qualify for a feature, what a revive costs,
 * and how numbers and times are written. The first two run through tables of cases, and the price
 * cases relaunch with their own config. The last swaps the global locale and puts it back at the
 * end.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "game/level_ui/fail_panel.h"
#include "game/state/state_fixture.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/level_number_rule.h"

namespace {

// A level below the start never qualifies. With a positive divisor the distance from the start
// must divide evenly: from 8 every 2, level 10 is 2 away and qualifies, level 9 is 1 away and does
// not.
TEST(LevelNumberRuleTest, AStartEveryFewLevels) {
    struct Case {
        int level;
        int start;
        int divisor;
        bool qualifies;
    };
    for (const Case& c : {
             Case{8, 8, 2, true},  // the roulette's defaults: 8, 10, 12, ...
             Case{9, 8, 2, false}, Case{10, 8, 2, true}, Case{7, 8, 2, false},
             Case{8, 8, 0, true},                          // 0: the start level alone
             Case{10, 8, 0, false}, Case{9, 8, -1, true},  // -1: every level from the start
             Case{7, 8, -1, false}, Case{9999999, 9999999, 9999999, true},
             Case{14, 9999999, 9999999, false},  // the remote way to keep a feature off
         }) {
        EXPECT_EQ(game::LevelQualifies(c.level, c.start, c.divisor), c.qualifies)
            << c.level << " from " << c.start << " every " << c.divisor;
    }
}

class RevivePriceTest : public test::StateTest {};

// The base is multiplied once per revive already used: 900, 1800, 3600 by default. Rounding 4.5 to
// 4 tells halves-to-even from rounding up, which would give 5.
TEST_F(RevivePriceTest, TheContinueMultipliesItsPricePerContinueRoundingHalvesToEven) {
    struct Case {
        const char* config;
        int revives;
        int price;
    };
    for (const Case& c : {
             Case{"{}", 0, 900},
             Case{"{}", 1, 1800},
             Case{"{}", 2, 3600},
             Case{R"({"reviveCostBase": 5, "reviveCostMultiplier": 1.5})", 1, 8},  // 7.5 -> 8
             Case{R"({"reviveCostBase": 3, "reviveCostMultiplier": 1.5})", 1, 4},  // 4.5 -> 4
             Case{R"({"reviveCostBase": 3, "reviveCostMultiplier": 1.5})", 0, 3},
         }) {
        RelaunchWith(c.config);
        EXPECT_EQ(game::FailPanel::ResolveRevivePrice(c.revives), c.price)
            << c.config << " after " << c.revives;
    }
}

// Digits and decimal points are the game's, whatever the device's locale writes.
TEST(FormattingUtilsLocaleTest, TimersAndNumbersIgnoreTheLocale) {
    // Under this locale a stream would write 1500 as 1.500 and 1.5 as 1,5, so output that follows
    // it fails the checks.
    struct Comma final : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it. The global locale is process-wide, so the
    // previous one is kept for restoring.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(game::FormattingUtils::FormatRoundNumber(1500), "1.50k");
    EXPECT_EQ(game::FormattingUtils::FormatRoundNumber(25000), "25.0k");
    EXPECT_EQ(game::FormattingUtils::FormatRoundNumber(999), "999");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; this format drops the seconds.
    EXPECT_EQ(
        game::FormattingUtils::FormatTime(3725, game::FormattingUtils::TimeFormat::HoursMinSecShort, true),
        "01:02");
    EXPECT_EQ(
        game::FormattingUtils::FormatTime(75, game::FormattingUtils::TimeFormat::MinSecShortCustom, true),
        "1m 15s");
    std::locale::global(previous);
}

}  // namespace
