/*
 * Checks the win streak and skill badges that sit inside the lobby's level widget, the popups they
 * open, and the tutorial hand that points at the streak badge. A test first calls Prepare to write
 * the skill list and the config, then sets the streak or the skill wins, and then enters the
 * lobby, so that the badges are set up from that state. The table tests call Prepare once for each
 * case and so go through a new launch each time. The tutorial test prepares once and enters the
 * lobby repeatedly, because it depends on what earlier visits left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/events/lobby_level_widget.h"
#include "game/events/lobby_skill_widget.h"
#include "game/events/lobby_winstreak_widget.h"
#include "game/flow/meta/lobby_fixture.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/ui/back_button_handler.h"

namespace {

using game::GameData;

// Keeps the level widget's static state from leaking between tests by resetting it on both sides
// of each one.
class LobbyBadgesTest : public test::LobbyFixture {
  protected:
    LobbyBadgesTest() { game::LobbyLevelWidget::ResetForTests(); }
    ~LobbyBadgesTest() override { game::LobbyLevelWidget::ResetForTests(); }

    // Three skill levels: hammer, rockets, shifter.
    void Prepare(const std::string& extra) {
        // A later call within one test acts as a new launch: the game state and the static values
        // of the back button handler and the lobby are dropped first. The first call has nothing
        // to drop.
        if (started_) {
            ResetGameState();
            Relaunch();
            game::BackButtonHandler::ResetForTests();
            game::LobbyUiManager::ResetForTests();
        }
        started_ = true;
        std::filesystem::create_directories(env_.resources() / "Settings");
        env_.Write("Settings/SkillLevels.json",
                   R"({"skills": [{"kind": "Hammer", "WidgetIcon": "hammer"},
                                  {"kind": "Rockets", "WidgetIcon": "rockets"},
                                  {"kind": "Shifter", "WidgetIcon": "shifter"}]})");
        // The text is spliced into the JSON object as it stands, so it has to be empty or begin
        // with a comma, as in ', "skillsFromLevel": 1'.
        SetUpScenes(R"({"lobbyUnlockedFromLevel": 3)" + extra + "}");
        GameData::Inst().SetCurrentLevelIndex(4);
    }
    // Looked up on each call, so a test that enters the lobby again works with the current one and
    // not with a kept reference.
    static game::LobbyUiManager& Lobby() { return game::LobbyManager::Instance()->GetUiManager(); }
    static game::LobbyLevelWidget& Level() { return *Lobby().Find<game::LobbyLevelWidget>(); }
    static game::LobbyWinstreakWidget& Streak() {
        return *Level().WinstreakWidget()->GetComponent<game::LobbyWinstreakWidget>();
    }
    static game::LobbySkillWidget& SkillBadge() {
        return *Level().SkillWidget()->GetComponent<game::LobbySkillWidget>();
    }
    // Hidden parents count here, so a piece inside a hidden badge is not shown. An empty handle is
    // hidden too.
    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.Get() != nullptr && object->activeInHierarchy();
    }

  private:
    bool started_ = false;
};

// An unlocked badge needs a streak of at least 1, and a locked one stays hidden even with a streak
// of 2.
TEST_F(LobbyBadgesTest, TheStreakBadgeShowsTheIconOfItsLevelAndOpensItsPopup) {
    struct Case {
        const char* config;
        int streak;
        int icon;  // 0: the badge is hidden
    };
    for (const Case& c :
         {Case{R"(, "winstreakUnlockLevel": 1)", 0, 0}, Case{R"(, "winstreakUnlockLevel": 1)", 1, 1},
          Case{R"(, "winstreakUnlockLevel": 1)", 3, 3}, Case{R"(, "winstreakUnlockLevel": 99)", 2, 0}}) {
        SCOPED_TRACE(std::string(c.config) + " streak " + std::to_string(c.streak));
        Prepare(c.config);
        GameData::Inst().GetWinstreakData().ForceSetWinStreak(c.streak);
        EnterLobby();
        game::LobbyWinstreakWidget& badge = Streak();
        EXPECT_EQ(badge.gameObject().activeInHierarchy(), c.icon > 0);
        if (c.icon == 0) {
            continue;
        }
        // Exactly one of the three icons may show. Streak 3 stands at index 2.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Shown(badge.WinstreakIcons[static_cast<std::size_t>(i - 1)]), i == c.icon) << i;
        }
        auto& panel = *Lobby().Find<game::WinstreakInfoPanel>();
        EXPECT_FALSE(panel.IsShown());
        Click(*badge.button.Get());
        ASSERT_TRUE(panel.IsShown());
        // The fill table is indexed by the streak level itself, unlike the icons and checks, which
        // start at level 1 and use the level minus one.
        EXPECT_FLOAT_EQ(panel.progressBarFill->fillAmount(),
                        game::WinstreakInfoPanel::progressBarFills[static_cast<std::size_t>(c.icon)]);
        for (int i = 1; i <= 3; ++i) {
            // Just the check of the current level is lit; those of the lower levels stay dark.
            EXPECT_EQ(Shown(panel.progressBarChecks[static_cast<std::size_t>(i - 1)]), i == c.icon) << i;
        }
        Click(*panel.btnExit.Get());
        runner().Advance(1);
        EXPECT_FALSE(panel.IsShown());
    }
}

// The win count picks the entry of the skill list, counted from 0: one win gives Rockets at level
// 1, two give Shifter at level 2, the last entry. Six wins stay on that entry. Without a win the
// badge is hidden even when skills are unlocked.
TEST_F(LobbyBadgesTest, TheSkillBadgeShowsItsIconAndLevelOrTheMaxBlock) {
    struct Case {
        const char* config;
        int wins;
        const char* icon;  // none: the badge is hidden
        const char* text;
        bool max;
    };
    for (const Case& c : {Case{R"(, "skillsFromLevel": 1)", 0, nullptr, "", false},
                          Case{R"(, "skillsFromLevel": 99)", 0, nullptr, "", false},
                          Case{R"(, "skillsFromLevel": 1)", 1, "RocketIcon", "<b>lvl 1</b>", false},
                          Case{R"(, "skillsFromLevel": 1)", 2, "ShuffleIcon", "<b>lvl 2</b>", true},
                          // Beyond the last asset: the last one, at max.
                          Case{R"(, "skillsFromLevel": 1)", 6, "ShuffleIcon", "<b>lvl 2</b>", true}}) {
        SCOPED_TRACE(std::string(c.config) + " wins " + std::to_string(c.wins));
        Prepare(c.config);
        GameData::Inst().GetSkillsData().ResetSkillLevel();
        for (int i = 0; i < c.wins; ++i) {
            GameData::Inst().GetSkillsData().LevelWon();
        }
        EnterLobby();
        game::LobbySkillWidget& badge = SkillBadge();
        EXPECT_EQ(badge.gameObject().activeInHierarchy(), c.icon != nullptr);
        if (c.icon == nullptr) {
            continue;
        }
        // The icon is a child placed under the holder. A second child would mean that an older
        // icon was left behind.
        ASSERT_EQ(badge.SkillIcon->childCount(), 1);
        EXPECT_EQ(badge.SkillIcon->GetChild(0).gameObject().name(), c.icon);
        EXPECT_EQ(badge.LevelText->text(), c.text);
        // The normal and the max pieces exclude each other, so both pairs are checked in each
        // case.
        EXPECT_EQ(Shown(badge.LevelBlock), !c.max);
        EXPECT_EQ(Shown(badge.BgNonMax), !c.max);
        EXPECT_EQ(Shown(badge.MaxLevelBlock), c.max);
        EXPECT_EQ(Shown(badge.BgMax), c.max);
        auto& panel = *Lobby().Find<game::SkillInfoPanel>();
        Click(*badge.button.Get());
        EXPECT_TRUE(panel.IsShown());
        ASSERT_EQ(panel.SkillIcon->childCount(), 1);
        EXPECT_EQ(panel.SkillIcon->GetChild(0).gameObject().name(), c.icon)
            << "the popup shows the same skill";
        Click(*panel.btnExit.Get());
        runner().Advance(1);
        EXPECT_FALSE(panel.IsShown());
    }
}

// Four things have to hold over three visits: no hand on the first, a hand on the second, a queue
// that waits while the popup is open, and no hand on the third.
TEST_F(LobbyBadgesTest, TheHandPointsAtTheStreakBadgeOnceAndWaitsForItsPopup) {
    Prepare(R"(, "winstreakUnlockLevel": 1)");
    GameData::Inst().GetWinstreakData().ForceSetWinStreak(2);
    EnterLobby();
    runner().Advance(0.5);
    EXPECT_FALSE(Lobby().Find<game::TutorOverlayPanel>()->IsShown()) << "not on the first visit";

    EnterLobby();
    ASSERT_TRUE(runner().RunUntil([] { return Lobby().Find<game::TutorOverlayPanel>()->IsShown(); }, 120));
    auto& overlay = *Lobby().Find<game::TutorOverlayPanel>();
    // Already recorded while the hand is still showing, before the player has tapped anything.
    EXPECT_TRUE(overlay.WasShown(game::TutorOverlayPanel::Winstreak));
    runner().Advance(0.25);
    const engine::Vector3 finger = overlay.finger->position();
    const engine::Vector3 at = Streak().transform().position();
    EXPECT_NEAR(finger.x, at.x, 1);
    EXPECT_NEAR(finger.y, at.y, 20);
    Click(*Streak().button.Get());
    EXPECT_FALSE(overlay.IsShown()) << "the popup puts the hand away";
    runner().Advance(1);
    EXPECT_FALSE(Lobby().GetOpenQueue().IsDone()) << "waits for the popup";
    // Closing the popup is what lets the opening queue run to its end.
    Click(*Lobby().Find<game::WinstreakInfoPanel>()->btnExit.Get());
    ASSERT_TRUE(runner().RunUntil([] { return Lobby().GetOpenQueue().IsDone(); }, 120));

    EnterLobby();
    runner().Advance(1);
    EXPECT_FALSE(Lobby().Find<game::TutorOverlayPanel>()->IsShown()) << "once per install";
}

}  // namespace
