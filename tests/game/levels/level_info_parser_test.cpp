/*
 * Feeds level texts to the parser and checks the model, the exception or the log that results. One
 * long text exercises the sections together at two rates, where the rate picks a point between the
 * two values of an a;b pair. Shorter texts then cover one rule at a time, such as line ends,
 * defaults, clamping and rounding. A table of broken texts closes the file: bad syntax ends at
 * once in its own message, while the validation of a readable level logs its faults and then ends
 * in a common one.
 */
#include "game/levels/level_info_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/levels_test_support.h"

namespace {

using game::CellType;
using game::GridPos;
using game::LevelFlag;
using game::LevelInfo;
using game::LevelInfoParser;
using game::LevelParseError;
using game::TileDivisionWeights;
using game::TileLayout;
using test::LogCapture;
using test::Parse;

// Every section, every cell code and the a;b forms.
constexpr std::string_view kFullLevel =
    "#Board\n"
    "0,0_7,-,1_2,0\n"
    "2_15,3,4_1_6,0_-1,0\n"
    "0,0,0_3,0,1_0_4\n"
    "#BoardTiles\n"
    "7\n"
    "1,2\n"
    "3\n"
    "\n"
    "3\n"
    "0\n"
    "2,4\n"
    "#ForcedTiles\n"
    "0,1\n"
    "\n"
    "2\n"
    "1\n"
    "#Settings\n"
    "RewardedTilesMaxCount=1\n"
    "PickupSlots=3\n"
    "MaxColors=6\n"
    "Seed=1234\n"
    "RocketAdditionalSeed=9\n"
    "InfiniteCycleTargetRate=1.5\n"
    "DoubleFigureSpawnRate=0.2;0.6\n"
    "RocketOnStartChance=0.1;0.3\n"
    "RocketOnTileChance=0.05\n"
    "Hardcore=1\n"
    "#Targets\n"
    "0=10;20\n"
    "-1=5\n"
    " Frozen =2\n"
    "#Weights\n"
    "0=3\n"
    "default=2\n"
    "#BoardFill\n"
    "BoardFillSeed=77\n"
    "BoardFillRate=0.2;0.4\n"
    "DivisionOnePartWeight=1;3\n"
    "DivisionTwoPartsWeight=2\n"
    "DivisionThreePartsWeight=0.5\n"
    "DivisionFourPartsWeight=0\n"
    "#TileDivisions\n"
    "DivisionOnePartWeight=4\n"
    "DivisionFourPartsWeight=0;2\n"
    "#DoubleFigureTileDivisions\n"
    "DivisionTwoPartsWeight=3\n"
    "#RocketOnStartTypeWeights\n"
    "Single=50;100\n"
    "Double=5\n"
    "Triple=2\n"
    "#RocketOnTileTypeWeights\n"
    "Single=1\n"
    "#RocketOnComboTypeWeights\n"
    "Triple=7;9\n"
    "#LogicTileTutor\n"
    "Type=4\n"
    "TargetX=1\n"
    "TargetY=2\n"
    "#Changes\n"
    "TargetMove=10;20\n"
    "MaxColors=4;6\n"
    "DoubleFigureSpawnRate=0\n"
    "DivisionOnePartWeight=5\n"
    "#Changes\n"
    "TargetMove=30\n"
    "DoubleFigureDivisionFourPartsWeight=2\n";

// Weights may come out of an interpolation, so they are compared as floats with a small tolerance
// and not bit for bit.
void ExpectWeights(const TileDivisionWeights& w, float one, float two, float three, float four) {
    EXPECT_FLOAT_EQ(w.OnePart, one);
    EXPECT_FLOAT_EQ(w.TwoParts, two);
    EXPECT_FLOAT_EQ(w.ThreeParts, three);
    EXPECT_FLOAT_EQ(w.FourParts, four);
}

// Rate 0.5 must give the middle of a pair and rate 1 its second value, while single values stay
// the same at both. The conditional expectations below show which fields were written as pairs.
TEST(LevelInfoParserTest, FullLevelFillsEveryFieldAtBothRates) {
    for (const float rate : {0.5f, 1.0f}) {
        SCOPED_TRACE(rate);
        LogCapture log;
        const LevelInfo info = Parse(kFullLevel, rate);
        // An exact comparison works because 0.5 has an exact binary form and the value comes
        // straight from the list above.
        const bool half = rate == 0.5f;

        EXPECT_EQ(info.FieldWidth, 5);
        EXPECT_EQ(info.FieldHeight, 3);
        // An ASSERT, because the lambda below indexes the rows without a bounds check.
        ASSERT_EQ(info.Vevor.size(), 3u);
        // The last line is row 0.
        const auto cell = [&](int x, int y) { return info.Vevor[y][x]; };
        // The first text line, "0,0_7,-,1_2,0", is therefore read at y = 2: cell 2 is the dash and
        // cell 3 is frozen with parameter 2.
        EXPECT_EQ(cell(0, 2).Type, CellType::Free);
        EXPECT_EQ(cell(2, 2).Type, CellType::Empty);
        EXPECT_EQ(cell(3, 2).Type, CellType::Frozen);
        EXPECT_EQ(cell(3, 2).CellParam, 2);
        EXPECT_EQ(cell(0, 1).Type, CellType::Locked);
        EXPECT_EQ(cell(0, 1).CellParam, 15);
        EXPECT_EQ(cell(1, 1).Type, CellType::Rewarded);
        EXPECT_EQ(cell(2, 1).Type, CellType::Chained);
        EXPECT_EQ(cell(2, 1).CellParam, 1);
        EXPECT_EQ(cell(2, 1).CellParam2, 6);
        // Written as 1_0_4: the first number is the type, the second the frozen parameter, here 0,
        // and the third the cell id.
        EXPECT_EQ(cell(4, 0).Type, CellType::Frozen);
        EXPECT_EQ(cell(4, 0).CellParam, 0);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(cell(x, y).Position, (GridPos{x, y}));
            }
        }
        // Ids lead from the tile sections to positions. The cell written 0_-1 at (3, 1) is missing
        // here because a negative id names nothing.
        EXPECT_EQ(info.CellIds, (std::map<int, GridPos>{{3, {2, 0}}, {4, {4, 0}}, {7, {1, 2}}}));
        // Holds the cells written with an id, including the negative one and the frozen cell, in
        // the order of the text: top line first, left to right.
        EXPECT_EQ(info.ForcedFreeCells, (std::vector<GridPos>{{1, 2}, {3, 1}, {2, 0}, {4, 0}}));

