/*
 * Checks how stars gathered in levels become stage progress and rewards in the collectible event.
 * Stars wait as pending items until ApplyPendingItems adds them to the stored count, pays for the
 * stages they fill and carries the rest over; ClearPendingItems drops them instead. After the
 * fixed stages an endless pool supplies targets and rewards, worked out from the stage index so
 * that they repeat on every run. The remaining tests cover a kill in the middle of a payout and
 * configs that cannot run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/seeded_random.h"
#include "game/meta/meta_fixture.h"
#include "game/state/collectible_event_data.h"
#include "game/state/game_data.h"

namespace {

using game::CollectibleEventData;
using game::GameData;
using game::RewardRemoteConfig;

constexpr const char* kUnlocked = R"({"collectibleEventUnlockLevel": 1})";

class CollectibleEventTest : public test::MetaTest {
  protected:
    static CollectibleEventData& Collectible() { return GameData::Inst().GetCollectibleEventData(); }
    // Leaves the stars pending: stored progress does not move until ApplyPendingItems is called.
    static void Collect(int stars) {
        for (int i = 0; i < stars; ++i) {
            Collectible().AddPendingItem();
        }
    }
    [[nodiscard]] std::vector<std::string> StagesDone() const { return Sent({"coll_stage_done"}); }
};

TEST_F(CollectibleEventTest, AWonLevelsStarsFillTheStage) {
    BootWith(kUnlocked);
    ASSERT_TRUE(Collectible().IsUnlocked());
    Collectible().ForceSetProgress(0, 8);
    Collect(5);
    // The sum is 8 + 5 = 13, but the count shown stops at the target of 10. The surplus is not
    // lost, as the 3 items stored for the next stage show below.
    EXPECT_EQ(Collectible().ItemsCount(), 10) << "clamped to the target while pending";
    Collectible().ApplyPendingItems();
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(Collectible().StageIndex(), 1);
    EXPECT_EQ(Collectible().StoredItems(), 3);
    // The raw number of stars applied is kept here, not the clamped one, after the pending count
    // goes back to 0.
    EXPECT_EQ(Collectible().PreviousPendingItems, 5);
    EXPECT_EQ(Collectible().PendingItems, 0);
    ASSERT_EQ(StagesDone().size(), 1u);
    EXPECT_NE(StagesDone()[0].find(R"("stage":0)"), std::string::npos);
    EXPECT_EQ(Sent({"soft_income"}).back(),
              R"(soft_income {"amount":25,"total":25,"place":"collectible_event"})");

    // A dropped level's stars count for nothing.
    Collect(3);
    // Without this call the next apply would raise the stored items from 3 to 6.
    Collectible().ClearPendingItems();
    Collectible().ApplyPendingItems();
    EXPECT_EQ(Collectible().StoredItems(), 3);
}

TEST_F(CollectibleEventTest, ManyStarsCompleteSeveralStagesAtOnce) {
    BootWith(kUnlocked);
    // The first two targets take 10 and 20 of the 40 stars. The 10 left over fall short of the
    // third target, 35.
    Collect(40);
    Collectible().ApplyPendingItems();
    EXPECT_EQ(Collectible().StageIndex(), 2);
    EXPECT_EQ(Collectible().StoredItems(), 10);
    EXPECT_EQ(Collectible().ItemsTargetCount(), 35);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(Hammers(), 1);
    ASSERT_TRUE(Collectible().PendingReward.has_value());
    EXPECT_EQ(*Collectible().PendingReward, RewardRemoteConfig(0, 1, 0)) << "the gift shows the last stage";
    // This is the target of stage 1, the last one completed, not that of the current stage.
    EXPECT_EQ(Collectible().PreviousTargetCount, 20);
    EXPECT_EQ(StagesDone().size(), 2u);
}

TEST_F(CollectibleEventTest, EndlessStagesAreTheSameOnEveryRun) {
    BootWith(kUnlocked);
    const std::vector<game::CollectibleEventStageConfig> pool = game::DefaultCollectibleEvent().infStages;
    Collectible().ForceSetProgress(12, 0);
    // The stage index seeds the draw, so the target can be recomputed on any run without being
    // stored. 17 is the length of one pass through the pool.
    EXPECT_EQ(Collectible().ItemsTargetCount(),
              pool[static_cast<std::size_t>(game::SeededRandom(12).Next(17))].items);
    const int target = Collectible().ItemsTargetCount();
    std::vector<RewardRemoteConfig> rewards;
    std::vector<int> targets;
    for (int stage = 12; stage < 12 + 3 * 17; ++stage) {
        Collectible().ForceSetProgress(stage, 0);
        rewards.push_back(Collectible().NextReward());
        targets.push_back(Collectible().ItemsTargetCount());
    }
    // Stages 12 to 16 end the first pass; 17 and 18 open the next with the pool's first two.
    EXPECT_EQ(rewards[5], pool[0].reward);
    EXPECT_EQ(rewards[6], pool[1].reward);
    // Entry 22 is stage 34 = 2 * 17, the start of the third pass. Passes are counted from stage 0,
    // which is why stage 12 falls inside one.
    EXPECT_EQ(rewards[22], pool[0].reward);
    RelaunchWith(kUnlocked);
    for (int stage = 12; stage < 12 + 3 * 17; ++stage) {
        // Progress is set anew for each stage, so a match with the first run can come from the
        // stage index alone.
        Collectible().ForceSetProgress(stage, 0);
        ASSERT_EQ(Collectible().NextReward(), rewards[static_cast<std::size_t>(stage - 12)]) << stage;
        ASSERT_EQ(Collectible().ItemsTargetCount(), targets[static_cast<std::size_t>(stage - 12)]) << stage;
    }
    Collectible().ForceSetProgress(12, 0);
    EXPECT_EQ(Collectible().ItemsTargetCount(), target);
}

TEST_F(CollectibleEventTest, AKilledStageIsNeitherLostNorPaidTwice) {
    BootWith(kUnlocked);
    Collectible().ForceSetProgress(0, 9);
    // One more star fills the stage, and the snapshot is taken as its coins arrive. A payout saved
    // ahead of the stage would leave 25 coins beside stage 0 and be paid again.
    GameData::Inst().GetCoinsData().OnAmountChanged().Add([this](int) { SnapshotDisk(); });
    Collect(1);
    Collectible().ApplyPendingItems();
    RelaunchFromSnapshot(kUnlocked);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Collectible().StageIndex(), 0);
    EXPECT_EQ(Collectible().StoredItems(), 9);
    Collect(1);
    Collectible().ApplyPendingItems();
    // This relaunch starts from the finished save, where the coins and the new stage must both be
    // present.
    RelaunchWith(kUnlocked);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(Collectible().StageIndex(), 1);
    EXPECT_EQ(Collectible().StoredItems(), 0);
}

TEST_F(CollectibleEventTest, WithoutFixedStagesTheRunStartsInThePool) {
    BootWith(R"({"collectibleEventUnlockLevel": 1, "collectibleEvent": {"stages": [], "infStages": [
        {"items": 4, "reward": {"coins": 7}}, {"items": 6, "reward": {"coins": 9}}]}})");
    ASSERT_TRUE(Collectible().IsUnlocked());
    const int pool[] = {4, 6};
    // Target and reward are chosen separately: rewards open the pass in pool order, while the
    // target is a seeded draw. The reward of 7 may therefore come with a target of 6.
    EXPECT_EQ(Collectible().ItemsTargetCount(), pool[game::SeededRandom(0).Next(2)]);
    EXPECT_EQ(Collectible().NextReward().coins, 7);
    Collect(Collectible().ItemsTargetCount());
    Collectible().ApplyPendingItems();
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(Collectible().StageIndex(), 1);
    EXPECT_EQ(Collectible().NextReward().coins, 9);
    EXPECT_EQ(Collectible().ItemsTargetCount(), pool[game::SeededRandom(1).Next(2)]);
}

TEST_F(CollectibleEventTest, SectionsThatCannotRunLeaveTheEventOff) {
    struct Case {
        const char* section;
        const char* error;
    };
    for (const Case& c : {
             // The cases are an empty endless pool beside a valid fixed stage, a fixed stage with
             // a target of 0, and a negative target in second place in the pool. One bad entry is
             // enough to turn off the whole event.
             Case{R"({"stages": [{"items": 10}], "infStages": []})", "has no endless stages"},
             Case{R"({"stages": [{"items": 0}], "infStages": [{"items": 5}]})", "needs no items"},
             Case{R"({"stages": [], "infStages": [{"items": 5}, {"items": -1}]})", "needs no items"},
         }) {
        RelaunchWith(std::string(R"({"collectibleEventUnlockLevel": 1, "collectibleEvent": )") + c.section +
                     "}");
        EXPECT_FALSE(Collectible().IsUnlocked()) << c.section;
        EXPECT_EQ(Collectible().ItemsTargetCount(), 0);
        Collect(3);
        Collectible().ApplyPendingItems();  // would loop for ever on a target of 0
        EXPECT_EQ(Collectible().StageIndex(), 0);
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.error), 1) << c.section;
    }
    RelaunchWith(R"({"collectibleEventUnlockLevel": 5})");
    EXPECT_FALSE(Collectible().IsUnlocked());
    // Index 4 is level 5, the unlock level itself, so the limit is inclusive.
    GameData::Inst().SetCurrentLevelIndex(4);
    EXPECT_TRUE(Collectible().IsUnlocked());
}

}  // namespace
