/*
 * Connects the sign-in buttons and the status line to the cloud save. Init wires or hides the
 * buttons and starts the Facebook SDK; from then on Update polls the manager's status every frame,
 * so no status event is needed. A Google click goes through GoogleSignInHelper, while a Facebook
 * click logs in here and its callback passes the access token to the live manager.
 */
#include "game/online/cloud_save_sign_in_panel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/services/cloud_save_manager.h"
#include "game/services/google_sign_in_helper.h"
#include "platform/platform.h"

namespace game {

namespace {

// The login service the SDK start was asked of; a replaced service (tests) starts again.
std::weak_ptr<platform::FacebookLogin>& StartedFacebook() {
    // Held weakly, so remembering the service does not keep a replaced one alive. Before the first
    // start lock() gives null, which differs from the current service and lets Init start it.
    static std::weak_ptr<platform::FacebookLogin> started;
    return started;
}

CloudSaveStatus CurrentStatus() {
    const CloudSaveManager* manager = CloudSaveManager::Instance();
    return manager != nullptr ? manager->Status() : CloudSaveStatus::NotInitialized;
}

}  // namespace

void CloudSaveSignInPanel::Init() {
    // Both buttons only while the cloud save is on: a Facebook login starts the cloud save too.
    const bool enabled = ZarnKitConfigWrapper::GameConfig()->cloudSaveEnabled;
    if (engine::ui::Button* google = signInButton.Get()) {
        if (enabled) {
            google->onClick.Add([this] { SignInGoogle(); });
        }
        google->gameObject().SetActive(enabled);
    }
    if (engine::ui::Button* facebook = signInFbButton.Get()) {
        if (enabled) {
            facebook->onClick.Add([this] { SignInFb(); });
        }
        facebook->gameObject().SetActive(enabled);
    }
    const auto login = platform::Current().facebookLogin;
    if (StartedFacebook().lock() != login) {
        // Recorded before the SDK start is asked for, so a failed start is only logged by
        // FbInitCallback and a later Init with the same service does not repeat it.
        StartedFacebook() = login;
        login->Init(&FbInitCallback, &OnHideGame);
    }
    RefreshStatus();
}

void CloudSaveSignInPanel::Update() {
    RefreshStatus();
}

void CloudSaveSignInPanel::RefreshStatus() {
    if (engine::ui::Text* status = statusText.Get()) {
        const char* text = CloudSaveStatusText(CurrentStatus());
        // Runs every frame, so the text is set only when it differs from the one shown.
        if (status->text() != text) {
            status->SetText(text);
        }
    }
}

void CloudSaveSignInPanel::SignInGoogle() {
    const CloudSaveStatus status = CurrentStatus();
    if (status == CloudSaveStatus::NotInitialized || status == CloudSaveStatus::FailedToConnect) {
        GoogleSignInHelper::SignInExplicitly();
    }
}

void CloudSaveSignInPanel::SignInFb() {
    // Unlike the Google path there is no status check here: the login screen opens in any status,
    // and the manager starts a sign-in only from NotInitialized or FailedToConnect.
    Login();
}

void CloudSaveSignInPanel::Login() {
    const auto login = platform::Current().facebookLogin;
    std::vector<std::string> permissions(std::begin(FacebookPermissions), std::end(FacebookPermissions));
    // The callback holds the service weakly, so a service that stores it does not keep itself
    // alive. The result argument is ignored; IsLoggedIn decides, and a service gone by then counts
    // as a cancelled login.
    login->LogInWithReadPermissions(std::move(permissions),
                                    [weak = std::weak_ptr<platform::FacebookLogin>(login)](
                                        const platform::FacebookLogin::LoginResult& /*result*/) {
                                        const auto self = weak.lock();
                                        if (!self || !self->IsLoggedIn()) {
                                            engine::Debug::Log("[Facebook Login] User cancelled login");
                                            return;
                                        }
                                        if (CloudSaveManager* manager = CloudSaveManager::Instance()) {
                                            // The token goes on to the cloud sign-in only, never to a log or
                                            // the screen.
                                            manager->InitializeAndSignInFb(self->AccessToken(), true);
                                        }
                                    });
}

void CloudSaveSignInPanel::FbInitCallback() {
    const auto login = platform::Current().facebookLogin;
    if (login->IsInitialized()) {
        login->ActivateApp();
    } else {
        engine::Debug::Log("Failed to Initialize the Facebook SDK");
    }
}

// The argument is true when the game is visible again: false stops scaled time, true sets the
// scale to 1. The cloud save's interval counts unscaled time and is not stretched by this.
void CloudSaveSignInPanel::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace game
