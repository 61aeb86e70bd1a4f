/*
 * Types names into the lobby's name popup as a player would and checks what is stored, what the
 * cloud service receives and which messages appear. A confirmed name goes from the input field to
 * the online data, and from there to the service, where the test reads it back from the global
 * board. A refused name changes nothing but still closes the popup and leaves one message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "game/online/name_change_panel.h"
#include "game/state/game_data.h"
#include "tests/game/online/online_scene_fixture.h"

namespace {

using game::GameData;
using game::NameChangePanel;

class NameChangePanelTest : public online_test::OnlineSceneTest {
  protected:
    // Looks the panel up anew on each call and dereferences it, so the lobby must be loaded first.
    NameChangePanel& Panel() {
        return *game::LobbyManager::Instance()->GetUiManager().Find<NameChangePanel>();
    }
    // Clicks the field first to give it the focus. A backspace is a key press and release with a
    // frame between them, other characters are queued as text and taken by the final step.
    void Type(const std::string& text) {
        ClickAt(*Panel().NameInput.Get());
        for (const char c : text) {
            if (c == '\b') {
                engine().input().QueueKey(engine::Key::Backspace, true);
                runner().Step();
                engine().input().QueueKey(engine::Key::Backspace, false);
            } else {
                engine().input().QueueText(static_cast<unsigned char>(c));
            }
        }
        runner().Step();
    }
    // The display name the service holds for this player, without its tag.
    std::string PushedName() {
        // Searches the first 25 entries of the global board, so the player must be among them,
        // otherwise the result is "(none)". Cutting at the last # keeps any earlier one in the
        // name.
        const auto page = Await<std::vector<platform::CloudEntry>>(
            [&](auto done) { Cloud().GetScores("global", 0, 25, std::move(done)); });
        for (const auto& entry : page.value) {
            if (entry.playerId == Cloud().PlayerId()) {
                return entry.displayName.substr(0, entry.displayName.rfind('#'));
            }
        }
        return "(none)";
    }
};

TEST_F(NameChangePanelTest, ANameOfThreeLettersIsTakenAndShorterOnesAreRefused) {
    SetUpScenes();
    AwaitOnline();
    LoadLobby();
    auto& online = GameData::Inst().OnlineData();
    const std::string before = online.PlayerName();
    int closes = 0;
    Panel().OnClose = [&] { ++closes; };

    struct Case {
        const char* typed;
        bool taken;
        const char* stored;
    };
    // Typing replaces the old name, so a lone backspace empties the field and is refused like
    // "Jo". The space in "Mia 2024x" is dropped before storing. The refused cases come first
    // because the race check below needs a run in which no name has been taken yet.
    for (const Case& c : {Case{"Jo", false, ""}, Case{"\b", false, ""}, Case{"Zed", true, "Zed"},
                          Case{"Mia 2024x", true, "Mia2024x"}}) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so the comparisons below see just this case's messages.
        messages_.clear();
        const std::string previous = online.PlayerName();
        const int closesBefore = closes;
        Panel().Show();
        runner().Advance(0.4);
        ASSERT_TRUE(Panel().IsShown());
        EXPECT_FLOAT_EQ(Panel().group->alpha, 1);
        EXPECT_EQ(Panel().NameInput->text(), previous) << "the whole stored name";
        Type(c.typed);
        Click(*Panel().ConfirmButton.Get());
        runner().Advance(0.4);
        EXPECT_FALSE(Panel().IsShown()) << "the popup closes either way";
        if (c.taken) {
            EXPECT_EQ(online.PlayerName(), c.stored);
            EXPECT_EQ(closes, closesBefore + 1);
            EXPECT_FALSE(GameData::Inst().RaceData().IsNameChanged()) << "the race is told";
            // The name reaches the service some frames after the popup closes.
            runner().StepFrames(3);
            EXPECT_EQ(PushedName(), online.DisplayName());
            EXPECT_TRUE(messages_.empty());
        } else {
            EXPECT_EQ(online.PlayerName(), previous);
            EXPECT_EQ(closes, closesBefore) << "OnClose waits for a name";
            // The flag turns false with the first name taken and would stay so for later refusals,
            // hence the condition.
            if (closes == 0) {
                EXPECT_TRUE(GameData::Inst().RaceData().IsNameChanged()) << "the race is not told";
            }
            EXPECT_EQ(messages_, std::vector<std::string>{"The name needs at least 3 letters"});
        }
    }
    EXPECT_NE(online.PlayerName(), before);

    // Opened and confirmed untouched, a stored name longer than the field stays whole.
    ASSERT_TRUE(online.ChangeName("Longer_Name").ok);
    Panel().Show();
    runner().Advance(0.4);
    Click(*Panel().ConfirmButton.Get());
    runner().Advance(0.4);
    EXPECT_EQ(online.PlayerName(), "Longer_Name");
}

}  // namespace
