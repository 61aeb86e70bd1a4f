/*
 * Drives a lobby built from a written-out campaign and checks the level widget in it: the
 * arithmetic of its progress bar, the text and badges for the next level, the step to a new level
 * after a win, and event decorations. SetUpCampaign has to run first, since it builds the scenes
 * and the config; a test then sets the player's data and calls EnterLobby, and reads the widgets
 * after that. The win test also sets a static flag before entering, because the lobby acts on it
 * as it opens. Level indices count from 0 while the texts count from 1, so index 14 reads LEVEL
 * 15.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/events/collectible_event_widget.h"
#include "game/events/event_specific_decor.h"
#include "game/events/lobby_level_widget.h"
#include "game/flow/meta/lobby_fixture.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/meta/lobby_main_panel.h"

namespace {

using game::LevelFlag;
using game::LobbyLevelWidget;

// A campaign of 260 levels whose flagged ones are written out: hard at 10 and 20, super hard at
// 40; the others are missing, so they play (and read) as the built-in unflagged level.
class LobbyWidgetsTest : public test::LobbyFixture {
  protected:
    // Both statics outlive a test, so they are cleared before and after each one; a win left set
    // would make the next lobby start its flight of items.
    LobbyWidgetsTest() {
        LobbyLevelWidget::ResetForTests();
        game::WinPanelNormalMode::LevelCompletedThisSession = false;
    }
    ~LobbyWidgetsTest() override {
        LobbyLevelWidget::ResetForTests();
        game::WinPanelNormalMode::LevelCompletedThisSession = false;
    }

    // `extra` is pasted inside the outer JSON object, right after levelsConfig closes, so a
    // non-empty value must begin with its own comma, as the win test's does.
    void SetUpCampaign(const std::string& extra = "") {
        std::filesystem::create_directories(env_.resources() / "Levels");
        for (const auto& [index, setting] :
             {std::pair{10, "Hardcore=1"}, std::pair{20, "Hardcore=1"}, std::pair{40, "SuperHard=1"}}) {
            // The flag is one more line after the small level's text, so a flagged level differs
            // from kSmallLevel in that line alone.
            env_.Write("Levels/T" + std::to_string(index) + ".txt",
                       std::string(test::kSmallLevel) + setting + "\n");
        }
        std::string names;
        for (int i = 0; i < 260; ++i) {
            // The comma goes in front of every name but the first, giving "T0", "T1" and so on
            // with none trailing, which JSON would reject.
            names += (i == 0 ? "\"T" : ", \"T") + std::to_string(i) + "\"";
        }
        SetUpScenes(R"({"lobbyUnlockedFromLevel": 3, "levelsConfig": {"levels": [)" + names + "]}" + extra +
                    "}");
    }
    static game::LobbyUiManager& Lobby() { return game::LobbyManager::Instance()->GetUiManager(); }
    // The result of Find is dereferenced at once, so call this only after EnterLobby.
    static LobbyLevelWidget& Widget() { return *Lobby().Find<LobbyLevelWidget>(); }
    // Asks about the whole hierarchy: an object under an inactive parent counts as hidden, and so
    // does an empty handle.
    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.Get() != nullptr && object->activeInHierarchy();
    }
};

TEST_F(LobbyWidgetsTest, TheBarRunsFromTheLastFlaggedLevelToTheNext) {
    SetUpCampaign();
    struct Case {
        int index;
        LevelFlag flag;
        float progress;
        float fill;
    };
    // Progress is the distance from the lower end divided by the whole span, and the fill maps it
    // onto 0.09 to 0.91. Index 14 lies between 10 and 20, so 4/10 = 0.4 and 0.09 + 0.82 * 0.4 =
    // 0.418. Index 150 finds no flag on either side, so the ends are 101 away each way: 101/202 =
    // 0.5. A flagged level itself reads as a full bar.
    const Case cases[] = {
        {14, LevelFlag::None, 0.4f, 0.418f},
        {3, LevelFlag::None, 0.3f, 0.09f + 0.82f * 0.3f},     // nothing below: from 0, to 10
        {0, LevelFlag::None, 1.0f / 11, 0.09f + 0.82f / 11},  // from -1
        {10, LevelFlag::Hard, 1, 0.91f},
        {40, LevelFlag::SuperHard, 1, 0.91f},
        {45, LevelFlag::None, 5.0f / 106, 0.09f + 0.82f * 5 / 106},  // nothing within 100 above: 146
        {150, LevelFlag::None, 0.5f, 0.5f},  // 100 looked at below: from 49, and to 251
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // No case expects -1, so a call that left the out parameter unwritten would fail here.
        float progress = -1;
        EXPECT_EQ(LobbyLevelWidget::GetLevelFlag(progress, c.index), c.flag);
        EXPECT_NEAR(progress, c.progress, 1e-5);
        EXPECT_NEAR(LobbyLevelWidget::CalculateProgressBarFill(progress), c.fill, 1e-5);
    }
    // Progress outside 0 to 1 is clamped before it can leave the bar: unclamped, -0.5 would give
    // -0.32 and 7 would give 5.83.
    EXPECT_FLOAT_EQ(LobbyLevelWidget::CalculateProgressBarFill(-0.5f), 0.09f);
    EXPECT_FLOAT_EQ(LobbyLevelWidget::CalculateProgressBarFill(7), 0.91f);
}

TEST_F(LobbyWidgetsTest, TheWidgetShowsTheNextLevelAndItsFlag) {
    SetUpCampaign();
    struct Case {
        int index;
        const char* text;
        bool hard;
        bool superHard;
        bool target;
    };
    for (const Case& c :
         {Case{14, "<b>LEVEL 15</b>", false, false, true}, Case{10, "<b>LEVEL 11</b>", true, false, false},
          Case{40, "<b>LEVEL 41</b>", false, true, false}}) {
        SCOPED_TRACE(c.index);
        game::GameData::Inst().SetCurrentLevelIndex(c.index);
        EnterLobby();
        // The lobby is entered again for each case, so the widget is looked up again after it.
        LobbyLevelWidget& widget = Widget();
        EXPECT_EQ(widget.levelText->text(), c.text);
        EXPECT_EQ(Shown(widget.hardLevelBadge), c.hard);
        EXPECT_EQ(Shown(widget.superHardLevelBadge), c.superHard);
        EXPECT_EQ(Shown(widget.superHardLevelBar), c.superHard);
        // The target belongs to unflagged levels only; in these cases it is on exactly when
        // neither badge is.
        EXPECT_EQ(widget.hardLevelTarget->gameObject().activeSelf(), c.target);
        EXPECT_FALSE(widget.ShouldFlyAnything()) << "no win: nothing flies";
        EXPECT_FALSE(Lobby().GetMainPanel()->labelLevel->gameObject().activeInHierarchy())
            << "it replaces the plate";
    }
}

// After a campaign win into a hard level the widget shows the won level, then steps to the new
// one with the items flyer, the stars of the collectible event flying at the same time.
TEST_F(LobbyWidgetsTest, AfterAWinTheNextLevelAndTheStarsFlyInTogether) {
    SetUpCampaign(R"(, "collectibleEventUnlockLevel": 3)");
    game::GameData& data = game::GameData::Inst();
    // Index 10 is the level to play next, so the one just won is index 9, which reads LEVEL 10 and
    // has no flag.
    data.SetCurrentLevelIndex(10);
    game::CollectibleEventData& collectible = data.GetCollectibleEventData();
    for (int i = 0; i < 3; ++i) {
        collectible.AddPendingItem();
    }
    // Items are only pending until this call; it has to come before the lobby opens for the three
    // stars to be there to fly.
    collectible.ApplyPendingItems();
    game::WinPanelNormalMode::LevelCompletedThisSession = true;
    EnterLobby();
    LobbyLevelWidget& widget = Widget();
    EXPECT_EQ(widget.levelText->text(), "<b>LEVEL 10</b>") << "the level just won";
    EXPECT_FALSE(Shown(widget.hardLevelBadge));
    EXPECT_TRUE(widget.hardLevelTarget->gameObject().activeSelf());
    EXPECT_NEAR(widget.hardLevelProgress->fillAmount(), 0.09f + 0.82f * 0.9f, 1e-4) << "9 of the way to 10";
    // An idle queue gives an empty optional; Count stands in for it, so the comparison fails
    // plainly instead of reading an empty value.
    ASSERT_EQ(Lobby().GetOpenQueue().Running().value_or(game::LobbyQueueSlot::Count),
              game::LobbyQueueSlot::ItemsFlyer);
    auto& stars = *Lobby().Find<game::CollectibleEventWidget>();
    // Flying stars are siblings of the target under the same name, so the count includes the
    // target itself: 4 in flight, 1 when they are gone.
    const auto starIcons = [&stars] {
        int count = 0;
        for (const engine::Transform* child : stars.StarTarget->parent()->children()) {
            count += child->gameObject().name() == stars.StarTarget->gameObject().name() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(starIcons(), 1 + 3) << "one flying star per star won";

    // The text changes before the badge appears: at 1.25 s the new number is up without its badge,
    // and at 1.45 s the badge is there too.
    runner().Advance(1.25);
    EXPECT_EQ(widget.levelText->text(), "<b>LEVEL 11</b>");
    EXPECT_FALSE(Shown(widget.hardLevelBadge));
    runner().Advance(0.2);
    EXPECT_TRUE(Shown(widget.hardLevelBadge)) << "about 1.35 s after the flyer starts";
    runner().Advance(1);
    EXPECT_NEAR(widget.hardLevelProgress->fillAmount(), 0.91f, 1e-4);
    runner().Advance(1);
    EXPECT_EQ(starIcons(), 1) << "the stars landed and went";
    EXPECT_NE(Lobby().GetOpenQueue().Running().value_or(game::LobbyQueueSlot::Count),
              game::LobbyQueueSlot::ItemsFlyer);
}

TEST_F(LobbyWidgetsTest, ADecorationShowsInItsOneSituation) {
    SetUpCampaign();
    EnterLobby();
    engine::GameObject& holder = engine().CreateGameObject("Decor");
    auto& decor = holder.AddComponent<game::EventSpecificDecor>();
    // The type is set after AddComponent and before the next step, so the step already decides by
    // it.
    decor.enabledType = game::DecorEnabledType::EnabledWhenNoEvents;
    runner().Step();
    EXPECT_TRUE(holder.activeSelf());
    engine::GameObject& lava = engine().CreateGameObject("LavaDecor");
    lava.AddComponent<game::EventSpecificDecor>().enabledType = game::DecorEnabledType::EnabledWhenLavaEvent;
    runner().Step();
    EXPECT_FALSE(lava.activeSelf()) << "no lava event running";
}

}  // namespace
