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
#include "game/services/cloud_save_manager.h"
#include "game/services/google_sign_in_helper.h"
#include "game/services/pending_cloud_conflict.h"
#include "game/state/cloud_calls.h"
#include "game/state/game_data.h"
#include "game/state/online_seams.h"
#include "game/state/state_fixture.h"
#include "platform/cloud_service.h"
#include "platform/platform.h"

namespace online_test {

// Game state on a kit, with the online services' process state fresh, the seams into parts of
// the game built elsewhere recorded; the kit fixture's wall clock moves by hand.
class OnlineTest : public test::StateTest {
  protected:
    OnlineTest() {
        ResetOnline();
        auto& seams = game::OnlineSeams::Get();
        seams.showMessage = [this](const std::string& text) { messages_.push_back(text); };
        seams.returnToLobby = [this] { ++lobbyReturns_; };
        seams.forceSetCollectibleProgress = [this](int stage, int items) { collectible_ = {stage, items}; };
    }
    ~OnlineTest() override {
        // The sign-in stand-in's workers end before the state they report to goes.
        platform::Shutdown();
        ResetOnline();
    }

    static void ResetOnline() {
        game::OnlineSeams::Reset();
        game::CloudCalls::ResetForTests();
        game::PendingCloudConflict::ResetForTests();
        game::GoogleSignInHelper::ResetForTests();
    }

    // The app settings' online section; the rest as the kit environment writes it.
    void WriteOnlineSettings(const std::string& onlineJson) {
        env_.Write("AppSettings.json", R"({"quendo": {}, "online": )" + onlineJson + "}");
    }

    // Steps frames until the condition holds, letting real I/O and worker threads run between
    // them; bounded in wall time so a broken path fails instead of hanging.
    bool StepUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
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

    platform::CloudService& Cloud() { return *platform::Current().cloud; }
    platform::GoogleSignIn& Google() { return *platform::Current().googleSignIn; }

    game::CloudSaveManager& PlaceManager() { return game::CloudSaveManager::Place(engine()); }

    // The player's other device: a data folder of its own beside this one, so that both share
    // the default cloud folder; signed in with the same Google account.
    std::shared_ptr<platform::CloudService> OtherDevice(const std::string& subject = "desk-player") {
        auto device = std::make_shared<platform::CloudService>(env_.data().parent_path() / "other-device");
        Await<platform::Nothing>([&](auto done) { device->Initialize({}, std::move(done)); });
        const auto token = device->IssueProviderToken("google", subject);
        const auto signIn =
            Await<platform::Nothing>([&](auto done) { device->SignInWithGoogle(token, std::move(done)); });
        EXPECT_TRUE(signIn.ok());
        return device;
    }

    template <class T>
    platform::CloudAnswer<T> Await(const std::function<void(platform::CloudService::Done<T>)>& call) {
        std::optional<platform::CloudAnswer<T>> answer;
        call([&answer](platform::CloudAnswer<T> a) { answer = std::move(a); });
        if (!runner().RunUntil([&] { return answer.has_value(); }, 30)) {
            ADD_FAILURE() << "no answer";
            return platform::CloudAnswer<T>::Failed({platform::CloudErrorKind::Transport, "no answer"});
        }
        return *answer;
    }

    platform::CloudItems ItemsOf(platform::CloudService& device) {
        return Await<platform::CloudItems>([&](auto done) { device.LoadItems(std::move(done)); }).value;
    }

    [[nodiscard]] bool LoggedAny(const std::string& part) const {
        for (const auto& line : log_) {
            if (line.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> messages_;
    int lobbyReturns_ = 0;
    std::optional<std::pair<int, int>> collectible_;
};

}  // namespace online_test
