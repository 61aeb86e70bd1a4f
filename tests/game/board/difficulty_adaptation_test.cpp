/*
 * Checks the rules that make a level easier or harder by shifting its weights for tiles of one to
 * four parts. A shift is a share of the summed weights, so four default weights of 1 make a mass
 * of 4 and a share of 0.25 adds 1. The shares come from per-level rates put through curves, from
 * rows picked by losses or a win streak, or from the free space on the board. Small parsed levels
 * are adapted with hand-made settings and their weights compared; some tests use the shipped
 * assets instead.
 */
#include "game/board/difficulty_adaptation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/board_setup.h"
#include "support/engine_fixture.h"
#include "tests/game/levels/levels_test_support.h"

namespace {

using game::AdaptationInfo;
using game::DynamicComplexityController;
using game::DynamicComplexityRemote;
using game::LevelInfo;
using game::LevelInfoToleranceUtil;
using game::TileDivisionWeights;
using test::LogCapture;

void ExpectWeights(const TileDivisionWeights& w, float one, float two, float three, float four) {
    EXPECT_FLOAT_EQ(w.OnePart, one);
    EXPECT_FLOAT_EQ(w.TwoParts, two);
    EXPECT_FLOAT_EQ(w.ThreeParts, three);
    EXPECT_FLOAT_EQ(w.FourParts, four);
}

// The text sets no weights, so each of the four starts at 1, and the expected numbers in the tests
// rest on that.
LevelInfo Level(std::string_view extra = "") {
    return test::Parse("#Board\n0,0,0\n#Targets\n0=1\n" + std::string(extra));
}

TEST(WeightShiftTest, MovesSharesOfTheWholeMassAndNeverBelowZero) {
    TileDivisionWeights w;
    // One part gets 1 - 0.25 x 4 = 0 and three parts 1 + 0.25 x 4 = 2.
    LevelInfoToleranceUtil::AdaptWeights(w, -0.25f, 0, 0.25f, 0);
    ExpectWeights(w, 0, 1, 2, 1);
    TileDivisionWeights floor;
    // 1 - 0.5 x 4 would be -1 and stops at 0. What was cut off is not spread over the other
    // weights, so the mass falls to 3.
    LevelInfoToleranceUtil::AdaptWeights(floor, -0.5f, 0, 0, 0);
    ExpectWeights(floor, 0, 1, 1, 1);
    EXPECT_EQ(LevelInfoToleranceUtil::WeightsText({1, 2.5f, 0, 4}), "One: 1 Two: 2.5 Three: 0 Four: 4");
}

TEST(LevelComplexityControllerTest, TheLevelsRateDrivesBothWeightSetsThroughTheCurves) {
    game::LevelComplexityControllerSettingsScriptable curves;
    // The curves turn a level's rate into a share of the mass. The four-part curve has a single
    // key and gives 0.5 at both rates tried; the curves left unset add nothing.
    curves.pickupOneWeightCurve = {{{0, -0.25f}, {1, 0.25f}}};
    curves.pickupFourWeightCurve = {{{0, 0.5f}}};
    curves.boardFillTwoWeightCurve = {{{0, 1}, {1, 0}}};
    game::LevelComplexityController controller(curves);
    LogCapture log;
    controller.Init({{3, 1.0f}, {5, 0.5f}, {3, 0.0f}});
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Duplicate complexity rate for level: 3"}));

    LevelInfo level = Level();
    controller.TryAdaptLevelInfo(2, level);  // level number 3: the first rate, 1.0, stays
    // Rate 1 gives the shares 0.25 and 0.5, so one part becomes 1 + 4 x 0.25 = 2 and four parts 1
    // + 4 x 0.5 = 3. The fill curve is 0 there, and the double-figure weights are not driven by
    // the rate.
    ExpectWeights(level.TileDivisionWeights, 2, 1, 1, 3);
    ExpectWeights(level.BoardFillTileDivisionWeights, 1, 1, 1, 1);
    ExpectWeights(level.DoubleFigureTileDivisionWeights, 1, 1, 1, 1);

    LevelInfo half = Level();
    controller.TryAdaptLevelInfo(4, half);
    // Halfway, the one-part curve crosses 0 and leaves its weight alone, while the fill curve
    // gives 0.5: 1 + 4 x 0.5 = 3.
    ExpectWeights(half.TileDivisionWeights, 1, 1, 1, 3);
    ExpectWeights(half.BoardFillTileDivisionWeights, 1, 3, 1, 1);
    EXPECT_TRUE(log.Has(engine::LogType::Log, "Adapted tile weights. Complexity controller, rate: 0.5"));

    LevelInfo untouched = Level();
    // Index 0 is level 1, which has no rate, and the second controller has no rates at all. Both
    // get the same level, so one check after the two calls covers them.
    controller.TryAdaptLevelInfo(0, untouched);
    game::LevelComplexityController off(curves);
    off.Init({});
    off.TryAdaptLevelInfo(2, untouched);
    ExpectWeights(untouched.TileDivisionWeights, 1, 1, 1, 1);
}

TEST(ToleranceTest, DoubleFiguresThinOutAfterLosses) {
    game::LevelToleranceConfig config;
    // A row holds a least cut and a share of the rate, and the larger of the two is subtracted.
    // The row index is the losses minus the minimum, held to the last row.
    config.doubleFigureTolerances = {{0.05f, 0.1f}, {0.2f, 0.5f}};
    struct Case {
        float rate;
        int losses;
        int lossesMin;
        float expected;
    };
    const Case cases[] = {
        {0.3f, 3, 3, 0.25f},  // 0.3 - max(0.03, 0.05)
        {0.04f, 3, 3, 0},     // would go below 0
        {0.6f, 5, 3, 0.3f},   // row min(2, 1) = 1: 0.6 - max(0.3, 0.2)
        {0.3f, 2, 3, 0.3f},   // too few losses
        {0, 9, 1, 0},         // no doubles to thin
    };
    for (const auto& c : cases) {
        LevelInfo level = Level();
        level.DoubleFigureSpawnRate = c.rate;
        LevelInfoToleranceUtil::AdaptLevelInfoIfNeeded(level, config, c.losses, c.lossesMin);
        EXPECT_FLOAT_EQ(level.DoubleFigureSpawnRate, c.expected) << c.rate << " " << c.losses;
    }
    LevelInfo level = Level();
    level.DoubleFigureSpawnRate = 0.3f;
    // With no rows nothing is thinned, however many the losses. Tile weights differ: for them
    // empty rows fall back to the shipped ones.
    LevelInfoToleranceUtil::AdaptLevelInfoIfNeeded(level, {}, 9, 1);
    EXPECT_FLOAT_EQ(level.DoubleFigureSpawnRate, 0.3f);
}

TEST(ToleranceTest, WeightsSoftenByLossesAndHardenOnAStreak) {
    game::ToleranceInputs inputs;
    inputs.toleranceConsecutiveLossesMin = 3;
    // The rows move weight from four parts to one. Five losses with a minimum of 3 ask for row 2
    // and get row 1: 1 + 0.5 x 4 = 3 for one part, while 1 - 0.5 x 4 is held at 0.
    inputs.tolerances = {{0.25f, 0, 0, -0.25f}, {0.5f, 0, 0, -0.5f}};
    inputs.consecutiveLosses = 5;  // row min(2, 1)
    LevelInfo level = Level();
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(level, inputs);
    ExpectWeights(level.TileDivisionWeights, 3, 1, 1, 0);

    LogCapture log;
    // The same inputs object is changed from case to case, so each one keeps the settings made
    // before it; the order of the cases matters.
    inputs.consecutiveLosses = 2;
    LevelInfo few = Level();
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(few, inputs);
    ExpectWeights(few.TileDivisionWeights, 1, 1, 1, 1);
    EXPECT_TRUE(log.Has(engine::LogType::Log, "Level is not adapted"));

    inputs.consecutiveLosses = 0;
    inputs.enableLevelWinStreakAdaptation = true;
    inputs.firstTry.adaptations = {{0, 0, 0, 0.25f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.75f}};
    // With no losses the streak decides. Streak level 2 takes entry 1, so four parts become 1 +
    // 0.5 x 4 = 3.
    inputs.winStreakLevel = 2;
    LevelInfo streak = Level();
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(streak, inputs);
    ExpectWeights(streak.TileDivisionWeights, 1, 1, 1, 3);
    EXPECT_TRUE(log.Has(engine::LogType::Log, "Adapted weights. First try. Adaptation index: 1"));

    inputs.winStreakLevel = 0;
    LevelInfo noStreak = Level();
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(noStreak, inputs);
    ExpectWeights(noStreak.TileDivisionWeights, 1, 1, 1, 1);
    EXPECT_TRUE(log.Has(engine::LogType::Log, "Level is not adapted, cause playing without win streak"));

    inputs.enableLevelWinStreakAdaptation = false;
    // Streak level 3 has an entry of its own, 0.75, so only the switch keeps it from being
    // applied.
    inputs.winStreakLevel = 3;
    LevelInfo off = Level();
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(off, inputs);
    ExpectWeights(off.TileDivisionWeights, 1, 1, 1, 1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ToleranceTest, EmptyRemoteRowsFallBackToTheShippedOnes) {
    LogCapture log;
    game::ToleranceInputs inputs;
    inputs.consecutiveLosses = 1;
    LevelInfo level = Level();
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(level, inputs);
    const auto& row = game::ShippedLevelToleranceConfig().tolerances[0];
    // This sum has no floor at 0, so it matches the adapted weights only while no share in the
    // shipped row is below -0.25. The first-try test on the shipped asset relies on the same.
    ExpectWeights(level.TileDivisionWeights, 1 + 4 * row.OnePart, 1 + 4 * row.TwoParts,
                  1 + 4 * row.ThreeParts, 1 + 4 * row.FourParts);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"The level tolerances are empty; using the shipped ones"}));
}

