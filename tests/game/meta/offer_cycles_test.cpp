/*
 * Drives two timed offers, the chain offer and the conversion offer, through their cycles on a
 * clock that the tests set by hand. Each test boots a small JSON config, questions the offer,
 * moves the clock to just around a limit and questions it again. The questions are not passive:
 * asking for the state can itself start a new cycle, so the order of queries and clock changes is
 * part of each test. The offers are reached through the GameData singleton.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/chain_offer_data.h"
#include "game/meta/conversion_offer_data.h"
#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::ChainOfferStatus;

// One variant: a free block, a bought block, a free block. Open an hour, resting two.
constexpr const char* kChainConfig = R"({"chainOfferFromLevel": 5, "chainOffer": {
    "timerMinutes": 60, "cooldownMinutes": 120, "variants": [{"blocks": [
        {"reward": {"coins": 10}}, {"reward": {"coins": 20}, "inAppId": "ChainOffer1"},
        {"reward": {"coins": 30}}]}]}})";

class ChainOfferCycleTest : public test::MetaTest {
  protected:
    game::ChainOfferData& Chain() { return game::GameData::Inst().GetChainOfferData(); }
    // Takes the level as players count it, from 1, and stores an index from 0: AtLevel(5) sets
    // index 4, the first that meets chainOfferFromLevel 5.
    void AtLevel(int number) { game::GameData::Inst().SetCurrentLevelIndex(number - 1); }
};

TEST_F(ChainOfferCycleTest, LockedBelowItsLevelAndNoCycleStarts) {
    BootWith(kChainConfig);
    AtLevel(4);
    // Asked before ShownTime because at level 5 this same query would start a cycle; the date
    // still being kNeverDate below shows that the level check stops it.
    EXPECT_EQ(Chain().GetState(), ChainOfferStatus::Locked);
    EXPECT_EQ(Chain().ClaimedBlocks(), 0);
    EXPECT_EQ(Chain().ShownTime(), game::prefs::kNeverDate) << "a locked offer starts no cycle";
    EXPECT_FALSE(Chain().ShouldForceOpen());
}

TEST_F(ChainOfferCycleTest, TheFirstUnlockedQueryStartsACycleThatRunsOnTheClock) {
    BootWith(kChainConfig);
    AtLevel(5);
    const DateTime start = clock_->UtcNow();
    ASSERT_EQ(Chain().GetState(), ChainOfferStatus::Available);
    EXPECT_EQ(Chain().ShownTime(), start);
    EXPECT_EQ(Chain().CurrentVariantIndex(), 0);
    EXPECT_TRUE(Chain().ShowWidgetNotification());
    // Badge off and one block taken, so that the new cycle at the end has something to reset.
    Chain().SetShowWidgetNotification(false);
    Chain().BlockClaimed();

    // Both limits are "more than": the open time, then the open time and the rest.
    struct Step {
        TimeSpan at;
        ChainOfferStatus state;
        int claimed;
    };
    // Open for 60 minutes and resting for 120, a cycle is over after 180. Minute 60 itself still
    // reads Available and minute 180 still Cooldown; one second more tips each over. The last step
    // starts a new cycle and moves the shown time, so it has to stay last.
    for (const Step& s :
         {Step{TimeSpan::FromMinutes(60), ChainOfferStatus::Available, 1},
          Step{TimeSpan::FromMinutes(60) + TimeSpan::FromSeconds(1), ChainOfferStatus::Cooldown, 1},
          Step{TimeSpan::FromMinutes(180), ChainOfferStatus::Cooldown, 1},
          Step{TimeSpan::FromMinutes(180) + TimeSpan::FromSeconds(1), ChainOfferStatus::Available, 0}}) {
        clock_->Set(start + s.at);
        EXPECT_EQ(Chain().GetState(), s.state) << s.at;
        EXPECT_EQ(Chain().ClaimedBlocks(), s.claimed) << s.at;
    }
    EXPECT_EQ(Chain().ShownTime(), clock_->UtcNow()) << "the new cycle starts now";
    EXPECT_TRUE(Chain().ShowWidgetNotification()) << "a new cycle lights the badge again";
    EXPECT_EQ(Chain().GetTimerRemaining(), TimeSpan::FromMinutes(60));
}

TEST_F(ChainOfferCycleTest, TakingEveryBlockClaimsTheOfferUntilTheCycleEnds) {
    BootWith(kChainConfig);
    AtLevel(5);
    const DateTime start = clock_->UtcNow();
    // Three passes for the three blocks of the variant. The assertion before each claim shows that
    // the offer stays open until the last one is taken.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Chain().GetState(), ChainOfferStatus::Available);
        Chain().BlockClaimed();
    }
    EXPECT_EQ(Chain().GetState(), ChainOfferStatus::Claimed);
    // Minute 150 lies between the end of the open time at 60 and the end of the cycle at 180,
    // where an offer with a block left would read Cooldown.
    clock_->Set(start + TimeSpan::FromMinutes(150));
    EXPECT_EQ(Chain().GetState(), ChainOfferStatus::Claimed) << "claimed wins over the rest";
    clock_->Set(start + TimeSpan::FromMinutes(181));
    EXPECT_EQ(Chain().GetState(), ChainOfferStatus::Available);

    std::vector<std::string> blocks;
    for (const auto& sent : Sent({"chain_claimed"})) {
        // Keeps the text from the block key to the end, closing brace included, so the comparison
        // holds only while block is the last field. An event without that key would make substr
        // throw.
        blocks.push_back(sent.substr(sent.find("\"block\"")));
    }
    EXPECT_EQ(blocks, (std::vector<std::string>{"\"block\":0}", "\"block\":1}", "\"block\":2}"}))
        << "the first block taken in a cycle is block 0";
}

TEST_F(ChainOfferCycleTest, ForcedOpeningOnlyOnAFreeNextBlockAndNotTwiceInTwoHours) {
    // Open five hours here, so that two hours fit in one cycle.
    std::string config = kChainConfig;
    // 18 is the length of the replaced text, key, colon, space and 60 together. With the rest
    // still at 120 minutes, this cycle ends after 420.
    config.replace(config.find("\"timerMinutes\": 60"), 18, "\"timerMinutes\": 300");
    BootWith(config);
    AtLevel(5);
    const DateTime start = clock_->UtcNow();
    EXPECT_TRUE(Chain().ShouldForceOpen()) << "never forced open, the next block is free";
    Chain().OnForcedOpen();
    EXPECT_EQ(Chain().LastOpen(), start);
    clock_->Set(start + TimeSpan::FromHours(2));
    EXPECT_FALSE(Chain().ShouldForceOpen()) << "two hours are not more than two hours";
    clock_->Set(start + TimeSpan::FromHours(2) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(Chain().ShouldForceOpen());
    // Takes free block 0, which puts bought block 1 next; the claim after it puts free block 2
    // next. The clock stands still meanwhile, so only the next block changes the answer.
    Chain().BlockClaimed();
    EXPECT_FALSE(Chain().ShouldForceOpen()) << "the next block is bought, not free";
    Chain().BlockClaimed();
    EXPECT_TRUE(Chain().ShouldForceOpen()) << "free again";
    clock_->Set(start + TimeSpan::FromMinutes(301));
    EXPECT_FALSE(Chain().ShouldForceOpen()) << "resting";

    // A new cycle forgets the last forced opening.
    Chain().OnForcedOpen();
    // Minute 421 is past 300 + 120. The last forced opening was at minute 301, exactly two hours
    // before and so not long enough ago; the offer may open again only because the new cycle drops
    // that date.
    clock_->Set(start + TimeSpan::FromMinutes(421));
    // Has to be read before ShouldForceOpen, the query that starts the new cycle: the old date is
    // still here now and is kNeverDate afterwards.
    EXPECT_EQ(Chain().LastOpen(), clock_->UtcNow() - TimeSpan::FromMinutes(120));
    EXPECT_TRUE(Chain().ShouldForceOpen());
    EXPECT_EQ(Chain().LastOpen(), game::prefs::kNeverDate);
}

TEST_F(ChainOfferCycleTest, TimeLeftAskedOutsideTheOpenTimeIsLoggedAndStillAnswered) {
    BootWith(kChainConfig);
    AtLevel(5);
    const DateTime start = clock_->UtcNow();
    ASSERT_EQ(Chain().GetState(), ChainOfferStatus::Available);
    clock_->Set(start + TimeSpan::FromMinutes(70));
    // The open time ended ten minutes ago, so 60 - 70 gives -10. The result is not cut at zero,
    // and callers outside the open time must expect a negative span.
    EXPECT_EQ(Chain().GetTimerRemaining(), -TimeSpan::FromMinutes(10));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Getting chain offer time left in weird state: Cooldown"),
              1);
}

TEST_F(ChainOfferCycleTest, WithNoVariantsTheOfferNeverReadsAsAvailable) {
    BootWith(R"({"chainOfferFromLevel": 1, "chainOffer": {"timerMinutes": 60, "variants": []}})");
    // With an empty list there is no block left to take, which reads as Claimed.
    EXPECT_EQ(Chain().GetState(), ChainOfferStatus::Claimed);
    EXPECT_FALSE(Chain().CurrentVariant().has_value());
    EXPECT_FALSE(Chain().ShouldForceOpen());
}

// Offered a day, resting three.
constexpr const char* kConversionConfig = R"({"showConversionOfferAfterLevel": 10,
    "conversionOfferDurationHours": 24, "conversionOfferCooldownHours": 72})";

class ConversionOfferCycleTest : public test::MetaTest {
  protected:
    game::ConversionOfferData& Offer() { return game::GameData::Inst().GetConversionOfferData(); }
};

TEST_F(ConversionOfferCycleTest, TheFirstLookStartsACycleAndTheLimitsAreMoreThan) {
    BootWith(kConversionConfig);
    const DateTime start = clock_->UtcNow();
    EXPECT_FALSE(Offer().EvalCooldownState()) << "a fresh install starts a cycle at once";
    EXPECT_EQ(Offer().ShowTime(), start);
    struct Step {
        TimeSpan at;
        bool cooldown;
    };
    // 24 hours on offer and 72 of rest make 96. Both limits still belong to the phase they end,
    // and the unchanged ShowTime proves that no query here starts a cycle early.
    for (const Step& s : {Step{TimeSpan::FromHours(24), false},
                          Step{TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1), true},
                          Step{TimeSpan::FromHours(96), true}}) {
        clock_->Set(start + s.at);
        EXPECT_EQ(Offer().EvalCooldownState(), s.cooldown) << s.at;
        EXPECT_EQ(Offer().ShowTime(), start);
    }
    // Goes back from hour 96 to hour 24, still after the start, so the cycle is evaluated as
    // usual: no time is left, though the offer is not yet in cooldown.
    clock_->Set(start + TimeSpan::FromHours(24));
    EXPECT_EQ(Offer().GetTimeRemaining(), TimeSpan::Zero);
    clock_->Set(start + TimeSpan::FromHours(96) + TimeSpan::FromSeconds(1));
    EXPECT_FALSE(Offer().EvalCooldownState());
    EXPECT_EQ(Offer().ShowTime(), clock_->UtcNow()) << "a new cycle";
    EXPECT_EQ(Offer().GetTimeRemaining(), TimeSpan::FromHours(24));
}

TEST_F(ConversionOfferCycleTest, AClockSetBackBeforeTheStartKeepsTheOfferAway) {
    BootWith(kConversionConfig);
    const DateTime start = clock_->UtcNow();
    ASSERT_FALSE(Offer().EvalCooldownState());
    // The time since the start is now negative. That counts as cooldown and leaves the start
    // alone, so the same cycle goes on once the clock is right again.
    clock_->Set(start - TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Offer().EvalCooldownState());
    EXPECT_EQ(Offer().ShowTime(), start) << "no new cycle from a clock that went back";
    clock_->Set(start + TimeSpan::FromMinutes(1));
    EXPECT_FALSE(Offer().EvalCooldownState());
}

TEST_F(ConversionOfferCycleTest, HiddenBelowItsLevelOnceBoughtAndForPayers) {
    BootWith(kConversionConfig);
    game::GameData& data = game::GameData::Inst();
    // Indexes count from 0, so 8 is level 9. Level 10 itself already shows the offer, although the
    // config key says "after".
    data.SetCurrentLevelIndex(8);
    EXPECT_TRUE(Offer().OfferShouldBeHidden()) << "level 9";
    data.SetCurrentLevelIndex(9);
    EXPECT_FALSE(Offer().OfferShouldBeHidden()) << "level 10";
    data.OnInAppPurchased("Pack0");
    EXPECT_TRUE(Offer().OfferShouldBeHidden()) << "a payer";
    RelaunchWith(kConversionConfig);
    game::GameData::Inst().SetCurrentLevelIndex(20);
    Offer().SetPurchased();
    EXPECT_TRUE(Offer().OfferShouldBeHidden()) << "bought";
}

TEST_F(ConversionOfferCycleTest, ForcedOpeningAtMostEveryTwoHours) {
    BootWith(kConversionConfig);
    EXPECT_TRUE(Offer().ShouldForceOpen());
    Offer().OnForcedOpen();
    const DateTime opened = clock_->UtcNow();
    clock_->Set(opened + TimeSpan::FromHours(2));
    EXPECT_FALSE(Offer().ShouldForceOpen());
    clock_->Set(opened + TimeSpan::FromHours(2) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(Offer().ShouldForceOpen());
}

TEST_F(ConversionOfferCycleTest, AnAbsurdRemoteDurationIsCutToAYear) {
    // Both values are the largest 32-bit int, and each is cut to 365 days on its own.
    BootWith(R"({"conversionOfferDurationHours": 2147483647, "conversionOfferCooldownHours": 2147483647})");
    EXPECT_FALSE(Offer().EvalCooldownState());
    EXPECT_EQ(Offer().GetTimeRemaining(), TimeSpan::FromDays(365));
    clock_->Advance(TimeSpan::FromDays(365) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(Offer().EvalCooldownState()) << "then the year of cooldown";
    // 4000 days are far more than a year but far less than 2147483647 hours, about 89 million
    // days, so a new cycle here proves that the cooldown was cut too.
    clock_->Advance(TimeSpan::FromDays(4000));
    EXPECT_FALSE(Offer().EvalCooldownState()) << "and a new cycle";
}

}  // namespace
