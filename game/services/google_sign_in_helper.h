#pragma once

#include <functional>

#include "platform/google_sign_in.h"

namespace game {

// Google sign-in turned into a cloud sign-in. The sign-in's completion comes on a worker thread:
// there it only logs, calls the silent sign-in's cancel callback and hands the rest (the cloud
// sign-in, the toasts) to the main thread through the cloud save's hand-over.
class GoogleSignInHelper {
  public:
    GoogleSignInHelper() = delete;

    // Installs the configuration: the web client id setting, an ID token, no games sign-in.
    static void Init();
    // No user interaction; `onCancelled` runs (on any thread) when it fails or is cancelled.
    static void SignInSilently(std::function<void()> onCancelled);
    static void SignInExplicitly();
    // Any thread.
    static void OnAuthenticationFinished(const platform::GoogleSignIn::Result& result, bool isSilent);

    static void ResetForTests();
};

}  // namespace game