// The shipped designer assets, read from the repository's resources by a running engine.
class ShippedAssetsTest : public test::EngineTest {
  protected:
    ShippedAssetsTest() : test::EngineTest(Shipped()) {}
    // Static because it runs to make the base class's argument, before this object is constructed.
    static engine::EngineOptions Shipped() {
        engine::EngineOptions options = Quiet();
        options.resourcesDir = BLOMP_DEFAULT_RESOURCES_DIR;
        return options;
    }
};

TEST_F(ShippedAssetsTest, AMissingFirstTryEntryFallsBackOnTheShippedAsset) {
    const auto shipped = game::LoadDesignerSettings<game::FirstTryLevelAdaptationSettingsScriptable>(
        game::FirstTryLevelAdaptationSettingsScriptable::Resource);
    ASSERT_EQ(shipped.GetAdaptations().size(), 3u);
    const AdaptationInfo& row = shipped.GetAdaptations()[2];
    game::ToleranceInputs inputs;
    inputs.enableLevelWinStreakAdaptation = true;
    // firstTry is left empty, so streak level 3 finds no entry and takes index 2 of the shipped
    // list; hence the assertion above that it has three.
    inputs.winStreakLevel = 3;
    LevelInfo streak = Level();
    LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(streak, inputs);
    ExpectWeights(streak.TileDivisionWeights, 1 + 4 * row.OnePart, 1 + 4 * row.TwoParts,
                  1 + 4 * row.ThreeParts, 1 + 4 * row.FourParts);
    EXPECT_TRUE(Logged(engine::LogType::Error,
                       "No first-try adaptation for win-streak level 3; using the shipped one"));
}

