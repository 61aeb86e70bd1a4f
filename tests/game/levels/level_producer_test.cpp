/*
 * Checks how a level number turns into a playable level: campaign files first, then an endless run
 * over a second list with rising complexity, recoloured targets and shifted seeds. The fixture
 * writes small level files into a temporary directory and fills sources_ to point at them. Tests
 * adjust sources_, build a LevelProducer from it and compare the returned LevelInfo and name.
 * Error paths are checked through the captured log.
 */
#include "game/levels/level_producer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/game/levels/levels_test_support.h"

namespace {

using game::InfiniteLevelsConfig;
using game::LevelComplexity;
using game::LevelFlag;
using game::LevelInfo;
using game::LevelProducer;
using game::LevelProducerSources;

// The targets text must end with a newline, because the #Settings heading follows it directly. The
// fill rate is a range: complexity 0.1 gives 0.05 and full complexity 0.5. The fill seed is one
// above the seed, so a test can tell the two apart.
std::string EndlessFile(int seed, int maxColors, std::string_view targets) {
    return "#Board\n0,0,0\n0,0,0\n#Targets\n" + std::string(targets) +
           "#Settings\nSeed=" + std::to_string(seed) + "\nMaxColors=" + std::to_string(maxColors) +
           "\n#BoardFill\nBoardFillSeed=" + std::to_string(seed + 1) + "\nBoardFillRate=0;0.5\n";
}

class LevelProducerTest : public ::testing::Test {
  protected:
    LevelProducerTest() : root_(std::filesystem::temp_directory_path() / RandomName()) {
        // Level Ci has seed i and a target of i + 1 parts, so a wrong index shows up in the values
        // as well as in the name.
        for (int i = 0; i < 30; ++i) {
            Write("Levels/C" + std::to_string(i), EndlessFile(i, 5, "0=" + std::to_string(i + 1) + "\n"));
        }
        Write("InfiniteLevels/E0", EndlessFile(100, 5, "0=10\n-1=1\n"));
        Write("InfiniteLevels/E1", EndlessFile(200, 7, "3=4;8\n"));
        Write("InfiniteLevels/Broken", "#Board\n9\n#Targets\n0=1\n");
        resources_.emplace(root_);
        // Points into resources_, which has to be filled first and must not be emplaced again
        // while sources_ is in use.
        sources_.resources = &*resources_;
        for (int i = 0; i < 30; ++i) {
            sources_.campaignLevels.push_back("C" + std::to_string(i));
        }
        sources_.infiniteLevelsConfig.levels = {"E0", "E1"};
        sources_.infiniteLevelsConfig.complexities = {{0.1f}, {0.2f}, {0.3f}, {0.4f}};
        sources_.infiniteLevelsConfig.cycledComplexities = {
            {0.5f}, {0.95f, true, false}, {0.85f, true, false}};
    }
    ~LevelProducerTest() override { std::filesystem::remove_all(root_); }

    // A random name keeps test runs from sharing a directory, which the destructor deletes with
    // all its content.
    static std::string RandomName() { return "blomp_levels_" + std::to_string(std::random_device{}()); }

    void Write(const std::string& name, const std::string& text) const {
        const auto path = root_ / (name + ".txt");
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a producer reads it.
        std::ofstream(path) << text;
    }

    std::filesystem::path root_;
    std::optional<engine::TextResources> resources_;
    LevelProducerSources sources_;
};

TEST_F(LevelProducerTest, CampaignLevelsComeFirstAtFullComplexity) {
    const LevelProducer producer(sources_);
    std::string name;
    // With 30 campaign levels, index 29 is the last of them and index 30 is endless index 0.
    const LevelInfo last = producer.GetLevelInfo(29, name);
    EXPECT_EQ(name, "C29");
    EXPECT_EQ(last.TargetsInfo.GetTargets()[0].Amount, 30);
    EXPECT_FLOAT_EQ(last.BoardFillRate, 0.5f);  // the b of a;b
    EXPECT_EQ(last.Seed, 29);

    // Endless index 0: first file, first complexity, cycle 0; recoloured, not raised, seeds + 0.
    const LevelInfo first = producer.GetLevelInfo(30, name);
    EXPECT_EQ(name, "E0");
    EXPECT_FLOAT_EQ(first.BoardFillRate, 0.05f);
    EXPECT_EQ(first.Seed, 100);
    EXPECT_EQ(first.BoardFillSeed, 101);
    const auto& targets = first.TargetsInfo.GetTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].Amount, 10);
    EXPECT_EQ(targets[1].Amount, 1);
    EXPECT_NE(targets[0].ColorId, targets[1].ColorId);
    EXPECT_GE(targets[1].ColorId, 0);  // the any-colour target gets a real colour
    EXPECT_EQ(first.Flag, LevelFlag::None);
}

