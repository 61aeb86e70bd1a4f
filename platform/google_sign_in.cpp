/*
 * Plays out Google sign-ins from scripted outcomes, a chosen account and a small memory file. Both
 * sign-in calls copy what they need under mutex_, release it, and hand over to Finish, which
 * checks the configuration, fills the result, logs the call and runs the callback on a worker. An
 * interactive success writes the memory file, a later silent sign-in reads it, and SignOut deletes
 * it. Without a configuration set beforehand, a success turns into a fault.
 */
#include "platform/google_sign_in.h"

#include <utility>

#include "engine/engine.h"
#include "engine/files.h"
#include "platform/outside_input.h"

namespace platform {

namespace {

const char* KindName(GoogleSignIn::Kind kind) {
    switch (kind) {
        case GoogleSignIn::Kind::Succeeded:
            return "Succeeded";
        case GoogleSignIn::Kind::Cancelled:
            return "Cancelled";
        case GoogleSignIn::Kind::Faulted:
            return "Faulted";
    }
    return "Faulted";
}

}  // namespace

// Codes outside the list read as "InternalError": 7 gives "NetworkError", while a cast 5 falls
// past the switch.
const char* GoogleSignIn::StatusCodeName(StatusCode code) {
    switch (code) {
        case StatusCode::SignInRequired:
            return "SignInRequired";
        case StatusCode::NetworkError:
            return "NetworkError";
        case StatusCode::InternalError:
            return "InternalError";
        case StatusCode::DeveloperError:
            return "DeveloperError";
        case StatusCode::Canceled:
            return "Canceled";
        case StatusCode::SignInFailed:
            return "SignInFailed";
        case StatusCode::SignInCancelled:
            return "SignInCancelled";
    }
    return "InternalError";
}

// log_ tests the member dataFolder_, since the parameter has been moved from by then; this relies
// on dataFolder_ being declared before log_. The log's path is settled here, whereas DataFolder()
// asks the engine again at each use.
GoogleSignIn::GoogleSignIn(std::shared_ptr<CloudService> cloud, std::filesystem::path dataFolder)
    : cloud_(std::move(cloud)),
      dataFolder_(std::move(dataFolder)),
      log_(dataFolder_.empty() ? JsonLinesLog::InDataFolder("google_sign_in.jsonl")
                               : dataFolder_ / "google_sign_in.jsonl") {}

void GoogleSignIn::SetConfiguration(Configuration configuration) {
    const std::lock_guard lock(mutex_);
    configuration_ = std::move(configuration);
}

std::optional<GoogleSignIn::Configuration> GoogleSignIn::GetConfiguration() const {
    const std::lock_guard lock(mutex_);
    return configuration_;
}

void GoogleSignIn::ScriptSilent(std::optional<Outcome> outcome) {
    const std::lock_guard lock(mutex_);
    silent_ = std::move(outcome);
}

void GoogleSignIn::ScriptInteractive(Outcome outcome) {
    const std::lock_guard lock(mutex_);
    interactive_ = std::move(outcome);
}

void GoogleSignIn::SetAccount(Account account) {
    const std::lock_guard lock(mutex_);
    account_ = std::move(account);
}

void GoogleSignIn::SetAccountSheet(AccountSheet sheet) {
    const std::lock_guard lock(mutex_);
    sheet_ = std::move(sheet);
}

std::filesystem::path GoogleSignIn::DataFolder() const {
    if (!dataFolder_.empty()) {
        return dataFolder_;
    }
    auto* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->options().dataDir : std::filesystem::path();
}

std::optional<GoogleSignIn::Account> GoogleSignIn::RememberedAccount() const {
    const auto folder = DataFolder();
    if (folder.empty()) {
        return std::nullopt;
    }
    const auto json = ReadOutsideJsonFile(folder / MemoryFileName);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    // A missing, non-string or over 128-byte value reads as empty. So {"subject": "p1",
    // "displayName": 5} gives account p1 with an empty name, while an unusable subject means no
    // account.
    const auto text = [&](const char* key) {
        const auto it = json->find(key);
        return it != json->end() && it->is_string() && it->get_ref<const std::string&>().size() <= 128
                   ? it->get<std::string>()
                   : std::string();
    };
    Account account{text("subject"), text("displayName")};
    if (account.subject.empty()) {
        return std::nullopt;
    }
    return account;
}

void GoogleSignIn::SignOut() {
    const auto folder = DataFolder();
    if (!folder.empty()) {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing. account_ and silent_ stay,
        // so a scripted silent success still signs in afterwards.
        std::filesystem::remove(folder / MemoryFileName, ec);
    }
    log_.Append({{"call", "SignOut"}});
}

void GoogleSignIn::Finish(const char* call, Outcome outcome, const Account& account, bool remember,
                          Done done) {
    // GetConfiguration takes mutex_, which is not recursive, so callers must have released it.
    std::optional<Configuration> configuration = GetConfiguration();
    // Scripted cancels and faults pass through unchanged. For a success, this check also
    // guarantees that configuration holds a value where it is dereferenced below.
    if (outcome.kind == Kind::Succeeded && (!configuration || configuration->webClientId.empty())) {
        outcome = {Kind::Faulted, {{StatusCode::DeveloperError, "No web client id is configured"}}, {}};
    }
    Result result;
    result.kind = outcome.kind;
    result.innerErrors = std::move(outcome.innerErrors);
    result.errorText = std::move(outcome.errorText);
    if (result.kind == Kind::Succeeded) {
        result.user.userId = account.subject;
        result.user.displayName = account.displayName;
        if (configuration->requestIdToken && cloud_) {
            result.user.idToken = cloud_->IssueProviderToken("google", account.subject);
        }
        const auto folder = DataFolder();
        // Written before the callback is queued, so a silent sign-in started from done sees the
        // new file.
        if (remember && !folder.empty()) {
            engine::files::EnsureDirectory(folder);
            engine::files::WriteAtomically(
                folder / MemoryFileName,
                engine::Json{{"subject", account.subject}, {"displayName", account.displayName}}.dump());
        }
    }
    log_.Append({{"call", call}, {"outcome", KindName(result.kind)}});
    workers_.Run([done = std::move(done), result = std::move(result)] { done(result); });
}

void GoogleSignIn::SignInSilently(Done done) {
    std::optional<Outcome> scripted;
    {
        const std::lock_guard lock(mutex_);
        scripted = silent_;
    }
    // A script wins over the memory file, and its success uses account_ without storing it.
    if (scripted) {
        Account account;
        {
            const std::lock_guard lock(mutex_);
            account = account_;
        }
        Finish("SignInSilently", std::move(*scripted), account, false, std::move(done));
        return;
    }
    if (const auto remembered = RememberedAccount()) {
        // A default Outcome is a success, still subject to Finish's configuration check.
        Finish("SignInSilently", Outcome{}, *remembered, false, std::move(done));
        return;
    }
    Finish("SignInSilently",
           {Kind::Faulted, {{StatusCode::SignInRequired, "The user has not signed in on this device"}}, {}},
           {}, false, std::move(done));
}

void GoogleSignIn::SignIn(Done done) {
    Outcome outcome;
    Account account;
    AccountSheet sheet;
    {
        const std::lock_guard lock(mutex_);
        outcome = interactive_;
        account = account_;
        sheet = sheet_;
    }
    if (!sheet) {
        Finish("SignIn", std::move(outcome), account, true, std::move(done));
        return;
    }
    // Called outside the lock because a sheet that answers at once runs Finish, which locks again.
    // The weak pointer lets the sheet outlive this object; a choice made after that is dropped and
    // done is not called.
    sheet({"Google", account.displayName}, [weak = weak_from_this(), outcome = std::move(outcome), account,
                                            done = std::move(done)](AccountSheetChoice choice) mutable {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // Cancelling overrides the scripted outcome, even a fault; otherwise the script decides.
        if (choice == AccountSheetChoice::Cancel) {
            outcome = {Kind::Cancelled, {}, {}};
        }
        self->Finish("SignIn", std::move(outcome), account, true, std::move(done));
    });
}

}  // namespace platform
