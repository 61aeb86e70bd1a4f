#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/account_sheet.h"
#include "platform/cloud_service.h"
#include "platform/firebase_app.h"
#include "platform/json_lines_log.h"

namespace platform {

// Google sign-in on the device. The stand-in signs in one Google account (scripted, by default
// the same on every device, so data folders sharing a cloud folder are one player), issues ID
// tokens that its cloud service accepts, remembers an interactive sign-in in
// "google_sign_in.json" in the data folder so a later silent sign-in succeeds, and records each
// request in "google_sign_in.jsonl". Completions arrive on a worker thread, as the real ones do.
class GoogleSignIn : public std::enable_shared_from_this<GoogleSignIn> {
  public:
    struct Configuration {
        std::string webClientId;
        bool requestIdToken = false;
        bool useGameSignIn = true;
    };
    enum class StatusCode {
        SignInRequired = 4,
        NetworkError = 7,
        InternalError = 8,
        DeveloperError = 10,
        Canceled = 16,
        SignInFailed = 12500,
        SignInCancelled = 12501,
    };
    static const char* StatusCodeName(StatusCode code);

    struct Failure {
        StatusCode code = StatusCode::InternalError;
        std::string message;
    };
    struct User {
        std::string userId;
        std::string displayName;
        std::string idToken;  // empty unless the configuration asks for one
    };
    enum class Kind { Succeeded, Cancelled, Faulted };
    struct Result {
        Kind kind = Kind::Succeeded;
        User user;
        std::vector<Failure> innerErrors;  // of a faulted sign-in
        std::string errorText;             // of a faulted sign-in without inner errors
    };
    using Done = std::function<void(const Result&)>;

    struct Account {
        std::string subject = "desk-player";
        std::string displayName = "Desk Player";
    };
    // A scripted answer; a success signs in the account.
    struct Outcome {
        Kind kind = Kind::Succeeded;
        std::vector<Failure> innerErrors;
        std::string errorText;
    };

    static constexpr const char* MemoryFileName = "google_sign_in.json";

    // Tokens are for `cloud`. An empty data folder means the running engine's, read at each use.
    explicit GoogleSignIn(std::shared_ptr<CloudService> cloud, std::filesystem::path dataFolder = {});
    ~GoogleSignIn() { WaitForWorkers(); }
    GoogleSignIn(const GoogleSignIn&) = delete;
    GoogleSignIn& operator=(const GoogleSignIn&) = delete;

    void SetConfiguration(Configuration configuration);
    [[nodiscard]] std::optional<Configuration> GetConfiguration() const;

    // Main thread; `done` runs on a worker thread.
    void SignInSilently(Done done);
    void SignIn(Done done);
    // Forgets the device's sign-in.
    void SignOut();

    // Scripting for tests. nullopt: a silent sign-in succeeds once the device remembers one.
    void ScriptSilent(std::optional<Outcome> outcome);
    void ScriptInteractive(Outcome outcome);
    void SetAccount(Account account);
    void SetAccountSheet(AccountSheet sheet);
    void WaitForWorkers() { workers_.JoinAll(); }

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }

  private:
    [[nodiscard]] std::filesystem::path DataFolder() const;
    [[nodiscard]] std::optional<Account> RememberedAccount() const;
    void Finish(const char* call, Outcome outcome, const Account& account, bool remember, Done done);

    std::shared_ptr<CloudService> cloud_;
    std::filesystem::path dataFolder_;
    JsonLinesLog log_;
    mutable std::mutex mutex_;
    std::optional<Configuration> configuration_;
    std::optional<Outcome> silent_;
    Outcome interactive_;
    Account account_;
    AccountSheet sheet_;
    WorkerThreads workers_;  // last: joined before the rest goes
};

}  // namespace platform
