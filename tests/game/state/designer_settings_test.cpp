/*
 * Checks the interpolation of the designer curve and then loads the settings assets that ship with
 * the game. LoadDesignerSettings does not throw on a missing asset: it logs an error and returns a
 * record with default values. The asset tests therefore look at the captured log as well as at the
 * loaded values.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/records/designer_settings.h"
#include "game/state/player_records.h"
#include "support/engine_fixture.h"

namespace {

using game::DesignerCurve;

TEST(DesignerCurveTest, StraightLinesBetweenKeysAndHeldEnds) {
    // Between keys the value moves in a straight line: 0.5 lies halfway from 0.2 to 0 and gives
    // 0.1, and 1.5 lies halfway from 0 to -0.15 and gives -0.075. Before the first key and after
    // the last, the end value holds.
    const DesignerCurve curve{{{0, 0.2f}, {1, 0}, {2, -0.15f}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-3), 0.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.1f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), -0.075f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), -0.15f);
    // A curve without keys evaluates to 0, so an unset curve is harmless to evaluate.
    EXPECT_FLOAT_EQ(DesignerCurve{}.Evaluate(1), 0);
    // Both keys sit at 1, so the segment between them has no width to interpolate over. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_FLOAT_EQ((DesignerCurve{{{1, 3}, {1, 5}}}.Evaluate(1)), 3)
        << "a step keeps its left value at the key";
}

// The shipped assets, read from the repository's resources.
class ShippedSettingsTest : public test::EngineTest {
  protected:
    // Shipped() is static because it runs before the base class is constructed, when no member can
    // be used yet.
    ShippedSettingsTest() : test::EngineTest(Shipped()) {}
    static engine::EngineOptions Shipped() {
        engine::EngineOptions options = Quiet();
        options.resourcesDir = BLOMP_DEFAULT_RESOURCES_DIR;
        return options;
    }
    // Reports the first error's text itself, so a failure shows the message and not just a false
    // result.
    [[nodiscard]] bool NoErrors() const {
        for (const auto& line : log_) {
            if (line.type == engine::LogType::Error) {
                ADD_FAILURE() << line.message;
                return false;
            }
        }
        return true;
    }
};

TEST_F(ShippedSettingsTest, EveryAssetReadsCleanly) {
    using namespace game;
    const auto merge = LoadDesignerSettings<MergeSettingsScriptable>(MergeSettingsScriptable::Resource);
    EXPECT_EQ(merge.mergeGroupDelays, (std::vector<float>{0.1f, 0.07f}));
    EXPECT_EQ(merge.mergeUpScaleEase, "OutSine");

    const auto game = LoadDesignerSettings<GameSettingsScriptable>(GameSettingsScriptable::Resource);
    EXPECT_FALSE(game.mergeDurations.empty());
    EXPECT_FALSE(game.refillDurations.empty());
    EXPECT_FALSE(game.matchColors.empty());

    const auto firstTry = LoadDesignerSettings<FirstTryLevelAdaptationSettingsScriptable>(
        FirstTryLevelAdaptationSettingsScriptable::Resource);
    EXPECT_EQ(firstTry.GetAdaptations().size(), 3u) << "one per win-streak level";

    const auto curves = LoadDesignerSettings<LevelComplexityControllerSettingsScriptable>(
        LevelComplexityControllerSettingsScriptable::Resource);
    EXPECT_FLOAT_EQ(curves.GetPickupOneWeightCurve().Evaluate(1), 0) << "rate 1 is the level as written";
    EXPECT_NE(curves.GetPickupTwoWeightCurve().Evaluate(0), curves.GetPickupThreeWeightCurve().Evaluate(0));

    const auto dynamic = LoadDesignerSettings<DynamicComplexityControllerSettingsScriptable>(
        DynamicComplexityControllerSettingsScriptable::Resource);
    ASSERT_FALSE(dynamic.GetLevelIntervalSettings().empty());
    // Starts below zero so that a first interval at level 0 passes. The strict comparison also
    // rejects two intervals with the same start.
    int previous = -1;
    for (const auto& interval : dynamic.GetLevelIntervalSettings()) {
        EXPECT_GT(interval.fromLevel, previous) << "sorted by fromLevel";
        previous = interval.fromLevel;
        ASSERT_FALSE(interval.settingsPackScriptable.GetIntervalSettings().empty());
    }

    const auto tolerance =
        LoadDesignerSettings<LevelToleranceSettingsScriptable>(LevelToleranceSettingsScriptable::Resource);
    EXPECT_FALSE(tolerance.config.tolerances.empty());

    const auto boosters = BoostersConfig::LoadShippedConfigs();
    ASSERT_EQ(boosters.size(), 2u);
    EXPECT_EQ(boosters[0].Type, BoosterType::Hammer);
    EXPECT_EQ(boosters[1].PrefKey, "Shuffle");
    // A missing asset would come back as defaults, which could satisfy some of the checks above;
    // the log is what gives it away.
    EXPECT_TRUE(NoErrors());
}

TEST_F(ShippedSettingsTest, AMissingOrFaultyAssetGivesTheNewAssetValues) {
    const auto missing = game::LoadDesignerSettings<game::MergeSettingsScriptable>("Settings/NoSuchAsset");
    EXPECT_FLOAT_EQ(missing.mergeScaleRateZ, 1.4f);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Designer settings Settings/NoSuchAsset not found"));
}

}  // namespace
