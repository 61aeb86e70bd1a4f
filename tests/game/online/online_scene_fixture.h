#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/http.h"
#include "game/flow/level_scene_fixture.h"
#include "game/flow/scene_table.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/online/cloud_calls.h"
#include "game/online/google_sign_in_helper.h"
#include "game/online/online_seams.h"
#include "game/online/pending_cloud_conflict.h"
#include "game/state/game_data.h"
#include "platform/cloud_service.h"
#include "platform/platform.h"

namespace online_test {

// The app's scenes over a cloud stand-in whose default folder other players share: rivals are
// played in before the game state starts, so its start-up refresh finds them.
class OnlineSceneTest : public test::LevelSceneFixture {
  protected:
    OnlineSceneTest() {
        // Reset comes before the showMessage seam is set, because it would clear that seam again.
        Reset();
        env_.Write("AppSettings.json", R"({"quendo": {}, "online": {"googleWebClientId": "client.test"}})");
        game::OnlineSeams::Get().showMessage = [this](const std::string& text) { messages_.push_back(text); };
    }
    ~OnlineSceneTest() override {
        // The platform is shut down before the statics are cleared. The Reset after it also drops
        // the showMessage callback, which holds this fixture, while messages_ still exists.
        platform::Shutdown();
        Reset();
    }
    static void Reset() {
        game::OnlineSeams::Reset();
        game::CloudCalls::ResetForTests();
        game::PendingCloudConflict::ResetForTests();
        game::GoogleSignInHelper::ResetForTests();
        game::LobbyUiManager::ResetForTests();
    }

    // Usable only while the platform is up, since it follows the current platform's cloud pointer
    // without a check.
    platform::CloudService& Cloud() { return *platform::Current().cloud; }

