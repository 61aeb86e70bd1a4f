/*
 * Drives the small panels of a level scene through simulated pointer, key and time input, then
 * checks what the player would see and what the game keeps. The tests set up the scenes, load a
 * level and reach the panels through the UI manager; clicks are followed by a short advance of the
 * clock wherever a panel opens or closes. Notices are caught by a replaced online seam, and stored
 * settings are checked by relaunching or by reading the preferences. Scene objects must be looked
 * up again after a reload or relaunch, since the old ones do not carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "game/board/colors_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_scene_fixture.h"
#include "game/level_ui/debug_panel.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/restart_panel.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/notifications_manager.h"
#include "game/online/online_seams.h"
#include "game/state/game_data.h"
#include "platform/platform.h"

namespace {

using game::GameData;
using test::kSmallLevel;

class LevelSmallPanelsTest : public test::LevelSceneFixture {
  protected:
    LevelSmallPanelsTest() {
        // The seams are shared by the whole process, so they are cleared before this test's own
        // hook goes in.
        game::OnlineSeams::Reset();
        game::OnlineSeams::Get().showMessage = [this](const std::string& text) { messages_.push_back(text); };
    }
    // The hook captures this fixture and writes to messages_, so it must be removed before the
    // members are destroyed.
    ~LevelSmallPanelsTest() override { game::OnlineSeams::Reset(); }

    game::HintController& Hint() { return *Ui().GetHintController(); }
    game::SettingsPanel& Settings() { return *Ui().GetSettingsPanel(); }
    // The wait lets the panel finish opening before it is used. A failed ASSERT here returns from
    // this helper only, not from the calling test.
    void OpenSettings() {
        Click(*Ui().GetGamePanel()->btnSettings.Get());
        runner().Advance(0.4);
        ASSERT_TRUE(Settings().IsShown());
    }
    // Presses and releases at the same point, the centre of the target's rectangle on screen, so
    // it counts as a click and not a drag.
    void ClickAt(const engine::Component& target) {
        const engine::Rect rect = engine::ui::RectOf(target)->screenRect();
        Pointer(engine::PointerPhase::Down, rect.center());
        Pointer(engine::PointerPhase::Up, rect.center());
    }
    // Types into the name field as a player does: a click to focus, the keys, then Return.
    void TypeName(const std::string& text) {
        ClickAt(*Settings().nameField.Get());
        for (const char c : text) {
            engine().input().QueueText(static_cast<unsigned char>(c));
        }
        // The text is consumed in a step of its own before Return arrives; press and release of
        // Return then get a step each.
        runner().Step();
        engine().input().QueueKey(engine::Key::Return, true);
        runner().Step();
        engine().input().QueueKey(engine::Key::Return, false);
        runner().Step();
    }

    // Texts handed to showMessage, in order of arrival. The name test clears them before each
    // case.
    std::vector<std::string> messages_;
};

TEST_F(LevelSmallPanelsTest, TheHintShowsAfterItsDelayUnlessTheBoardIsTouchedFirst) {
    struct Case {
        const char* name;
        int levelIndex;
        double touchAt;  // seconds into the level; negative: never
        double delay;
    };
    for (const Case& c : {
             Case{"first level, untouched", 0, -1, 1.5},
             Case{"later level, untouched", 4, -1, 5.0},
             Case{"first level, touched before the delay", 0, 1.0, 1.5},
             Case{"later level, touched before the delay", 4, 4.0, 5.0},
         }) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(env_.resources() / "Settings");
        // Written before the scenes are set up, so the text is there to be read; the hint must
        // later show exactly this string.
        env_.Write("Settings/GameSettings.json",
                   R"({"matchColors": "Match the colours to collect the targets!"})");
        SetUpScenes();
        GameData::Inst().SetCurrentLevelIndex(c.levelIndex);
        Load(kSmallLevel);
        // Taken once the level is loaded, so loading time does not count towards the delay.
        const double start = engine().time().time;
        if (c.touchAt >= 0) {
            runner().Advance(c.touchAt);
            Drag(0, {0, 1});
            Release();
            // Runs well past the moment the hint was due: touched at 1.0 with a delay of 1.5, the
            // check comes at about 3.5 seconds.
            runner().Advance(c.delay + 1);
            EXPECT_FALSE(Hint().IsHintShown()) << "a first touch keeps the hint away";
            continue;
        }
        // Brackets the delay closely: for 1.5 seconds the hint must still be hidden at about 1.4
        // and be shown at about 1.6.
        runner().RunUntil([&] { return engine().time().time - start >= c.delay - 0.1; }, 2000);
        EXPECT_FALSE(Hint().IsHintShown());
        runner().Advance(0.2);
        ASSERT_TRUE(Hint().IsHintShown());
        EXPECT_EQ(Hint().hintText->text(), "Match the colours to collect the targets!");
        Drag(0, {0, 1});
        Release();
        EXPECT_FALSE(Hint().IsHintShown()) << "the first touch hides it";
    }
}

TEST_F(LevelSmallPanelsTest, TheSwitchesAreStoredAtOnceAndSurviveARelaunch) {
    SetUpScenes(R"({"notificationsFromLevel": 1})");
    game::NotificationsManager::Place(engine());
    game::NotificationsManager::Init();
    runner().Advance(0.3);
    Load(kSmallLevel);
    auto& device = *platform::Current().notifications;
    const auto cancels = [&] { return device.CallsNamed("cancel_all").size(); };
    game::NotificationsManager::Instance()->ScheduleNotifications();
    // Without a pending reminder here, the later check that the switch empties the list would
    // prove nothing.
    ASSERT_FALSE(device.PendingNotifications().empty());
    OpenSettings();

    Click(*Settings().btnSound.Get());
    Click(*Settings().btnHaptic.Get());
    // The device keeps a running record of calls, so the count is taken right before the click and
    // only a new cancel can raise it.
    const std::size_t cancelsBefore = cancels();
    Click(*Settings().btnNotifications.Get());
    EXPECT_GT(cancels(), cancelsBefore);
    EXPECT_TRUE(device.PendingNotifications().empty()) << "off cancels the reminders";
    const auto label = [](const engine::ui::Button& b) {
        return b.transform()
            .Find("Plate/Content/Label")
            ->gameObject()
            .GetComponent<engine::ui::Text>()
            ->text();
    };
    EXPECT_EQ(label(*Settings().btnSound.Get()), "<b>OFF</b>");
    EXPECT_EQ(label(*Settings().btnNotifications.Get()), "<b>OFF</b>");

    // Nothing is saved explicitly between the clicks and the relaunch, so the values below can
    // only come from what the clicks themselves stored.
    RelaunchWith(R"({"notificationsFromLevel": 1})");
    const game::SettingsData& stored = GameData::Inst().GetSettings();
    EXPECT_FALSE(stored.IsSoundOn());
    EXPECT_FALSE(stored.IsHapticOn());
    EXPECT_FALSE(stored.IsNotifOn());

    // The relaunched engine needs its scene table and a notifications manager again before a level
    // is loaded.
    engine().SetBuildTable(game::BuildSceneTable());
    game::NotificationsManager::Place(engine());
    game::NotificationsManager::Init();
    runner().Advance(0.3);
    Load(kSmallLevel);
    OpenSettings();
    EXPECT_EQ(label(*Settings().btnNotifications.Get()), "<b>OFF</b>") << "shown as stored";
    Click(*Settings().btnNotifications.Get());
    EXPECT_TRUE(GameData::Inst().GetSettings().IsNotifOn());
    EXPECT_FALSE(platform::Current().notifications->PendingNotifications().empty()) << "on schedules again";
}

TEST_F(LevelSmallPanelsTest, ClosingTheSettingsTakesTheNameAsTyped) {
    SetUpScenes();
    Load(kSmallLevel);
    const std::string before = GameData::Inst().OnlineData().PlayerName();
    int changes = 0;
    GameData::Inst().OnlineData().OnProfileChange.Add([&] { ++changes; });

    OpenSettings();
    EXPECT_EQ(Settings().nameField->text(), before) << "the whole name the boards show, longer than eight";
    Click(*Settings().btnClose.Get());
    runner().Advance(0.4);
    EXPECT_FALSE(Settings().IsShown());
    EXPECT_EQ(changes, 1) << "an unchanged name is taken as well";
    EXPECT_EQ(GameData::Inst().OnlineData().PlayerName(), before) << "and stays whole";

    struct Case {
        const char* typed;
        const char* stored;  // empty: refused
    };
    // Other characters are dropped first and the rest is cut to eight: "Anna_Maria#1" becomes
    // "AnnaMaria1", then "AnnaMari". Cutting first would leave "AnnaMar". "Jo" has two letters,
    // under the minimum of three.
    for (const Case& c : {Case{"Zed 42", "Zed42"}, Case{"Anna_Maria#1", "AnnaMari"}, Case{"Jo", ""}}) {
        SCOPED_TRACE(c.typed);
        messages_.clear();
        // Read anew for each case because an accepted name replaces it; by the time "Jo" is
        // refused it is "AnnaMari".
        const std::string previous = GameData::Inst().OnlineData().PlayerName();
        OpenSettings();
        TypeName(c.typed);
        Click(*Settings().btnClose.Get());
        runner().Advance(0.4);
        EXPECT_FALSE(Settings().IsShown()) << "closes either way";
        if (*c.stored == '\0') {
            EXPECT_EQ(GameData::Inst().OnlineData().PlayerName(), previous);
            // Comparing the whole list also proves that the notice came exactly once.
            EXPECT_EQ(messages_, std::vector<std::string>{"The name needs at least 3 letters"});
        } else {
            EXPECT_EQ(GameData::Inst().OnlineData().PlayerName(), c.stored);
            EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerName"), c.stored);
            EXPECT_TRUE(messages_.empty());
        }
    }
}

TEST_F(LevelSmallPanelsTest, TheRestartConfirmationPlaysOnOrStartsTheLevelOver) {
    SetUpScenes();
    game::GameManager& first = Load(kSmallLevel);
    game::RestartPanel& restart = *Ui().GetRestartPanel();
    EXPECT_FALSE(restart.IsShown());
    restart.Show();
    runner().Advance(0.4);
    ASSERT_TRUE(restart.IsShown());
    Click(*restart.btnBackToGame.Get());
    runner().Advance(0.4);
    EXPECT_FALSE(restart.IsShown());
    EXPECT_EQ(game::GameManager::Instance(), &first) << "the level plays on";

    restart.Show();
    runner().Advance(0.4);
    // The background, above the card, is the way back too.
    const engine::Rect screen = engine::ui::RectOf(*restart.popup.dimmer)->screenRect();
    // Aims 20 units inside the edge at y + height, in the middle across: with y 0 and height 1000
    // that is 980, clear of the card.
    Pointer(engine::PointerPhase::Down, {screen.center().x, screen.y + screen.height - 20});
    Pointer(engine::PointerPhase::Up, {screen.center().x, screen.y + screen.height - 20});
    runner().Advance(0.4);
    EXPECT_FALSE(restart.IsShown());

    restart.Show();
    runner().Advance(0.4);
    Click(*restart.btnRestart.Get());
    EXPECT_TRUE(first.IsLevelTransitionStarted());
    // Taken while the first manager is still alive. The handle turns false once that object is
    // destroyed, which a plain pointer could not tell.
    const engine::Handle<game::GameManager> firstManager(&first);
    game::GameManager& second = AwaitLevel(kSmallLevel);
    // A new scene with a manager of its own (its address may be the old one's).
    EXPECT_FALSE(firstManager);
    EXPECT_TRUE(second.gameObject().activeInHierarchy());
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 0) << "the same level again";
}

TEST_F(LevelSmallPanelsTest, TheTestersStripCountsMovesAndHidesOffDebugDevices) {
    SetUpScenes();
    Load(kSmallLevel);
    game::DebugPanel& debug = *Ui().GetDebugPanel();
    EXPECT_FALSE(debug.IsShown()) << "not a debug device";
    EXPECT_EQ(debug.levelName->text(), Session().LevelName);
    Drop(0, {1, 1});
    EXPECT_EQ(debug.stepCount->text(), "1");

    // The colour button steps the stored scheme and plays the level again in it.
    ASSERT_NE(game::ColorsManager::Instance(), nullptr);
    const int before = game::ColorsManager::Instance()->GetCurrentIndex();
    // The strip is hidden on this device, so the handler is invoked directly and not through a
    // pointer.
    debug.btnNextColorScheme->onClick.Invoke();
    // The old index doubles as the fallback, so a key that was never written fails the check too.
    EXPECT_NE(engine().prefs().GetInt(game::ColorsManager::kIndexKey, before), before);
    // The reload replaces the manager, so each poll asks for the instance again and accepts that
    // there may be none for a while.
    ASSERT_TRUE(runner().RunUntil(
        [&] {
            const game::ColorsManager* colors = game::ColorsManager::Instance();
            return colors != nullptr && colors->GetCurrentIndex() != before;
        },
        600));
}

}  // namespace
