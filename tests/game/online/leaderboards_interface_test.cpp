/*
 * Drives the leaderboard rows, the popup and the lobby button through the real scenes, with scores
 * put into the cloud service beforehand by simulated rivals. The order matters: scores first, then
 * the scenes, then the wait for the online side, and the lobby last, since the lobby is where a
 * won weekly gift is paid out. Time comes from a clock moved by hand, so week boundaries and timer
 * texts are exact, while the runner's steps drive animations and input. Ranks are zero-based in
 * the data and one-based on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/level_ui/look.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/reward_display.h"
#include "game/online/leaderboard_entry_block.h"
#include "game/online/leaderboard_page.h"
#include "game/online/leaderboards_panel.h"
#include "game/online/leaderboards_widget.h"
#include "game/online/online_panels.h"
#include "game/state/game_data.h"
#include "tests/game/online/online_scene_fixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::GameData;
using game::LeaderboardEntryBlock;
using game::LeaderboardsPanel;

// Boards on from the first level; the weekly gifts of every month 300, 200 and 100 coins.
constexpr const char* kConfig = R"({"leaderboardFromLevel": 1, "leaderboard": {"rewardsWeekly": [
    {"gold": {"coins": 300}, "silver": {"coins": 200}, "bronze": {"coins": 100}}]}})";

// Noon on Wednesday leaves four days and twelve hours to Monday June 10, 00:00 UTC, which is the
// 4d 12h the timer check expects.
const DateTime kNow(2024, 6, 5, 12, 0, 0, DateTimeKind::Utc);  // Wednesday of the week of June 3

// An empty handle counts as not shown. The check reads the object's own flag, so an object
// switched on under a hidden parent still counts as shown.
bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeSelf();
}

class LeaderboardsInterfaceTest : public online_test::OnlineSceneTest {
  protected:
    // The clock is set before a test body runs, so a test that never calls PlayTheBoards also
    // starts in the week of June 3.
    LeaderboardsInterfaceTest() { clock_->Set(kNow); }

    // Last week this player was first; this week sixteen rivals lead the player's 0; thirty
    // rivals lead the all-time board.
    void PlayTheBoards() {
        // One week before kNow, so the three scores below fall into the week that has ended by the
        // time the game starts. The player's 10 beats 5 and 3, which makes the gift gold.
        clock_->Set(DateTime(2024, 5, 29, 12, 0, 0, DateTimeKind::Utc));
        Await<platform::Nothing>([&](auto done) { Cloud().Initialize({}, std::move(done)); });
        Await<platform::Nothing>([&](auto done) { Cloud().SignInAnonymously(std::move(done)); });
        ASSERT_TRUE(Await<platform::Nothing>([&](auto done) {
                        Cloud().AddPlayerScore("weekly", 10, std::move(done));
                    }).ok());
        Rival("last-week-a", "FR+Anna", "weekly", 5);
        Rival("last-week-b", "DE-Bo", "weekly", 3);
        clock_->Set(kNow);
        // Scores run from 20 down to 5, all above the player's 0, so the player comes 17th this
        // week.
        for (int i = 0; i < 16; ++i) {
            Rival("week-" + std::to_string(i), "FR+Anna", "weekly", 20 - i);
        }
        // Scores run from 100 down to 71, so Rival0 leads and the order of the names is the order
        // of the rows.
        for (int i = 0; i < 30; ++i) {
            Rival("all-" + std::to_string(i), "US-Rival" + std::to_string(i), "global", 100 - i);
        }
        // The tests count on starting at kNow, so the clock is put there once more after the last
        // score.
        clock_->Set(kNow);
    }

    static std::vector<LeaderboardEntryBlock*> Rows(const game::LeaderboardPage& page) {
        return page.Entries();
    }
};

// One row is built from the template without any lobby and filled again and again. The reuse is
// part of the test: whatever an earlier filling switched on must be switched off by a later one.
TEST_F(LeaderboardsInterfaceTest, ARowShowsItsPlaceBadgeNameAndScore) {
    SetUpScenes(kConfig);
    engine::ui::Canvas& canvas = game::look::MakeSceneCanvas(engine(), "Rows", 0);
    auto& row =
        engine::InstantiateAs<LeaderboardEntryBlock>(game::LeaderboardEntryTemplate(), &canvas.transform());
    struct Case {
        int rank;
        const char* place;
        const char* badge;  // the one badge shown
        bool odd;
    };
    // Place is rank + 1 up to 999, then whole thousands rounded down: rank 2345 is place 2346 and
    // reads 2K+. Odd follows the zero-based rank, so the second row is the first with the odd
    // background. A player without an entry reads like place 5000.
    for (const Case& c : {
             Case{0, "1", "Gold", false},
             Case{1, "2", "Silver", true},
             Case{2, "3", "Bronze", false},
             Case{16, "17", "Other", false},
             Case{998, "999", "Other", false},
             Case{999, "1K+", "Other", true},
             Case{1999, "2K+", "Other", true},
             Case{2345, "2K+", "Other", true},
             Case{4999, "5K+", "Other", true},
             Case{game::LeaderboardData::NoEntryRank, "5K+", "Other", true},
         }) {
        SCOPED_TRACE(c.rank);
        row.Init(c.rank, "Anna", 7, false);
        EXPECT_EQ(row.PlaceText->text(), c.place);
        // All four badges are compared, not just the expected one, so a badge left on from the
        // previous case fails too.
        const std::vector<std::pair<const char*, bool>> badges{{"Gold", Shown(row.GoldBadge)},
                                                               {"Silver", Shown(row.SilverBadge)},
                                                               {"Bronze", Shown(row.BronzeBadge)},
                                                               {"Other", Shown(row.OtherBadge)}};
        for (const auto& [name, shown] : badges) {
            EXPECT_EQ(shown, std::string(name) == c.badge) << name;
        }
        EXPECT_EQ(Shown(row.OddPlayerBg), c.odd);
    }
    // The 7 is the score passed to the last Init of the loop.
    EXPECT_EQ(row.LevelsText->text(), "7 <color=#FFFFFF99>LVL");

    struct Name {
        const char* displayName;
        const char* shown;
        const char* country;
        bool pass;
    };
    // The form is a two-letter country, then + for a pass or - for none, then the name, then a tag
    // after the last #. FR+Anna#4711 thus gives FR, true and Anna. Angle brackets are dropped one
    // by one while the text between them stays, so <b>Eve</b> becomes bEve/b.
    for (const Name& n : {
             Name{"FR+Anna#4711", "Anna", "FR", true}, Name{"DE-Bob", "Bob", "DE", false},
             Name{"US-Al#x#12", "Al#x", "US", false},      // only the last tag goes
             Name{"Al", "Al", "", false},                  // too short for the form: all name
             Name{"GB+<b>Eve</b>", "bEve/b", "GB", true},  // no tags reach the rich text
         }) {
        SCOPED_TRACE(n.displayName);
        // Both outputs are fresh for each name, so the short name "Al" must end with an empty
        // country and no pass, with nothing carried over from the case before.
        std::string country;
        bool pass = false;
        EXPECT_EQ(LeaderboardEntryBlock::FilterName(n.displayName, country, pass), n.shown);
        EXPECT_EQ(country, n.country);
        EXPECT_EQ(pass, n.pass);
    }

    game::LeaderboardEntry rival{"someone", "FR+Anna#4711", 4, 12.9};
    row.InitForNonCurrentPlayer(rival);
    EXPECT_EQ(row.NicknameText->text(), "Anna");
    EXPECT_EQ(row.LevelsText->text(), "12 <color=#FFFFFF99>LVL") << "the score is cut to whole levels";
    EXPECT_TRUE(Shown(row.BattlePassActive));
    EXPECT_FALSE(Shown(row.BlockCurrentPlayer));
    // The same row showed a rival with a pass a moment ago, so this also proves that the pass mark
    // and the current player's block are switched over. The player's own name goes to
    // NicknameText2, a rival's to NicknameText.
    row.InitForCurrentPlayer(game::LeaderboardData::NoEntry());
    EXPECT_EQ(row.NicknameText2->text(), "YOU");
    EXPECT_EQ(row.PlaceText->text(), "5K+") << "never scored";
    EXPECT_EQ(row.LevelsText->text(), "0 <color=#FFFFFF99>LVL");
    EXPECT_TRUE(Shown(row.BlockCurrentPlayer));
    EXPECT_FALSE(Shown(row.BattlePassActive)) << "no pass bought here";
}

// Follows one player from last week's win to the popup. The gift is found before the lobby exists,
// paid when the lobby loads, shown by the reward panel, and must not be paid again when the
// leaderboards open.
TEST_F(LeaderboardsInterfaceTest, TheLobbyGrantsTheWeeklyGiftOnceAndShowsBothPages) {
    PlayTheBoards();
    SetUpScenes(kConfig);
    AwaitOnline();
    // Held by reference, so the checks after the lobby has loaded read the live board and not a
    // copy.
    auto& weekly = GameData::Inst().OnlineData().WeeklyLeaderboard;
    ASSERT_TRUE(StepUntil([&] { return weekly.PendingReward.has_value(); }))
        << "the gift search ends after the pages";
    EXPECT_EQ(weekly.PendingReward->coins, 300) << "gold of last week";
    // Read after the gift is found but before the lobby loads, so the difference below is the
    // grant alone.
    const int coins = GameData::Inst().GetCoins();

    game::LobbyUiManager& lobby = LoadLobby();
    runner().StepFrames(3);
    // The coins are there before the claim button is pressed: the panel displays a grant that has
    // already happened.
    EXPECT_EQ(GameData::Inst().GetCoins(), coins + 300);
    EXPECT_FALSE(weekly.PendingReward.has_value());
    EXPECT_FALSE(weekly.HasGift(weekly.PendingRewardVersionId));
    // The reward panel shows the gift; its claim lets the opening queue go on.
    game::ContentRewardPanel& rewardPanel = *lobby.GetContentRewardPanel();
    ASSERT_TRUE(rewardPanel.IsShown());
    EXPECT_EQ(rewardPanel.coinsReward.Amount(), 300);
    runner().Advance(1.0);
    Click(*rewardPanel.claimButton.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return !rewardPanel.IsShown(); }, 300));
    // The opening queue has to run dry before the button is clicked, or another opening popup
    // could still stand in the way.
    ASSERT_TRUE(runner().RunUntil([&] { return lobby.GetOpenQueue().IsDone(); }, 300));

    auto* panel = lobby.Find<LeaderboardsPanel>();
    ASSERT_NE(panel, nullptr);
    const engine::ui::RectTransform* widgetRect =
        lobby.GetMainPanel()->GetWidget(game::LobbyWidgetSlot::Leaderboards);
    ASSERT_NE(widgetRect, nullptr);
    // activeInHierarchy also takes the parents into account, which a button about to be clicked
    // needs.
    ASSERT_TRUE(widgetRect->gameObject().activeInHierarchy()) << "unlocked from the first level";
    Click(*widgetRect->gameObject().GetComponent<game::LeaderboardsWidget>()->button.Get());
    runner().Advance(0.4);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->SelectedPage(), LeaderboardsPanel::GlobalPage);
    EXPECT_FALSE(panel->globalButton->interactable());
    EXPECT_EQ(GameData::Inst().GetCoins(), coins + 300) << "opening the popup grants nothing more";

    // All time: the player, 31st, is not on the page of 25 and has the pinned row.
    const auto global = Rows(*panel->globalPage.Get());
    // Thirty rivals and the player make 31 entries, of which the page holds the first 25.
    ASSERT_EQ(global.size(), 25u);
    EXPECT_EQ(global[0]->NicknameText->text(), "Rival0");
    EXPECT_EQ(global[0]->PlaceText->text(), "1");
    EXPECT_EQ(global[24]->PlaceText->text(), "25");
    for (const auto* row : global) {
        EXPECT_FALSE(row->BoxesRoot->gameObject().activeSelf()) << "no gifts on the all-time board";
    }
    LeaderboardEntryBlock* pinned = panel->globalPage->pinnedEntry.Get();
    ASSERT_TRUE(pinned->gameObject().activeSelf());
    EXPECT_EQ(pinned->NicknameText2->text(), "YOU");
    EXPECT_EQ(pinned->PlaceText->text(), "31");

    // This week: the player 17th on the page, with the plain badge; the top three hold gifts.
    Click(*panel->weeklyButton.Get());
    runner().StepFrames(2);
    EXPECT_EQ(panel->SelectedPage(), LeaderboardsPanel::WeeklyPage);
    EXPECT_FALSE(panel->globalPage->gameObject().activeSelf());
    const auto rows = Rows(*panel->weeklyPage.Get());
    // Sixteen rivals and the player fit on a page of 25, so the player has a row in the list and
    // the pinned one stays hidden.
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[16]->NicknameText2->text(), "YOU");
    EXPECT_TRUE(Shown(rows[16]->BlockCurrentPlayer));
    EXPECT_EQ(rows[16]->PlaceText->text(), "17");
    EXPECT_TRUE(Shown(rows[16]->OtherBadge));
    EXPECT_FALSE(panel->weeklyPage->pinnedEntry->gameObject().activeSelf());
    EXPECT_EQ(rows[0]->NicknameText->text(), "Anna");
    EXPECT_TRUE(Shown(rows[0]->BattlePassActive));
    // The fourth row is included to show that the gifts stop after the third. Within the top three
    // the box index equals the rank: rank 1 shows box 1 and no other.
    for (int rank = 0; rank < 4; ++rank) {
        SCOPED_TRACE(rank);
        LeaderboardEntryBlock& row = *rows[static_cast<std::size_t>(rank)];
        EXPECT_EQ(row.BoxesRoot->gameObject().activeSelf(), rank < 3);
        if (rank < 3) {
            for (int box = 0; box < 3; ++box) {
                EXPECT_EQ(Shown(row.Boxes[static_cast<std::size_t>(box)]), box == rank) << "box " << box;
            }
        }
    }
    EXPECT_EQ(rows[1]->RewardTooltip->Reward().coins, 200);
    runner().Advance(1.1);
    EXPECT_EQ(panel->weeklyTimerText->text(), "4d 12h") << "to the end of the running week";
    // A sign-in over the game holds game time still; the week's timer runs on real time.
    engine::Time::SetTimeScale(0);
    // One hour on the clock takes the timer from 4d 12h to 4d 11h although the time scale is 0.
    clock_->Advance(engine::TimeSpan::FromHours(1));
    runner().Advance(1.1);
    EXPECT_EQ(panel->weeklyTimerText->text(), "4d 11h");
    // Game time has to run again before the tooltip's animations are checked.
    engine::Time::SetTimeScale(1);

    // The gift's tooltip pops on a tap and shrinks away two seconds later, or at the next touch.
    engine::Transform& tip = rows[0]->RewardTooltip->transform();
    EXPECT_EQ(tip.localScale().x, 0);
    Click(*rows[0]->BoxesRoot.Get());
    runner().Advance(0.5);
    EXPECT_FLOAT_EQ(tip.localScale().x, 1);
    runner().Advance(2.0);
    EXPECT_FLOAT_EQ(tip.localScale().x, 0);
    Click(*rows[0]->BoxesRoot.Get());
    runner().Advance(0.5);
    // Just the press is sent, far from the tooltip, so it is the touch itself and not a finished
    // click that closes it. The release follows later, so that the next click starts with the
    // pointer up.
    Pointer(engine::PointerPhase::Down, {5, 5});
    runner().Advance(0.4);
    EXPECT_FLOAT_EQ(tip.localScale().x, 0) << "a touch anywhere shrinks it";
    Pointer(engine::PointerPhase::Up, {5, 5});

    Click(*panel->closeButton.Get());
    runner().Advance(0.4);
    EXPECT_FALSE(panel->IsShown());
}

// A visible page follows its board's state changes at once, while a hidden one catches up when it
// is selected.
TEST_F(LeaderboardsInterfaceTest, APageRedrawsWithItsBoardWhileItShows) {
    PlayTheBoards();
    SetUpScenes(kConfig);
    AwaitOnline();
    game::LobbyUiManager& lobby = LoadLobby();
    auto& panel = *lobby.Find<LeaderboardsPanel>();
    auto& global = GameData::Inst().OnlineData().GlobalLeaderboard;
    // Set before the panel shows, so the page's first drawing is already the refreshing one,
    // without rows.
    global.SetState(game::LeaderboardState::InitializingOrRefreshing);
    panel.Show();
    runner().StepFrames(2);
    game::LeaderboardPage& page = *panel.globalPage.Get();
    EXPECT_TRUE(Shown(page.stateRefreshing));
    EXPECT_FALSE(Shown(page.stateNormal));
    EXPECT_FALSE(Shown(page.stateError));
    EXPECT_TRUE(Rows(page).empty());

    global.SetState(game::LeaderboardState::Ready);
    // No frame is stepped after SetState: the page redraws within the call that announces the new
    // state.
    EXPECT_TRUE(Shown(page.stateNormal));
    EXPECT_EQ(Rows(page).size(), 25u) << "the rows come when the board is ready";

    panel.SelectPage(LeaderboardsPanel::WeeklyPage);
    // The global page is hidden now and keeps its old look. Selecting it again below makes it read
    // the current state and show the error.
    global.SetState(game::LeaderboardState::FailedToRefresh);
    EXPECT_TRUE(Shown(page.stateNormal)) << "a hidden page does not follow its board";
    panel.SelectPage(LeaderboardsPanel::GlobalPage);
    EXPECT_TRUE(Shown(page.stateError));
    EXPECT_FALSE(Shown(page.stateNormal));
}

TEST_F(LeaderboardsInterfaceTest, TheLobbyButtonWaitsForTheUnlockLevel) {
    struct Case {
        int levelIndex;
        bool shown;
    };
    constexpr const char* kFromTen = R"({"leaderboardFromLevel": 10})";
    SetUpScenes(kFromTen);
    // Level indices are zero-based, so index 9 is level 10, the first with the button, and index 8
    // is the last without it.
    for (const Case& c : {Case{0, false}, Case{8, false}, Case{9, true}, Case{20, true}}) {
        SCOPED_TRACE(c.levelIndex);
        GameData::Inst().SetCurrentLevelIndex(c.levelIndex);
        game::LobbyUiManager& lobby = LoadLobby();
        const auto* widget = lobby.GetMainPanel()->GetWidget(game::LobbyWidgetSlot::Leaderboards);
        // The widget exists below the unlock level as well and is merely inactive, so a null here
        // is a failure and not a locked button.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->gameObject().activeSelf(), c.shown);
        // Each case ends with a relaunch, so the next level index meets a newly started game. The
        // scene table is handed to the engine again before the next lobby is loaded.
        RelaunchWith(kFromTen);
        engine().SetBuildTable(game::BuildSceneTable());
    }
}

}  // namespace
