#include "platform/consent.h"

namespace platform {

void ConsentInformation::SetRaiseCallbacksOnMainThread(bool onMainThread) {
    log_.Record("SetRaiseCallbacksOnMainThread", {{"onMainThread", onMainThread}});
}

void ConsentInformation::Update(const consent::RequestParameters& parameters, Done done) {
    log_.Record("Update", {{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}});
    if (!update_.answers) {
        return;
    }
    const auto script = update_;
    Later([self = weak_from_this(), script, done = std::move(done)] {
        auto me = self.lock();
        if (!me) {
            return;
        }
        if (!script.error) {
            me->status_ = script.status;
        }
        done(script.error);
    });
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(Done dismissed) {
    log_.Record("LoadAndShowConsentFormIfRequired", {{"status", static_cast<int>(status_)}});
    const auto script = form_;
    Later([self = weak_from_this(), script, dismissed = std::move(dismissed)] {
        auto me = self.lock();
        if (!me) {
            return;
        }
        if (me->status_ != consent::Status::Required) {
            dismissed(std::nullopt);  // nothing to ask
            return;
        }
        switch (script.answer) {
            case consent::FormAnswer::Agree:
                me->status_ = consent::Status::Obtained;
                me->log_.Record("FormAnswered", {{"answer", "agree"}});
                dismissed(std::nullopt);
                return;
            case consent::FormAnswer::Decline:
                me->log_.Record("FormAnswered", {{"answer", "decline"}});
                dismissed(std::nullopt);
                return;
            case consent::FormAnswer::Error:
                dismissed(script.error);
                return;
        }
    });
}

}  // namespace platform