TEST_F(ShippedAssetsTest, TheControllersReadTheShippedAssetsByDefault) {
    // Rate 1 is the level as written; rate 0 leans the tray and the fill towards one-part tiles.
    game::LevelComplexityController complexity;
    // Rates are keyed by level number while TryAdaptLevelInfo takes a zero-based index, so index 0
    // gets rate 1 and index 1 gets rate 0.
    complexity.Init({{1, 1.0f}, {2, 0.0f}});
    LevelInfo asWritten = Level();
    complexity.TryAdaptLevelInfo(0, asWritten);
    ExpectWeights(asWritten.TileDivisionWeights, 1, 1, 1, 1);
    ExpectWeights(asWritten.BoardFillTileDivisionWeights, 1, 1, 1, 1);
    LevelInfo easy = Level();
    complexity.TryAdaptLevelInfo(1, easy);
    EXPECT_GT(easy.TileDivisionWeights.OnePart, easy.TileDivisionWeights.FourParts);
    EXPECT_GT(easy.BoardFillTileDivisionWeights.OnePart, easy.BoardFillTileDivisionWeights.FourParts);

    // Every level number has a pack.
    LevelInfo level = Level();
    game::BoardEntity board;
    board.PrepareForLevel(level);
    // A controller built without settings takes the shipped packs. The indexes stand for levels 1,
    // 10 and 100.
    for (const int levelIndex : {0, 9, 99}) {
        DynamicComplexityController dynamic;
        dynamic.Init(levelIndex, level, board, {1, {1}}, 0);
        EXPECT_TRUE(dynamic.HasSettingsPack()) << levelIndex;
    }
    EXPECT_FALSE(Logged(engine::LogType::Error, ""));
}

