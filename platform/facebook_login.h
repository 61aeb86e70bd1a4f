#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/account_sheet.h"
#include "platform/cloud_service.h"
#include "platform/json_lines_log.h"

namespace platform {

// Facebook login and app activation. The stand-in logs one scripted account in, with an access
// token its cloud service accepts, and records each request (never a token) in
// "facebook_login.jsonl" in the data folder. Its callbacks run on the main thread in a later
// frame, as the SDK's do.
class FacebookLogin : public std::enable_shared_from_this<FacebookLogin> {
  public:
    struct LoginResult {
        bool cancelled = false;
        std::string error;  // empty unless the login failed
        int errorCode = 0;
    };
    enum class Kind { Succeeded, Cancelled, Faulted };
    struct Outcome {
        Kind kind = Kind::Succeeded;
        std::string error;
        int errorCode = 0;
    };
    struct Account {
        std::string subject = "desk-player-facebook";
        std::string name = "Desk Player";
    };

    explicit FacebookLogin(std::shared_ptr<CloudService> cloud, std::filesystem::path dataFolder = {});

    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    void ActivateApp();
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const LoginResult&)> done);
    [[nodiscard]] bool IsLoggedIn() const { return !accessToken_.empty(); }
    // Passed on to the cloud sign-in; never logged.
    [[nodiscard]] const std::string& AccessToken() const { return accessToken_; }
    void LogOut();

    // Scripting for tests.
    void ScriptInit(bool succeeds) { initSucceeds_ = succeeds; }
    void ScriptLogin(Outcome outcome) { login_ = std::move(outcome); }
    void SetAccount(Account account) { account_ = std::move(account); }
    void SetAccountSheet(AccountSheet sheet) { sheet_ = std::move(sheet); }
    // Shows the game hidden (false) or back (true), as the SDK does around its own screens.
    void SimulateHideGame(bool isGameShown);

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }

  private:
    void Answer(std::function<void(FacebookLogin&)> work);
    void Complete(Outcome outcome, const std::function<void(const LoginResult&)>& done);

    std::shared_ptr<CloudService> cloud_;
    JsonLinesLog log_;
    bool initSucceeds_ = true;
    bool initialized_ = false;
    Outcome login_;
    Account account_;
    AccountSheet sheet_;
    std::string accessToken_;
    std::function<void(bool)> onHideGame_;
};

}  // namespace platform
