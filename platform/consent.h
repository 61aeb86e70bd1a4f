#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "platform/answer_later.h"

namespace platform {

namespace consent {

enum class Status { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct FormError {
    int code = 0;
    std::string message;
};

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// How the consent information update answers.
struct UpdateScript {
    bool answers = true;
    std::optional<FormError> error;
    Status status = Status::NotRequired;
};

// What the player does with the consent form.
enum class FormAnswer { Agree, Decline, Error };
struct FormScript {
    FormAnswer answer = FormAnswer::Agree;
    FormError error{3, "Form could not be shown"};
};

}  // namespace consent

// The consent form service. The stand-in records every call in "consent.jsonl" in the data
// folder and answers on the main thread in a later frame; what the update finds and what the
// player does with the form are scripted (an agreed form makes the status Obtained).
class ConsentInformation : public std::enable_shared_from_this<ConsentInformation> {
  public:
    using Done = std::function<void(const std::optional<consent::FormError>&)>;

    void SetRaiseCallbacksOnMainThread(bool onMainThread);
    void Update(const consent::RequestParameters& parameters, Done done);
    [[nodiscard]] consent::Status ConsentStatus() const { return status_; }
    void LoadAndShowConsentFormIfRequired(Done dismissed);

    // Scripting for tests.
    void ScriptUpdate(consent::UpdateScript script) { update_ = std::move(script); }
    void ScriptForm(consent::FormScript script) { form_ = std::move(script); }

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }
    [[nodiscard]] std::vector<engine::Json> CallsNamed(const std::string& call) const {
        return log_.Named(call);
    }

  private:
    DataFolderLog log_{"consent.jsonl"};
    consent::Status status_ = consent::Status::Unknown;
    consent::UpdateScript update_;
    consent::FormScript form_;
};

}  // namespace platform