// Endless files alternate, so even indices play E0 and odd ones E1. After the four plain
// complexities, index 10 is 6 steps into the three cycled ones: entry 0, cycle 2. The colour ids
// in the table are exact, so a change to the recolouring or its random draws changes them.
TEST_F(LevelProducerTest, TheEndlessCycleRecoloursRaisesAndShiftsPerIndex) {
    sources_.infiniteCycleTargetIncreaseRate = 0.5f;
    const LevelProducer producer(sources_);
    struct Case {
        int endlessIndex;
        std::string file;
        int cycle;
        LevelFlag flag;
        std::vector<game::LevelTargetInfo> targets;
    };
    // Four complexities, then three cycled ones: index 7 and 10 use the first cycled entry with
    // cycles 1 and 2. E1's target 4;8 is interpolated by the entry's rate first.
    const Case cases[] = {
        {1, "E1", 0, LevelFlag::None, {{1, 5}}},  // 4;8 at 0.2: 4.8 -> 5
        {4, "E0", 0, LevelFlag::None, {{4, 10}, {3, 1}}},
        {5, "E1", 0, LevelFlag::SuperHard, {{2, 8}}},       // hard at 0.95 with 7 colours
        {6, "E0", 0, LevelFlag::Hard, {{4, 10}, {2, 1}}},   // hard at 0.85 stays hard
        {7, "E1", 1, LevelFlag::None, {{2, 6 + 3}}},        // 6 + 0.5 x 6 x 1
        {10, "E0", 2, LevelFlag::None, {{4, 20}, {3, 3}}},  // 10 + 10; 1 + max(1, 2)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endlessIndex);
        std::string name;
        const LevelInfo info = producer.CreateInfiniteLevelAndSetupLevelName(c.endlessIndex, name);
        EXPECT_EQ(name, c.file);
        EXPECT_EQ(info.Flag, c.flag);
        EXPECT_EQ(info.TargetsInfo.GetTargets(), c.targets);
        const int base = c.file == "E0" ? 100 : 200;
        // Both seeds move by 13 per endless index: E0 at index 10 has 100 + 130 = 230 and a fill
        // seed of 231.
        EXPECT_EQ(info.Seed, base + 13 * c.endlessIndex);
        EXPECT_EQ(info.BoardFillSeed, base + 1 + 13 * c.endlessIndex);
    }
}

TEST_F(LevelProducerTest, TargetsGrowByAtLeastTheCycle) {
    const LevelProducer producer(sources_);
    sources_.infiniteCycleTargetIncreaseRate = 0.1f;
    const LevelProducer slow(sources_);
    std::string name;
    // One part at cycle 3: 0.3 rounds to 0, and the minimum of 3 applies.
    LevelInfo info =
        slow.CreateInfiniteLevelAndSetupLevelName(0.5f, LevelFlag::None, 0, 3, "InfiniteLevels/E0");
    EXPECT_EQ(info.TargetsInfo.GetTargets()[1].Amount, 1 + 3);
    EXPECT_EQ(info.TargetsInfo.GetTargets()[0].Amount, 10 + 3);
    EXPECT_EQ(info.Flag, LevelFlag::None);
    // Index 4 adds 52 to both seeds, with 32-bit wrap-around.
    info = producer.CreateInfiniteLevelAndSetupLevelName(0.5f, LevelFlag::Hard, 4, 0, "InfiniteLevels/E0");
    EXPECT_EQ(info.Seed, 152);
    EXPECT_EQ(info.Flag, LevelFlag::Hard);
}

