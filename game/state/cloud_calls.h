#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/wall_clock.h"
#include "platform/cloud_service.h"

namespace game {

// The cloud service as the cloud save and the online profile use it: initialised once for both,
// whichever asks first, and every answer bounded in wall time. Main thread only.
class CloudCalls {
  public:
    using Ready = std::function<void(const std::optional<platform::CloudError>& error)>;

    // The installed service; kept alive by the caller for the call's length.
    static std::shared_ptr<platform::CloudService> Service();

    // Initialises the service with the cloud folder setting unless that was done; `ready` runs
    // once it is ready (at once when it is) or with the error that stopped it. A failed start
    // is tried again by the next call.
    static void WhenReady(Ready ready);

    // `done` as it is, or with a Transport error once the answer took longer than the answer
    // limit of the settings; it runs once either way.
    template <class T>
    static platform::CloudService::Done<T> Limited(platform::CloudService::Done<T> done);

    static void ResetForTests();

  private:
    // Runs `expire` in the first frame at or after `deadline` on the wall clock, unless
    // `finished` was set first.
    static void Watch(std::shared_ptr<bool> finished, double deadline, std::function<void()> expire);
    static double AnswerLimit();
};

// An answer a step routine waits for: `co_await engine::WaitUntil([p] { return p->done; })`.
template <class T>
struct PendingAnswer {
    bool done = false;
    platform::CloudAnswer<T> answer;
};

// Starts `call` with a limited completion that fills the pending answer.
template <class T, class Call>
std::shared_ptr<PendingAnswer<T>> Ask(Call&& call) {
    auto pending = std::make_shared<PendingAnswer<T>>();
    call(CloudCalls::Limited<T>([pending](platform::CloudAnswer<T> answer) {
        pending->answer = std::move(answer);
        pending->done = true;
    }));
    return pending;
}

template <class T>
platform::CloudService::Done<T> CloudCalls::Limited(platform::CloudService::Done<T> done) {
    auto finished = std::make_shared<bool>(false);
    auto shared = std::make_shared<platform::CloudService::Done<T>>(std::move(done));
    const double limit = AnswerLimit();
    Watch(finished, engine::WallClock::Seconds() + limit, [finished, shared, limit] {
        *finished = true;
        (*shared)(platform::CloudAnswer<T>::Failed(
            {platform::CloudErrorKind::Transport, "no answer within " + std::to_string(limit) + " s"}));
    });
    return [finished, shared](platform::CloudAnswer<T> answer) {
        if (!*finished) {
            *finished = true;
            (*shared)(std::move(answer));
        }
    };
}

}  // namespace game