        // Layout rows are written top first and kept bottom first.
        EXPECT_EQ(info.BoardTiles,
                  (std::map<GridPos, TileLayout>{{{1, 2}, {{3}, {1, 2}}}, {{2, 0}, {{2, 4}, {0}}}}));
        // A blank line parts two tiles. The second is written 2 above 1 and is therefore kept as
        // 1, then 2.
        EXPECT_EQ(info.ForcedTiles, (std::vector<TileLayout>{{{0, 1}}, {{1}, {2}}}));

        EXPECT_EQ(info.RewardedTilesMaxCount, 1);
        EXPECT_EQ(info.PickupSlots, 3);
        EXPECT_EQ(info.MaxColors, 6);
        EXPECT_EQ(info.Seed, 1234);
        EXPECT_EQ(info.RocketAdditionalSeed, 9);
        EXPECT_FLOAT_EQ(info.InfiniteCycleTargetRate, 1.5f);
        // 0.2 + (0.6 - 0.2) * 0.5 = 0.4 at half rate.
        EXPECT_FLOAT_EQ(info.DoubleFigureSpawnRate, half ? 0.4f : 0.6f);
        EXPECT_FLOAT_EQ(info.RocketOnStartChance, half ? 0.2f : 0.3f);
        EXPECT_FLOAT_EQ(info.RocketOnTileChance, 0.05f);
        EXPECT_EQ(info.Flag, LevelFlag::Hard);

        const auto& targets = info.TargetsInfo.GetTargets();
        ASSERT_EQ(targets.size(), 2u);
        // Targets keep the order of the text. 10;20 gives 15 at half rate, and -1 is accepted as a
        // target id.
        EXPECT_EQ(targets[0], (game::LevelTargetInfo{0, half ? 15 : 20}));
        EXPECT_EQ(targets[1], (game::LevelTargetInfo{-1, 5}));
        // " Frozen =2" is matched without regard to case or surrounding blanks. It fills its own
        // field and does not count among the targets, which is why there are two of them above.
        EXPECT_EQ(info.TargetsInfo.FrozenAmount, 2);

        // The default line is stored apart from the map, and ColorWeight falls back on it for a
        // colour without an entry, such as 4.
        EXPECT_EQ(info.ColorWeights, (std::map<int, int>{{0, 3}}));
        EXPECT_EQ(info.DefaultColorWeight, 2);
        EXPECT_EQ(info.ColorWeight(0), 3);
        EXPECT_EQ(info.ColorWeight(4), 2);

