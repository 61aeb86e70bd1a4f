#include "platform/facebook_login.h"

#include <utility>

#include "engine/engine.h"

namespace platform {

FacebookLogin::FacebookLogin(std::shared_ptr<CloudService> cloud, std::filesystem::path dataFolder)
    : cloud_(std::move(cloud)),
      log_(dataFolder.empty() ? JsonLinesLog::InDataFolder("facebook_login.jsonl")
                              : dataFolder / "facebook_login.jsonl") {}

void FacebookLogin::Answer(std::function<void(FacebookLogin&)> work) {
    auto* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) {
        return;
    }
    engine->Post([weak = weak_from_this(), work = std::move(work)] {
        if (const auto self = weak.lock()) {
            work(*self);
        }
    });
}

void FacebookLogin::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    log_.Append({{"call", "Init"}});
    onHideGame_ = std::move(onHideGame);
    Answer([onInitComplete = std::move(onInitComplete)](FacebookLogin& self) {
        self.initialized_ = self.initSucceeds_;
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

void FacebookLogin::ActivateApp() {
    log_.Append({{"call", "ActivateApp"}, {"initialized", initialized_}});
}

void FacebookLogin::SimulateHideGame(bool isGameShown) {
    if (onHideGame_) {
        onHideGame_(isGameShown);
    }
}

void FacebookLogin::Complete(Outcome outcome, const std::function<void(const LoginResult&)>& done) {
    LoginResult result;
    switch (outcome.kind) {
        case Kind::Succeeded:
            accessToken_ = cloud_ ? cloud_->IssueProviderToken("facebook", account_.subject) : std::string();
            break;
        case Kind::Cancelled:
            result.cancelled = true;
            break;
        case Kind::Faulted:
            result.error = outcome.error.empty() ? "Login failed" : outcome.error;
            result.errorCode = outcome.errorCode;
            break;
    }
    log_.Append({{"call", "LogInWithReadPermissions.result"},
                 {"loggedIn", IsLoggedIn()},
                 {"cancelled", result.cancelled},
                 {"error", result.error}});
    if (done) {
        done(result);
    }
}

void FacebookLogin::LogInWithReadPermissions(std::vector<std::string> permissions,
                                             std::function<void(const LoginResult&)> done) {
    log_.Append({{"call", "LogInWithReadPermissions"}, {"permissions", permissions}});
    Answer([done = std::move(done)](FacebookLogin& self) {
        Outcome outcome = self.login_;
        if (!self.sheet_) {
            self.Complete(std::move(outcome), done);
            return;
        }
        self.sheet_({"Facebook", self.account_.name},
                    [weak = self.weak_from_this(), outcome, done](AccountSheetChoice choice) mutable {
                        if (const auto me = weak.lock()) {
                            if (choice == AccountSheetChoice::Cancel) {
                                outcome = {Kind::Cancelled, {}, 0};
                            }
                            me->Complete(std::move(outcome), done);
                        }
                    });
    });
}

void FacebookLogin::LogOut() {
    accessToken_.clear();
    log_.Append({{"call", "LogOut"}});
}

}  // namespace platform