    // Steps frames until the condition holds, letting real I/O and worker threads run between
    // them; bounded in wall time.
    bool StepUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        // The limit uses the steady clock, not the test's own clock_, so moving game time neither
        // ends nor prolongs the wait. The condition is tested before the first step, so one that
        // already holds costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            engine().http().Wait(std::chrono::milliseconds(2));
            runner().Step();
        }
        return true;
    }

    // T has to be named by the caller, since it cannot be deduced from a lambda. An answer given
    // at once inside the call works as well as one that takes frames. A time-out is recorded as a
    // test failure and returned as a Transport error, so callers get an answer to look at either
    // way.
    template <class T>
    platform::CloudAnswer<T> Await(const std::function<void(platform::CloudService::Done<T>)>& call) {
        std::optional<platform::CloudAnswer<T>> answer;
        call([&answer](platform::CloudAnswer<T> a) { answer = std::move(a); });
        if (!StepUntil([&answer] { return answer.has_value(); })) {
            ADD_FAILURE() << "no answer";
            return platform::CloudAnswer<T>::Failed({platform::CloudErrorKind::Transport, "no answer"});
        }
        return *answer;
    }

    // Another player on a device of their own with `score` on `board`.
    void Rival(const std::string& subject, const std::string& displayName, const std::string& board,
               double score) {
        // One service is shared by all rivals and made on first use. It has a folder of its own
        // beside the data folder, so signing a rival in does not touch the tested player's device.
        if (!rivals_) {
            std::filesystem::create_directories(env_.data().parent_path() / "rivals");
            rivals_ = std::make_shared<platform::CloudService>(env_.data().parent_path() / "rivals");
            Await<platform::Nothing>([&](auto done) { rivals_->Initialize({}, std::move(done)); });
        }
        // The subject decides which player signs in; the name and the score that follow go to
        // whoever is signed in at that moment, so the sign-in has to come first.
        const auto token = rivals_->IssueProviderToken("google", subject);
        ASSERT_TRUE(Await<platform::Nothing>([&](auto done) {
                        rivals_->SignInWithGoogle(token, std::move(done));
                    }).ok());
        Await<platform::Nothing>([&](auto done) { rivals_->UpdatePlayerName(displayName, std::move(done)); });
        // One second passes before each score, so no two rivals' scores share a time.
        clock_->Advance(engine::TimeSpan::FromSeconds(1));
        ASSERT_TRUE(Await<platform::Nothing>([&](auto done) {
                        rivals_->AddPlayerScore(board, score, std::move(done));
                    }).ok());
    }

    // Twelve players on both boards this week (Anna first with 30), three of them on last week's
    // board too; the clock left on Wednesday 5 June 2024, noon.
    void PlayTwelveRivals() {
        // The first three scores are played exactly one week earlier, then the clock moves on, so
        // they belong to the week before.
        clock_->Set(engine::DateTime(2024, 5, 29, 12, 0, 0, engine::DateTimeKind::Utc));
        Rival("w-a", "FR+Anna", "weekly", 12);
        Rival("w-b", "DE-Bo", "weekly", 9);
        Rival("w-c", "US+Kim", "weekly", 4);
        clock_->Set(engine::DateTime(2024, 6, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        const char* names[] = {"FR+Anna", "DE-Bo",  "US+Kim",  "GB-Sam",  "IT-Luca", "ES+Eva",
                               "NL-Daan", "PL-Ola", "SE+Nils", "AT-Lena", "BR-Rui",  "JP+Aiko"};
        // The scores fall in even steps without ties, so the order is fixed: global from 240 down
        // to 240 - 17 * 11 = 53, weekly from 30 down to 30 - 2 * 11 = 8.
        for (int i = 0; i < 12; ++i) {
            Rival("g-" + std::to_string(i), names[i], "global", 240 - 17 * i);
            Rival("w-" + std::to_string(i), names[i], "weekly", 30 - 2 * i);
        }
        // The 24 calls above moved the clock on by 24 seconds; this puts it back to noon.
        clock_->Set(engine::DateTime(2024, 6, 5, 12, 0, 0, engine::DateTimeKind::Utc));
    }

    // The game state's online start-up and both boards' refresh, ended.
    void AwaitOnline() {
        auto& online = game::GameData::Inst().OnlineData();
        const auto refreshing = [](const game::LeaderboardData& board) {
            return board.State() == game::LeaderboardState::InitializingOrRefreshing;
        };
        // The boards can still be refreshing when the start-up has ended, so all three are
        // awaited. The ASSERT leaves this helper alone; the calling test runs on.
        ASSERT_TRUE(StepUntil([&] {
            return online.StartupState() != game::OnlineServicesData::Startup::Running &&
                   !refreshing(online.GlobalLeaderboard) && !refreshing(online.WeeklyLeaderboard);
        }));
    }

    game::LobbyUiManager& LoadLobby() {
        engine().LoadScene(static_cast<int>(game::SceneIndex::Lobby));
        EXPECT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 60));
        runner().StepFrames(2);
        return game::LobbyManager::Instance()->GetUiManager();
    }

    void ClickAt(const engine::Component& target) {
        // The point is taken once, so the release lands where the press did even if the press
        // moves the target.
        const engine::Rect rect = engine::ui::RectOf(target)->screenRect();
        Pointer(engine::PointerPhase::Down, rect.center());
        Pointer(engine::PointerPhase::Up, rect.center());
    }
    // A click on a popup's dimmer above its card.
    void ClickBackground(const engine::Component& dimmer) {
        const engine::Rect rect = engine::ui::RectOf(dimmer)->screenRect();
        // Screen y grows upward, so y + height is the top edge and the click falls 20 units below
        // it: on a dimmer from 0 to 1000, at 980.
        const engine::Vector2 at{rect.center().x, rect.y + rect.height - 20};
        Pointer(engine::PointerPhase::Down, at);
        Pointer(engine::PointerPhase::Up, at);
    }

    // Null until the first Rival call.
    std::shared_ptr<platform::CloudService> rivals_;
    // The texts the game passed to showMessage, oldest first.
    std::vector<std::string> messages_;
};

}  // namespace online_test