        EXPECT_EQ(info.BoardFillSeed, 77);
        EXPECT_FLOAT_EQ(info.BoardFillRate, half ? 0.3f : 0.4f);
        ExpectWeights(info.BoardFillTileDivisionWeights, half ? 2 : 3, 2, 0.5f, 0);
        // The section names the one-part and four-part weights; the two it leaves out are 1. The
        // pair 0;2 gives 1 at half rate.
        ExpectWeights(info.TileDivisionWeights, 4, 1, 1, half ? 1 : 2);
        ExpectWeights(info.DoubleFigureTileDivisionWeights, 1, 3, 1, 1);

        EXPECT_EQ(info.RocketOnStartTypeWeights, (game::RocketBoosterTypeWeights{half ? 75 : 100, 5, 2}));
        // Only Single is named in this section, so Double and Triple show their defaults, 10 and
        // 1. The next line shows the default for Single, 100.
        EXPECT_EQ(info.RocketOnTileTypeWeights, (game::RocketBoosterTypeWeights{1, 10, 1}));
        EXPECT_EQ(info.RocketOnComboTypeWeights, (game::RocketBoosterTypeWeights{100, 10, half ? 8 : 9}));

        // An ASSERT, because the optional is dereferenced next.
        ASSERT_TRUE(info.LogicTileTutorInfo.has_value());
        EXPECT_EQ(*info.LogicTileTutorInfo,
                  (game::LogicTileTutorInfo{game::LogicTileType::RotateClockwise, 1, 2}));

        ASSERT_TRUE(info.ChangesIndex.has_value());
        // The move is itself written as a pair, 10;20, so the key under which the change is stored
        // depends on the rate.
        const int firstMove = half ? 15 : 20;
        ASSERT_EQ(info.ChangesIndex->size(), 2u);
        const auto& first = info.ChangesIndex->at(firstMove);
        EXPECT_EQ(first.TargetMove, firstMove);
        EXPECT_EQ(first.MaxColors, half ? 5 : 6);
        EXPECT_TRUE(first.HasDoubleFigureSpawnRateChange());  // 0 is a change
        ASSERT_TRUE(first.HasTileDivisionWeightsChange());
        ExpectWeights(*first.TileDivisionWeights, 5, 1, 1, 1);  // unnamed weights become 1
        EXPECT_FALSE(first.HasDoubleFigureTileDivisionWeightsChange());
        // The second #Changes section starts a fresh change and takes nothing over from the first,
        // so what it does not name counts as unchanged.
        const auto& second = info.ChangesIndex->at(30);
        EXPECT_FALSE(second.HasMaxColorsChange());
        EXPECT_FALSE(second.HasDoubleFigureSpawnRateChange());
        EXPECT_FALSE(second.HasTileDivisionWeightsChange());
        ASSERT_TRUE(second.HasDoubleFigureTileDivisionWeightsChange());
        ExpectWeights(*second.DoubleFigureTileDivisionWeights, 1, 1, 1, 2);

        // Not settable from the file.
        EXPECT_FLOAT_EQ(info.BoardFilledValueForLogicTilesChance, 0.7f);
        EXPECT_FLOAT_EQ(info.LogicTileChance, 0.02f);
        // A well-formed level must not log an error at either rate.
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(log.Has(engine::LogType::Log, "Parsing level Test"));
    }
}

// The rocket chances fall back on the settings passed in by the caller. The other fields checked
// here fall back on the defaults of the model when the text leaves them out.
TEST(LevelInfoParserTest, DefaultsComeFromTheModelAndTheRemoteRocketChances) {
    game::LevelParseSettings settings;
    settings.rocketOnStartChanceDefault = 0.5f;
    settings.rocketOnTileChanceDefault = 0.25f;
    // The smallest kind of level the parser takes: a board and a target.
    const LevelInfo info = Parse("#Board\n0\n#Targets\n0=1\n", 1, settings);
    EXPECT_FLOAT_EQ(info.RocketOnStartChance, 0.5f);
    EXPECT_FLOAT_EQ(info.RocketOnTileChance, 0.25f);
    EXPECT_EQ(info.MaxColors, 5);
    EXPECT_EQ(info.PickupSlots, 2);
    EXPECT_EQ(info.DefaultColorWeight, 1);
    EXPECT_FLOAT_EQ(info.InfiniteCycleTargetRate, 1);
    EXPECT_EQ(info.Flag, LevelFlag::None);
    EXPECT_FALSE(info.ChangesIndex.has_value());
    EXPECT_FALSE(info.LogicTileTutorInfo.has_value());
    ExpectWeights(info.TileDivisionWeights, 1, 1, 1, 1);
}

