/*
 * Drives the wheel's saved state and random draw through a booted game, checking what a player
 * could win, pay and keep. Tests shape the wheel with config JSON and by writing used-ball counts
 * straight into the prefs, then read back balls, spins, tokens and the pending sector. Draw tests
 * collect many results under a fixed seed and compare the set of sectors hit. Spin and refill
 * tests go on through relaunches or clock jumps, so they also cover what reaches the disk. A boot
 * must come before the first use of the wheel.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "game/events/wheel_of_fortune_data.h"
#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"

namespace {

using engine::TimeSpan;
using game::GameData;
using game::WheelOfFortuneData;
using game::WheelSpinType;

class WheelOfFortuneTest : public test::MetaTest {
  protected:
    // Looked up anew on each call, so no test holds a reference across a relaunch.
    static WheelOfFortuneData& Wheel() { return GameData::Inst().GetWheelOfFortuneData(); }
    // Stores the total used for a sector; it replaces the earlier value and does not add to it.
    // Ball and spin counts both follow from these keys, so a test can fake past spins without
    // rewards or events.
    void UseBalls(int sector, int count) {
        engine().prefs().SetInt("WheelOfFortuneBalls" + std::to_string(sector), count);
    }
    // The sectors a few thousand draws land on, with how often.
    static std::map<int, int> Draws(int count = 2000) {
        // The fixed seed makes the counts repeatable. Drawing alone uses up no ball, so thousands
        // of draws all see the same wheel.
        engine::Random::InitState(7);
        std::map<int, int> drawn;
        for (int i = 0; i < count; ++i) {
            ++drawn[Wheel().GetRandomSectorIndex()];
        }
        return drawn;
    }
    static std::set<int> Keys(const std::map<int, int>& drawn) {
        std::set<int> keys;
        for (const auto& [sector, times] : drawn) {
            keys.insert(sector);
        }
        return keys;
    }
    // Sets only the unlock level, so the sectors are those of the default wheel.
    static constexpr const char* kUnlocked = R"({"wheelOfFortuneFromLevel": 1})";
};

TEST_F(WheelOfFortuneTest, TheDrawHonoursBallsAndMinimumSpins) {
    BootWith(kUnlocked);
    ASSERT_TRUE(Wheel().IsUnlocked());
    ASSERT_TRUE(Wheel().RefillIfNeeded()) << "the default refill date is long past";
    EXPECT_EQ(Wheel().GetTotalBallsCount(), 11);
    EXPECT_EQ(Keys(Draws()), (std::set<int>{0, 1, 2, 3})) << "first spin: no sector with minSpins above 0";

    UseBalls(0, 2);
    UseBalls(1, 2);
    UseBalls(2, 1);  // five spins made
    // The spin count is the sum of the used balls: 2 + 2 + 1 = 5.
    EXPECT_EQ(Wheel().GetSpinsCount(), 5);
    EXPECT_EQ(Keys(Draws()), (std::set<int>{3, 4, 5, 6})) << "the sixth spin may win sector 6";

    UseBalls(3, 2);  // sectors 0 to 3 used up: weights 2, 1, 1 remain
    const auto drawn = Draws();
    EXPECT_EQ(Keys(drawn), (std::set<int>{4, 5, 6}));
    // Sector 4 holds 2 of the 4 remaining weight parts, so 2000 draws give about 1000; sectors 5
    // and 6 get about 500 each. The margin of 100 is more than four standard deviations.
    EXPECT_NEAR(drawn.at(4), 1000, 100);
    EXPECT_NEAR(drawn.at(5), 500, 100);

    UseBalls(5, 1);
    EXPECT_EQ(Wheel().GetBallsCount(5), 0);
    EXPECT_EQ(Keys(Draws()), (std::set<int>{4, 6})) << "a used-up sector never wins, whatever its weight";
    // Nine used is more than the sector ever had, as when a newer config grants fewer balls; the
    // count left must stop at 0.
    UseBalls(4, 9);
    EXPECT_EQ(Wheel().GetBallsCount(4), 0) << "never below 0";
}

// Walks the draw through its fallbacks: first sectors that have a ball, enough spins and a weight,
// then any with a ball by weight, then the first with a ball.
TEST_F(WheelOfFortuneTest, ASpinNeverLandsOnASectorWithoutABall) {
    BootWith(R"({"wheelOfFortuneFromLevel": 1, "wheelOfFortune": {"refillCooldownMinutes": 60, "sectors": [
        {"chance": 5, "balls": 1, "minSpins": 0, "reward": {"coins": 5}},
        {"chance": 1, "balls": 1, "minSpins": 9, "reward": {"coins": 9}},
        {"chance": 0, "balls": 1, "minSpins": 0, "reward": {"coins": 1}},
        {"chance": 3, "balls": 0, "minSpins": 0}]}})");
    Wheel().RefillAndReset();
    UseBalls(0, 1);
    // Only sector 2 qualifies, with a chance of 0; sector 1 waits for nine spins: the draw takes
    // the sectors that still have a ball.
    EXPECT_EQ(Keys(Draws(200)), (std::set<int>{1}));
    // Two spins are now made, still short of nine, and sector 2 with its chance of 0 holds the
    // last ball.
    UseBalls(1, 1);
    EXPECT_EQ(Keys(Draws(50)), (std::set<int>{2})) << "all weights 0: the first sector with a ball";
    UseBalls(2, 1);
    EXPECT_FALSE(Wheel().HasAnyBall());
    // With no ball left the draw still returns an index, here the last of the four, so a caller
    // can't take an index as proof of a win. StartSpin has to refuse by itself.
    EXPECT_EQ(Wheel().GetRandomSectorIndex(), 3);
    EXPECT_FALSE(Wheel().StartSpin(WheelSpinType::Ad).has_value()) << "no ball, no spin";
}

TEST_F(WheelOfFortuneTest, SpinsPayWithTheFreeSpinTokensOrAnAdAndCreditAtOnce) {
    BootWith(kUnlocked);
    Wheel().RefillIfNeeded();
    const auto spin = Wheel().StartSpin(WheelSpinType::Free);
    ASSERT_TRUE(spin.has_value());
    EXPECT_FALSE(Wheel().FreeSpinAvailable());
    EXPECT_EQ(Wheel().GetSpinsCount(), 1);
    // The first spin can land on sectors 0 to 3 only; sector 2 starts with one ball and the other
    // three with two.
    EXPECT_EQ(Wheel().GetBallsCount(*spin), (*spin == 2 ? 0 : 1));
    EXPECT_EQ(Wheel().PendingSpinSector(), *spin);
    const game::RewardRemoteConfig won =
        game::DefaultWheelOfFortune().sectors[static_cast<std::size_t>(*spin)].reward;
    EXPECT_EQ(Coins(), won.coins);
    EXPECT_EQ(Hammers(), won.hammers);
    ASSERT_EQ(Sent({"wheel_spin"}).size(), 1u);
    // spin_num counts the spins made before this one, so the first reports 0 and the third reports
    // 2.
    EXPECT_NE(Sent({"wheel_spin"})[0].find(R"("spin_num":0,"type":"free")"), std::string::npos)
        << Sent({"wheel_spin"})[0];

    EXPECT_FALSE(Wheel().StartSpin(WheelSpinType::Free).has_value()) << "the free spin is used";
    EXPECT_FALSE(Wheel().StartSpin(WheelSpinType::Token).has_value()) << "no token";
    EXPECT_EQ(Wheel().GetSpinsCount(), 1);
    Wheel().SetSpinTokensCount(1);
    ASSERT_TRUE(Wheel().StartSpin(WheelSpinType::Token).has_value());
    EXPECT_EQ(Wheel().SpinTokensCount(), 0);
    ASSERT_TRUE(Wheel().StartSpin(WheelSpinType::Ad).has_value());
    EXPECT_EQ(Wheel().GetSpinsCount(), 3);
    // Index 2 is the third event sent, which also shows that the two refused spins sent none.
    EXPECT_NE(Sent({"wheel_spin"})[2].find(R"("spin_num":2,"type":"ad")"), std::string::npos);
    Wheel().ClearPendingSpin();
    EXPECT_EQ(Wheel().PendingSpinSector(), -1);
}

// Covers both sides of the save: a kill before it must undo the whole spin, and a relaunch after
// it must keep the whole spin.
TEST_F(WheelOfFortuneTest, AKillDuringTheBallsRunKeepsTheSpinWhole) {
    BootWith(kUnlocked);
    Wheel().RefillIfNeeded();
    Wheel().SetSpinTokensCount(2);
    // Killed while the reward is being credited, before the spin's save.
    bool killed = false;
    const auto snapshot = [&](int) {
        // exchange returns the old flag, so only the first callback takes the snapshot. Both
        // currencies are watched because the drawn sector decides which one is credited.
        if (!std::exchange(killed, true)) {
            SnapshotDisk();
        }
    };
    GameData::Inst().GetCoinsData().OnAmountChanged().Add(snapshot);
    GameData::Inst()
        .GetBoostersData()
        .GetBoosterData(game::BoosterType::Hammer)
        .OnAmountChanged()
        .Add(snapshot);
    ASSERT_TRUE(Wheel().StartSpin(WheelSpinType::Token).has_value());
    ASSERT_TRUE(killed);
    RelaunchFromSnapshot(kUnlocked);
    EXPECT_EQ(Wheel().SpinTokensCount(), 2) << "the token is not spent";
    EXPECT_EQ(Wheel().GetSpinsCount(), 0);
    EXPECT_EQ(Wheel().PendingSpinSector(), -1);
    EXPECT_EQ(Coins() + Hammers(), 0);

    const auto spin = Wheel().StartSpin(WheelSpinType::Token);
    ASSERT_TRUE(spin.has_value());
    RelaunchWith(kUnlocked);
    EXPECT_EQ(Wheel().SpinTokensCount(), 1);
    EXPECT_EQ(Wheel().GetSpinsCount(), 1);
    EXPECT_EQ(Wheel().PendingSpinSector(), *spin) << "the lobby can still present it";
    // The sum accepts whichever of the three rewards the sector pays.
    EXPECT_GT(Coins() + Hammers() + Shuffles(), 0);
}

TEST_F(WheelOfFortuneTest, TheRefillComesOnceAPeriodAndClearsEveryKeyItMayHaveLeft) {
    BootWith(kUnlocked);
    EXPECT_TRUE(Wheel().RefillIfNeeded());
    EXPECT_FALSE(Wheel().RefillIfNeeded());
    EXPECT_EQ(Wheel().GetTimeToRefill(), TimeSpan::FromMinutes(1440));
    // Uses the free spin and a ball, so that the later refill has something to restore.
    Wheel().StartSpin(WheelSpinType::Free);
    Wheel().SetSpinTokensCount(4);
    UseBalls(13, 1);  // a sector of a longer list of old
    UseBalls(14, 1);
    clock_->Advance(TimeSpan::FromMinutes(1440));
    // At exactly 1440 minutes the time left is zero and no refill is due; one second more makes it
    // negative, and then it is.
    EXPECT_EQ(Wheel().GetTimeToRefill(), TimeSpan::Zero);
    EXPECT_FALSE(Wheel().RefillIfNeeded()) << "due only once the period is over";
    clock_->Advance(TimeSpan::FromSeconds(1));
    EXPECT_LT(Wheel().GetTimeToRefill(), TimeSpan::Zero);
    EXPECT_TRUE(Wheel().RefillIfNeeded());
    EXPECT_FALSE(Wheel().RefillIfNeeded());
    EXPECT_TRUE(Wheel().FreeSpinAvailable());
    EXPECT_EQ(Wheel().GetSpinsCount(), 0);
    EXPECT_EQ(Wheel().SpinTokensCount(), 4) << "tokens carry over";
    // The refill clears keys 0 to 13, twice the seven sectors, so key 13 goes and key 14 stays.
    EXPECT_FALSE(engine().prefs().HasKey("WheelOfFortuneBalls13"));
    EXPECT_TRUE(engine().prefs().HasKey("WheelOfFortuneBalls14")) << "beyond twice the seven sectors";
}

TEST_F(WheelOfFortuneTest, AWheelWithoutSectorsStaysOff) {
    BootWith(R"({"wheelOfFortuneFromLevel": 1, "wheelOfFortune": {"sectors": []}})");
    EXPECT_FALSE(Wheel().IsUnlocked());
    // The second call is there for the log check below: the error must appear once, however often
    // the wheel is asked.
    EXPECT_FALSE(Wheel().IsUnlocked());
    EXPECT_FALSE(Wheel().StartSpin(WheelSpinType::Ad).has_value());
    EXPECT_EQ(Wheel().GetRandomSectorIndex(), -1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "wheelOfFortune: it has no sectors"), 1);

    RelaunchWith(R"({"wheelOfFortuneFromLevel": 3})");
    EXPECT_FALSE(Wheel().IsUnlocked());
    // The saved index counts from 0, so index 2 is level 3, the unlock level set above.
    GameData::Inst().SetCurrentLevelIndex(2);
    EXPECT_TRUE(Wheel().IsUnlocked());
}

}  // namespace