TEST_F(LevelProducerTest, IntervalsSetTheCycle) {
    const std::vector<int> intervals = {5, 10};
    // Cycle 0 lasts 5 levels and cycle 1 lasts 10; after that the last interval repeats, so new
    // cycles start at 15, 25 and 35.
    const std::pair<int, int> expected[] = {{0, 0},  {4, 0},  {5, 1},  {14, 1}, {15, 2},
                                            {24, 2}, {25, 3}, {34, 3}, {35, 4}};
    for (const auto& [r, cycle] : expected) {
        EXPECT_EQ(LevelProducer::EvalInfiniteCycleIndex(r, intervals), cycle) << r;
    }
    sources_.infiniteTargetsIncreaseIntervals = intervals;
    const LevelProducer producer(sources_);
    std::string name;
    // Endless 10 is relative index 6: cycle 1 with the intervals (2 without).
    const LevelInfo info = producer.CreateInfiniteLevelAndSetupLevelName(10, name);
    EXPECT_EQ(info.TargetsInfo.GetTargets()[0].Amount, 10 + 1);
}

TEST_F(LevelProducerTest, UnusableRemoteListsFallBackToTheShippedOnesWithAnError) {
    test::LogCapture log;
    LevelProducerSources empty = sources_;
    empty.campaignLevels.clear();
    empty.infiniteLevelsConfig = {};
    // A single 0 rejects the whole list, including the valid 3.
    empty.infiniteTargetsIncreaseIntervals = {3, 0};
    const LevelProducer producer(empty);
    EXPECT_EQ(producer.Sources().campaignLevels, game::ShippedLevelsConfig().levels);
    EXPECT_EQ(producer.Sources().infiniteLevelsConfig.levels, game::ShippedInfiniteLevelsConfig().levels);
    EXPECT_FALSE(producer.Sources().infiniteLevelsConfig.cycledComplexities.empty());
    EXPECT_TRUE(producer.Sources().infiniteTargetsIncreaseIntervals.empty());
    // The whole vector is compared, so the order of the messages and the absence of others are
    // checked too.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "The campaign level list is empty; using the shipped list",
                  "The endless level list is empty; using the shipped list",
                  "The endless cycled complexities are empty; using the shipped ones",
                  "Endless target increase intervals must be above 0, got [3, 0]; using none"}));
}

TEST_F(LevelProducerTest, MissingOrBrokenFilesPlayTheBuiltInLevel) {
    test::LogCapture log;
    // With one campaign level, index 0 takes the missing file and index 1 is already the first
    // endless level, the broken one.
    sources_.campaignLevels = {"Missing"};
    sources_.infiniteLevelsConfig.levels = {"Broken"};
    const LevelProducer producer(sources_);
    std::string name;
    const LevelInfo missing = producer.GetLevelInfo(0, name);
    EXPECT_EQ(name, "Fallback");
    EXPECT_EQ(missing.FieldWidth, 5);
    const LevelInfo broken = producer.GetLevelInfo(1, name);
    EXPECT_EQ(name, "Fallback");
    EXPECT_EQ(broken.TargetsInfo.GetTargets().size(), 2u);
    // Copied before the last call below, which loads the missing level again. That call also shows
    // that a negative index gives the same level as index 0.
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Level file not found: Levels/Missing");
    EXPECT_EQ(errors[1], "Level InfiniteLevels/Broken cannot be played: Unknown cell type: 9");
    EXPECT_EQ(producer.GetLevelInfo(-3, name), missing);
}

TEST_F(LevelProducerTest, AnEndlessFileWithMoreTargetsThanColoursLosesTheExtraOnes) {
    // Three targets meet MaxColors=2. Each target needs a colour of its own, so two remain and a
    // single error is logged.
    Write("InfiniteLevels/Crowded", EndlessFile(1, 2, "0=1\n1=1\n-1=1\n"));
    const LevelProducer producer(sources_);
    test::LogCapture log;
    const LevelInfo info =
        producer.CreateInfiniteLevelAndSetupLevelName(0.5f, LevelFlag::None, 0, 0, "InfiniteLevels/Crowded");
    EXPECT_EQ(info.TargetsInfo.GetTargets().size(), 2u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