TEST(LevelInfoParserTest, LineEndsAndTheFinalNewline) {
    // Ends without a line feed, so that the variants below can add one. It also has a blank line
    // inside, between the tile block and the next header, which must survive the change of line
    // ends.
    const std::string lf =
        "#Board\n0,0\n0_1,-\n#ForcedTiles\n0,1\n\n#Settings\nSeed=4\nMaxColors=3\n#Targets\n0=2";
    std::string crlf;
    for (const char c : lf) {
        // Turns each line feed into a carriage return and a line feed and copies the other
        // characters as they are.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const LevelInfo fromLf = Parse(lf);
    EXPECT_EQ(Parse(crlf), fromLf);
    // One final line feed ends the last line, with either line end.
    EXPECT_EQ(Parse(lf + "\n"), fromLf);
    EXPECT_EQ(Parse(crlf + "\r\n"), fromLf);

    // A real blank line is still a line: after key=value lines it fails, after tile blocks not.
    const std::string settingsLast = "#Board\n0\n#Targets\n0=1\n#Settings\nSeed=1\n";
    EXPECT_NO_THROW(Parse(settingsLast));
    // The text already ends in a line feed, so one more makes an empty line inside #Settings,
    // which is not key=value. A line of blanks counts the same. In #ForcedTiles an empty line
    // merely ends a tile, so extra ones do no harm.
    EXPECT_THROW(Parse(settingsLast + "\n"), LevelParseError);
    EXPECT_THROW(Parse(settingsLast + "   \n"), LevelParseError);
    EXPECT_NO_THROW(Parse("#Board\n0\n#Targets\n0=1\n#ForcedTiles\n0,1\n\n\n"));
}

TEST(LevelInfoParserTest, SettingsAndSectionsByTheirOwnRules) {
    // The presence of the key sets the flag and its value is not looked at, so Hardcore=0 still
    // gives Hard. When both keys are present, as in the next check, the later SuperHard decides.
    EXPECT_EQ(Parse("#Board\n0\n#Targets\n0=1\n#Settings\nHardcore=0\n").Flag, LevelFlag::Hard);
    EXPECT_EQ(Parse("#Board\n0\n#Targets\n0=1\n#Settings\nHardcore=\nSuperHard=x\n").Flag,
              LevelFlag::SuperHard);

    // Later sections overwrite; a new "#Targets" starts a new list.
    const LevelInfo twice = Parse(
        "#Board\n0\n#Targets\n0=1\nfrozen=0\n#Settings\nSeed=1\n#Settings\nSeed=2\n"
        "#Targets\n1=3\n#ForcedTiles\n0\n#ForcedTiles\n1\n");
    EXPECT_EQ(twice.Seed, 2);
    ASSERT_EQ(twice.TargetsInfo.GetTargets().size(), 1u);
    EXPECT_EQ(twice.TargetsInfo.GetTargets()[0], (game::LevelTargetInfo{1, 3}));
    // Forced tiles are the exception to overwriting: the second section adds its tile after that
    // of the first.
    EXPECT_EQ(twice.ForcedTiles, (std::vector<TileLayout>{{{0}}, {{1}}}));

    // The value stops at a second "=".
    EXPECT_EQ(Parse("#Board\n0\n#Targets\n0=1\n#Settings\nSeed=5=6\n").Seed, 5);

    // "0_7, 0_-1, -": a named forced-free cell, an unnamed one, no cell.
    const LevelInfo ids = Parse("#Board\n0_7, 0_-1, -\n#Targets\n0=1\n");
    // The cells here are also written with blanks after the commas, which must not become part of
    // the value.
    EXPECT_EQ(ids.CellIds, (std::map<int, GridPos>{{7, {0, 0}}}));
    EXPECT_EQ(ids.ForcedFreeCells, (std::vector<GridPos>{{0, 0}, {1, 0}}));
    EXPECT_EQ(ids.Vevor[0][2].Type, CellType::Empty);
    // Negative ids may repeat.
    EXPECT_NO_THROW(Parse("#Board\n0_-1,0_-1\n#Targets\n0=1\n"));
}

// A rewarded cell before its level turns into an Empty one, the same type that a dash gives. The
// bound is inclusive: with the feature starting at level 5, level 4 drops the cell and level 5
// keeps it.
TEST(LevelInfoParserTest, RewardedCellsWaitForTheirLevel) {
    game::LevelParseSettings settings;
    settings.rewardedTilesFromLevel = 5;
    settings.currentLevelNumber = 4;
    EXPECT_EQ(Parse("#Board\n3,0\n#Targets\n0=1\n", 1, settings).Vevor[0][0].Type, CellType::Empty);
    settings.currentLevelNumber = 5;
    EXPECT_EQ(Parse("#Board\n3,0\n#Targets\n0=1\n", 1, settings).Vevor[0][0].Type, CellType::Rewarded);
}

// These faults do not stop the parse: each value is logged and pulled to the nearer end of 0..1.
// The order of the log follows the order of the lines in the text, and the fill rate is reported
// with the value it had before clamping.
TEST(LevelInfoParserTest, RangeFaultsAreLoggedAndClamped) {
    LogCapture log;
    const LevelInfo info = Parse(
        "#Board\n0\n#Targets\n0=1\n#Settings\nDoubleFigureSpawnRate=1.5\nRocketOnStartChance=-1\n"
        "RocketOnTileChance=2\n#BoardFill\nBoardFillRate=1.4\n");
    EXPECT_FLOAT_EQ(info.DoubleFigureSpawnRate, 1);
    EXPECT_FLOAT_EQ(info.RocketOnStartChance, 0);
    EXPECT_FLOAT_EQ(info.RocketOnTileChance, 1);
    EXPECT_FLOAT_EQ(info.BoardFillRate, 1);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"DoubleFigureSpawnRate must be in [0..1] range",
                                        "RocketOnStartChance must be in [0..1] range",
                                        "RocketOnTileChance must be in [0..1] range",
                                        "Invalid board fill rate, must be in [0..1] interval. Value: 1.4"}));
    // An interpolated value inside the range passes through: 0 + (1 - 0) * 0.25 = 0.25.
    EXPECT_FLOAT_EQ(Parse("#Board\n0\n#Targets\n0=1\n#BoardFill\nBoardFillRate=0;1\n", 0.25f).BoardFillRate,
                    0.25f);
    // Level changes are not clamped.
    EXPECT_FLOAT_EQ(Parse("#Board\n0\n#Targets\n0=1\n#Changes\nTargetMove=1\nDoubleFigureSpawnRate=3\n")
                        .ChangesIndex->at(1)
                        .DoubleFigureSpawnRate,
                    3);
}

