/*
 * Plays the lobby's live events from end to end: the challenge ladder, the collectible stars, the
 * wheel and the tutorial hand, and the ticket count on the win screen. Each test writes a config
 * whose unlock levels decide which events are open, sets the state it needs in the game data, and
 * then enters the lobby or loads a level. From there it mostly clicks real buttons and lets frames
 * run, since panels, flights and the opening queue need time to finish. Views belong to the scene
 * that is open, so the tests look them up again after each change of scene. Rewards are credited
 * when they are earned, and the panels that follow present them without paying again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "game/events/challenge_event_widget.h"
#include "game/events/collectible_event_widget.h"
#include "game/events/wheel_of_fortune_panel.h"
#include "game/events/wheel_of_fortune_widget.h"
#include "game/flow/meta/lobby_fixture.h"
#include "game/level_ui/challenge_event_panel.h"
#include "game/level_ui/event_info_panels.h"
#include "game/level_ui/game_mode_normal.h"
#include "game/level_ui/tokens_winscreen_widget.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/level_ui/win_panel_challenge_mode.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/meta/lobby_main_panel.h"
#include "game/shop/content_reward_panel.h"
#include "game/ui/rewarded_button_handler.h"
#include "support/host_test_support.h"

namespace {

using game::GameData;

// The live events as the lobby holds them, played with the pointer from the lobby into a level
// and back.
class LobbyEventsTest : public test::LobbyFixture {
  protected:
    // These values are static and outlive the engine of a single test. A forced panel or a
    // challenge mode left behind would change the next test's lobby or level, so they are cleared
    // before and after.
    LobbyEventsTest() { ResetProcessValues(); }
    ~LobbyEventsTest() override { ResetProcessValues(); }
    static void ResetProcessValues() {
        game::ChallengeEventData::ChallengeModeForNextLaunch.reset();
        game::ChallengeEventPanel::ForcePanelInLobby = false;
    }

    static game::LobbyUiManager& Lobby() { return game::LobbyManager::Instance()->GetUiManager(); }
    // Searches the lobby that is open now. A reference obtained before EnterLobby belongs to the
    // earlier visit and has to be fetched again.
    template <class T>
    static T& Find() {
        T* found = Lobby().Find<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // A null pointer counts as hidden, and so does a component under a hidden parent.
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->gameObject().activeInHierarchy();
    }
    // The two drops solve the small level from its starting position, so the level has to be
    // freshly loaded. The wait ends when the session is completed; the win panel comes up later,
    // and callers wait for it themselves.
    void WinSmallLevel() {
        Drop(0, {1, 1});
        Drop(1, {3, 2});
        ASSERT_TRUE(
            runner().RunUntil([&] { return Session().State == game::GameState::LevelCompleted; }, 600));
    }
    // Takes the reward panel's bundle with its claim button.
    void Claim() {
        game::ContentRewardPanel* rewards = Lobby().GetContentRewardPanel();
        // Clicking too early would miss the button: the panel has to be open and done collecting,
        // and then gets a little more time. The helper returns once the panel is hidden again.
        ASSERT_TRUE(runner().RunUntil([&] { return rewards->IsShown() && !rewards->IsCollecting(); }, 900));
        runner().Advance(0.6);
        Click(*rewards->claimButton.Get());
        ASSERT_TRUE(runner().RunUntil([&] { return !rewards->IsShown(); }, 300));
    }
};

// Follows a ticket through the whole round: lobby, challenge panel, level, win panel and back to
// the lobby, where the ladder has moved on by one.
TEST_F(LobbyEventsTest, AChallengeTicketPlaysTheNextLadderLevelWithoutALifeAndTheLobbyShowsTheNext) {
    SetUpScenes(
        R"({"challengeEventFromLevel": 3, "lobbyUnlockedFromLevel": 3, "enableLivesFromLevelIndex": 1})");
    GameData& data = GameData::Inst();
    data.SetCurrentLevelIndex(4);
    data.GetChallengeEventData().SetTokensAmount(1);
    // Lives are switched on and set to a known count, so that a life spent on entering the level
    // would show.
    SetLives(2);
    EnterLobby();
    auto& widget = Find<game::ChallengeEventWidget>();
    ASSERT_TRUE(Shown(&widget));
    EXPECT_EQ(widget.TokensCount->text(), "<b>1</b>");
    Click(*widget.openButton.Get());
    auto& panel = Find<game::ChallengeEventPanel>();
    ASSERT_TRUE(panel.IsShown());
    runner().Advance(0.4);
    EXPECT_EQ(panel.CurrentLevelText->text(), "<b>Level 1</b>");
    EXPECT_TRUE(Shown(panel.TokenPlayButton.Get()));
    EXPECT_FALSE(Shown(panel.RewardedPlayButton.Get()));
    Click(*panel.TokenPlayButton.Get());
    // The ticket is paid on the click, before the level has loaded.
    EXPECT_EQ(data.GetChallengeEventData().TokensAmount(), 0);

    game::GameManager& level = AwaitLevel(test::kSmallLevel);
    const auto* challenge =
        dynamic_cast<const game::GameModeControllerChallenge*>(&level.GetGameModeController());
    ASSERT_NE(challenge, nullptr);
    // The ladder counts from 0 while the panel counts from 1, so index 0 is the "Level 1" shown
    // above.
    EXPECT_EQ(challenge->LevelIndex, 0);
    EXPECT_EQ(data.GetLivesData().GetAmount(), 2) << "no life spent";
    WinSmallLevel();
    game::WinPanelChallengeMode& win = *Ui().winPanelChallengeMode.Get();
    ASSERT_TRUE(runner().RunUntil([&] { return win.IsShown(); }, 120));
    runner().Advance(0.4);
    Click(*win.btnNext.Get());

    // Back in the lobby the opening shows the next ladder level, now without a ticket.
    ASSERT_TRUE(runner().RunUntil(
        [&] {
            // There is no lobby manager while the scenes change, and the panel comes up some time
            // after the lobby does, so each part is tested before the next one is used.
            return game::LobbyManager::Instance() != nullptr && Lobby().Find<game::ChallengeEventPanel>() &&
                   Lobby().Find<game::ChallengeEventPanel>()->IsShown();
        },
        600));
    auto& again = Find<game::ChallengeEventPanel>();
    // The flag that asked for the panel is used up by this opening, so later visits do not force
    // it again.
    EXPECT_FALSE(game::ChallengeEventPanel::ForcePanelInLobby);
    EXPECT_EQ(again.CurrentLevelText->text(), "<b>Level 2</b>");
    // The single ticket is gone, so the play button for tickets gives way to the one for a
    // rewarded ad.
    EXPECT_FALSE(Shown(again.TokenPlayButton.Get()));
    EXPECT_TRUE(Shown(again.RewardedPlayButton.Get()));
    // Reports a failed ad directly, without running one. The panel has to stay open, with no
    // challenge mode stored for the next launch.
    again.AdWatched(false);
    EXPECT_FALSE(game::ChallengeEventData::ChallengeModeForNextLaunch.has_value())
        << "a failed ad plays nothing";
    EXPECT_TRUE(again.IsShown());
    Click(*again.CloseButton.Get());
    EXPECT_FALSE(again.IsShown());
    ASSERT_TRUE(runner().RunUntil([] { return Lobby().GetOpenQueue().IsDone(); }, 300))
        << "the opening goes on";
}

TEST_F(LobbyEventsTest, TheCollectibleWidgetFliesTheWonStarsAndPresentsTheStageGiftOnce) {
    SetUpScenes(R"({"collectibleEventUnlockLevel": 3, "lobbyUnlockedFromLevel": 3})");
    GameData& data = GameData::Inst();
    data.SetCurrentLevelIndex(4);
    game::CollectibleEventData& collectible = data.GetCollectibleEventData();
    // Stage 0 stands at 8 of 10 stars, and the two previous counts say that the last visit showed
    // just that. The widget starts its bar from the previous counts.
    collectible.ForceSetProgress(0, 8);
    collectible.PreviousItemCount = 8;
    collectible.PreviousTargetCount = 10;
    for (int i = 0; i < 5; ++i) {
        collectible.AddPendingItem();
    }
    collectible.ApplyPendingItems();  // a won level's five stars: the first stage is done
    // 8 + 5 = 13 stars complete the 10 of the first stage and leave 3. Its gift of 25 coins is
    // credited here, before any view has shown it.
    ASSERT_EQ(data.GetCoins(), 25);

    EnterLobby();
    auto& widget = Find<game::CollectibleEventWidget>();
    // Although the data is already in the second stage, the widget still draws the old one, so
    // that the player sees the bar fill.
    EXPECT_FLOAT_EQ(widget.Fill(), 0.8f) << "first the state of the last visit";
    EXPECT_EQ(widget.ProgressText->text(), "<b>8/10</b>");
    EXPECT_EQ(widget.ShownReward(), game::RewardRemoteConfig(25)) << "the gift to come";
    ASSERT_TRUE(runner().RunUntil([&] { return widget.IsPresenting(); }, 120));
    EXPECT_FALSE(Lobby().GetMainPanel()->IsPlayButtonEnabled()) << "no play while the gift shows";
    // Stops partway through the movement, so the fill has to lie strictly between its start at 0.8
    // and its end at 1.
    runner().Advance(0.8);
    EXPECT_GT(widget.Fill(), 0.8f);
    EXPECT_LT(widget.Fill(), 1.0f);
    // The count is rounded, not cut off: a fill of 0.96 gives 9.6 and shows as 10.
    const int shown = static_cast<int>(std::lround(widget.Fill() * 10));
    EXPECT_EQ(widget.ProgressText->text(), "<b>" + std::to_string(shown) + "/10</b>")
        << "the moving bar's count to the nearest star";
    runner().Advance(0.2);
    EXPECT_FLOAT_EQ(widget.Fill(), 1.0f);
    EXPECT_EQ(widget.ProgressText->text(), "<b>10/10</b>");
    Claim();
    ASSERT_TRUE(runner().RunUntil([&] { return !widget.IsPresenting(); }, 120));
    EXPECT_TRUE(Lobby().GetMainPanel()->IsPlayButtonEnabled());
    // After the gift the bar starts over on the second stage: 3 of 20 stars, a fill of 0.15.
    EXPECT_FLOAT_EQ(widget.Fill(), 3.0f / 20) << "three stars towards the next 20";
    EXPECT_EQ(widget.ShownReward(), game::RewardRemoteConfig(0, 1, 0)) << "the next stage's reward";
    EXPECT_FALSE(collectible.PendingReward.has_value());
    EXPECT_EQ(data.GetCoins(), 25) << "presented, not paid again";
    ASSERT_TRUE(runner().RunUntil([] { return Lobby().GetOpenQueue().IsDone(); }, 300));

    // A visit with stars and no gift only moves the bar; the next one has nothing to show.
    collectible.AddPendingItem();
    collectible.AddPendingItem();
    // Two more stars make 5 of 20, short of the target, so no gift is due this time.
    collectible.ApplyPendingItems();
    EnterLobby();
    auto& next = Find<game::CollectibleEventWidget>();
    EXPECT_FLOAT_EQ(next.Fill(), 3.0f / 20);
    // The widget also counts as presenting when just the bar moves, and it ends by itself without
    // a claim.
    ASSERT_TRUE(runner().RunUntil([&] { return next.IsPresenting(); }, 120));
    ASSERT_TRUE(runner().RunUntil([&] { return !next.IsPresenting(); }, 120));
    EXPECT_FLOAT_EQ(next.Fill(), 5.0f / 20);
    EXPECT_EQ(next.ProgressText->text(), "<b>5/20</b>");
    EXPECT_FALSE(next.ShouldFlyAnything());
}

TEST_F(LobbyEventsTest, EachFeatureIsPointedAtOnceNeverOnTheFirstVisitAndTheOpeningWaitsForItsPanel) {
    SetUpScenes(
        R"({"challengeEventFromLevel": 3, "wheelOfFortuneFromLevel": 3, "lobbyUnlockedFromLevel": 3})");
    GameData& data = GameData::Inst();
    data.SetCurrentLevelIndex(4);
    data.GetChallengeEventData().SetTokensAmount(1);
    EnterLobby();
    runner().Advance(0.5);
    auto& overlay = Find<game::TutorOverlayPanel>();
    EXPECT_FALSE(overlay.IsShown()) << "not on the first visit after launch";
    // Both hands are due already, which shows that the first visit held them back and did not use
    // them up.
    EXPECT_TRUE(overlay.ShouldForceChallenge());
    EXPECT_TRUE(overlay.ShouldForceWheel());

    // Both due: the challenge first, the wheel on a later visit.
    EnterLobby();
    ASSERT_TRUE(runner().RunUntil([&] { return Find<game::TutorOverlayPanel>().IsShown(); }, 120));
    auto& pointing = Find<game::TutorOverlayPanel>();
    EXPECT_TRUE(pointing.WasShown(game::TutorOverlayPanel::Challenge)) << "stored at once";
    auto& widget = Find<game::ChallengeEventWidget>();
    // Other widgets of the column may settle in the first frames; the hand follows its widget.
    runner().Advance(0.25);
    const engine::Vector3 finger = pointing.finger->position();
    const engine::Vector3 at = engine::ui::RectOf(widget)->position();
    // The hand has to match its target closely from side to side and may be up to 20 units off in
    // height.
    EXPECT_NEAR(finger.x, at.x, 1);
    EXPECT_NEAR(finger.y, at.y, 20);
    runner().Advance(1);
    // An idle queue has no running slot. Count then stands in for it, and the comparison fails
    // instead of reading an empty value.
    EXPECT_EQ(Lobby().GetOpenQueue().Running().value_or(game::LobbyQueueSlot::Count),
              game::LobbyQueueSlot::TutorOverlay);
    // Opening the panel hides the hand, but the tutorial keeps its slot in the queue until the
    // panel closes. Otherwise the next element could open on top of it.
    Click(*widget.openButton.Get());
    EXPECT_FALSE(pointing.IsShown()) << "the panel puts the hand away";
    runner().Advance(1);
    EXPECT_EQ(Lobby().GetOpenQueue().Running().value_or(game::LobbyQueueSlot::Count),
              game::LobbyQueueSlot::TutorOverlay)
        << "waits for the panel";
    Click(*Find<game::ChallengeEventPanel>().CloseButton.Get());
    ASSERT_TRUE(runner().RunUntil([] { return Lobby().GetOpenQueue().IsDone(); }, 120));

    // Left while the hand shows: not shown again.
    EnterLobby();
    ASSERT_TRUE(runner().RunUntil([&] { return Find<game::TutorOverlayPanel>().IsShown(); }, 120));
    // The challenge was recorded on the visit before, so it is now the wheel's turn.
    EXPECT_TRUE(Find<game::TutorOverlayPanel>().WasShown(game::TutorOverlayPanel::Wheel));
    // Leaves without tapping. The wheel was recorded when the hand appeared, so this visit has
    // nothing left to point at.
    EnterLobby();
    runner().Advance(1);
    EXPECT_FALSE(Find<game::TutorOverlayPanel>().IsShown());
    EXPECT_FALSE(Find<game::TutorOverlayPanel>().ShouldBeProcessed(false));
}

TEST_F(LobbyEventsTest, TheWheelSpinsInTheLobbyAndItsPrizeIsClaimedOnTheRewardPanel) {
    SetUpScenes(R"({"wheelOfFortuneFromLevel": 3, "lobbyUnlockedFromLevel": 3})");
    GameData::Inst().SetCurrentLevelIndex(4);
    EnterLobby();
    auto& widget = Find<game::WheelOfFortuneWidget>();
    ASSERT_TRUE(Shown(&widget));
    // Gives the widget more than a second before its status text is read.
    runner().Advance(1.2);
    EXPECT_EQ(widget.StatusText->text(), "<b>FREE!</b>");
    Click(*widget.openButton.Get());
    auto& wheel = Find<game::WheelOfFortunePanel>();
    ASSERT_TRUE(wheel.IsShown());
    EXPECT_EQ(wheel.Balls().size(), 11u);
    runner().Advance(1);
    Click(*wheel.FreeSpinButton.Get());
    // Read straight after the click. The check below accepts a prize in coins or in hammers, and
    // this count later shows that claiming adds no coins.
    const int coins = GameData::Inst().GetCoins();
    EXPECT_GT(
        coins + GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Hammer).GetAmount(), 0)
        << "credited as the spin starts";
    Claim();
    ASSERT_TRUE(runner().RunUntil([&] { return !wheel.IsSpinning(); }, 600));
    EXPECT_EQ(GameData::Inst().GetCoins(), coins);
    // The free spin is used up, so the wheel now offers the spin for an ad and the widget no
    // longer says that it is free.
    EXPECT_TRUE(Shown(wheel.RewardedSpinButton.Get()));
    runner().Advance(1.2);
    EXPECT_NE(widget.StatusText->text(), "<b>FREE!</b>");
}

// Draws the lobby with the events' pieces and their popups with the software renderer, into
// $BLOMP_SCREENSHOT_DIR when set (to look at), else a folder of the test's own.
TEST_F(LobbyEventsTest, TheLobbyWithTheEventsAndTheirPopups) {
    const char* keep = std::getenv("BLOMP_SCREENSHOT_DIR");
    host_test::TempDir temp;
    const std::filesystem::path folder =
        keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) : temp.Path();
    const auto& screen = engine().screen();
    std::unique_ptr<engine::Renderer> renderer =
        engine::CreateSdlSurfaceRenderer({screen.width, screen.height});
    ASSERT_NE(renderer, nullptr);
    // Draws one more frame through a new render system, saves it and returns the file's size. The
    // callers expect more than 10000 bytes; what the picture looks like is left to the eye.
    const auto shoot = [&](const std::string& name) {
        engine::RenderSystem render(engine(), *renderer);
        runner().Step();
        EXPECT_TRUE(renderer->SaveScreenshot(folder / name));
        return std::filesystem::file_size(folder / name);
    };

    SetUpScenes(
        R"({"challengeEventFromLevel": 3, "wheelOfFortuneFromLevel": 3, "collectibleEventUnlockLevel": 3,
                    "lobbyUnlockedFromLevel": 3})");
    GameData& data = GameData::Inst();
    data.SetCurrentLevelIndex(13);
    data.GetChallengeEventData().SetTokensAmount(2);
    // Stage 1 stands at 7 of 20 and the last visit showed the same, so no stars are waiting to fly
    // and disturb the pictures.
    data.GetCollectibleEventData().ForceSetProgress(1, 7);
    data.GetCollectibleEventData().PreviousItemCount = 7;
    data.GetCollectibleEventData().PreviousTargetCount = 20;
    EnterLobby();
    runner().Advance(0.6);
    EnterLobby();  // a later visit: the finger points at the challenge
    runner().Advance(0.8);
    EXPECT_GT(shoot("lobby_events.png"), 10000u);
    Click(*Find<game::ChallengeEventWidget>().openButton.Get());
    runner().Advance(0.5);
    EXPECT_GT(shoot("challenge_panel.png"), 10000u);
    Click(*Find<game::ChallengeEventPanel>().InfoButton.Get());
    runner().Advance(0.5);
    EXPECT_GT(shoot("challenge_info.png"), 10000u);
    // The info popup was opened from the challenge panel, so it is put away first and the close
    // button below it is clicked after that.
    Find<game::ChallengeInfoPanel>().Hide();
    runner().Advance(0.4);
    Click(*Find<game::ChallengeEventPanel>().CloseButton.Get());
    runner().Advance(0.5);
    Click(*Find<game::CollectibleEventWidget>().InfoButton.Get());
    runner().Advance(0.5);
    ASSERT_TRUE(Find<game::CollectibleEventInfoPanel>().IsShown());
    EXPECT_GT(shoot("collectible_info.png"), 10000u);

    // With 3 wins counted towards the next ticket, the win screen has a partly filled count to
    // draw.
    GameData::Inst().GetChallengeEventData().SetLevelsCompletedForToken(3);
    Load(test::kSmallLevel);
    WinSmallLevel();
    ASSERT_TRUE(runner().RunUntil([&] { return Ui().winPanelNormalMode->IsRewardShown(); }, 300));
    runner().Advance(1.5);
    EXPECT_GT(shoot("win_tickets.png"), 10000u);
}

// The lobby opens at level 30 here, so the next button leads from one level straight to the
// following one and two win screens can be compared.
TEST_F(LobbyEventsTest, TheWinScreenCountsTheWinTowardsTheNextTicketAndFliesItWhenFull) {
    SetUpScenes(R"({"challengeEventFromLevel": 1, "lobbyUnlockedFromLevel": 30})");
    Load(test::kSmallLevel);
    WinSmallLevel();
    game::WinPanelNormalMode& win = *Ui().winPanelNormalMode.Get();
    ASSERT_TRUE(runner().RunUntil([&] { return win.IsShown(); }, 120));
    game::TokensWinscreenWidget& tokens = *win.tokensWinscreenWidget.Get();
    // One frame passes before the text is read, early enough to still find the count from before
    // the win.
    runner().Step();
    ASSERT_TRUE(Shown(&tokens));
    EXPECT_EQ(tokens.LevelProgressText->text(), "<b>9/10</b>") << "the count before this win";
    // The count starts at 9, so this one win fills it. The ticket flies once the shown number has
    // reached 10.
    ASSERT_TRUE(runner().RunUntil([&] { return tokens.LevelProgress() == 10; }, 240));
    EXPECT_EQ(tokens.LevelProgressText->text(), "<b>10/10</b>");
    ASSERT_TRUE(runner().RunUntil([&] { return tokens.HasFlown(); }, 120))
        << "the unlocking win pays a ticket";
    EXPECT_EQ(GameData::Inst().GetChallengeEventData().TokensAmount(), 1);

    ASSERT_TRUE(runner().RunUntil([&] { return win.IsRewardShown(); }, 240));
    runner().Advance(0.6);
    Click(*win.btnNext.Get());
    AwaitLevel(test::kSmallLevel);
    WinSmallLevel();
    // The second level brings its own win panel and ticket widget, so both are looked up again.
    game::WinPanelNormalMode& second = *Ui().winPanelNormalMode.Get();
    ASSERT_TRUE(runner().RunUntil([&] { return second.IsShown(); }, 120));
    game::TokensWinscreenWidget& next = *second.tokensWinscreenWidget.Get();
    runner().Step();
    // The full count was traded for the ticket and starts from 0. One win takes it to 1 of 10, so
    // no ticket flies.
    EXPECT_EQ(next.LevelProgressText->text(), "<b>0/10</b>");
    runner().Advance(2.5);
    EXPECT_EQ(next.LevelProgressText->text(), "<b>1/10</b>");
    EXPECT_FALSE(next.HasFlown());
}

// The event opens at level 9, far ahead of this level. The widget has to stay hidden even after
// two seconds, and the stored count keeps its starting value of 9, so the win that opens the event
// can still pay the first ticket.
TEST_F(LobbyEventsTest, LockedTheWinScreenHasNoTicketCount) {
    SetUpScenes(R"({"challengeEventFromLevel": 9, "lobbyUnlockedFromLevel": 30})");
    Load(test::kSmallLevel);
    WinSmallLevel();
    game::WinPanelNormalMode& win = *Ui().winPanelNormalMode.Get();
    ASSERT_TRUE(runner().RunUntil([&] { return win.IsShown(); }, 120));
    runner().Advance(2);
    EXPECT_FALSE(Shown(win.tokensWinscreenWidget.Get()));
    EXPECT_EQ(GameData::Inst().GetChallengeEventData().LevelsCompletedForToken(), 9)
        << "a locked win counts nothing";
}

}  // namespace
