/*
 * Asks the platform's review manager for a review flow and, if that succeeds, launches it, as a
 * coroutine run by the caller's host object.
 */
#include "service_kit/base/app_store_service.h"

#include <memory>

#include "platform/platform.h"
#include "service_kit/base/kit_services.h"

namespace kit {

namespace {
// The manager is taken by value so that the coroutine's own copy keeps it alive across the waits.
engine::Routine ReviewFlow(std::shared_ptr<platform::ReviewManager> manager) {
    struct Step {
        bool done = false;
        platform::ReviewManager::Outcome outcome;
    };
    // Shared with the callback, which can therefore still write to it safely if the coroutine is
    // gone.
    auto request = std::make_shared<Step>();
    manager->RequestReviewFlow([request](const platform::ReviewManager::Outcome& o) {
        // The outcome is stored before done is set, because done is what ends the wait.
        request->outcome = o;
        request->done = true;
    });
    co_await engine::WaitUntil([request] { return request->done; });
    if (!request->outcome.ok) {
        co_return;  // errors are the store's business; nothing is shown
    }
    auto launch = std::make_shared<Step>();
    manager->LaunchReviewFlow([launch](const platform::ReviewManager::Outcome&) { launch->done = true; });
    co_await engine::WaitUntil([launch] { return launch->done; });
}
}  // namespace

void AppStoreService::ShowRateUsDialog(engine::GameBehaviour& host) {
    KitServices::Logger().Log(AppStoreServiceConfig::LoggerOrigin, "ZarnKit ShowRateUsDialog");
    host.StartCoroutine(ReviewFlow(platform::Current().review));
}

}  // namespace kit
