/*
 * Boots the game on small JSON configs and checks how the lives, chain offer, IAP offer and
 * conversion offer data choose their defaults and correct stored values that are out of range. The
 * config has to be in place before a data object is built, so the tests boot or relaunch first.
 * What was stored is then seen in the preference store itself or through a second object built
 * after the first is gone.
 */
#include <gtest/gtest.h>

#include "game/meta/chain_offer_data.h"
#include "game/meta/conversion_offer_data.h"
#include "game/meta/iap_offers_data.h"
#include "game/meta/lives_data.h"
#include "game/state/state_fixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

class MetaDataTest : public test::StateTest {};

TEST_F(MetaDataTest, LivesStartFullFromTheConfigAndNeverLieInTheFuture) {
    BootWith(R"({"maxLives": 7, "liveReplenishDurationSeconds": 600})");
    {
        game::LivesData lives;
        EXPECT_EQ(lives.GetAmount(), 7);
        EXPECT_EQ(lives.ReplenishDurationSeconds(), 600);
        // The default lies a full day back, which at 600 seconds a life is room for 144
        // replenishes against a cap of 7.
        EXPECT_EQ(lives.LastTimeReplenish(), clock_->UtcNow() - TimeSpan::FromDays(1));
        EXPECT_EQ(lives.InfiniteStartTime(), DateTime(0, DateTimeKind::Utc));
        EXPECT_EQ(lives.InfiniteDuration(), -1) << "a new player has no infinite period";
        // The getters above hand out defaults without writing them, so the key is still absent
        // here.
        EXPECT_FALSE(engine().prefs().HasKey("LivesLastTimeReplenish"));
    }
    // The device clock went back an hour since the last replenish was stored.
    game::prefs::PlayerPrefsDatetimeValue("LivesLastTimeReplenish", DateTime::MinValue)
        .SetValue(clock_->UtcNow() + TimeSpan::FromHours(1));
    game::LivesData lives;
    EXPECT_EQ(lives.LastTimeReplenish(), clock_->UtcNow());
    EXPECT_EQ(engine().prefs().GetString("LivesLastTimeReplenish"),
              std::to_string(clock_->UtcNow().ToUnixSeconds()));
}

TEST_F(MetaDataTest, ANegativeLivesCapDoesNotBecomeANegativeStock) {
    BootWith(R"({"maxLives": -2})");
    EXPECT_EQ(game::LivesData().GetAmount(), 1) << "the cap is brought to one life where it is read";
}

TEST_F(MetaDataTest, TheChainVariantIsClampedIntoTheRemoteVariantsAndStored) {
    const auto variants = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += (i > 0 ? "," : "") + std::string(R"({"blocks": []})");
        }
        return R"({"chainOffer": {"variants": [)" + list + "]}}";
    };
    struct Case {
        int stored;
        int variantCount;
        int expected;
    };
    // The results fit a clamp that tests the lower bound first: -1 becomes 0 even with no
    // variants, while 4 of 0 variants falls to the upper bound, 0 - 1 = -1.
    for (const Case& c : {Case{-1, 3, 0}, Case{5, 3, 2}, Case{1, 3, 1}, Case{4, 0, -1}, Case{-1, 0, 0}}) {
        RelaunchWith(variants(c.variantCount));
        engine().prefs().SetInt("ChainVariant", c.stored);
        game::ChainOfferData chain;
        EXPECT_EQ(chain.VariantIndex(), c.expected) << c.stored << " of " << c.variantCount;
        // The fallback -9 is no expected result, so a missing key cannot pass for a stored index.
        EXPECT_EQ(engine().prefs().GetInt("ChainVariant", -9), c.expected);
    }
    game::ChainOfferData chain;
    EXPECT_TRUE(chain.ShowWidgetNotification());
    EXPECT_EQ(chain.ShownTime(), game::prefs::kNeverDate);
}

TEST_F(MetaDataTest, OfferCountersAndTheConversionOffer) {
    BootWith("{}");
    {
        game::IapOffersData offers;
        offers.IncShowIndex();
        offers.IncShowIndex();
        EXPECT_FALSE(offers.SetLevelFailOfferShown(-1));
        offers.SetLevelFailOfferShown(12);
        game::ConversionOfferData conversion;
        EXPECT_FALSE(conversion.HasPurchased());
        EXPECT_EQ(conversion.ShowTime(), game::prefs::kNeverDate);
        conversion.SetPurchased();
    }
    // These objects are new but the process is the same, so the values must come from what the
    // first ones left behind.
    game::IapOffersData offers;
    EXPECT_EQ(offers.GetShowIndex(), 2);
    EXPECT_EQ(offers.LevelFailOfferShown(), 12);
    EXPECT_TRUE(game::ConversionOfferData().HasPurchased());
}

}  // namespace