// An integer setting rounds the step and then adds it to the first value; a target amount rounds
// the finished sum. Halves go to the even neighbour. For 3;6 at 0.5 the step 1.5 becomes 2 and
// gives 5, while the sum 4.5 becomes 4. Merging the two methods would therefore change the numbers
// in existing levels.
TEST(LevelInfoParserTest, InterpolationRoundsEachFormItsOwnWay) {
    struct Case {
        std::string_view text;
        float rate;
        int asInteger;
        int asTarget;
    };
    const Case cases[] = {
        {"1;2", 0.5f, 1, 2},    // 0.5 rounds to 0 as a step, 1.5 to 2 as a sum
        {"3;6", 0.5f, 5, 4},    // step 1.5 -> 2; sum 4.5 -> 4
        {"2;3", 0.5f, 2, 2},    // step 0.5 -> 0; sum 2.5 -> 2
        {"10;0", 0.25f, 8, 8},  // step -2.5 -> -2; sum 7.5 -> 8
        {"4", 0.5f, 4, 4},     {" 4 ; 8 ", 0, 4, 4}, {"4;8", 1, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LevelInfoParser::ParseIntParamValue(c.text, c.rate), c.asInteger);
        EXPECT_EQ(LevelInfoParser::ParseTargetAmountValue(c.text, c.rate), c.asTarget);
    }
    EXPECT_FLOAT_EQ(LevelInfoParser::ParseFloatParamValue("0.2;0.6", 0.5f), 0.4f);
    // The second value may be the smaller one: 1 + (-1 - 1) * 0.75 = -0.5.
    EXPECT_FLOAT_EQ(LevelInfoParser::ParseFloatParamValue("1;-1", 0.75f), -0.5f);
    // Out of the 32-bit range is an error, not a wrap.
    EXPECT_THROW(LevelInfoParser::ParseIntParamValue("-2147483648;2147483647", 2), LevelParseError);
}

