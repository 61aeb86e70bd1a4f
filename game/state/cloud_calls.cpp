/*
 * Shares one initialisation among callers and checks slow answers against the wall clock.
 * WhenReady queues callbacks in a single static Start while the first caller's Initialize is under
 * way, and its completion hands the result to the whole queue. Watch posts itself again until the
 * answer has come or the deadline has passed.
 */
#include "game/state/cloud_calls.h"

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/wall_clock.h"
#include "game/state/online_settings.h"
#include "platform/platform.h"

namespace game {

namespace {

struct Start {
    std::weak_ptr<platform::CloudService> service;  // the service this start belongs to
    bool running = false;
    std::vector<CloudCalls::Ready> waiting;
    double answerLimit = OnlineSettings{}.cloudAnswerLimitSeconds;
};

Start& TheStart() {
    static Start start;
    return start;
}

}  // namespace

std::shared_ptr<platform::CloudService> CloudCalls::Service() {
    return platform::Current().cloud;
}

double CloudCalls::AnswerLimit() {
    return TheStart().answerLimit;
}

void CloudCalls::WhenReady(Ready ready) {
    const auto service = Service();
    auto& start = TheStart();
    if (start.service.lock() != service) {
        start = Start{};  // a new service (tests install fresh ones)
        start.service = service;
    }
    if (service->IsInitialized()) {
        ready(std::nullopt);
        return;
    }
    start.waiting.push_back(std::move(ready));
    if (start.running) {
        return;
    }
    start.running = true;
    const OnlineSettings settings = OnlineSettings::Load();
    // Set before Limited is called below, as that reads the limit at once. Zero or less falls back
    // to the default.
    start.answerLimit = settings.cloudAnswerLimitSeconds > 0 ? settings.cloudAnswerLimitSeconds
                                                             : OnlineSettings{}.cloudAnswerLimitSeconds;
    service->Initialize(
        {settings.cloudFolder},
        Limited<platform::Nothing>([service](platform::CloudAnswer<platform::Nothing> answer) {
            auto& current = TheStart();
            // A late answer from a replaced service must not settle the new one's queue.
            if (current.service.lock() != service) {
                return;
            }
            current.running = false;
            // The queue is emptied and running cleared before the callbacks, since one may call
            // WhenReady again: after an error that starts a new attempt without touching the list
            // being walked.
            auto waiting = std::exchange(current.waiting, {});
            for (const auto& callback : waiting) {
                callback(answer.error);
            }
        }));
}

void CloudCalls::Watch(std::shared_ptr<bool> finished, double deadline, std::function<void()> expire) {
    auto* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) {
        return;
    }
    engine->Post([finished = std::move(finished), deadline, expire = std::move(expire)]() mutable {
        if (*finished) {
            return;
        }
        if (engine::WallClock::Seconds() >= deadline) {
            expire();
        } else {
            // Moves its captures on to the next post, hence the mutable lambda.
            Watch(std::move(finished), deadline, std::move(expire));
        }
    });
}

void CloudCalls::ResetForTests() {
    TheStart() = Start{};
}

}  // namespace game
