/*
 * Plays the game's flow from end to end: the start through the loader, winning, failing and
 * continuing, leaving from the heads-up display, and the back key. A test sets up the scenes with
 * a config, adjusts GameData, loads a level, drops tiles and presses the buttons of the panels
 * that come up. GameData lasts across scene changes while managers and panels belong to one scene,
 * so they are fetched again after a reload. The loss of a win streak is armed in one scene and
 * applied when the next one initialises, which is why many tests check it on both sides of a
 * transition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/wall_clock.h"
#include "game/events/challenge_event_data.h"
#include "game/flow/fade_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_mode_normal.h"
#include "game/flow/game_scene.h"
#include "game/flow/level_scene_fixture.h"
#include "game/flow/loader_controller.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/fail_panel_lose_block.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/win_panel_challenge_mode.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/meta/challenge_event_panel.h"
#include "game/meta/currency_counter.h"
#include "game/meta/fail_offer_pack.h"
#include "game/meta/iap_manager.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_scene.h"
#include "game/meta/notifications_manager.h"
#include "game/meta/shop.h"
#include "game/online/online_seams.h"
#include "game/state/game_data.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo_state.h"

namespace {

using game::FailPhase;
using game::GameData;
using game::GameManager;
using game::GameState;
using test::kFillLevel;
using test::kSmallLevel;

// Adds shortcuts for winning, closing panels and reading sent analytics to the level scene
// fixture.
class LevelFlowTest : public test::LevelSceneFixture {
  protected:
    // The contexts of the simple analytics events of that name since the kit booted.
    [[nodiscard]] std::vector<std::string> Sent(const std::string& name) const {
        // Contexts keep the order in which they were sent, repeats included, so comparing with a
        // one-element vector also proves that the event went out just once. A call without a name
        // or context reads as an empty string.
        std::vector<std::string> contexts;
        for (const auto& call : PublisherCalls()) {
            if (call.value("name", "") == name) {
                contexts.push_back(call.value("json", ""));
            }
        }
        return contexts;
    }

    // Wins kSmallLevel: the 0 into the gap, the 1 above the other 1.
    void WinSmallLevel() {
        Drop(0, {1, 1});
        Drop(1, {3, 2});
        // A failed ASSERT ends only this helper; the test that called it carries on.
        ASSERT_TRUE(runner().RunUntil([&] { return Session().State == GameState::LevelCompleted; }, 600));
    }
    // These look the panel up at each call, so after a reload they give the new scene's panel. A
    // reference kept from an earlier call belongs to the old scene.
    game::WinPanelNormalMode& WinPanel() { return *Ui().winPanelNormalMode.Get(); }
    game::FailPanel& FailPanel() { return *Ui().GetFailPanel(); }
    game::GamePanel& Hud() { return *Ui().GetGamePanel(); }
    // Waits for the win panel's reward and button to have come in.
    void AwaitWinReward() {
        ASSERT_TRUE(runner().RunUntil([&] { return WinPanel().IsRewardShown(); }, 600));
        runner().Advance(0.6);
    }
    // What a close does depends on the panel's phase: a failure moves on from First to Lose, or
    // straight to Final when nothing is at stake, and from Final it leaves the level. On a restart
    // question it only dismisses the panel.
    void Close() { Click(*FailPanel().btnClose.Get()); }
};

// ----------------------------------------------------------------------------------------- boot

class BootFlowTest : public LevelFlowTest {
  protected:
    // The app's own start: the loader scene with the kit, on the shipped settings and `gameConfig`.
    void LaunchFromLoader(const std::string& gameConfig) {
        // The config has to be in place before the loader scene is loaded, because the start-up
        // reads it from there.
        kit::QuendoState::Instance().SetRemoteConfig(std::make_shared<kit::RemoteGameConfig>(), gameConfig,
                                                     "v1");
        engine().SetBuildTable(game::BuildSceneTable());
        engine().LoadScene(0);
    }
};

TEST_F(BootFlowTest, ANewPlayerGoesFromTheLoaderStraightIntoLevelOne) {
    LaunchFromLoader(R"({"notificationsFromLevel": 1})");
    // The step lets the scene be built; the loader is looked up only after it.
    runner().Step();
    auto* loader = engine().FindObjectOfType<game::LoaderController>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(runner().RunUntil([] { return kit::ZarnKit::Initialized(); }, 600));
    // The loader looks at the kit on its 0.2 s polls, then starts the game's services.
    ASSERT_TRUE(runner().RunUntil([&] { return engine().activeScene().buildIndex == 2; }, 60));
    ASSERT_NE(game::NotificationsManager::Instance(), nullptr);
    EXPECT_TRUE(game::NotificationsManager::Instance()->HasController()) << "the loader started them";
    GameManager& manager = AwaitLevel(kSmallLevel);
    // LevelIndex counts from 0, so LEVEL 1 is index 0. The cast is to a reference: another game
    // mode would throw std::bad_cast and fail the test.
    EXPECT_EQ(dynamic_cast<const game::GameModeControllerNormal&>(manager.GetGameModeController()).LevelIndex,
              0);
    EXPECT_NE(Hud().labelLevel->text().find("LEVEL 1"), std::string::npos);
    // Every scene opens dark and clears over half a second, taking no touch meanwhile.
    game::FadeManager* fade = game::FadeManager::Current();
    ASSERT_NE(fade, nullptr);
    // The level is ready well before the half-second fade is over, so the screen is still more
    // than half dark here.
    EXPECT_GT(fade->Alpha(), 0.5f);
    EXPECT_FALSE(fade->BlocksInput()) << "the scene takes touches while it clears";
    runner().Advance(0.55);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    // The online services' messages reach the scene's toast.
    game::OnlineSeams::Get().showMessage("Signed in");
    runner().Step();
    ASSERT_NE(game::MessageBoxPanel::Instance(), nullptr);
    // The message is shown through the seam, not through the panel, so this proves that the scene
    // has connected the two.
    EXPECT_EQ(game::MessageBoxPanel::Instance()->messageText->text(), "Signed in");
    EXPECT_TRUE(game::MessageBoxPanel::Instance()->gameObject().activeSelf());
    // The loader scene brought the boosters' set-up before the player data was first read.
    EXPECT_FALSE(Logged(engine::LogType::Error, "No BoostersConfig in the scene"));
    // And the level is played from there.
    WinSmallLevel();
    // The seams are reached through a global accessor, so they are put back here rather than left
    // for the next test.
    game::OnlineSeams::Reset();
}

TEST_F(BootFlowTest, APlayerAtTheLobbysLevelStartsInTheLobby) {
    // The saved index must be written before the launch, since the loader chooses between lobby
    // and level by it. Index 13 reads LEVEL 14.
    engine::PlayerPrefs::SetInt(GameData::KeyLevelIndex, 13);
    LaunchFromLoader("{}");
    ASSERT_TRUE(runner().RunUntil([&] { return engine().activeScene().buildIndex == 1; }, 600));
    runner().Step();
    ASSERT_NE(game::LobbyManager::Instance(), nullptr);
    EXPECT_EQ(LobbyPanel().labelLevel->text(), "<b>LEVEL 14</b>");
    // No level scene has been opened on the way, so there is no game manager.
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(BootFlowTest, AKitThatNeverStartsIsWaitedForAtMostHalfAMinuteOfWallTime) {
    // A loader scene without the kit: its start-up never comes.
    std::vector<engine::SceneDefinition> scenes = game::BuildSceneTable();
    // Only the loader scene is replaced; the lobby and level scenes remain the real ones, so the
    // offline start can go on into a playable level.
    scenes[0].build = [](engine::Engine& e) {
        e.CreateGameObject("LoaderController").AddComponent<game::LoaderController>();
    };
    engine().SetBuildTable(std::move(scenes));
    engine().LoadScene(0);
    // Five seconds of engine time pass while the wall clock stands still, which shows that the
    // limit is measured on the latter.
    runner().Advance(5);
    EXPECT_EQ(engine().activeScene().buildIndex, 0) << "frames alone do not end the wait";
    auto* loader = engine().FindObjectOfType<game::LoaderController>();
    ASSERT_NE(loader, nullptr);
    EXPECT_GT(loader->Progress(), 1) << "the fake progress goes on counting past a full bar";
    // Moves the clock by exactly the limit, so the wait must already end when the limit is
    // reached, not some time after it.
    wall_->Advance(game::LoaderController::KitWaitLimitSeconds);
    ASSERT_TRUE(runner().RunUntil([&] { return engine().activeScene().buildIndex == 2; }, 30));
    EXPECT_TRUE(Logged(engine::LogType::Error, "The service kit's start-up did not finish within 30 s"));
    // Purchases depend on the kit, so their start-up fails too; the error is logged and the level
    // opens all the same.
    EXPECT_TRUE(Logged(engine::LogType::Error, "The purchase handlers failed at start-up"));
    runner().StepFrames(3);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsLevelStarted()) << "the first level opens offline";
}

// A kit file the start-up cannot do without, broken or gone: the kit never comes, and the loader
// goes on offline at once rather than after its wait.
struct BrokenKitFile {
    // Used as the name of the test case, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* file;
    const char* text;  // nullptr: the file is missing
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const BrokenKitFile& broken, std::ostream* out) {
    *out << broken.name;
}

class BrokenKitFileBootTest : public BootFlowTest, public ::testing::WithParamInterface<BrokenKitFile> {};

TEST_P(BrokenKitFileBootTest, TheLoaderGoesOnOfflineWithinAFewFrames) {
    const BrokenKitFile& broken = GetParam();
    // The file must be spoilt before the launch, because the kit reads it as it starts.
    if (broken.text == nullptr) {
        env_.Remove(broken.file);
    } else {
        env_.Write(broken.file, broken.text);
    }
    LaunchFromLoader("{}");
    // The wall clock stands still: only the failure itself can end the wait.
    ASSERT_TRUE(runner().RunUntil([&] { return engine().activeScene().buildIndex == 2; }, 30));
    EXPECT_FALSE(kit::ZarnKit::Initialized());
    EXPECT_TRUE(kit::ZarnKit::StartupFailed());
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "The service kit's start-up failed; the game goes on offline"));
    // Tells the two ways out of the wait apart: a reported failure must not also be logged as a
    // time-out.
    EXPECT_FALSE(Logged(engine::LogType::Error, "did not finish within"));
    runner().StepFrames(3);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsLevelStarted());
}

// Covers four ways for a file to be unusable: JSON cut short in an object, JSON cut short in an
// array, JSON that parses but is an array where a record is needed, and no file.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenKitFileBootTest,
    ::testing::Values(BrokenKitFile{"BrokenBuildInfo", "build_info.json", "{\"commit_hash\": "},
                      BrokenKitFile{"BrokenSettings", "ZarnKitSettings.json", "[1, 2"},
                      BrokenKitFile{"SettingsNotARecord", "ZarnKitSettings.json", "[1, 2]"},
                      BrokenKitFile{"MissingSettings", "ZarnKitSettings.json", nullptr}),
    test::CaseName());

// ------------------------------------------------------------------------------------------ win

TEST_F(LevelFlowTest, AWonLevelPaysCountsTheStreakAndNextPlaysTheFollowingLevel) {
    // Unlocks the streak at level 1, so that the very first win counts towards it.
    SetUpScenes(R"({"winstreakUnlockLevel": 1})");
    GameManager& first = Load(kSmallLevel);
    game::CurrencyCounter& counter = *Ui().GetCoinsCounter();
    // The reference is good only while the first scene lives. The handle can be asked afterwards,
    // and reads null once the counter is destroyed.
    const engine::Handle<game::CurrencyCounter> oldCounter(&counter);
    WinSmallLevel();
    GameData& data = GameData::Inst();
    // The index, the coins and the streak are settled as soon as the level is completed, before
    // the win panel appears; the panel only shows what has already been paid.
    EXPECT_EQ(data.GetCurrentLevelIndex(), 1);
    EXPECT_EQ(data.GetCoins(), 50) << "levelCompletionReward";
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevel(), 1);
    EXPECT_FALSE(data.ResetWinstreakLikeOnLevelStart());
    ASSERT_TRUE(runner().RunUntil([&] { return WinPanel().IsShown(); }, 120));
    AwaitWinReward();
    EXPECT_EQ(Hud().GetLevelTargetsWidget()->transform().parent(), WinPanel().targetsParent.Get())
        << "the targets strip comes along onto the panel";
    EXPECT_EQ(WinPanel().RewardAmount(), 50);
    EXPECT_EQ(WinPanel().labelRewardAmount->text(), "<b>+50</b>");
    EXPECT_FALSE(WinPanel().HasRoulette());
    EXPECT_TRUE(game::WinPanelNormalMode::LevelCompletedThisSession);
    // The data already holds 50 while the display still reads 0, so the two must not be compared
    // until the coins have flown.
    EXPECT_EQ(counter.labelAmount->text(), "<b>0</b>") << "the counter waits for the coins to land";

    Click(*WinPanel().btnNext.Get());
    // The button is switched off by the first press, which keeps a second one from starting
    // another payout or transition.
    EXPECT_FALSE(WinPanel().btnNext->interactable());
    EXPECT_TRUE(runner().RunUntil([&] { return counter.labelAmount->text() == "<b>50</b>"; }, 120))
        << "the coins fly in and the counter counts up";
    // A second press, and a second request for the transition, change nothing.
    Click(*WinPanel().btnNext.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return first.IsLevelTransitionStarted(); }, 60));
    // Calls the transition directly, past the disabled button, to show that the manager also
    // refuses a repeat by itself.
    first.ProcessLevelTransition();
    EXPECT_TRUE(Logged(engine::LogType::Warning, "already on its way out"));

    // Taken while the first manager still exists; made later, from a dangling reference, it would
    // prove nothing.
    const engine::Handle<GameManager> firstManager(&first);

    GameManager& second = AwaitLevel(kSmallLevel);

    // A new scene with a manager of its own (its address may be the old one's).

    EXPECT_FALSE(firstManager);

    EXPECT_TRUE(second.gameObject().activeInHierarchy());
    EXPECT_EQ(dynamic_cast<const game::GameModeControllerNormal&>(second.GetGameModeController()).LevelIndex,
              1);
    EXPECT_NE(Hud().labelLevel->text().find("LEVEL 2"), std::string::npos);
    EXPECT_EQ(oldCounter.Get(), nullptr) << "the old scene is gone";
    // The new scene's counter starts from the saved amount, with no coins to wait for.
    EXPECT_EQ(Ui().GetCoinsCounter()->labelAmount->text(), "<b>50</b>");
    // The win's flag is down again once the next level has loaded, so a later lobby does not
    // celebrate the old win.
    EXPECT_FALSE(game::WinPanelNormalMode::LevelCompletedThisSession);
}

TEST_F(LevelFlowTest, TheLevelBeforeTheLobbysLevelLeadsToTheLobby) {
    // The config counts levels from 1 and the index from 0: index 1 is level 2, and winning it
    // leads to index 2, level 3, where the lobby opens.
    SetUpScenes(R"({"lobbyUnlockedFromLevel": 3})");
    GameData::Inst().SetCurrentLevelIndex(1);
    GameManager& manager = Load(kSmallLevel);
    EXPECT_TRUE(Hud().btnReset->gameObject().activeSelf()) << "level 2 of a lobby at 3: restart only";
    EXPECT_FALSE(Hud().btnHome->gameObject().activeSelf());
    const engine::Handle<GameManager> handle(&manager);
    WinSmallLevel();
    ASSERT_TRUE(runner().RunUntil([&] { return WinPanel().IsShown(); }, 120));
    AwaitWinReward();
    Click(*WinPanel().btnNext.Get());
    ASSERT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 300));
    EXPECT_EQ(engine().activeScene().buildIndex, 1);
    EXPECT_EQ(GameManager::Instance(), nullptr)
        << "the level's manager reads as absent once its scene is gone";
    EXPECT_EQ(handle.Get(), nullptr);
    // One step lets the lobby fill in its labels before they are read.
    runner().Step();
    EXPECT_EQ(LobbyPanel().labelLevel->text(), "<b>LEVEL 3</b>");
    // The lobby's play leads back into a level.
    runner().Advance(0.6);
    Click(*LobbyPanel().playButton.Get());
    GameManager& next = AwaitLevel(kSmallLevel);
    EXPECT_TRUE(Hud().btnHome->gameObject().activeSelf()) << "from the lobby's level on: home only";
    EXPECT_FALSE(Hud().btnReset->gameObject().activeSelf());
    EXPECT_EQ(dynamic_cast<const game::GameModeControllerNormal&>(next.GetGameModeController()).LevelIndex,
              2);
}

TEST_F(LevelFlowTest, AChallengeLevelPaysItsBundleAndGoesBackToTheLobby) {
    SetUpScenes();
    GameData& data = GameData::Inst();
    // Holds the ladder index of the level to launch, from 0. It must be set before Load, which
    // uses it up, so the level after this one is a campaign level again.
    game::ChallengeEventData::ChallengeModeForNextLaunch = 0;
    GameManager& manager = Load(kSmallLevel);
    ASSERT_NE(dynamic_cast<const game::GameModeControllerChallenge*>(&manager.GetGameModeController()),
              nullptr)
        << "the lobby's hand-over is taken once";
    EXPECT_FALSE(game::ChallengeEventData::ChallengeModeForNextLaunch.has_value());
    EXPECT_TRUE(Hud().btnHome->gameObject().activeSelf()) << "a challenge level always shows home";
    WinSmallLevel();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 0) << "the campaign does not move";
    EXPECT_EQ(data.GetChallengeEventData().CurrentChallengeLevelIndex(), 1);
    // As in the campaign, the reward is paid when the level is completed, not when the panel's
    // button is pressed.
    EXPECT_EQ(data.GetCoins(), 25) << "the first ladder reward: 25 coins and 2 hammers";
    game::WinPanelChallengeMode& panel = *Ui().winPanelChallengeMode.Get();
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsShown(); }, 120));
    // The arguments are 25 coins, 2 hammers and 0 for the third part, matching the bundle just
    // paid.
    EXPECT_EQ(panel.Reward(), game::RewardRemoteConfig(25, 2, 0));
    EXPECT_EQ(panel.labelLevel->text(), "<b>CHALLENGE 1</b>");
    runner().Advance(0.4);
    Click(*panel.btnNext.Get());
    ASSERT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 300));
    EXPECT_TRUE(game::ChallengeEventPanel::ForcePanelInLobby);
    // The flag is static and still up in the lobby, so it is lowered by hand to keep it out of
    // other tests.
    game::ChallengeEventPanel::ForcePanelInLobby = false;
}

TEST_F(LevelFlowTest, AFailedChallengeLevelCostsNothingAndReturnsToTheLobby) {
    SetUpScenes();
    GameData& data = GameData::Inst();
    // Index 3 is the fourth level of the ladder, which is why the analytics event below carries 4.
    game::ChallengeEventData::ChallengeModeForNextLaunch = 3;
    Load(kFillLevel);
    FailByFilling();
    EXPECT_FALSE(data.ResetWinstreakLikeOnLevelStart()) << "no streak rules in the ladder";
    Close();
    EXPECT_EQ(FailPanel().Phase(), FailPhase::Lose) << "the ladder always asks";
    EXPECT_TRUE(FailPanel().loseBlock->ChallengeBlock->activeSelf());
    // Lowered first, so that the wait below sees it raised by this give-up and by nothing earlier.
    // Of the two closes that follow, the first goes from Lose to Final and the second leaves.
    game::ChallengeEventPanel::ForcePanelInLobby = false;
    Close();
    Close();
    // The lobby is told to open the ladder when the fail's 0.8 s are over, before the fade.
    const double gaveUp = engine().time().time;
    ASSERT_TRUE(runner().RunUntil([] { return game::ChallengeEventPanel::ForcePanelInLobby; }, 120));
    // Allows one and a half frames either way at 60 a second.
    EXPECT_NEAR(engine().time().time - gaveUp, 0.8, 1.5 / 60);
    // The flag is already up while the level scene is still there, so the lobby finds it when it
    // opens.
    EXPECT_EQ(game::LobbyManager::Instance(), nullptr);
    ASSERT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 300));
    EXPECT_TRUE(game::ChallengeEventPanel::ForcePanelInLobby);
    // A lost ladder level does not count among the campaign's losses.
    EXPECT_EQ(data.GetConsecutiveLossesAmount(), 0);
    EXPECT_EQ(Sent("challenge_level_failed"), std::vector<std::string>{"4"});
    EXPECT_EQ(data.GetChallengeEventData().CurrentChallengeLevelIndex(), 0) << "the ladder stays";
    game::ChallengeEventPanel::ForcePanelInLobby = false;
}

// ----------------------------------------------------------------------------------------- fail

TEST_F(LevelFlowTest, TheContinueCosts900Then1800AndAfterAReload900Again) {
    SetUpScenes();
    GameData& data = GameData::Inst();
    // Enough for two continues but not for a third: 5000 - 900 = 4100, then 4100 - 1800 = 2300,
    // which is short of the 3600 asked next.
    data.ChangeCoins(5000, "test");
    Load(kFillLevel);
    FailByFilling();
    EXPECT_TRUE(FailPanel().IsFailure());
    EXPECT_EQ(FailPanel().Phase(), FailPhase::First);
    EXPECT_EQ(FailPanel().Price(), 900);
    EXPECT_EQ(FailPanel().labelContinueSoftPrice->text(), "<b>900</b>");
    EXPECT_EQ(FailPanel().header->text(), "<b>out of space</b>");
    // The board has only four cells to fill, so the continue offers every one of them.
    EXPECT_EQ(FailPanel().PotentialCells().size(), 4u) << "fewer than six filled: all of them";
    EXPECT_TRUE(data.ResetWinstreakLikeOnLevelStart()) << "the fail armed the streak loss";

    Click(*FailPanel().btnContinueSoft.Get());
    EXPECT_EQ(data.GetCoins(), 4100);
    EXPECT_EQ(Ui().GetCoinsCounter()->labelAmount->text(), "<b>4100</b>") << "the display follows the spend";
    EXPECT_FALSE(data.ResetWinstreakLikeOnLevelStart())
        << "four tiles placed: the continue withdraws the loss";
    ASSERT_TRUE(runner().RunUntil([&] { return Session().State == GameState::PlayerInput; }, 300));
    // Visits the whole two-by-two board: each cell the panel offered must really be free after the
    // continue.
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            EXPECT_TRUE(State(x, y).IsFree()) << x << "," << y;
        }
    }
    EXPECT_EQ(Sent("revive_used").size(), 1u);
    runner().Advance(2.2);

    FailByFilling();
    // The price doubles with each continue in the same play: 900, 1800, 3600.
    EXPECT_EQ(FailPanel().Price(), 1800);
    Click(*FailPanel().btnContinueSoft.Get());
    EXPECT_EQ(data.GetCoins(), 2300);
    ASSERT_TRUE(runner().RunUntil([&] { return Session().State == GameState::PlayerInput; }, 300));
    runner().Advance(2.2);

    FailByFilling();
    EXPECT_EQ(FailPanel().Price(), 3600);
    // Nothing is at stake, so the close goes straight to the last phase; try again reloads.
    Close();
    EXPECT_EQ(FailPanel().Phase(), FailPhase::Final);
    // The last phase withdraws the continue and leaves trying again as the offer.
    EXPECT_FALSE(FailPanel().btnContinueSoft->gameObject().activeSelf());
    EXPECT_TRUE(FailPanel().btnTryAgain->gameObject().activeSelf());
    Click(*FailPanel().btnTryAgain.Get());
    EXPECT_EQ(Sent("fail_popup_restart_level"), std::vector<std::string>{"out_of_space"});
    AwaitLevel(kFillLevel);
    // The loss is counted once the reloaded scene is up, and the earlier continued fails do not
    // add to it.
    EXPECT_EQ(data.GetConsecutiveLossesAmount(), 1);
    FailByFilling();
    EXPECT_EQ(FailPanel().Price(), 900) << "the count belongs to one play of the level";
}

TEST_F(LevelFlowTest, AContinueWithoutTheCoinsOpensTheShopAndKeepsThePanel) {
    SetUpScenes();
    Load(kFillLevel);
    FailByFilling();
    // The player starts with no coins, so the 900 cannot be paid and the press leads to the shop
    // instead.
    Click(*FailPanel().btnContinueSoft.Get());
    EXPECT_TRUE(FailPanel().IsShown());
    // The level stays in its failed state behind the shop: no coins are taken, no revive is
    // reported, and the panel is still there to go back to.
    EXPECT_EQ(Session().State, GameState::OutOfSpace);
    ASSERT_NE(Ui().GetShop(), nullptr);
    EXPECT_TRUE(Ui().GetShop()->IsShown());
    EXPECT_EQ(Ui().GetShop()->LastContext(), "shop_level_fail");
    EXPECT_EQ(Sent("fail_panel_continue_not_enough_soft"), std::vector<std::string>{"out_of_space"});
    EXPECT_EQ(GameData::Inst().GetCoins(), 0);
    EXPECT_TRUE(Sent("revive_used").empty());
}

TEST_F(LevelFlowTest, AGiveUpWalksThroughWhatItCostsAndTheLossComesWithTheNextScene) {
    SetUpScenes(R"({"winstreakUnlockLevel": 1})");
    GameData& data = GameData::Inst();
    // Set before the level is loaded, so that the fail finds a streak of 2 to lose; the panel
    // shows it as 2/3.
    data.GetWinstreakData().ForceSetWinStreak(2);
    Load(kFillLevel);
    FailByFilling();
    Close();
    EXPECT_EQ(FailPanel().Phase(), FailPhase::Lose) << "a streak is at stake";
    game::FailPanelLoseBlock& lose = *FailPanel().loseBlock.Get();
    EXPECT_TRUE(lose.gameObject().activeSelf());
    EXPECT_TRUE(lose.WinstreakBlock->activeSelf());
    EXPECT_EQ(lose.WinstreakAmountText->text(), "<b>2/3</b>");
    // Only what is really at stake is shown. Lives and the lava event play no part here, so their
    // blocks stay hidden.
    EXPECT_FALSE(lose.LavaEventBlock->activeSelf());
    EXPECT_FALSE(lose.LifeBlock->activeSelf());
    EXPECT_TRUE(FailPanel().btnContinueSoft->gameObject().activeSelf()) << "the continue stays on offer";
    Close();
    EXPECT_EQ(FailPanel().Phase(), FailPhase::Final);
    EXPECT_FALSE(lose.gameObject().activeSelf());
    EXPECT_TRUE(FailPanel().finalPhaseTitleGroup->activeSelf());
    // Refers to a list inside this scene's panel, so it must not be read after the close that
    // leaves the level.
    const auto& own = FailPanel().targetsWidget->Targets();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(own[0].imgFailed->activeSelf()) << "the 0s were never collected";
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevel(), 2) << "nothing is lost before the next scene";
    Close();
    EXPECT_EQ(Sent("fail_popup_go_home"), std::vector<std::string>{"out_of_space"});
    AwaitLevel(kFillLevel);
    // The loss armed by the fail is carried out as the new scene initialises, and the mark is
    // cleared with it, so one give-up costs one streak.
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevel(), 0);
    EXPECT_FALSE(data.ResetWinstreakLikeOnLevelStart());
    // The number after the underscore is the streak that was lost: 2 here, and 3 in the restart
    // test below.
    EXPECT_EQ(Sent("win_streak_lost"), std::vector<std::string>{"1_2"});
    EXPECT_EQ(data.GetConsecutiveLossesAmount(), 1);
}

TEST_F(LevelFlowTest, AContinueKeepsTheLossThatTheFifthTileArmed) {
    SetUpScenes(R"({"winstreakUnlockLevel": 1})");
    GameData& data = GameData::Inst();
    // Pays for both continues of this test, 900 and then 1800.
    data.ChangeCoins(5000, "test");
    data.GetWinstreakData().ForceSetWinStreak(1);
    Load(kFillLevel);
    FailByFilling();
    Click(*FailPanel().btnContinueSoft.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return Session().State == GameState::PlayerInput; }, 300));
    // Four tiles were placed up to this point, one short of the five that make the level count, so
    // the continue takes the loss back.
    EXPECT_FALSE(data.ResetWinstreakLikeOnLevelStart());
    runner().Advance(2.2);
    // A negative colour means that the slot holds no tile, so the other slot is used then.
    const int slot = SlotColor(0) >= 0 ? 0 : 1;
    // The cell depends on the tile's colour: colour 1 goes to one corner and the other colour to
    // the cell beside it.
    Drop(slot, SlotColor(slot) == 1 ? game::GridPos{0, 0} : game::GridPos{1, 0});
    // The count runs on through a continue: four before it and one after. Clearing the board does
    // not start it again.
    EXPECT_EQ(Session().GetTilesPlaced(), 5);
    EXPECT_TRUE(data.ResetWinstreakLikeOnLevelStart()) << "the fifth tile counts the level as played";
    FailByFilling();
    Click(*FailPanel().btnContinueSoft.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return Session().State == GameState::PlayerInput; }, 300));
    EXPECT_TRUE(data.ResetWinstreakLikeOnLevelStart()) << "a continue does not undo the fifth tile";
    // Leaving now (here, a reload as after closing the app) costs the streak.
    Manager().ReloadLevel();
    AwaitLevel(kFillLevel);
    // The streak goes although both fails were continued, because the fifth tile had armed the
    // loss for good.
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevel(), 0);
}

TEST_F(LevelFlowTest, TheFailOfferContinuesOnlyTheFailThatOfferedIt) {
    // This set-up brings a store, which the offer needs for its price and its purchase.
    SetUpScenesWithTheStore();
    GameData& data = GameData::Inst();
    data.SetCurrentLevelIndex(8);  // level 9: the offer is shown from level 8 on
    Load(kFillLevel);
    FailByFilling();
    game::FailOfferPack& offer = *FailPanel().failOffer.Get();
    ASSERT_TRUE(offer.gameObject().activeSelf()) << "a player short of 900 coins, not a payer";
    // The level is noted by its number from 1, so index 8 is stored as 9.
    EXPECT_EQ(data.GetIapOffersData().LevelFailOfferShown(), 9);
    EXPECT_FALSE(offer.packPrice->text().empty());
    // The boosters belong to the player's data and not to the scene, so the reference can be read
    // again after each purchase.
    const auto& boosters = data.GetBoostersData();
    Click(*offer.buyButton.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return Session().State == GameState::PlayerInput; }, 300))
        << "the bought pack continues the level";
    EXPECT_EQ(boosters.GetBoosterData(game::BoosterType::Hammer).GetAmount(), 1);
    EXPECT_EQ(boosters.GetBoosterData(game::BoosterType::Shuffle).GetAmount(), 1);
    EXPECT_EQ(data.GetCoins(), 0) << "this continue costs no coins";
    // A bought continue counts as a revive just like one paid with coins.
    EXPECT_EQ(Session().GetRevivesUsedOnSameRun(), 1);
    EXPECT_EQ(Sent("fail_offer_click"), std::vector<std::string>{"FailOffer"});
    EXPECT_FALSE(FailPanel().IsShown());

    // The same pack bought while the level plays is the player's, and continues nothing.
    game::IAPManager::Purchase(game::FailOfferPack::ProductId);
    // A purchase is not handled within the call itself; a few frames are run to let it be
    // delivered.
    runner().StepFrames(6);
    // The second pack's hammer arrives, 1 + 1 = 2, while the revive count stays at 1: the goods
    // and the continue are granted separately.
    EXPECT_EQ(boosters.GetBoosterData(game::BoosterType::Hammer).GetAmount(), 2);
    EXPECT_EQ(Session().GetRevivesUsedOnSameRun(), 1);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "nothing revived"));
}

// ---------------------------------------------------------------------------- heads-up display

TEST_F(LevelFlowTest, RestartFromTheDisplayLeavesAtOnceWhenNothingIsAtStake) {
    SetUpScenes();
    GameManager& first = Load(kSmallLevel);
    // One tile is placed before leaving, well short of five; the leave itself still counts as a
    // loss.
    Drop(0, {1, 1});
    Click(*Hud().btnReset.Get());
    Click(*Hud().btnReset.Get());
    // Goes past the button and asks the panel directly, to show that the exit is refused there too
    // once one is under way.
    FailPanel().ProcessExitClick(false);
    EXPECT_FALSE(FailPanel().IsShown());
    EXPECT_EQ(Sent("restart_popup_restart_level"), std::vector<std::string>{""})
        << "a second press is ignored";
    // Armed by the leave although no streak exists; it waits for the next scene to apply it.
    EXPECT_TRUE(GameData::Inst().ResetWinstreakLikeOnLevelStart());
    const engine::Handle<GameManager> firstManager(&first);
    GameManager& second = AwaitLevel(kSmallLevel);
    // A new scene with a manager of its own (its address may be the old one's).
    EXPECT_FALSE(firstManager);
    EXPECT_TRUE(second.gameObject().activeInHierarchy());
    EXPECT_EQ(GameData::Inst().GetConsecutiveLossesAmount(), 1);
    EXPECT_FALSE(GameData::Inst().ResetWinstreakLikeOnLevelStart()) << "applied as the scene initialised";
}

TEST_F(LevelFlowTest, RestartAndHomeAskFirstWhenAStreakIsAtStake) {
    // With a lobby from level 3 the first level still has its restart button; the home button
    // comes in the second half of the test.
    SetUpScenes(R"({"winstreakUnlockLevel": 1, "lobbyUnlockedFromLevel": 3})");
    GameData& data = GameData::Inst();
    data.GetWinstreakData().ForceSetWinStreak(3);
    Load(kSmallLevel);
    Click(*Hud().btnReset.Get());
    ASSERT_TRUE(FailPanel().IsShown());
    // The fail panel doubles as the question before leaving. IsFailure tells the two uses apart;
    // as a question it has its own header and button text and offers no continue.
    EXPECT_FALSE(FailPanel().IsFailure());
    EXPECT_EQ(FailPanel().header->text(), "<b>restart?</b>");
    EXPECT_EQ(FailPanel().tryAgainButtonText->text(), "<b>try again</b>");
    EXPECT_TRUE(FailPanel().loseBlock->WinstreakBlock->activeSelf());
    EXPECT_FALSE(FailPanel().btnContinueSoft->gameObject().activeSelf());
    // Closing stays in the level.
    Close();
    // Gives the panel time to finish closing before it is asked whether it is still shown.
    runner().Advance(0.3);
    EXPECT_FALSE(FailPanel().IsShown());
    EXPECT_FALSE(data.ResetWinstreakLikeOnLevelStart());
    EXPECT_FALSE(Manager().IsLevelTransitionStarted());
    Click(*Hud().btnReset.Get());
    Click(*FailPanel().btnTryAgain.Get());
    // Only confirming arms the loss. Opening the question and closing it again, as above, left it
    // unarmed.
    EXPECT_TRUE(data.ResetWinstreakLikeOnLevelStart());
    AwaitLevel(kSmallLevel);
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevel(), 0);
    EXPECT_EQ(Sent("win_streak_lost"), std::vector<std::string>{"1_3"});

    // At the lobby's level the display leaves for the lobby instead.
    data.GetWinstreakData().ForceSetWinStreak(2);
    // Index 2 is level 3, where the lobby opens. The level is reloaded afterwards so that the
    // display comes up with the home button instead of restart.
    data.SetCurrentLevelIndex(2);
    Manager().ReloadLevel();
    AwaitLevel(kSmallLevel);
    Click(*Hud().btnHome.Get());
    EXPECT_EQ(FailPanel().header->text(), "<b>leave?</b>");
    EXPECT_EQ(FailPanel().tryAgainButtonText->text(), "<b>home</b>");
    Click(*FailPanel().btnTryAgain.Get());
    ASSERT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 300));
    // The lobby exists already, but the armed loss is applied as it initialises, so it gets one
    // step before the check.
    runner().Step();
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevel(), 0) << "applied as the lobby initialised";
}

TEST_F(LevelFlowTest, AWonLevelIgnoresALateRestart) {
    SetUpScenes();
    GameManager& manager = Load(kSmallLevel);
    WinSmallLevel();
    // Calls the handler directly, as a tap that arrives late would, so the refusal must come from
    // the manager and not from a hidden button.
    manager.OnHudRestart(false);
    EXPECT_FALSE(manager.IsLevelTransitionStarted());
    EXPECT_EQ(GameData::Inst().GetConsecutiveLossesAmount(), 0);
}

TEST_F(LevelFlowTest, AWonLevelTakesNoLeaveFromTheDisplaysButtonsBeforeItsPanel) {
    // A life at stake: a leave would ask first.
    SetUpScenes(R"({"enableLivesFromLevelIndex": 0, "lobbyUnlockedFromLevel": 1})");
    Load(kSmallLevel);
    WinSmallLevel();
    // Between the last drop and the win panel the home button is still on screen.
    ASSERT_FALSE(WinPanel().IsShown());
    Click(*Hud().btnHome.Get());
    EXPECT_FALSE(FailPanel().IsShown()) << "no leave? dialog over a won level";
    // This event goes out when the player leaves, so its absence shows that the tap was dropped
    // and not just that no dialog came up.
    EXPECT_TRUE(Sent("restart_popup_restart_level").empty());
    ASSERT_TRUE(runner().RunUntil([&] { return WinPanel().IsShown(); }, 120));
    // Checked again once the panel is up, in case the tap had been kept and acted on later.
    EXPECT_FALSE(Manager().IsLevelTransitionStarted());
}

// Home or restart tapped in the second between running out of space and the fail panel: the
// failure is already the level's, so the display's buttons neither leave nor ask.
class ExitBeforeTheFailPanelTest : public LevelFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExitBeforeTheFailPanelTest, TheFailPanelComesAsTheFailure) {
    // The parameter is the whole config, with or without a streak to lose; the expectations below
    // are the same for both.
    SetUpScenes(GetParam());
    GameData::Inst().GetWinstreakData().ForceSetWinStreak(2);
    Load(kFillLevel);
    // Only fills the board and does not wait for the panel, unlike FailByFilling, after which the
    // tests above read the panel at once. The two asserts make sure the test really is in that
    // gap.
    FillCheckerboard();
    ASSERT_EQ(Session().State, GameState::OutOfSpace);
    ASSERT_FALSE(PanelShown());
    Click(*Hud().btnHome.Get());
    Click(*Hud().btnReset.Get());
    EXPECT_FALSE(PanelShown()) << "no leave? dialog over a failed level";
    EXPECT_FALSE(Manager().IsLevelTransitionStarted());
    EXPECT_TRUE(Sent("restart_popup_restart_level").empty());
    ASSERT_TRUE(runner().RunUntil([&] { return PanelShown(); }, 120));
    EXPECT_TRUE(FailPanel().IsFailure());
    // The panel must open at its first phase, as if no button had been touched; a tap that got
    // through could have skipped it or turned it into a question.
    EXPECT_EQ(FailPanel().Phase(), FailPhase::First);
    EXPECT_EQ(FailPanel().header->text(), "<b>out of space</b>");
    EXPECT_EQ(FailPanel().PotentialCells().size(), 4u) << "the continue still clears the cells it offered";
    EXPECT_TRUE(FailPanel().btnContinueSoft->gameObject().activeSelf());
}

// With a streak at stake the display would ask first; with none it would leave at once.
INSTANTIATE_TEST_SUITE_P(Stakes, ExitBeforeTheFailPanelTest,
                         ::testing::Values(R"({"winstreakUnlockLevel": 1, "lobbyUnlockedFromLevel": 1})",
                                           R"({"lobbyUnlockedFromLevel": 1})"));

// --------------------------------------------------------------------------------------- back key

TEST_F(LevelFlowTest, EscapeClosesTheTopmostPopupAndDoesNothingOnTheWinPanel) {
    SetUpScenes();
    Load(kSmallLevel);
    Click(*Hud().btnSettings.Get());
    game::SettingsPanel& settings = *Ui().GetSettingsPanel();
    EXPECT_TRUE(settings.IsShown());
    PressEscape();
    // Leaves time for the closing to finish, since the panel may still count as shown right after
    // the key.
    runner().Advance(0.3);
    EXPECT_FALSE(settings.IsShown());

    WinSmallLevel();
    ASSERT_TRUE(runner().RunUntil([&] { return WinPanel().IsShown(); }, 120));
    // Tries the settings button and then escape on top of the win panel; neither may dismiss it or
    // start a transition, as the reward still has to be taken through its own button.
    Click(*Hud().btnSettings.Get());
    PressEscape();
    runner().Advance(0.3);
    EXPECT_TRUE(WinPanel().IsShown());
    EXPECT_FALSE(Manager().IsLevelTransitionStarted());
}

}  // namespace
