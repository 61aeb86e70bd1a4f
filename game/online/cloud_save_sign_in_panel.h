#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

// The cloud save's sign-in button with its live status line, and the Facebook login path.
class CloudSaveSignInPanel final : public engine::GameBehaviour {
  public:
    static constexpr const char* FacebookPermissions[] = {"public_profile", "email"};

    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> signInButton;
    engine::Handle<engine::ui::Button> signInFbButton;
    engine::Handle<engine::ui::Text> statusText;

    // Wires the buttons (the Google one only while the cloud save is enabled remotely) and starts
    // the Facebook SDK once per run.
    void Init();
    void Update() override;

    // Only while the cloud save is not signed in or failed; otherwise nothing.
    void SignInGoogle();
    void SignInFb();
    // A Facebook login with the read permissions; a logged-in result signs in to the cloud.
    static void Login();
    static void FbInitCallback();
    // The game's time stands still while the login's own screens hide it.
    static void OnHideGame(bool isGameShown);

  private:
    void RefreshStatus();
};

}  // namespace game