// Surrounding blanks and one leading sign are accepted, and the whole of the remaining text must
// be a number. The single-value functions refuse pairs such as 5;6, which belong to the functions
// tested above.
TEST(LevelInfoParserTest, NumbersUseOneFormEverywhere) {
    const std::pair<std::string_view, int> ints[] = {
        {"+5", 5}, {" -3 ", -3}, {"0", 0}, {"2147483647", 2147483647}};
    for (const auto& [text, value] : ints) {
        EXPECT_EQ(LevelInfoParser::ParseIntParam(text), value) << text;
    }
    // 2147483648 is one above the largest 32-bit value, and 1.0 is refused although it is whole.
    for (const std::string_view bad :
         {"", " ", "1.0", "1e2", "0x10", "2147483648", "+-1", "--1", "1 2", "5;6"}) {
        EXPECT_THROW(LevelInfoParser::ParseIntParam(bad), LevelParseError) << bad;
    }
    const std::pair<std::string_view, float> floats[] = {{"0.25", 0.25f},  {"-.5", -0.5f}, {"5.", 5},
                                                         {" 1e-1 ", 0.1f}, {"+2E1", 20},   {"3", 3}};
    for (const auto& [text, value] : floats) {
        EXPECT_FLOAT_EQ(LevelInfoParser::ParseFloatParam(text), value) << text;
    }
    // Standard conversion functions accept words such as nan and inf, so these have to be refused
    // on purpose. 1e50 is well formed but beyond the range of a float, and 1,5 guards against a
    // decimal comma.
    for (const std::string_view bad :
         {"", ".", "1,5", "nan", "inf", "Infinity", "1e", "1e50", "0x1p3", "1.2.3"}) {
        EXPECT_THROW(LevelInfoParser::ParseFloatParam(bad), LevelParseError) << bad;
    }
}

// The valid indices run from 0 to 5. Outside them the result is an empty optional and not an
// exception; the parser turns that into its own message, as the UnknownTutorType case below shows.
TEST(LevelInfoParserTest, LogicTileTypesByIndex) {
    EXPECT_EQ(game::LogicTileTutorInfo::TryParseTypeFromInt(0), game::LogicTileType::ShiftLeft);
    EXPECT_EQ(game::LogicTileTutorInfo::TryParseTypeFromInt(4), game::LogicTileType::RotateClockwise);
    EXPECT_EQ(game::LogicTileTutorInfo::TryParseTypeFromInt(5), game::LogicTileType::RotateCounterClockwise);
    EXPECT_FALSE(game::LogicTileTutorInfo::TryParseTypeFromInt(6).has_value());
    EXPECT_FALSE(game::LogicTileTutorInfo::TryParseTypeFromInt(-1).has_value());
}

