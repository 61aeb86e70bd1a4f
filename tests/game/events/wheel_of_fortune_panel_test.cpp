/*
 * Plays the wheel of fortune from the panel's opening to the paid prize, with the balls moved by
 * real physics. The wheel data holds the sectors, the balls left, the free spin, the tokens and
 * the pending draw, and the panel mirrors them as balls in a glass. A spin draws its sector at the
 * click, and the machine then has to catch a ball of that sector, which ties the visible result to
 * the data. The tests check that both sides stay in step across spins, refills and a restart.
 * Random numbers are seeded before the panels are built, so a run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "game/events/event_info_panels.h"
#include "game/events/lobby_event_views.h"
#include "game/events/lobby_panels_fixture.h"
#include "game/events/wheel_of_fortune_ball.h"
#include "game/events/wheel_of_fortune_panel.h"
#include "game/events/wheel_of_fortune_widget.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/state/config_ranges.h"

namespace {

using game::GameData;
using game::WheelOfFortunePanel;

constexpr const char* kUnlocked = R"({"wheelOfFortuneFromLevel": 1})";

// Holds the panels and the helpers for counting balls, measuring them and running a spin. Build()
// is the usual start; the test of an interrupted spin sets panel_ itself, because it needs a lobby
// that has been relaunched.
class WheelOfFortunePanelTest : public test::LobbyPanelsTest {
  protected:
    static game::WheelOfFortuneData& Wheel() { return GameData::Inst().GetWheelOfFortuneData(); }

    WheelOfFortunePanel& Build(const std::string& config = kUnlocked, int seed = 11) {
        SetUpLobby(config);
        // Seeding comes before the panels are built, so random choices made while building or
        // spinning start from the same point each time.
        engine::Random::InitState(seed);
        // The info panel is built first because the wheel panel is handed a pointer to it.
        info_ = &game::BuildWheelOfFortuneInfoPanel(Popups());
        info_->Init();
        panel_ = &game::BuildWheelOfFortunePanel(Popups(), info_);
        panel_->Init();
        return *panel_;
    }
    WheelOfFortunePanel& Panel() { return *panel_; }

    // A sector with no ball left has no entry at all, so an empty sector is checked with count()
    // and not by looking for a zero.
    std::map<int, int> BallsBySector() const {
        std::map<int, int> counts;
        for (const auto& [ball, sector] : panel_->Balls()) {
            ++counts[sector];
        }
        return counts;
    }
    // How far each ball's centre is from the glass's, in canvas units.
    std::vector<float> BallDistances() const {
        std::vector<float> distances;
        const engine::Transform& container = *panel_->PhysicsContainer.Get();
        for (const auto& [ball, sector] : panel_->Balls()) {
            const engine::Vector3 local = ball->transform().localPosition();
            distances.push_back(engine::Vector2::Distance({local.x, local.y}, {0, 100}));
        }
        (void)container;
        return distances;
    }
    // Runs a spin from its click to its end; answers the sector it drew.
    int RunSpin(const engine::Component& button) {
        Click(button);
        // The draw must be read right after the click: once the prize has been presented, the
        // pending sector is back to -1.
        const int drawn = Wheel().PendingSpinSector();
        EXPECT_TRUE(Panel().IsSpinning());
        EXPECT_TRUE(runner().RunUntil([&] { return !Panel().IsSpinning(); }, 60 * 30));
        return drawn;
    }

    // Both stay null until Build() or a test sets them, so Panel() must not be used before that.
    game::WheelOfFortuneInfoPanel* info_ = nullptr;
    WheelOfFortunePanel* panel_ = nullptr;
};

TEST_F(WheelOfFortunePanelTest, TheMachineHoldsOneBallForEachBallTheSectorsHaveLeft) {
    Build();
    Panel().Show();
    // Seven sectors with 2, 2, 1, 2, 2, 1 and 1 balls make the 11 that the later counts start
    // from.
    EXPECT_EQ(BallsBySector(), (std::map<int, int>{{0, 2}, {1, 2}, {2, 1}, {3, 2}, {4, 2}, {5, 1}, {6, 1}}));
    for (const auto& [ball, sector] : Panel().Balls()) {
        const auto rarity = game::DefaultWheelOfFortune().sectors[static_cast<std::size_t>(sector)].rarity;
        EXPECT_EQ(ball->GetRarity(), rarity);
        EXPECT_EQ(ball->Reward(),
                  game::DefaultWheelOfFortune().sectors[static_cast<std::size_t>(sector)].reward);
    }
    // Three seconds let the balls drop and settle, so the distances below also catch one that has
    // slipped through the wall.
    runner().Advance(3);
    for (const float d : BallDistances()) {
        EXPECT_LT(d, 370) << "inside the glass";
    }
    EXPECT_TRUE(Shown(Panel().FreeSpinButton.Get()));
    EXPECT_FALSE(Shown(Panel().TokenSpinButton.Get()));
    EXPECT_FALSE(Shown(Panel().RewardedSpinButton.Get()));
    EXPECT_EQ(Sent({"wheel_open"}).size(), 1u);

    // A model with fewer balls than the machine (used elsewhere) is rebuilt when the panel opens.
    Panel().Hide();
    runner().Advance(0.5);
    // The preference counts the balls used up, not those left. Sector 0 has 2, so a value of 2
    // empties it and leaves 11 - 2 = 9 in the machine.
    engine().prefs().SetInt("WheelOfFortuneBalls0", 2);
    Panel().Show();
    EXPECT_EQ(BallsBySector().count(0), 0u);
    EXPECT_EQ(Panel().Balls().size(), 9u);
}

TEST_F(WheelOfFortunePanelTest, ARemoteBallCountIsBoundedBeforeTheMachineIsFilled) {
    // The first sector's count is cut to the upper bound and reported, while the valid 3 beside it
    // is kept. Without the bound the panel would set out to build over two billion balls.
    Build(R"({"wheelOfFortuneFromLevel": 1, "wheelOfFortune": {"sectors": [
        {"chance": 1, "balls": 2147483647}, {"chance": 1, "balls": 3}]}})");
    Panel().Show();
    EXPECT_EQ(BallsBySector(), (std::map<int, int>{{0, game::config_ranges::MaxBallsPerSector}, {1, 3}}));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "sectors[0].balls 2147483647 is outside 0..10"), 1);
}

TEST_F(WheelOfFortunePanelTest, AFreeSpinBlowsTheBallsCatchesOneOfTheDrawnSectorAndPaysItOnce) {
    Build();
    Panel().Show();
    runner().Advance(1);
    const int drawn = RunSpin(*Panel().FreeSpinButton.Get());
    ASSERT_GE(drawn, 0);
    // The prize is looked up by the drawn sector, so whichever sector the seed gives, the ball,
    // the balances and the draw are all held to the same reward.
    const game::RewardRemoteConfig won =
        game::DefaultWheelOfFortune().sectors[static_cast<std::size_t>(drawn)].reward;
    ASSERT_NE(Panel().CaughtBall(), nullptr);
    EXPECT_EQ(Panel().CaughtBall()->Reward(), won) << "the ball shown is the drawn sector's";
    EXPECT_EQ(Coins(), won.coins);
    EXPECT_EQ(Hammers(), won.hammers);
    EXPECT_EQ(Shuffles(), won.shuffles);
    EXPECT_EQ(Wheel().PendingSpinSector(), -1) << "presented";
    // One ball leaves the machine and one leaves the model, so both go from 11 to 10. If only one
    // side changed, the next opening would show a different number of balls.
    EXPECT_EQ(Panel().Balls().size(), 10u);
    EXPECT_EQ(Wheel().GetTotalBallsCount(), 10);
    EXPECT_FALSE(Wheel().FreeSpinAvailable());
    ASSERT_EQ(Sent({"wheel_spin"}).size(), 1u);
    // The event carries the number of spins made before this one, so the first spin is number 0.
    EXPECT_NE(Sent({"wheel_spin"})[0].find(R"("spin_num":0,"type":"free")"), std::string::npos);

    const auto& calls = game::AudioManager::Instance()->Calls();
    const auto played = [&](const std::string& sound) {
        return std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.sound == sound; });
    };
    // Either sound will do, since the path of the balls decides whether they strike each other or
    // the wall.
    EXPECT_GT(played("hit") + played("glass"), 0) << "the balls were thrown about";
    EXPECT_EQ(played("pop"), 1) << "one catch";
    for (const auto& call : calls) {
        if (call.sound == "hit" || call.sound == "glass") {
            EXPECT_GE(call.volumeScale, 0.3f) << "only hard hits sound";
        }
    }
    // After the spin: no free spin, no token, so the ad spin is offered, and the panel closes.
    runner().Advance(1);
    EXPECT_TRUE(Shown(Panel().RewardedSpinButton.Get()));
    EXPECT_TRUE(Shown(Panel().CloseButton.Get()));
    for (const float d : BallDistances()) {
        EXPECT_LT(d, 370) << "inside the glass";
    }
    // Checked again after another second, so that a late second payment would be noticed.
    EXPECT_EQ(Coins(), won.coins) << "paid once";
}

TEST_F(WheelOfFortunePanelTest, EverySpinOfTheSameSeedRunsTheSame) {
    struct Run {
        int drawn;
        bool forced;
        std::vector<float> distances;
    };
    const auto run = [this] {
        Build();
        Panel().Show();
        runner().Advance(1);
        const int drawn = RunSpin(*Panel().FreeSpinButton.Get());
        return Run{drawn, Panel().LastCatchWasForced(), BallDistances()};
    };
    const Run first = run();
    RelaunchWith(kUnlocked);
    // The first run used the free spin and a ball, and preferences outlive the relaunch. Without
    // this the second run would start with 10 balls and no free spin, and could not match the
    // first.
    engine().prefs().DeleteAll();
    const Run second = run();
    EXPECT_EQ(first.drawn, second.drawn);
    EXPECT_EQ(first.forced, second.forced);
    // The floats are compared exactly, with no tolerance. A physics step that depended on anything
    // but the seed and the fixed steps would show up here.
    EXPECT_EQ(first.distances, second.distances);
}

// Without the blowing wind no ball comes to the suction point by itself: the ball of the drawn
// sector is pushed to the middle, held there and lifted until it is caught.
TEST_F(WheelOfFortunePanelTest, ABallThatDoesNotComeByItselfIsPushedToTheSuctionPoint) {
    Build();
    // Giving the active wind the idle strength means a spin stirs the balls no more than rest
    // does, so the forced catch has to step in.
    Panel().WindForceActive = Panel().WindForceIdle;
    Wheel().SetSpinTokensCount(3);
    Panel().Show();
    runner().Advance(1);
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        // The log is emptied for each spin, so a "Forcing" line from an earlier one cannot satisfy
        // the check below.
        log_.clear();
        const engine::Component& button =
            spin == 0 ? static_cast<const engine::Component&>(*Panel().FreeSpinButton.Get())
                      : static_cast<const engine::Component&>(*Panel().TokenSpinButton.Get());
        const int drawn = RunSpin(button);
        EXPECT_TRUE(Panel().LastCatchWasForced());
        EXPECT_TRUE(Logged(engine::LogType::Log, "Forcing"));
        ASSERT_NE(Panel().CaughtBall(), nullptr);
        EXPECT_EQ(Panel().CaughtBall()->Reward(),
                  game::DefaultWheelOfFortune().sectors[static_cast<std::size_t>(drawn)].reward);
        runner().Advance(1);
    }
    // Of the three spins the first is free and two cost a token, so 3 - 2 = 1 token and 11 - 3 = 8
    // balls remain.
    EXPECT_EQ(Wheel().SpinTokensCount(), 1);
    EXPECT_EQ(Panel().Balls().size(), 8u);
}

TEST_F(WheelOfFortunePanelTest, ATokenSpinSpendsOneAndAFailedAdSpinsNothing) {
    Build();
    // A free spin is offered ahead of a token, so it has to be turned off for the token button to
    // appear.
    Wheel().SetFreeSpinAvailable(false);
    Wheel().SetSpinTokensCount(1);
    Panel().Show();
    EXPECT_FALSE(Shown(Panel().FreeSpinButton.Get()));
    ASSERT_TRUE(Shown(Panel().TokenSpinButton.Get()));
    Click(*Panel().TokenSpinButton.Get());
    // The token is taken at the click, before the result is known, so leaving in the middle of a
    // spin does not give it back.
    EXPECT_EQ(Wheel().SpinTokensCount(), 0);
    EXPECT_FALSE(Shown(Panel().CloseButton.Get())) << "no closing during a spin";
    ASSERT_TRUE(runner().RunUntil([&] { return !Panel().IsSpinning(); }, 60 * 30));
    EXPECT_NE(Sent({"wheel_spin"}).back().find(R"("type":"token")"), std::string::npos);
    EXPECT_TRUE(Shown(Panel().RewardedSpinButton.Get()));

    const int coins = Coins();
    // The ad's outcome is passed in directly. A failed ad must neither start a spin nor raise the
    // count, so the next one is still sent as number 1, the second counted from zero.
    Panel().AdWatched(false);
    EXPECT_FALSE(Panel().IsSpinning());
    EXPECT_EQ(Wheel().GetSpinsCount(), 1);
    Panel().AdWatched(true);
    EXPECT_TRUE(Panel().IsSpinning());
    EXPECT_EQ(Wheel().GetSpinsCount(), 2);
    EXPECT_NE(Sent({"wheel_spin"}).back().find(R"("spin_num":1,"type":"ad")"), std::string::npos);
    ASSERT_TRUE(runner().RunUntil([&] { return !Panel().IsSpinning(); }, 60 * 30));
    // The prize may be hammers or shuffles, which leave the coins as they were, so equality is
    // accepted too.
    EXPECT_GE(Coins(), coins);
}

TEST_F(WheelOfFortunePanelTest, TheRefillComingDueClosesTheIdlePanelButWaitsForASpin) {
    Build();
    Panel().Show();
    runner().Advance(1);
    // Due in the middle of a spin: it goes on and the panel closes once the close button is back.
    clock_->Advance(engine::TimeSpan::FromMinutes(1440) - engine::TimeSpan::FromSeconds(2));
    // The refill is now 2 seconds away. The 5 seconds added after the click take the clock 3
    // seconds past it while the balls are still flying.
    Click(*Panel().FreeSpinButton.Get());
    clock_->Advance(engine::TimeSpan::FromSeconds(5));
    runner().Advance(2);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_TRUE(Panel().IsSpinning());
    ASSERT_TRUE(runner().RunUntil([&] { return !Panel().IsShown(); }, 60 * 30));
    EXPECT_FALSE(Panel().IsSpinning());

    // Opening again refills: eleven balls and the free spin.
    runner().Advance(0.5);
    Panel().Show();
    EXPECT_TRUE(Logged(engine::LogType::Log, "REFILLING"));
    EXPECT_EQ(Panel().Balls().size(), 11u);
    EXPECT_TRUE(Shown(Panel().FreeSpinButton.Get()));
    clock_->Advance(engine::TimeSpan::FromSeconds(30));
    runner().Advance(2);
    EXPECT_TRUE(Panel().IsShown());
    // The new refill is due in 24 hours, less the 30 seconds just added: 23:59:30, shown without
    // its seconds.
    EXPECT_EQ(Panel().TimerText->text(), "<b>23h 59m</b>");
}

TEST_F(WheelOfFortunePanelTest, ASpinCutShortByTheAppEndingIsShownOnceAndNotPaidAgain) {
    SetUpLobby(kUnlocked);
    // No panel is built before the relaunch, so the balls and the free spin are filled in by hand
    // for StartSpin() to have something to draw.
    Wheel().RefillIfNeeded();
    const auto drawn = Wheel().StartSpin(game::WheelSpinType::Free);
    ASSERT_TRUE(drawn.has_value());
    // Read after StartSpin(), so coins credited by the draw are already counted and showing the
    // result must add nothing.
    const int coins = Coins();
    RelaunchWith(kUnlocked);
    ASSERT_EQ(Wheel().PendingSpinSector(), *drawn);
    // The scene is put together by hand, since Build() would set up the lobby afresh. popups_ has
    // to point at the new run's canvas before Popups() is used again.
    game::MakeSceneBasics(engine());
    popups_ = &game::look::MakeSceneCanvas(engine(), "Popups", game::look::kPopupOrder);
    panel_ = &game::BuildWheelOfFortunePanel(Popups(), nullptr);
    Panel().Init();
    Panel().Show();
    // Opening the panel presents the interrupted draw and clears it, which is what keeps it from
    // being shown again.
    EXPECT_EQ(Wheel().PendingSpinSector(), -1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Panel().Balls().size(), 10u) << "its ball is gone";
    EXPECT_TRUE(Shown(Panel().CloseButton.Get()));
}

TEST_F(WheelOfFortunePanelTest, TheWidgetTellsOfTheFreeSpinTheTokensOrTheRefill) {
    struct Case {
        const char* name;
        bool free;
        int tokens;
        int usedBalls;
        const char* text;
        bool tokenIcon;
        bool timerIcon;
    };
    // The cases follow the widget's order of choice: a free spin wins over everything, tokens
    // count only while balls are left, and otherwise the time to the refill is shown.
    const Case cases[] = {
        {"free spin, even without balls", true, 2, 11, "<b>FREE!</b>", false, false},
        {"balls and tokens", false, 3, 0, "<b>3</b>", true, false},
        {"no balls", false, 3, 11, "<b>23:59</b>", false, true},
    };
    Build();
    auto& widget = game::BuildWheelOfFortuneWidget(Hud(), Panel());
    widget.Init();
    ASSERT_TRUE(widget.gameObject().activeSelf());
    // Half a minute into the 24 hours, the remaining time reads 23:59.
    clock_->Advance(engine::TimeSpan::FromSeconds(30));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel().SetFreeSpinAvailable(c.free);
        Wheel().SetSpinTokensCount(c.tokens);
        for (int sector = 0; sector < 7; ++sector) {
            // Any usedBalls above zero means every sector is emptied. Writing 2 as used is enough
            // for each, because no sector holds more than 2 balls.
            engine().prefs().SetInt("WheelOfFortuneBalls" + std::to_string(sector), c.usedBalls > 0 ? 2 : 0);
        }
        runner().Advance(1.1);
        EXPECT_EQ(widget.StatusText->text(), c.text);
        EXPECT_EQ(widget.IconSpinTokens->activeSelf(), c.tokenIcon);
        EXPECT_EQ(widget.IconTimer->activeSelf(), c.timerIcon);
    }
    Click(*widget.openButton.Get());
    EXPECT_TRUE(Panel().IsShown());

    // The same widget with the unlock level far above the player's. The canvases are made again
    // after the relaunch, and the widget must hide itself during Init().
    RelaunchWith(R"({"wheelOfFortuneFromLevel": 30})");
    game::MakeSceneBasics(engine());
    hud_ = &game::look::MakeSceneCanvas(engine(), "Hud", 0);
    popups_ = &game::look::MakeSceneCanvas(engine(), "Popups", 10);
    auto& locked = game::BuildWheelOfFortuneWidget(Hud(), game::BuildWheelOfFortunePanel(Popups(), nullptr));
    locked.Init();
    EXPECT_FALSE(locked.gameObject().activeSelf()) << "hidden below the unlock level";
}

// Takes a picture at each stage of one spin and asks for a result above 10000 from each, so it
// shows that something substantial was drawn but not that it looks right.
TEST_F(WheelOfFortunePanelTest, ThePanelAtRestMidSpinAndPresenting) {
    Build();
    Wheel().SetSpinTokensCount(2);
    Panel().Show();
    runner().Advance(1.5);
    EXPECT_GT(Shoot("wheel_idle.png"), 10000u);
    Click(*Panel().FreeSpinButton.Get());
    runner().Advance(1.2);
    EXPECT_GT(Shoot("wheel_spinning.png"), 10000u);
    // The ball is caught well before the spin counts as over. Waiting for the catch, then 3
    // seconds more, lands the picture in the presentation, while IsSpinning() is still true.
    ASSERT_TRUE(runner().RunUntil([&] { return Panel().CaughtBall() != nullptr; }, 60 * 10));
    runner().Advance(3.0);
    EXPECT_GT(Shoot("wheel_presenting.png"), 10000u);
    ASSERT_TRUE(runner().RunUntil([&] { return !Panel().IsSpinning(); }, 60 * 10));
    runner().Advance(1);
    EXPECT_GT(Shoot("wheel_after.png"), 10000u);
    info_->Show();
    runner().Advance(0.5);
    EXPECT_GT(Shoot("wheel_info.png"), 10000u);
}

}  // namespace