TEST(DynamicComplexityTest, ImpactGrowsWithLosses) {
    // A base rate and a list of factors by losses. Two losses take the second factor, 1 x 1, and
    // nine are held to the last, 1 x 2. With no loss the base rate stands as it is, not multiplied
    // by 0.5.
    DynamicComplexityRemote remote{1, {0.5f, 1, 2}};
    EXPECT_FLOAT_EQ(DynamicComplexityController::EvalImpactRate(remote, 0), 1);
    EXPECT_FLOAT_EQ(DynamicComplexityController::EvalImpactRate(remote, 2), 1);
    EXPECT_FLOAT_EQ(DynamicComplexityController::EvalImpactRate(remote, 9), 2);
    // A negative base rate, or a negative factor in the chosen place, gives an impact of 0.
    EXPECT_FLOAT_EQ(DynamicComplexityController::EvalImpactRate({-1, {1}}, 2), 0);
    EXPECT_FLOAT_EQ(DynamicComplexityController::EvalImpactRate({1, {1, -1}}, 2), 0);
    LogCapture log;
    // Without factors 0.75 is used in their place, and one error is logged.
    EXPECT_FLOAT_EQ(DynamicComplexityController::EvalImpactRate({2, {}}, 2), 2 * 0.75f);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Settings from level 10 and 20; moves from 0; free-cell steps 0, 3 and 6.
game::DynamicComplexityControllerSettingsScriptable Settings() {
    game::DynamicComplexitySettingsScriptable settings;
    settings.oneTileFreeRate = 0.5f;
    settings.settings = {{0, {0.25f, 0, 0, 0}}, {3, {0, 0.25f, 0, 0}}, {6, {0, 0, 0.25f, 0}}};
    game::DynamicComplexitySettingsPackScriptable pack;
    // For levels and for moves alike, the entry that counts is the last one whose start has been
    // reached. The empty entry at 50 therefore ends the adaptation from that move on.
    pack.intervalSettings = {{0, settings}, {50, {}}};
    game::DynamicComplexitySettingsPackScriptable later;
    later.intervalSettings = {{5, settings}};
    return {{{10, pack}, {20, later}}};
}

class DynamicComplexityBoardTest : public ::testing::Test {
  protected:
    // The board is prepared for the level before its tiles are placed. A second Build replaces the
    // level's contents, so the tests make a new controller after it, whose start weights then come
    // from the new level.
    void Build(std::string_view text) {
        level_ = test::Parse(text);
        board_.PrepareForLevel(level_);
        game::PlaceBoardTilesAndCovers(board_, level_);
    }

    LevelInfo level_;
    game::BoardEntity board_;
};

TEST_F(DynamicComplexityBoardTest, TheFreeSpaceChoosesTheSetting) {
    struct Case {
        std::string_view board;
        TileDivisionWeights expected;
    };
    // Each free cell counts 1; a neighbouring single-part tile adds 0.5 once however many free cells
    // touch it. Steps at 0, 3 and 6 free cells each move a quarter of the weight mass.
    const Case cases[] = {
        {"#Board\n0,0_1,0\n#BoardTiles\n1\n2\n", {2, 1, 1, 1}},          // 2 + 0.5, not 2 + 2 x 0.5
        {"#Board\n0,0,0,0_1,0\n#BoardTiles\n1\n2\n", {1, 2, 1, 1}},      // 4 + 0.5
        {"#Board\n0,0,0,0,0_1,0,0\n#BoardTiles\n1\n2\n", {1, 1, 2, 1}},  // 6 + 0.5
        {"#Board\n0,0,0,0_1,0\n#BoardTiles\n1\n1,2\n", {1, 2, 1, 1}},    // two parts add nothing
        {"#Board\n0_1,0_2\n#BoardTiles\n1\n2\n\n2\n3\n", {2, 1, 1, 1}},  // no free cell: step 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        Build(std::string(c.board) + "#Targets\n0=1\n");
        DynamicComplexityController controller(Settings());
        // Index 14 is level 15, which falls to the pack from 10. Base rate 1 with no losses is an
        // impact of 1, so a step's 0.25 of the mass of 4 adds 1.
        controller.Init(14, level_, board_, {1, {1}}, 0);
        ASSERT_TRUE(controller.HasSettingsPack());
        controller.TryAdaptTilesWeight(0);
        const auto& e = c.expected;
        ExpectWeights(level_.TileDivisionWeights, e.OnePart, e.TwoParts, e.ThreeParts, e.FourParts);
    }
}

TEST_F(DynamicComplexityBoardTest, StepsPacksAndTheRestoredStartWeights) {
    // f = 2 + 0.5 = 2.5 below step 3: step 0 shifts one-part tiles.
    Build("#Board\n0,0_1,0\n#BoardTiles\n1\n2\n#Targets\n0=1\n");
    DynamicComplexityController controller(Settings());
    controller.Init(14, level_, board_, {2, {1}}, 0);
    controller.TryAdaptTilesWeight(3);
    ExpectWeights(level_.TileDivisionWeights, 3, 1, 1, 1);  // 1 + 4 x 0.25 x 2
    // A level change in between lasts only until the next adapted figure.
    level_.TileDivisionWeights = {9, 9, 9, 9};
    controller.TryAdaptTilesWeight(4);
    ExpectWeights(level_.TileDivisionWeights, 3, 1, 1, 1);
    // From move 50 the pack has no settings: the weights stay restored.
    controller.TryAdaptTilesWeight(49);
    ExpectWeights(level_.TileDivisionWeights, 1, 1, 1, 1);

    // Free cells 4.5 use step 3, 7 steps 6.
    for (const auto& [board, expected] : std::vector<std::pair<std::string, TileDivisionWeights>>{
             {"#Board\n0,0,0,0_1,0\n#BoardTiles\n1\n2\n", {1, 3, 1, 1}},
             {"#Board\n0,0,0,0,0,0,0_1,0\n#BoardTiles\n1\n1,2\n", {1, 1, 3, 1}}}) {
        Build(board + "#Targets\n0=1\n");
        DynamicComplexityController stepped(Settings());
        stepped.Init(14, level_, board_, {2, {1}}, 0);
        stepped.TryAdaptTilesWeight(0);
        // Impact 2 doubles the step, so the weight it raises becomes 1 + 4 x 0.25 x 2 = 3.
        ExpectWeights(level_.TileDivisionWeights, expected.OnePart, expected.TwoParts, expected.ThreeParts,
                      expected.FourParts);
    }

    // Levels 1-9 have no pack; level 25 uses the pack from 20, whose settings start at move 5.
    for (const int levelIndex : {0, 8}) {
        DynamicComplexityController none(Settings());
        none.Init(levelIndex, level_, board_, {2, {1}}, 0);
        EXPECT_FALSE(none.HasSettingsPack());
    }
    Build("#Board\n0,0_1,0\n#BoardTiles\n1\n2\n#Targets\n0=1\n");
    DynamicComplexityController late(Settings());
    late.Init(24, level_, board_, {2, {1}}, 0);
    // Argument 2 is move 3, before the pack's first start, so no setting applies yet; argument 4
    // is move 5, where it begins.
    late.TryAdaptTilesWeight(2);
    ExpectWeights(level_.TileDivisionWeights, 1, 1, 1, 1);
    late.TryAdaptTilesWeight(4);
    ExpectWeights(level_.TileDivisionWeights, 3, 1, 1, 1);

    // Switched off by the designers or by the remote rate.
    DynamicComplexityController inactive(Settings(), false);
    inactive.Init(14, level_, board_, {2, {1}}, 0);
    // The controller before left 3 in the one-part weight, and this one was initialised with it.
    // That the weights then stay at 1 shows that a switched-off controller neither shifts nor
    // restores them.
    level_.TileDivisionWeights = {};
    inactive.TryAdaptTilesWeight(0);
    ExpectWeights(level_.TileDivisionWeights, 1, 1, 1, 1);
    DynamicComplexityController remoteOff(Settings());
    // The impact is 0, so no pack is taken although level 15 has one.
    remoteOff.Init(14, level_, board_, {-1, {1}}, 0);
    EXPECT_FALSE(remoteOff.HasSettingsPack());
}

}  // namespace
