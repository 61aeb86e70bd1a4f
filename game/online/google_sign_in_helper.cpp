/*
 * Runs the Google sign-in, silent or explicit, and routes its result. Both ways end in
 * OnAuthenticationFinished, which may run on another thread, so anything touching the game is
 * handed to the cloud save manager for the next frame. A success hands over the ID token; a
 * failure is logged, shown as a toast if the player had asked for the sign-in, and then runs the
 * stored cancel callback.
 */
#include "game/online/google_sign_in_helper.h"

#include <mutex>
#include <string>
#include <utility>

#include "engine/log.h"
#include "game/online/cloud_save_manager.h"
#include "game/online/online_seams.h"
#include "game/online/online_settings.h"
#include "platform/platform.h"

namespace game {

namespace {

std::mutex g_mutex;
// A single slot: the next silent sign-in replaces it, and a failed or cancelled result empties it.
std::function<void()> g_onCancelled;  // the last silent sign-in's

// Emptying the slot under the lock makes the callback run at most once. The caller runs it after
// the lock is released, so a callback that starts another silent sign-in does not block on the
// same mutex.
std::function<void()> TakeOnCancelled() {
    const std::lock_guard lock(g_mutex);
    return std::exchange(g_onCancelled, {});
}

// The manager keeps one waiting action and a newer one replaces it, so each sign-in result may
// hand over one action at most: the token or a toast, never both.
void HandOver(std::function<void()> action) {
    if (!CloudSaveManager::DispatchToInstance(std::move(action))) {
        engine::Debug::LogWarning("GoogleSignIn: no cloud save to hand the sign-in to");
    }
}

void Toast(const char* text) {
    HandOver([message = std::string(text)] { OnlineSeams::Get().showMessage(message); });
}

void EnsureConfigured(platform::GoogleSignIn& google) {
    if (!google.GetConfiguration()) {
        GoogleSignInHelper::Init();
    }
}

}  // namespace

void GoogleSignInHelper::Init() {
    auto google = platform::Current().googleSignIn;
    google->SetConfiguration({OnlineSettings::Load().googleWebClientId, true, true});
    // `installed` is a copy, so the changed fields reach the service only through the second
    // SetConfiguration. The ID token must be requested, since it is what a success passes to the
    // cloud sign-in.
    auto installed = *google->GetConfiguration();
    installed.useGameSignIn = false;
    installed.requestIdToken = true;
    google->SetConfiguration(installed);
}

void GoogleSignInHelper::SignInSilently(std::function<void()> onCancelled) {
    auto google = platform::Current().googleSignIn;
    EnsureConfigured(*google);
    {
        // The callback is stored before the sign-in starts, because the result may arrive at once.
        // The inner block releases the lock first: a failure delivered on this same thread takes
        // the mutex again.
        const std::lock_guard lock(g_mutex);
        g_onCancelled = std::move(onCancelled);
    }
    google->SignInSilently(
        [](const platform::GoogleSignIn::Result& result) { OnAuthenticationFinished(result, true); });
}

void GoogleSignInHelper::SignInExplicitly() {
    auto google = platform::Current().googleSignIn;
    EnsureConfigured(*google);
    google->SignIn(
        [](const platform::GoogleSignIn::Result& result) { OnAuthenticationFinished(result, false); });
}

void GoogleSignInHelper::OnAuthenticationFinished(const platform::GoogleSignIn::Result& result,
                                                  bool isSilent) {
    using Kind = platform::GoogleSignIn::Kind;
    if (result.kind == Kind::Succeeded) {
        // The token is copied because the action runs in a later frame, when `result` may be gone;
        // the manager is looked up again for the same reason. An explicit sign-in counts as the
        // first on this device, so a cloud level above 0 becomes a question for the player.
        HandOver([token = result.user.idToken, firstTime = !isSilent] {
            if (auto* manager = CloudSaveManager::Instance()) {
                manager->InitializeAndSignIn(token, firstTime);
            }
        });
        // Logged after the hand-over is queued, so that whoever sees the line can count on the
        // next frame to run it. Without the name: error lines reach the exception reports.
        engine::Debug::Log("GoogleSignIn success");
        return;
    }
    if (result.kind == Kind::Faulted) {
        if (!result.innerErrors.empty()) {
            // Only the first inner error is reported; without any, the general error text is
            // logged.
            const auto& first = result.innerErrors.front();
            const std::string what =
                std::string(platform::GoogleSignIn::StatusCodeName(first.code)) + " " + first.message;
            // A player who never signed in on this device is the ordinary case of a silent
            // sign-in, not a fault.
            if (isSilent && first.code == platform::GoogleSignIn::StatusCode::SignInRequired) {
                engine::Debug::Log("GoogleSignIn not signed in: " + what +
                                   "; the cloud save waits for a sign-in");
            } else {
                engine::Debug::LogError("GoogleSignIn error: " + what);
            }
        } else {
            engine::Debug::LogError("GoogleSignIn exception: " + result.errorText);
        }
        if (!isSilent) {
            Toast("Sign in failed");
        }
    } else {
        engine::Debug::LogError("GoogleSignIn canceled");
        if (!isSilent) {
            Toast("Sign in cancelled");
        }
    }
    // Runs on the thread that delivered the result, so the callback must not touch the game
    // directly. The start-up wait passes one that may only set an atomic flag.
    if (auto onCancelled = TakeOnCancelled()) {
        onCancelled();
    }
}

void GoogleSignInHelper::ResetForTests() {
    const std::lock_guard lock(g_mutex);
    g_onCancelled = {};
}

}  // namespace game