// A tile has one or two rows of one or two cells. With two full rows a colour may fill a whole
// column, as in 0,2 over 0,1, or a whole row, as in 1,2 over 0,0. The broken cases below hold the
// counterparts: a single row of one colour, a colour on the diagonal, a third row or a third cell.
TEST(LevelInfoParserTest, EveryLayoutFormOfTheTilesIsAccepted) {
    const std::string_view forms[] = {"0",        "0,1",      "1\n0",     "2\n0,1",  "1,2\n0",
                                      "0,2\n0,1", "2,1\n0,1", "1,2\n0,0", "2,3\n0,1"};
    for (const auto form : forms) {
        EXPECT_NO_THROW(Parse("#Board\n0\n#Targets\n0=1\n#ForcedTiles\n" + std::string(form) + "\n")) << form;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The text is an owned string because many cases are put together from pieces at run
// time.
struct BrokenCase {
    std::string_view name;
    std::string text;
    std::string message;
    std::vector<std::string> logged;  // errors logged before the message
};

// Empty on purpose: the base class supplies GetParam, and the suite needs a type of its own to
// attach the table to.
class BrokenLevelTest : public ::testing::TestWithParam<BrokenCase> {};

// Compares the message word for word and then the log, so a case with an empty list also proves
// that nothing was logged as an error.
TEST_P(BrokenLevelTest, EndsInItsMessage) {
    const auto& c = GetParam();
    // Must exist before Parse runs, or the errors logged during validation would be missed.
    LogCapture log;
    try {
        Parse(c.text);
        // FAIL leaves the test function, so the log is not compared for a text that parsed.
        FAIL() << "parsed";
    } catch (const LevelParseError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(log.Errors(), c.logged);
}

// Used to build the row that is one cell too wide: a first cell and 32 repeats make 33 columns,
// where 32 are allowed.
std::string RepeatCell(std::string_view cell, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += cell;
    }
    return text;
}

// A complete level that parses without faults, so the section a case appends is the sole cause of
// its error. It ends in a line feed so that the appended header starts its own line.
const std::string kOk = "#Board\n0,0\n#Targets\n0=1\n";

// Messages that print a tile show it bottom row first, so 0, 1, 2 written downwards appears as
// [[2], [1], [0]]. The cases that expect "Level Test has errors" pass the syntax and fail in
// validation, which collects its faults before it throws. Their limits come from the level itself:
// MaxColors=3 makes 2 the highest target id, and the default of 5 makes it 4.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelTest,
    ::testing::Values(
        BrokenCase{"Empty", "", "Empty level desc", {}},
        BrokenCase{
            "HeaderWithBlank", "#Board \n0\n#Targets\n0=1", "No zone handler registered for: #Board ", {}},
        BrokenCase{"HeaderCase", "#board\n0\n", "No zone handler registered for: #board", {}},
        BrokenCase{"TextBeforeHeader",
                   "\n#Board\n0\n#Targets\n0=1",
                   "Level text must begin with a section header, found: ''",
                   {}},
        BrokenCase{"NoBoard", "#Targets\n0=1\n", "Level has no #Board section", {}},
        BrokenCase{"NoTargets", "#Board\n0\n", "Level has no #Targets section", {}},
        BrokenCase{"EmptyBoard", "#Board\n#Targets\n0=1\n", "Empty board", {}},
        BrokenCase{"BlankBoardLine", "#Board\n0\n\n0\n#Targets\n0=1\n", "Blank line in #Board", {}},
        BrokenCase{"UnknownCell", "#Board\n0,9\n#Targets\n0=1\n", "Unknown cell type: 9", {}},
        BrokenCase{"CellNotANumber", "#Board\n0,x\n#Targets\n0=1\n", "Invalid integer: 'x'", {}},
        BrokenCase{"MissingCellParam", "#Board\n1\n#Targets\n0=1\n", "Missing parameter in cell: '1'", {}},
        BrokenCase{"NegativeCellParam",
                   "#Board\n4_1_-2\n#Targets\n0=1\n",
                   "Negative parameter in cell: '4_1_-2'",
                   {}},
        BrokenCase{"FieldWidth",
                   "#Board\n0,0,0\n0,0\n0,0,0\n#Targets\n0=1\n",
                   "Not consistent field width. First row has 3 cells, 1 has 2",
                   {}},
        BrokenCase{"HugeBoard",
                   "#Board\n0" + RepeatCell(",0", 32) + "\n#Targets\n0=1\n",
                   "Board has 33 columns, at most 32 are allowed",
                   {}},
        BrokenCase{"IdTwice", "#Board\n0_1,0_1\n#Targets\n0=1\n", "Cell id used twice: 1", {}},
        BrokenCase{"TilesBeforeBoard",
                   "#BoardTiles\n1\n0\n#Board\n0_1\n#Targets\n0=1\n",
                   "#Board must come before #BoardTiles",
                   {}},
        BrokenCase{"BoardAfterTiles",
                   "#Board\n0_1\n#BoardTiles\n1\n0\n#Board\n0_1\n#Targets\n0=1\n",
                   "#Board must come before #BoardTiles",
                   {}},
        BrokenCase{"UnknownTileId",
                   "#Board\n0_1\n#BoardTiles\n2\n0\n#Targets\n0=1\n",
                   "Unknown cell id in #BoardTiles: 2",
                   {}},
        BrokenCase{"SecondTileForACell",
                   "#Board\n0_1\n#BoardTiles\n1\n0\n\n1\n2\n#Targets\n0=1\n",
                   "Second board tile for cell id 1",
                   {}},
        BrokenCase{"TileWithoutRows",
                   "#Board\n0_1\n#BoardTiles\n1\n\n#Targets\n0=1\n",
                   "Board tile for cell id 1 has no rows",
                   {}},
        BrokenCase{"WideRow", kOk + "#ForcedTiles\n0,1,2\n", "Unsupported tile layout: [[0, 1, 2]]", {}},
        BrokenCase{
            "ThreeRows", kOk + "#ForcedTiles\n0\n1\n2\n", "Unsupported tile layout: [[2], [1], [0]]", {}},
        BrokenCase{"DiagonalColour",
                   kOk + "#ForcedTiles\n0,1\n1,0\n",
                   "Unsupported tile layout: [[1, 0], [0, 1]]",
                   {}},
        BrokenCase{"SameColourRow", kOk + "#ForcedTiles\n1,1\n", "Unsupported tile layout: [[1, 1]]", {}},
        BrokenCase{"NegativeColour", kOk + "#ForcedTiles\n-1\n", "Unsupported tile layout: [[-1]]", {}},
        BrokenCase{"LineWithoutEquals",
                   kOk + "#Settings\nSeed\n",
                   "Expected key=value in #Settings, found: 'Seed'",
                   {}},
        BrokenCase{
            "BlankLastLine", kOk + "#Settings\nSeed=1\n\n", "Expected key=value in #Settings, found: ''", {}},
        BrokenCase{"UnknownSetting", kOk + "#Settings\nFoo=1\n", "Unknown setting: Foo", {}},
        BrokenCase{"PlainMaxColors", kOk + "#Settings\nMaxColors=4;6\n", "Invalid integer: '4;6'", {}},
        BrokenCase{"BadDecimal", kOk + "#BoardFill\nBoardFillRate=nan\n", "Invalid number: 'nan'", {}},
        BrokenCase{
            "ThreeValues", kOk + "#BoardFill\nBoardFillRate=0;0.5;1\n", "Invalid value pair: '0;0.5;1'", {}},
        BrokenCase{"UnknownFillParam", kOk + "#BoardFill\nRate=1\n", "Unknown param: Rate", {}},
        BrokenCase{"UnknownDivision",
                   kOk + "#TileDivisions\nDivisionFivePartsWeight=1\n",
                   "Unknown param: DivisionFivePartsWeight",
                   {}},
        BrokenCase{"UnknownRocket", kOk + "#RocketOnTileTypeWeights\nQuad=1\n", "Unknown param: Quad", {}},
        BrokenCase{"UnknownTutorKey", kOk + "#LogicTileTutor\nX=1\n", "Unknown setting: X", {}},
        BrokenCase{"UnknownTutorType", kOk + "#LogicTileTutor\nType=6\n", "Unknown logic tile type: 6", {}},
        BrokenCase{"UnknownChange", kOk + "#Changes\nTargetMove=1\nSeed=3\n", "Unknown param: Seed", {}},
        BrokenCase{
            "ChangeWithoutMove", kOk + "#Changes\nMaxColors=4\n", "Target Move not set for level change", {}},
        BrokenCase{"ChangeMoveTwice",
                   kOk + "#Changes\nTargetMove=3\n#Changes\nTargetMove=3\n",
                   "Second level change for move 3",
                   {}},
        BrokenCase{
            "WeightTwice", kOk + "#Weights\n0=1\n0=2\ndefault=1\n", "Colour weight given twice: 0", {}},
        BrokenCase{"TargetAboveColours",
                   "#Board\n0\n#Targets\n5=10\n",
                   "Level Test has errors",
                   {"Invalid target set 5. Max target id: 4"}},
        BrokenCase{"DefaultWeightMissing",
                   kOk + "#Weights\n0=3\n",
                   "Level Test has errors",
                   {"Default weight is not set"}},
        BrokenCase{
            "ValidationCollectsEveryFault",
            "#Board\n0\n#Targets\n7=1\n-2=1\n1=4\n1=-5\nfrozen=1\n#Settings\nMaxColors=3\nPickupSlots=0\n"
            "#Weights\n0=-1\ndefault=0\n#LogicTileTutor\nTargetX=3\n",
            "Level Test has errors",
            {"Invalid target set 7. Max target id: 2", "PickupSlots must be in [1..5]",
             "Default color weight must be greater than 0", "Colour weight of 0 must not be negative",
             "Invalid target colour id: -2", "Target colour 1 is given twice",
             "Invalid target amount -5 for colour 1", "Invalid frozen target 1: the board has 0 frozen cells",
             "Logic tile tutor target 3, 0 is not a cell of the board",
             "Logic tile tutor needs at least two pickup slots"}},
        BrokenCase{"TooManyColours",
                   kOk + "#Settings\nMaxColors=17\n#Changes\nTargetMove=2\nMaxColors=20\n",
                   "Level Test has errors",
                   {"MaxColors must be in [1..16]", "MaxColors of the change at move 2 must be at most 16"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

}  // namespace
