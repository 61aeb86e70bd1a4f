/*
 * Builds leaderboards out of scores from many players and checks what one player's device makes of
 * them: the top page, the player's own place, and the gifts owed for finished weeks. One service
 * plays this device and a second one signs in as one rival after another; both reach the same
 * boards. The clock is set by hand, because the time of a score decides which week it counts for
 * and which of two equal scores stands first. Claimed and settled weeks outlive a LeaderboardData
 * object, so a new object stands for the next start of the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "game/levels/seeded_random.h"
#include "game/online/leaderboard_data.h"
#include "tests/game/online/online_fixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::LeaderboardData;
using game::LeaderboardState;
using game::RewardRemoteConfig;

const DateTime kNow(2024, 6, 5, 9, 0, 0, DateTimeKind::Utc);  // the week of Monday 2024-06-03

class LeaderboardDataTest : public online_test::OnlineTest {
  protected:
    LeaderboardDataTest() {
        clock_->Set(kNow);
        // This device's player, anonymous, and a device that plays the others one after another.
        Await<platform::Nothing>([&](auto done) { Cloud().Initialize({}, std::move(done)); });
        Await<platform::Nothing>([&](auto done) { Cloud().SignInAnonymously(std::move(done)); });
        others_ = std::make_shared<platform::CloudService>(env_.data().parent_path() / "others");
        Await<platform::Nothing>([&](auto done) { others_->Initialize({}, std::move(done)); });
    }

    // Scores of the week starting on `monday`: this player's (none when negative) and others'.
    void Week(DateTime monday, double mine, const std::vector<double>& theirs) {
        // Noon on the Monday puts the scores inside the week. Afterwards the clock returns to
        // kNow, from where these weeks are finished and can pay gifts.
        clock_->Set(monday.AddHours(12));
        for (const double score : theirs) {
            // A new player for each score gives each one its own row on the board.
            Play(*others_, "player-" + std::to_string(next_++), "weekly", score);
        }
        if (mine >= 0) {
            clock_->Advance(engine::TimeSpan::FromSeconds(1));
            Add(Cloud(), "weekly", mine);
        }
        clock_->Set(kNow);
    }
    void Play(platform::CloudService& device, const std::string& subject, const std::string& board,
              double score, const std::string& name = "") {
        // The device changes player by signing in with another subject, so the score that follows
        // is booked to that player.
        const auto token = device.IssueProviderToken("google", subject);
        Await<platform::Nothing>([&](auto done) { device.SignInWithGoogle(token, std::move(done)); });
        if (!name.empty()) {
            Await<platform::Nothing>([&](auto done) { device.UpdatePlayerName(name, std::move(done)); });
        }
        // Moves the clock before each score so that no two share a time. Equal scores are ranked
        // by who came first, and that order must be fixed.
        clock_->Advance(engine::TimeSpan::FromSeconds(1));
        Add(device, board, score);
    }
    void Add(platform::CloudService& device, const std::string& board, double score) {
        ASSERT_TRUE(Await<platform::Nothing>([&](auto done) {
                        device.AddPlayerScore(board, score, std::move(done));
                    }).ok());
    }

    // With a single variant the monthly pick has one possible result, so tests can expect fixed
    // amounts: 100 for first place, 50 for second and 10 for third.
    static LeaderboardData::Variants DefaultVariants() {
        game::LeaderboardRewardVariantConfig variant;
        variant.gold = RewardRemoteConfig(100);
        variant.silver = RewardRemoteConfig(50);
        variant.bronze = RewardRemoteConfig(10);
        return std::vector{variant};
    }

    void Refresh(LeaderboardData& board) {
        bool done = false;
        // The callback writes to a local variable, so the frames must run here until it has been
        // called. The run is bounded, and a refresh that never answers fails the test instead of
        // hanging it.
        board.Refresh([&] { done = true; });
        ASSERT_TRUE(runner().RunUntil([&] { return done; }, 100));
    }

    // Counts how often this device asked for its own entry of one week, read from the service's
    // record of calls. It shows whether a settled week is looked up again.
    int CallsFor(const std::string& version) {
        int count = 0;
        for (const auto& call : Cloud().Calls()) {
            count += call.value("call", "") == "GetVersionPlayerScore" && call.value("version", "") == version
                         ? 1
                         : 0;
        }
        return count;
    }

    std::shared_ptr<platform::CloudService> others_;
    // Runs on through the whole test, so no rival of one week returns in another.
    int next_ = 0;
};

TEST_F(LeaderboardDataTest, WeeklyGiftsAreFoundLatestFirstAndPaidOnce) {
    Week(DateTime(2024, 5, 6, DateTimeKind::Utc), -1, {3});        // never played
    Week(DateTime(2024, 5, 13, DateTimeKind::Utc), 1, {5, 4, 3});  // fourth
    Week(DateTime(2024, 5, 20, DateTimeKind::Utc), 5, {3, 2});     // first
    Week(DateTime(2024, 5, 27, DateTimeKind::Utc), 4, {6, 1});     // second

    LeaderboardData weekly("weekly", DefaultVariants());
    std::vector<LeaderboardState> states;
    weekly.StateChanged.Add([&](LeaderboardState s) { states.push_back(s); });
    Refresh(weekly);
    // The order matters to listeners: the refresh is announced before the result, and each state
    // comes once.
    EXPECT_EQ(states, (std::vector{LeaderboardState::InitializingOrRefreshing, LeaderboardState::Ready}));
    ASSERT_TRUE(weekly.Versions().has_value());
    // The four finished weeks are listed, latest first; the running week is not among them. A
    // version's id is the date of its Monday.
    ASSERT_EQ(weekly.Versions()->size(), 4u);
    EXPECT_EQ(weekly.Versions()->front().id, "2024-05-27");
    // A week counts as having a gift until it is looked up, so false here means the search went on
    // to the older weeks although the latest one already pays. With 1 against 5, 4 and 3 the
    // player was fourth.
    EXPECT_FALSE(weekly.HasGift("2024-05-13")) << "outside the top three";
    EXPECT_FALSE(weekly.HasGift("2024-05-06")) << "no entry that week";
    EXPECT_TRUE(weekly.HasGift("2024-05-20")) << "still owed for a later start";

    ASSERT_TRUE(weekly.PendingReward.has_value());
    // In the latest week 4 stood behind 6 and ahead of 1, which is second place. One reward is
    // pending at a time; the gold of 20 May waits for a later start.
    EXPECT_EQ(*weekly.PendingReward, RewardRemoteConfig(50)) << "silver of the latest week";
    EXPECT_EQ(weekly.PendingRewardVersionId, "2024-05-27");
    EXPECT_EQ(weekly.GetVersionWithGift(), "2024-05-27");

    // Paid by the lobby's gift step, which marks the week.
    weekly.SetGiftClaimed(weekly.PendingRewardVersionId);
    EXPECT_FALSE(weekly.HasGift("2024-05-27"));
    EXPECT_EQ(weekly.GetVersionWithGift(), "2024-05-20");

    // The next start finds the older gold, and asks nothing more of the weeks already settled.
    const int settled = CallsFor("2024-05-13") + CallsFor("2024-05-27");
    LeaderboardData later("weekly", DefaultVariants());
    Refresh(later);
    EXPECT_EQ(later.PendingReward, RewardRemoteConfig(100));
    EXPECT_EQ(later.PendingRewardVersionId, "2024-05-20");
    EXPECT_EQ(CallsFor("2024-05-13") + CallsFor("2024-05-27"), settled);
    later.SetGiftClaimed(later.PendingRewardVersionId);

    // Both paid weeks are now marked and the other two were settled without a prize, so a third
    // start finds nothing to pay.
    LeaderboardData afterAll("weekly", DefaultVariants());
    Refresh(afterAll);
    EXPECT_FALSE(afterAll.PendingReward.has_value());
}

TEST_F(LeaderboardDataTest, TheTopPageThePlayersPlaceAndCheckedNames) {
    for (int i = 0; i < 30; ++i) {
        Play(*others_, "rival-" + std::to_string(i), "global", 100 - i, i == 0 ? "DE+<b>Eve</b>" : "");
    }
    Add(Cloud(), "global", 72);  // between rivals 27 (73) and 28 (72, earlier)

    LeaderboardData global("global", std::nullopt);
    Refresh(global);
    ASSERT_EQ(global.State(), LeaderboardState::Ready);
    ASSERT_EQ(global.Scores().size(), static_cast<std::size_t>(LeaderboardData::PlayerCountInNormal));
    EXPECT_EQ(global.Scores()[0].score, 100);
    // The angle brackets are taken out and the remaining letters stay. The comparison stops at the
    // "#", because what follows it belongs to the service and is not fixed by the test.
    EXPECT_EQ(global.Scores()[0].displayName.substr(0, 10), "DE+bEve/b#") << "markup never reaches a row";
    for (std::size_t i = 0; i < global.Scores().size(); ++i) {
        // Ranks are zero-based, so a row's rank equals its position on the page.
        EXPECT_EQ(global.Scores()[i].rank, static_cast<int>(i));
    }
    EXPECT_EQ(global.Player().playerId, Cloud().PlayerId());
    // Rivals 0 to 28 stand ahead: 28 of them with 73 or more, and one with the same 72 scored
    // earlier. That makes zero-based rank 29.
    EXPECT_EQ(global.Player().rank, 29);
    EXPECT_FALSE(global.Versions().has_value()) << "the global board has no weeks";
    EXPECT_FALSE(global.PendingReward.has_value());
    EXPECT_EQ(global.GetNextRewards(), std::nullopt);
}

TEST_F(LeaderboardDataTest, APlayerWithoutAnEntryStandsAtTheNoEntryRank) {
    LeaderboardData weekly("weekly", DefaultVariants());
    Refresh(weekly);
    ASSERT_EQ(weekly.State(), LeaderboardState::Ready);
    // Having no entry is not a failure: the board is still Ready, and the player's row is filled
    // with this rank, a score of 0 and the player's own id.
    EXPECT_EQ(weekly.Player().rank, LeaderboardData::NoEntryRank);
    EXPECT_EQ(weekly.Player().score, 0);
    EXPECT_EQ(weekly.Player().playerId, Cloud().PlayerId());
    EXPECT_TRUE(weekly.Scores().empty());
}

TEST_F(LeaderboardDataTest, AFailedRefreshLeavesNoGift) {
    Week(DateTime(2024, 5, 27, DateTimeKind::Utc), 9, {1});
    // The player won that week with 9 against 1, so a gift is due. The failure comes before the
    // search for gifts and must not mark the week as settled, or the prize would be lost.
    Cloud().Script(platform::CloudCall::GetScores,
                   {platform::CloudError{platform::CloudErrorKind::Transport, "lost"}});
    LeaderboardData weekly("weekly", DefaultVariants());
    Refresh(weekly);
    EXPECT_EQ(weekly.State(), LeaderboardState::FailedToRefresh);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Leaderboard weekly refresh error: Transport: lost"));
    EXPECT_FALSE(weekly.PendingReward.has_value());
    EXPECT_TRUE(weekly.HasGift("2024-05-27")) << "the next start tries again";

    // A failing query of one week's entry ends the search with the flags as they are.
    Cloud().Script(platform::CloudCall::GetVersionPlayerScore, {}, 1);  // the refresh's own look
    // Answers are used in order, so the error meets the second look, the one made for the finished
    // week. The board itself has loaded by then, which is why it ends Ready without a pending
    // reward.
    Cloud().Script(platform::CloudCall::GetVersionPlayerScore,
                   {platform::CloudError{platform::CloudErrorKind::Service, "busy"}});
    LeaderboardData again("weekly", DefaultVariants());
    Refresh(again);
    EXPECT_EQ(again.State(), LeaderboardState::Ready);
    EXPECT_FALSE(again.PendingReward.has_value());
    EXPECT_TRUE(Logged(engine::LogType::Error, "Leaderboard version get error: Service: busy"));
    EXPECT_TRUE(again.HasGift("2024-05-27"));
}

TEST_F(LeaderboardDataTest, AllWeeksOfAMonthShareTheVariantEveryDevicePicks) {
    std::vector<game::LeaderboardRewardVariantConfig> variants(2);
    variants[0].gold = RewardRemoteConfig(1);
    variants[1].gold = RewardRemoteConfig(2);
    LeaderboardData weekly("weekly", variants);
    // The seed is made of year and month, 202403 for March 2024, so devices agree on the variant
    // without asking a server. The day plays no part, and the four Mondays below get the same one.
    const int expected = game::SeededRandom(2024 * 100 + 3).Next(2);
    for (const int day : {4, 11, 18, 25}) {
        const auto variant = weekly.GetRewardForBoard(DateTime(2024, 3, day, DateTimeKind::Utc));
        ASSERT_TRUE(variant.has_value());
        EXPECT_EQ(variant->gold, variants[static_cast<std::size_t>(expected)].gold) << day;
    }
    EXPECT_EQ(LeaderboardData("weekly", std::vector<game::LeaderboardRewardVariantConfig>{})
                  .GetRewardForBoard(DateTime(2024, 3, 4, DateTimeKind::Utc)),
              std::nullopt);
    EXPECT_EQ(weekly.GetNextRewards(), std::nullopt) << "no weeks loaded yet";
}

TEST_F(LeaderboardDataTest, TheTopOfAFinishedWeek) {
    Week(DateTime(2024, 5, 27, DateTimeKind::Utc), 2, {9, 8, 7, 6, 5, 4, 3});
    LeaderboardData weekly("weekly", DefaultVariants());
    Refresh(weekly);
    std::optional<std::vector<game::LeaderboardEntry>> top;
    bool answered = false;
    // The callback fills two locals by reference, so they must live until it has run; the wait
    // below sees to that.
    weekly.GetVersionEntries("2024-05-27", [&](auto entries) {
        top = std::move(entries);
        answered = true;
    });
    ASSERT_TRUE(runner().RunUntil([&] { return answered; }, 20));
    ASSERT_TRUE(top.has_value());
    // Eight players scored that week, and the answer is cut to the archive's page size, best score
    // first.
    ASSERT_EQ(top->size(), static_cast<std::size_t>(LeaderboardData::PlayerCountInArchive));
    EXPECT_EQ(top->front().score, 9);
    EXPECT_EQ(weekly.GetNextRewards()->gold, RewardRemoteConfig(100)) << "the running week's variant";
}

}  // namespace
