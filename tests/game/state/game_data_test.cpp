/*
 * Tests the stored player data behind GameData::Inst() and the side effects of changing it. The
 * instance is built on first use from the preferences, the clock and the registered neighbours, so
 * these have to be prepared before that call. ResetGameState or a relaunch drops it, and the next
 * Inst() reads the store again. Coin changes also report to the publisher and ask the cloud save
 * to run. The last test covers GameVisualData, which keeps a balance of its own for display.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/key_value_store.h"
#include "engine/object.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/state/state_fixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::GameData;

// Keeps one entry per save request, so the length counts the requests and the values show whether
// they were forced.
class FakeCloudSave final : public engine::Object, public game::ICloudSave {
  public:
    void SaveAllToCloudAfterDelay(bool force) override { forces.push_back(force); }
    std::vector<bool> forces;
};

class FakeLava final : public game::ILavaEventRules {
  public:
    explicit FakeLava(int count) : count_(count) {}
    game::LavaEventState GetState() override { return game::LavaEventState::InProgress; }
    // The returned chain is empty; the length goes out through the reference parameter, and that
    // is enough for the count to be lowered.
    std::optional<game::LavaEventRewardChain> GetCurrentChain(int& levelsCount) override {
        levelsCount = count_;
        return game::LavaEventRewardChain{};
    }

  private:
    int count_;
};

class GameDataTest : public test::StateTest {
  protected:
    // The publisher events of the coin economy, as (name, context).
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> EconomyEvents() const {
        // value() with a default lets a call without a name or context pass through the filter
        // without throwing.
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& call : PublisherCalls()) {
            const std::string name = call.value("name", "");
            if (name == "soft_income" || name == "soft_outcome") {
                found.emplace_back(name, call.value("json", ""));
            }
        }
        return found;
    }
};

TEST_F(GameDataTest, AFreshStoreGivesEveryDefault) {
    // The store keeps whole seconds, so the extra 400 ms are lost on the way. Reading back exactly
    // 9:00:00 shows that the value went through the store and was not taken from the clock.
    const DateTime start = DateTime(2024, 6, 3, 9, 0, 0, DateTimeKind::Utc).AddMilliseconds(400);
    // Has to precede the first Inst(), which records the launch time while it is constructed.
    clock_->Set(start);
    BootWith("{}");
    GameData& data = GameData::Inst();
    EXPECT_EQ(&GameData::Inst(), &data);

    EXPECT_EQ(data.GetCurrentLevelIndex(), 0);
    EXPECT_EQ(data.GetConsecutiveLossesAmount(), 0);
    EXPECT_FALSE(data.ResetWinstreakLikeOnLevelStart());
    EXPECT_EQ(data.PurchasedInApps(), "");
    EXPECT_EQ(data.RateUsShownOnLevel(), 0);
    EXPECT_EQ(data.GetCoins(), 0);
    EXPECT_FALSE(data.IsNoAdsPurchased());
    EXPECT_FALSE(data.IsPayer());
    EXPECT_TRUE(data.GetSettings().IsHapticOn());
    EXPECT_TRUE(data.GetSettings().IsSoundOn());
    EXPECT_TRUE(data.GetSettings().IsNotifOn());
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevel(), 0);
    EXPECT_EQ(data.GetSkillsData().GetSkillLevelUnclamped(), 0);
    EXPECT_EQ(data.GetBoostersData().GetAllBoosters().size(), 2u);
    EXPECT_EQ(data.GetLivesData().GetAmount(), 5);
    EXPECT_TRUE(data.GetLevelConfigs().empty());

    // The launch time: the construction time read back through the date encoding.
    EXPECT_EQ(data.PreviousSessionStartTime(), DateTime(2024, 6, 3, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(data.PreviousSessionStartTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(engine().prefs().GetString("LastSessionStartTime"), std::to_string(start.ToUnixSeconds()));

    // What the feature objects write while they are built.
    EXPECT_EQ(engine().prefs().GetInt("ChainVariant", -1), 0);
    // The seed is drawn at random, so the test pins its range: from 1 to one below the int
    // maximum.
    const int seed = engine().prefs().GetInt("LEChainsSeed");
    EXPECT_GE(seed, 1);
    EXPECT_LT(seed, std::numeric_limits<int>::max());
    EXPECT_TRUE(data.RaceData().Team().empty());
    const std::string name = data.OnlineData().PlayerName();
    // "Player" takes six characters and four more follow; the test leaves their content open.
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(name.substr(0, 6), "Player");
    EXPECT_EQ(engine().prefs().GetString("PlayerName"), name);
}

TEST_F(GameDataTest, ASecondLaunchReadsBackTheFirstOnesValues) {
    clock_->Set(DateTime(2024, 6, 3, 9, 0, 0, DateTimeKind::Utc));
    BootWith("{}");
    {
        // The scope ends this reference before the relaunch drops the instance it refers to.
        GameData& data = GameData::Inst();
        data.SetCurrentLevelIndex(11);
        data.ChangeCoins(340, "level_completion_reward");
        data.IncrementConsecutiveLosses();
        data.SetResetWinstreakLikeOnLevelStart(true);
        data.NoAdsPurchased();
        data.GetWinstreakData().LevelWon();
        data.GetBoostersData().GetBoosterData(game::BoosterType::Shuffle).AddBoosters(2, "soft");
        data.GetSettings().ToggleSound();
    }
    // Taken from the store before the relaunch, to show that the generated name and seed are kept
    // and not drawn anew.
    const std::string name = engine().prefs().GetString("PlayerName");
    const int seed = engine().prefs().GetInt("LEChainsSeed");

    clock_->Set(DateTime(2024, 6, 5, 18, 30, 0, DateTimeKind::Utc));
    RelaunchWith("{}");
    GameData& data = GameData::Inst();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 11);
    EXPECT_EQ(data.GetCoins(), 340);
    EXPECT_EQ(data.GetConsecutiveLossesAmount(), 1);
    EXPECT_TRUE(data.ResetWinstreakLikeOnLevelStart());
    EXPECT_TRUE(data.IsNoAdsPurchased());
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevelUnclampedForAnalytics(), 1);
    EXPECT_EQ(data.GetBoostersData().GetBoosterData(game::BoosterType::Shuffle).GetAmount(), 2);
    EXPECT_FALSE(data.GetSettings().IsSoundOn());
    EXPECT_EQ(data.OnlineData().PlayerName(), name) << "a stored name is kept";
    EXPECT_EQ(engine().prefs().GetInt("LEChainsSeed"), seed) << "the seed is drawn once";
    // Both starts share one key, so the old one has to be read before the new one overwrites it.
    // The property then shows the first launch while the store already holds the second.
    EXPECT_EQ(data.PreviousSessionStartTime(), DateTime(2024, 6, 3, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(engine().prefs().GetString("LastSessionStartTime"),
              std::to_string(DateTime(2024, 6, 5, 18, 30, 0, DateTimeKind::Utc).ToUnixSeconds()));
}

TEST_F(GameDataTest, TheLevelIndexNeverGoesBelowZeroOrWraps) {
    BootWith("{}");
    GameData& data = GameData::Inst();
    data.DecCurrentLevelIndex();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 0);
    EXPECT_FALSE(engine().prefs().HasKey("LevelIndex")) << "nothing written";
    // A negative index is raised to 0 instead of being refused or stored as it is.
    data.SetCurrentLevelIndex(-3);
    EXPECT_EQ(data.GetCurrentLevelIndex(), 0);
    // Adding one to the int maximum would overflow, which is undefined for signed integers; the
    // index has to end at MaxLevelIndex instead.
    data.SetCurrentLevelIndex(std::numeric_limits<int>::max());
    data.IncCurrentLevelIndex();
    EXPECT_EQ(data.GetCurrentLevelIndex(), GameData::MaxLevelIndex);
}

TEST_F(GameDataTest, PurchasesAreListedAndMakeAPayer) {
    BootWith("{}");
    GameData& data = GameData::Inst();
    std::vector<bool> noAdsHeard;
    data.OnNoAdsPurchased().Add([&](bool value) { noAdsHeard.push_back(value); });

    data.OnInAppPurchased("CoinsTier1");
    // The list records purchases, not distinct products, so a product bought again appears again.
    data.OnInAppPurchased("CoinsTier1");
    EXPECT_EQ(data.PurchasedInApps(), "CoinsTier1,CoinsTier1");
    EXPECT_TRUE(data.IsPayer());
    EXPECT_FALSE(data.IsNoAdsPurchased());

    data.NoAdsPurchased();
    // The flag is already set, so this call raises no event and the listener hears a single true.
    data.NoAdsPurchased();
    EXPECT_EQ(noAdsHeard, std::vector<bool>{true});

    RelaunchWith("{}");
    // With the purchase list gone, the ad-free flag is the one sign of payment left.
    engine().prefs().DeleteKey("PurchasedInApps");
    EXPECT_TRUE(GameData::Inst().IsPayer()) << "the ad-free purchase alone makes a payer";
}

TEST_F(GameDataTest, CoinChangesReportTheirAnalyticsAndARefusedSpendIsVisible) {
    BootWith("{}");
    FakeCloudSave cloud;
    game::Neighbours::SetCloudSave(engine::Handle<game::ICloudSave>(&cloud));
    GameData& data = GameData::Inst();

    EXPECT_TRUE(data.ChangeCoins(30, "level_completion_reward"));
    // 30 - 50 would give -20, so the spend is refused: the balance stays at 30 and neither an
    // economy event nor a save request follows.
    EXPECT_FALSE(data.ChangeCoins(-50, "out_of_space_continue"));
    EXPECT_EQ(data.GetCoins(), 30);
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "Attempt to set negative value | Key: SoftCurrency | Value: -20"));
    EXPECT_TRUE(data.ChangeCoins(-10, "booster_Hammer"));
    // A zero change counts as a success but sends no economy event.
    EXPECT_TRUE(data.ChangeCoins(0, "nothing"));
    // Quotes and backslashes must be escaped in the context or its JSON would break; the parse
    // below gets the place back unchanged.
    EXPECT_TRUE(data.ChangeCoins(5, "iap_\"Tier\"\\1"));

    // The amount is the size of the change without its sign, and the total is the balance after
    // it: spending 10 of 30 reports amount 10 and total 20.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"soft_income", R"({"amount":30,"total":30,"place":"level_completion_reward"})"},
        {"soft_outcome", R"({"amount":10,"total":20,"place":"booster_Hammer"})"},
        {"soft_income", R"({"amount":5,"total":25,"place":"iap_\"Tier\"\\1"})"},
    };
    EXPECT_EQ(EconomyEvents(), expected);
    EXPECT_EQ(engine::Json::parse(expected[2].second)["place"], "iap_\"Tier\"\\1");
    // Every change that was not refused asks for a save, the zero change too; the refused one not.
    EXPECT_EQ(cloud.forces, (std::vector<bool>{false, false, false, false}));
}

TEST_F(GameDataTest, CoinSumsStopAtTheIntRange) {
    BootWith("{}");
    GameData& data = GameData::Inst();
    // Leaves room for 5 more coins. Adding 100 then succeeds but stops at the maximum, and the
    // event reports the 5 really added, so the amounts still sum to the total.
    data.ChangeCoins(std::numeric_limits<int>::max() - 5, "a");
    EXPECT_TRUE(data.ChangeCoins(100, "b"));
    EXPECT_EQ(data.GetCoins(), std::numeric_limits<int>::max());
    const auto events = EconomyEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].second, R"({"amount":5,"total":2147483647,"place":"b"})");
}

TEST_F(GameDataTest, TheFirstInstanceLowersTheLavaCountToTheRunningChain) {
    BootWith("{}");
    // Written before the first Inst() of the test, since the count is lowered when the instance is
    // created. With no lava event registered, 3 drops to 0.
    engine().prefs().SetInt("LELevels", 3);
    EXPECT_EQ(GameData::Inst().GetLavaEventData().LevelsCompleted(), 0) << "no chain runs";

    // Drops the instance so that the next Inst() applies the rule afresh. The count and the
    // neighbour are set between the two calls.
    ResetGameState();
    engine().prefs().SetInt("LELevels", 7);
    // The smaller number wins: a stored 7 with a chain of 5 gives 5, and below a stored 4 with a
    // chain of 7 stays 4.
    game::Neighbours::SetLavaEvent(std::make_shared<FakeLava>(5));
    EXPECT_EQ(GameData::Inst().GetLavaEventData().LevelsCompleted(), 5);

    ResetGameState();
    engine().prefs().SetInt("LELevels", 4);
    game::Neighbours::SetLavaEvent(std::make_shared<FakeLava>(7));
    EXPECT_EQ(GameData::Inst().GetLavaEventData().LevelsCompleted(), 4);
}

TEST_F(GameDataTest, FreeCoinsUnlockClaimAndCoolDown) {
    BootWith("{}");
    GameData& data = GameData::Inst();
    game::CurrencyData& coins = data.GetCoinsData();
    EXPECT_EQ(coins.GetFreeCoinsTimeRemaining(), TimeSpan::Zero) << "never claimed";

    // Index 7 is the last locked one and 8 the first open one, so the pair pins the edge of the
    // unlock.
    data.SetCurrentLevelIndex(7);
    EXPECT_FALSE(coins.IsFreeCoinsUnlocked());
    data.SetCurrentLevelIndex(8);
    EXPECT_TRUE(coins.IsFreeCoinsUnlocked());

    // The claim starts a wait of 1440 minutes, which is 24 hours. After 23 hours one is left; two
    // more pass the end, and the result is zero, not minus one hour.
    coins.GiveFreeCoins();
    EXPECT_EQ(data.GetCoins(), 100);
    EXPECT_EQ(coins.GetFreeCoinsTimeRemaining(), TimeSpan::FromMinutes(1440));
    EXPECT_EQ(EconomyEvents().at(0).second, R"({"amount":100,"total":100,"place":"free_coins"})");
    clock_->Advance(TimeSpan::FromHours(23));
    EXPECT_EQ(coins.GetFreeCoinsTimeRemaining(), TimeSpan::FromHours(1));
    clock_->Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(coins.GetFreeCoinsTimeRemaining(), TimeSpan::Zero);
}

TEST_F(GameDataTest, TheDisplayedBalanceFollowsOnlyWhenAsked) {
    BootWith("{}");
    GameData& data = GameData::Inst();
    data.ChangeCoins(40, "x");
    // Takes over the balance of 40 as it is built, so the first Sync() finds no difference and
    // raises no event.
    game::GameVisualData visual(data);
    std::vector<int> heard;
    visual.CoinsChanged().Add([&](int amount) { heard.push_back(amount); });
    visual.Sync();
    EXPECT_TRUE(heard.empty()) << "already equal";
    // Lifts the real balance to 100 while the displayed one stays at 40 until it is told to move.
    data.ChangeCoins(60, "y");
    EXPECT_EQ(visual.GetCoins().GetAmount(), 40);
    // Moves the display alone, from 40 to 65, as a partial step would. Sync() then sets it to 100,
    // and the listener hears the new balances 65 and 100, not the differences.
    visual.GetCoins().ChangeAmount(25);
    visual.Sync();
    EXPECT_EQ(heard, (std::vector<int>{65, 100}));
}

}  // namespace
