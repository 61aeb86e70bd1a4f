/*
 * Checks how the scripted sign-in services answer and whether the cloud service accepts the tokens
 * they hand out. The Google service completes on a worker thread, so the fixture's Wait steps the
 * engine until the result lands under a mutex, while the Facebook service answers inside an engine
 * step and needs no waiting. Both are built over the same cloud object, which is why a token from
 * either can be passed to it. The tests also require that a token does not turn up in the
 * services' own call records.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/facebook_login.h"
#include "platform/google_sign_in.h"
#include "tests/platform/cloud_test_support.h"

namespace {

using platform::GoogleSignIn;

class SignInTest : public cloud_test::CloudTest {
  protected:
    SignInTest() {
        cloud_ = Device("deviceA");
        google_ = std::make_shared<GoogleSignIn>(cloud_);
        google_->SetConfiguration({"web-client.example", true, false});
    }

    // The completion arrives on a worker thread; the test waits for it without sleeping the
    // engine, bounded in wall time.
    GoogleSignIn::Result Wait(const std::function<void(GoogleSignIn::Done)>& start) {
        std::mutex mutex;
        std::optional<GoogleSignIn::Result> result;
        std::optional<std::thread::id> thread;
        start([&](const GoogleSignIn::Result& r) {
            // The worker writes result and thread together under the lock, so the waiting side
            // cannot see a result without its thread id.
            const std::lock_guard lock(mutex);
            result = r;
            thread = std::this_thread::get_id();
        });
        // The bound uses the steady clock rather than engine time, because the loop steps the
        // engine and a frame count would say nothing about how long the worker has had.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (;;) {
            {
                // The inner block releases the mutex before the engine steps. Holding it across
                // Step would keep the worker from delivering its result for that time.
                const std::lock_guard lock(mutex);
                if (result) {
                    EXPECT_NE(*thread, std::this_thread::get_id()) << "completions come on a worker thread";
                    return *result;
                }
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "no completion";
                return {};
            }
            runner_.Step();
        }
    }

    std::shared_ptr<platform::CloudService> cloud_;
    std::shared_ptr<GoogleSignIn> google_;
};

// The order is the test: a silent attempt faults, an interactive one succeeds and leaves the
// account remembered, the next silent one succeeds, and SignOut brings back the fault.
TEST_F(SignInTest, ASilentSignInNeedsAnEarlierInteractiveOneOnTheDevice) {
    const auto before = Wait([&](auto done) { google_->SignInSilently(std::move(done)); });
    ASSERT_EQ(before.kind, GoogleSignIn::Kind::Faulted);
    ASSERT_EQ(before.innerErrors.size(), 1u);
    EXPECT_EQ(before.innerErrors[0].code, GoogleSignIn::StatusCode::SignInRequired);

    const auto explicitly = Wait([&](auto done) { google_->SignIn(std::move(done)); });
    ASSERT_EQ(explicitly.kind, GoogleSignIn::Kind::Succeeded);
    EXPECT_EQ(explicitly.user.displayName, "Desk Player");
    ASSERT_FALSE(explicitly.user.idToken.empty());

    const auto silently = Wait([&](auto done) { google_->SignInSilently(std::move(done)); });
    ASSERT_EQ(silently.kind, GoogleSignIn::Kind::Succeeded);
    EXPECT_NE(silently.user.idToken, explicitly.user.idToken) << "each sign-in has a token of its own";
    // The silent token is the one sent on, which shows that a sign-in without any interaction is
    // enough for the cloud service.
    const auto signIn = Await<platform::Nothing>(
        [&](auto done) { cloud_->SignInWithGoogle(silently.user.idToken, std::move(done)); });
    EXPECT_TRUE(signIn.ok()) << "the cloud service takes the token";

    google_->SignOut();
    EXPECT_EQ(Wait([&](auto done) { google_->SignInSilently(std::move(done)); }).kind,
              GoogleSignIn::Kind::Faulted);
    // The records are searched as dumped text, so the token would be found in whichever field it
    // was stored.
    for (const auto& call : google_->Calls()) {
        EXPECT_EQ(call.dump().find(silently.user.idToken), std::string::npos);
    }
}

TEST_F(SignInTest, ScriptsAndTheConfigurationDecideTheOutcome) {
    google_->ScriptInteractive({GoogleSignIn::Kind::Cancelled, {}, {}});
    EXPECT_EQ(Wait([&](auto done) { google_->SignIn(std::move(done)); }).kind, GoogleSignIn::Kind::Cancelled);

    google_->ScriptSilent(GoogleSignIn::Outcome{
        GoogleSignIn::Kind::Faulted, {{GoogleSignIn::StatusCode::NetworkError, "offline"}}, {}});
    const auto network = Wait([&](auto done) { google_->SignInSilently(std::move(done)); });
    ASSERT_EQ(network.innerErrors.size(), 1u);
    EXPECT_STREQ(GoogleSignIn::StatusCodeName(network.innerErrors[0].code), "NetworkError");

    // Replaces the Cancelled script set above; from here the configuration decides how the
    // interactive sign-ins end.
    google_->ScriptInteractive({});
    google_->SetConfiguration({"", true, false});
    const auto unconfigured = Wait([&](auto done) { google_->SignIn(std::move(done)); });
    ASSERT_EQ(unconfigured.kind, GoogleSignIn::Kind::Faulted);
    EXPECT_EQ(unconfigured.innerErrors.at(0).code, GoogleSignIn::StatusCode::DeveloperError);

    google_->SetConfiguration({"web-client.example", false, false});
    const auto noToken = Wait([&](auto done) { google_->SignIn(std::move(done)); });
    ASSERT_EQ(noToken.kind, GoogleSignIn::Kind::Succeeded);
    EXPECT_TRUE(noToken.user.idToken.empty()) << "a token only when the configuration asks for one";
}

TEST_F(SignInTest, TheAccountSheetAnswersAnInteractiveSignIn) {
    std::optional<platform::AccountSheetRequest> shown;
    std::function<void(platform::AccountSheetChoice)> answer;
    // The sheet only stores the request and the reply function. The test can then look at the
    // state between the question and the answer, and choose when to answer.
    google_->SetAccountSheet([&](const platform::AccountSheetRequest& request, auto reply) {
        shown = request;
        answer = std::move(reply);
    });
    // Atomic because the main thread reads it without the mutex while a worker may be writing it.
    std::atomic<bool> finished = false;
    std::optional<GoogleSignIn::Kind> kind;
    std::mutex mutex;
    google_->SignIn([&](const GoogleSignIn::Result& r) {
        const std::lock_guard lock(mutex);
        kind = r.kind;
        finished = true;
    });
    // No engine step comes before this check, so SignIn must have called the sheet before it
    // returned.
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->provider, "Google");
    EXPECT_EQ(shown->accountName, "Desk Player");
    EXPECT_FALSE(finished) << "nothing before the player answers";
    answer(platform::AccountSheetChoice::Cancel);
    // The completion must have run before kind is read. The lock is taken only after this wait,
    // since the completion needs the same mutex and could not finish while this thread held it.
    google_->WaitForWorkers();
    const std::lock_guard lock(mutex);
    EXPECT_EQ(kind, GoogleSignIn::Kind::Cancelled);
}

TEST_F(SignInTest, FacebookAnswersOnTheMainThreadWithATokenTheCloudTakes) {
    auto facebook = std::make_shared<platform::FacebookLogin>(cloud_);
    bool initialised = false;
    facebook->Init([&] { initialised = true; }, nullptr);
    // Init must not call back from inside itself; the callback is due in the next engine step.
    EXPECT_FALSE(initialised);
    runner_.Step();
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(facebook->IsInitialized());

    struct Case {
        platform::FacebookLogin::Kind kind;
        bool loggedIn;
        bool cancelled;
    };
    // Succeeded comes last on purpose: the first two cases leave nobody logged in, and the access
    // token used after the loop needs the login that the last case makes.
    for (const Case& c : {Case{platform::FacebookLogin::Kind::Cancelled, false, true},
                          Case{platform::FacebookLogin::Kind::Faulted, false, false},
                          Case{platform::FacebookLogin::Kind::Succeeded, true, false}}) {
        facebook->ScriptLogin({c.kind, "", 0});
        std::optional<platform::FacebookLogin::LoginResult> result;
        // The result is written without a lock, since the callback runs on this thread during the
        // Step below. One step has to be enough.
        facebook->LogInWithReadPermissions({"public_profile", "email"}, [&](const auto& r) { result = r; });
        runner_.Step();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->cancelled, c.cancelled);
        EXPECT_EQ(facebook->IsLoggedIn(), c.loggedIn);
    }
    const auto signIn = Await<platform::Nothing>(
        [&](auto done) { cloud_->SignInWithFacebook(facebook->AccessToken(), std::move(done)); });
    EXPECT_TRUE(signIn.ok());
    for (const auto& call : facebook->Calls()) {
        EXPECT_EQ(call.dump().find(facebook->AccessToken()), std::string::npos);
    }
}

}  // namespace
