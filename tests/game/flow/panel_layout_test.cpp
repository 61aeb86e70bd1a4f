/*
 * Opens the lobby and level screens the way a player reaches them and hands each one to a picture
 * and layout check, once per screen shape. Tables of views drive the work: for each row the game
 * is reset to a new install, saved state is prepared, the scene is opened, the player's clicks are
 * made and the result is looked at. State that a scene reads while opening must therefore be
 * written in the row's first function, and clicks belong in its second. The tests for panels over
 * a level and for the fail phases load small test levels and run the same steps themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/player_prefs.h"
#include "game/events/battle_pass_buy_popup.h"
#include "game/events/battle_pass_data.h"
#include "game/events/battle_pass_info_panel.h"
#include "game/events/battle_pass_panel.h"
#include "game/events/battle_pass_widget.h"
#include "game/events/challenge_event_widget.h"
#include "game/events/collectible_event_widget.h"
#include "game/events/event_info_panels.h"
#include "game/events/lava_event_util.h"
#include "game/events/lava_event_widget.h"
#include "game/events/lobby_skill_widget.h"
#include "game/events/lobby_winstreak_widget.h"
#include "game/events/race_event_data.h"
#include "game/events/race_event_info_panel.h"
#include "game/events/race_event_intro_panel.h"
#include "game/events/race_event_panel.h"
#include "game/events/race_event_welcome_panel.h"
#include "game/events/race_event_widget.h"
#include "game/events/tutor_overlay_panel.h"
#include "game/events/wheel_of_fortune_data.h"
#include "game/events/wheel_of_fortune_panel.h"
#include "game/events/wheel_of_fortune_widget.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/booster_button.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/restart_panel.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/meta/chain_offer_block.h"
#include "game/meta/chain_offer_panel.h"
#include "game/meta/chain_offer_widget.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/conversion_offer_widget.h"
#include "game/meta/lives_widget.h"
#include "game/meta/lobby_fixture.h"
#include "game/meta/lobby_level_widget.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/no_ads_button.h"
#include "game/meta/reward_utility.h"
#include "game/meta/shop.h"
#include "game/state/game_data.h"
#include "platform/platform.h"
#include "support/panel_shots.h"

namespace {

using game::GameData;

// Monday 3 June 2024, 9:00: inside every shipped window.
const engine::DateTime kStart(2024, 6, 3, 9, 0, 0, engine::DateTimeKind::Utc);

// One screen to look at: the level the player is on, what has happened before the scene opens,
// and what the player does in it.
struct View {
    // Names the look, and also the trace that tells which row of a table failed.
    std::string name;
    // Counted from 1 as the player sees it; the code that opens the scene subtracts 1 for the
    // stored index.
    int level = 40;
    // Runs after the reset to a new install and before the scene opens, so what it saves is
    // already there when the widgets are built.
    std::function<void()> before;
    // Runs once the scene is open. The shared lobby and level loops accept an empty function here,
    // but the loop in TheLevelsPanels calls it unchecked.
    std::function<void()> play;
};

// Every panel, popup, widget and sheet of both scenes on the shipped configuration and resources,
// opened as a player opens them, in the states they have, looked at on three screen shapes: the
// laid-out rectangles must hold their text and stay in their cards, and controls must not
// overlap. The pictures go to $BLOMP_SCREENSHOT_DIR when set.
class PanelLayoutTest : public test::LobbyFixture, public ::testing::WithParamInterface<test::ScreenShape> {
  protected:
    // The lava state is cleared at both ends of the fixture's life because it is static and would
    // otherwise carry over between tests in one process.
    PanelLayoutTest() {
        game::LavaEventUtil::ResetForTests();
        const std::filesystem::path shipped = BLOMP_DEFAULT_RESOURCES_DIR;
        // Without the recursive option a copy would leave out nested folders. No overwrite option
        // is given either, so a file already present at the target makes the copy throw.
        for (const char* folder : {"Levels", "InfiniteLevels", "Settings"}) {
            std::filesystem::copy(shipped / folder, env_.resources() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        // The target is a directory, so the file lands inside it under its own name.
        std::filesystem::copy(shipped / "StandInStoreCatalog.json", env_.resources());
    }
    ~PanelLayoutTest() override { game::LavaEventUtil::ResetForTests(); }

    // Throws instead of using an ASSERT, which cannot return from a function with a result. The
    // exception fails the test and ends it, so callers can use the reference without checking it
    // for null.
    template <class T>
    T& Find() {
        T* found = LobbyUi().Find<T>();
        if (found == nullptr) {
            throw std::runtime_error("the lobby has no such view");
        }
        return *found;
    }

    // With no rules given, nothing is marked to be kept clear. NewInstall must have run first,
    // since that is what fills shots_.
    void Look(const std::string& name, test::LayoutAuditRules rules = {}) {
        shots_->Look(runner(), name, std::move(rules));
    }

    // The lobby at `level` as it opens on a launch, the features' pointing hands already seen.
    void OpenLobby(int level) {
        // Level 40 is stored as index 39. It is set before the lobby is entered, so the widgets
        // are built for that level.
        GameData::Inst().SetCurrentLevelIndex(level - 1);
        game::LobbyUiManager::ResetForTests();
        EnterLobby();
        // Pop-ups that open by themselves are closed one by one with Escape until the queue is
        // done, so that a later click reaches the lobby and not a pop-up. The limit of ten rounds,
        // 4 seconds of game time, keeps a queue that never finishes from hanging the test.
        for (int i = 0; i < 10 && !LobbyUi().GetOpenQueue().IsDone(); ++i) {
            runner().Advance(0.4);
            PressEscape();
        }
        runner().Advance(0.4);  // what was closed has faded out
    }
    // Each screen starts on a new install at the same moment, the shipped configuration booted
    // and the store ready: what an earlier screen did (a started event, a spent spin) is gone.
    void NewInstall() {
        // The order matters: the shots are built on the engine, so they go first, then the game
        // state, the platform and the runner. Only then are the data files removed, when nothing
        // from the earlier run is left to use them or write them again.
        shots_.reset();
        ResetGameState();
        platform::Shutdown();
        runner_.reset();
        std::filesystem::remove_all(env_.data());
        test::KitEnvironment::Reset();
        // Static state outlives the runner, so destroying the engine does not clear it and each
        // piece is reset by hand. A flag left over from an earlier row would otherwise change how
        // the next screen opens.
        game::LavaEventUtil::ResetForTests();
        game::LobbyLevelWidget::ResetForTests();
        game::WinPanelNormalMode::LevelCompletedThisSession = false;
        game::BackButtonHandler::ResetForTests();
        // Set before the start, so that whatever reads the time while booting already sees kStart
        // and not the time an earlier screen advanced to.
        clock_->Set(kStart);
        Start();
        // Needs the engine that Start has just made, and takes the screen shape of the current
        // test parameter.
        shots_.emplace(engine(), GetParam());
        SetUpScenesWithTheStore();
    }
    // Marks each tutorial key as seen. This has to come after NewInstall, which wipes saved data,
    // and before a row's own preparation, which may delete a key again to bring one hand back.
    static void SeenEveryHand() {
        for (const char* key : game::TutorOverlayPanel::Keys) {
            engine::PlayerPrefs::SetInt(key, 1);
        }
    }
    void LookAtLobbies(const std::vector<View>& screens) {
        for (const View& screen : screens) {
            SCOPED_TRACE(screen.name);
            NewInstall();
            SeenEveryHand();
            // An empty std::function tests as false; calling it would throw, so rows can leave out
            // either function.
            if (screen.before) {
                screen.before();
            }
            // The opening pop-ups are already closed when this returns, so the row's clicks start
            // from a bare lobby.
            OpenLobby(screen.level);
            if (screen.play) {
                screen.play();
            }
            Look(screen.name);
        }
    }

    // A shipped level in the level scene, at its place in the campaign.
    game::GameManager& PlayLevel(int level) {
        // Level 7 is stored as index 6 but read from "Level 7.txt", as the file names count from
        // 1. If the file cannot be read, Load gets an empty text.
        GameData::Inst().SetCurrentLevelIndex(level - 1);
        const auto text = engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) + "/Levels/Level " +
                                                 std::to_string(level) + ".txt");
        return Load(text.value_or(""));
    }
    // Unlike the lobby loop, this one leaves the tutorial keys unset, so the level scene is seen
    // as on a new install.
    void LookAtLevels(const std::vector<View>& screens) {
        for (const View& screen : screens) {
            SCOPED_TRACE(screen.name);
            NewInstall();
            if (screen.before) {
                screen.before();
            }
            PlayLevel(screen.level);
            if (screen.play) {
                screen.play();
            }
            // The rules are made after the row's clicks, so the board's rectangle is measured on
            // the scene as it is looked at.
            Look(screen.name, BoardRules());
        }
    }
    // The board and the tray are kept clear of the interface's text.
    test::LayoutAuditRules BoardRules() {
        // Works from the centres of the two opposite corner cells, projected to the screen, and
        // widens the rectangle by half a cell on each side to reach the outer edges. With centres
        // at x 100 and 400 and cells 100 apart, half is 50, so the rectangle starts at 50 and is
        // 400 wide: four whole cells.
        test::LayoutAuditRules rules;
        const auto& board = Board().GetBoard();
        const engine::Vector2 low = Screen(board.CellWorldPos({0, 0}));
        const engine::Vector2 high =
            Screen(board.CellWorldPos({board.GetFieldWidth() - 1, board.GetFieldHeight() - 1}));
        const float half = std::abs(Screen(board.CellWorldPos({1, 0})).x - low.x) / 2;
        // Minimum and absolute difference make the rectangle come out right whichever way the
        // screen axes run against the grid's.
        rules.keepClear.emplace_back(
            "the board",
            engine::Rect{std::min(low.x, high.x) - half, std::min(low.y, high.y) - half,
                         std::abs(high.x - low.x) + 2 * half, std::abs(high.y - low.y) + 2 * half});
        return rules;
    }
    // The two drops fit test::kSmallLevel, so that level must be loaded. A failed ASSERT returns
    // from this helper only: the test is marked as failed, but the caller still goes on to its
    // look.
    void WinSmallLevel() {
        Drop(0, {1, 1});
        Drop(1, {3, 2});
        ASSERT_TRUE(runner().RunUntil([&] { return Ui().winPanelNormalMode->IsRewardShown(); }, 600));
    }

    // Empty until NewInstall fills it, and filled anew for each screen because it is tied to the
    // engine of that run.
    std::optional<test::PanelShots> shots_;
};

// The lobby as the player meets it on the way: each feature comes with its widget.
TEST_P(PanelLayoutTest, TheLobbyScreen) {
    // The empty braces are the two functions left out: most rows here only need the level number,
    // as the lobby itself is what is looked at.
    LookAtLobbies({
        {"lobby_level_14", 14, {}, {}},
        {"lobby_level_20", 20, {}, {}},
        {"lobby_level_26", 26, {}, {}},
        {"lobby_level_40", 40, {}, {}},
        {"lobby_no_lives", 40, [] { SetLives(0); }, {}},
        {"lobby_hand_on_wheel", 40,
         [] {
             // Undoes SeenEveryHand for the wheel alone, so no other hand can appear in its place.
             engine::PlayerPrefs::DeleteKey(game::TutorOverlayPanel::Keys[game::TutorOverlayPanel::Wheel]);
         },
         [this] {
             // The hand waits for a visit after the first of the launch.
             EnterLobby();
             runner().Advance(1);
         }},
    });
}

TEST_P(PanelLayoutTest, TheLavaAndRacePanels) {
    // Rows that make the same click differ in what was saved before the lobby opened: the lava
    // button leads to the start, the map or the cooldown depending on the event's state.
    LookAtLobbies({
        {"lava_start", 40, {}, [this] { Click(*Find<game::LavaEventWidget>().button.Get()); }},
        {"lava_map", 40, [] { GameData::Inst().GetLavaEventData().StartEvent(true, 0); },
         [this] { Click(*Find<game::LavaEventWidget>().button.Get()); }},
        {"lava_cooldown", 40,
         [] {
             // The cooldown follows an event that has ended, so one is started first and then
             // ended.
             GameData::Inst().GetLavaEventData().StartEvent(false, 0);
             GameData::Inst().GetLavaEventData().EndEvent(false);
         },
         [this] { Click(*Find<game::LavaEventWidget>().button.Get()); }},
        {"race_welcome", 40, {}, [this] { Click(*Find<game::RaceEventWidget>().button.Get()); }},
        {"race_rules",
         40,
         {},
         [this] {
             Click(*Find<game::RaceEventWidget>().button.Get());
             // Gives the welcome panel time to open; the search on the next line throws if it is
             // not there.
             runner().Advance(0.6);
             Click(*Find<game::RaceEventWelcomePanel>().infoButton.Get());
         }},
        {"race_board", 40, [] { GameData::Inst().RaceData().StartRaceStage(); },
         [this] { Click(*Find<game::RaceEventWidget>().button.Get()); }},
    });
}

TEST_P(PanelLayoutTest, ThePassWheelChallengeAndStarPanels) {
    LookAtLobbies({
        {"pass_panel", 40, {}, [this] { Click(*Find<game::BattlePassWidget>().button.Get()); }},
        {"pass_buy",
         40,
         {},
         [this] {
             Click(*Find<game::BattlePassWidget>().button.Get());
             // The buy button sits on the pass panel, which needs this moment to come in before it
             // is looked for and clicked.
             runner().Advance(0.6);
             Click(*Find<game::BattlePassPanel>().openBuyPopup.Get());
         }},
        {"pass_claimed", 40,
         [] {
             // The state is asked for and thrown away, so the call is made only for its effect on
             // the pass before the wins are counted.
             game::BattlePassData& pass = GameData::Inst().GetBattlePassData();
             (void)pass.GetState();
             for (int i = 0; i < 12; ++i) {
                 pass.LevelWon();
             }
             // Claimed after the wins, so that the panel shows a claimed reward among those not
             // yet claimed.
             pass.ClaimFreeReward(0);
         },
         [this] { Click(*Find<game::BattlePassWidget>().button.Get()); }},
        {"wheel_free_spin", 40, {}, [this] { Click(*Find<game::WheelOfFortuneWidget>().openButton.Get()); }},
        {"wheel_spinning",
         40,
         {},
         [this] {
             // Two waits with different purposes: the first lets the panel open so its button can
             // be clicked, the second lets the spin get under way so the look falls in the middle
             // of it.
             Click(*Find<game::WheelOfFortuneWidget>().openButton.Get());
             runner().Advance(0.6);
             Click(*Find<game::WheelOfFortunePanel>().FreeSpinButton.Get());
             runner().Advance(0.6);
         }},
        {"wheel_timer",
         40,
         [this] {
             game::WheelOfFortuneData& wheel = GameData::Inst().GetWheelOfFortuneData();
             // The refill is asked for before the spin is taken away and the counters are written,
             // so these values are the last ones set before the lobby opens.
             wheel.RefillIfNeeded();
             wheel.SetFreeSpinAvailable(false);
             for (int sector = 0; sector < wheel.SectorsCount(); ++sector) {
                 engine::PlayerPrefs::SetInt(
                     game::WheelOfFortuneData::KeyBallsPrefix + std::to_string(sector), 99);
             }
             // Moves the time from 9:00 to 9:36, so the timer is seen part of the way through.
             // NewInstall puts the clock back for the next row.
             clock_->Advance(engine::TimeSpan::FromMinutes(36));
         },
         {}},
        {"challenge_panel", 40, {}, [this] { Click(*Find<game::ChallengeEventWidget>().openButton.Get()); }},
        {"challenge_tickets", 40, [] { GameData::Inst().GetChallengeEventData().SetTokensAmount(3); },
         [this] { Click(*Find<game::ChallengeEventWidget>().openButton.Get()); }},
        {"collectible_info",
         40,
         {},
         [this] { Click(*Find<game::CollectibleEventWidget>().InfoButton.Get()); }},
    });
}

TEST_P(PanelLayoutTest, TheLobbysOffersAndPopups) {
    // Several rows need no preparation because the shipped configuration, the store and the fixed
    // start time already put their offers in the lobby. The lives rows set the count first, since
    // it decides what the click opens.
    LookAtLobbies({
        {"shop", 40, {}, [this] { Click(*LobbyUi().btnAddCoins.Get()); }},
        {"no_ads", 40, {}, [this] { Click(*engine().FindObjectOfType<game::NoAdsButton>()->button.Get()); }},
        {"chain_offer",
         40,
         {},
         [this] {
             Click(*Find<game::ChainOfferWidget>().button.Get());
             runner().Advance(0.8);  // the steps have come in
         }},
        {"chain_offer_locked_step",
         40,
         {},
         [this] {
             Click(*Find<game::ChainOfferWidget>().button.Get());
             runner().Advance(0.8);
             // Index 1 is the second step of the chain, whose turn has not come yet. The wait
             // after the click is short, so the look comes while the answer to it is still fresh.
             Click(*Find<game::ChainOfferPanel>().Blocks()[1]->GetFree.Get());
             runner().Advance(0.1);
         }},
        {"conversion_offer", 40, {}, [this] { Click(*Find<game::ConversionOfferWidget>().button.Get()); }},
        {"out_of_lives", 40, [] { SetLives(0); }, [this] { Click(*LobbyPanel().playButton.Get()); }},
        {"lives", 40, [] { SetLives(3); }, [this] { Click(*LobbyUi().GetLivesWidget()->btnAddLives.Get()); }},
        {"settings", 40, {}, [this] { Click(*LobbyPanel().settingsButton.Get()); }},
        {"reward_one",
         40,
         {},
         [] {
             game::RewardUtility::GiveRewardShowingRewardPanel({150, 0, 0}, "test", true, {});
         }},
        {"reward_all_kinds",
         40,
         {},
         [] {
             // The fields beyond the constructor's arguments are filled in one by one, so that a
             // single panel has to find room for many kinds of reward at once.
             game::RewardRemoteConfig reward(1500, 2, 3);
             reward.tokens = 2;
             reward.wheelSpins = 1;
             reward.livesSeconds = 3600;
             game::RewardUtility::GiveRewardShowingRewardPanel(reward, "test", true, {});
         }},
        {"message",
         40,
         {},
         [] { game::MessageBoxPanel::ShowMessage("Something went wrong. Try again later."); }},
        {"winstreak_info", 40, [] { GameData::Inst().GetWinstreakData().ForceSetWinStreak(2); },
         [this] {
             // The level widget holds the streak widget as a general object, so the component with
             // the button has to be fetched from it. The streak was set before the lobby opened,
             // as the row's first function runs before the widgets exist.
             game::LobbyLevelWidget& level = Find<game::LobbyLevelWidget>();
             Click(*level.WinstreakWidget()->GetComponent<game::LobbyWinstreakWidget>()->button.Get());
         }},
        {"skill_info", 40, [] { GameData::Inst().GetSkillsData().LevelWon(); },
         [this] {
             game::LobbyLevelWidget& level = Find<game::LobbyLevelWidget>();
             Click(*level.SkillWidget()->GetComponent<game::LobbySkillWidget>()->button.Get());
         }},
    });
}

// The level scene, from the first levels to those with every feature, on boards of every size.
TEST_P(PanelLayoutTest, TheLevelScreen) {
    // Rows that advance 5.5 seconds show the board after a stretch without input, the others just
    // after loading. The two booster rows make the same kind of click with the booster in stock
    // and with none left.
    LookAtLevels({
        {"level_1", 1, {}, {}},
        {"level_4_hint", 4, {}, [this] { runner().Advance(5.5); }},
        {"level_7_hammer", 7, {}, {}},
        {"level_12", 12, {}, [this] { runner().Advance(5.5); }},
        {"level_30", 30, [] { GameData::Inst().GetWinstreakData().ForceSetWinStreak(3); },
         [this] { runner().Advance(5.5); }},
        {"level_40_hammer_in_use", 40,
         [] { GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Hammer).SetAmount(2); },
         [this] { Click(*Ui().boosterPanel->btnHammer->btn.Get()); }},
        {"level_40_no_shuffles", 40,
         [] { GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Shuffle).SetAmount(0); },
         [this] { Click(*Ui().boosterPanel->btnShuffle->btn.Get()); }},
    });
}

TEST_P(PanelLayoutTest, TheLevelsPanels) {
    // These rows all play the same small test level; the level number only sets the player's place
    // in the campaign. That lets a win take two drops while the interface still behaves as on
    // level 5, 12 or 30.
    const std::vector<View> screens = {
        {"win", 5, {}, [this] { WinSmallLevel(); }},
        {"win_roulette", 12, {}, [this] { WinSmallLevel(); }},
        {"leave", 30, {}, [this] { Click(*Ui().GetGamePanel()->btnHome.Get()); }},
        // Before lives a restart asks nothing: the level fades out and in again.
        {"restart",
         10,
         {},
         [this] {
             Click(*Ui().GetGamePanel()->btnReset.Get());
             // Long enough for the fade out and in to finish, so the look falls on the restarted
             // level.
             runner().Advance(2);
         }},
        {"settings_in_level", 30, {}, [this] { Click(*Ui().GetGamePanel()->btnSettings.Get()); }},
        {"shop_in_level", 30, {}, [this] { Click(*Ui().btnAddCoins.Get()); }},
        {"lives_in_level", 30, [] { SetLives(2); },
         [this] { Click(*Ui().GetLivesWidget()->btnAddLives.Get()); }},
    };
    for (const View& screen : screens) {
        SCOPED_TRACE(screen.name);
        NewInstall();
        if (screen.before) {
            screen.before();
        }
        // Set before loading, so the level scene is built for this place in the campaign.
        GameData::Inst().SetCurrentLevelIndex(screen.level - 1);
        Load(test::kSmallLevel);
        screen.play();
        // No board rules here: a panel opened over the board is expected to put its text there.
        Look(screen.name);
    }
}

TEST_P(PanelLayoutTest, TheFailPanelsPhases) {
    // One install serves the whole test because the phases follow from each other: filling the
    // board opens the panel, and each press of its close button moves the same panel on. Index 29
    // is level 30.
    NewInstall();
    GameData::Inst().SetCurrentLevelIndex(29);
    Load(test::kFillLevel);
    FailByFilling();
    Look("fail_out_of_space");
    Click(*Ui().GetFailPanel()->btnClose.Get());
    Look("fail_give_up");
    Click(*Ui().GetFailPanel()->btnClose.Get());
    Look("fail_final");
}

// Runs each test above once per screen shape. The shape reaches the pictures through GetParam in
// NewInstall, and its name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Shapes, PanelLayoutTest, ::testing::ValuesIn(test::kScreenShapes),
                         test::ShapeName());

}  // namespace
