/*
 * Boots the game through one coroutine, Load, which Start launches once Awake has set the frame
 * rate, the input mode and the online hooks. Load waits for the service kit, then perhaps for the
 * cloud sign-in, starts the game's services and picks the first scene. Both waits go through
 * WaitAtMost, which gives up after its limit, and the steps that may throw run inside Guarded, so
 * either kind of trouble still leads on to LoadScene.
 */
#include "game/flow/loader_controller.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/wall_clock.h"
#include "game/flow/fade_manager.h"
#include "game/flow/online_seam_connections.h"
#include "game/meta/iap_manager.h"
#include "game/meta/notifications_manager.h"
#include "game/online/cloud_save_manager.h"
#include "game/state/custom_analytics.h"
#include "game/state/custom_events.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

namespace {

// One start-up step that must not keep the game from opening: whatever it throws is logged and
// the boot goes on without it.
template <class F>
void Guarded(const char* step, F&& f) {
    // An exception leaving a step would end the Load coroutine before it reaches LoadScene. A
    // guarded step that throws leaves its outputs as they were, so callers set a usable default
    // first.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(step) + " failed at start-up: " + e.what());
    } catch (...) {
        engine::Debug::LogError(std::string(step) + " failed at start-up");
    }
}

}  // namespace

void LoaderController::Awake() {
    engine().targetFrameRate = engine().screen().refreshRate;
    engine().input().multiTouchEnabled = false;
    UpdateProgress(0);
    // Done in Awake so that the hooks are in place before Start launches the coroutine that may
    // begin the cloud sign-in.
    ConnectOnlineSeams();
}

void LoaderController::Start() {
    StartCoroutine(Load());
}

void LoaderController::UpdateProgress(float progress) {
    progress_ = progress;
    if (engine::ui::Image* fill = imgProgress.Get()) {
        fill->SetFillAmount(progress);
    }
}

// Returns the same way whether the condition held or time ran out, so a caller that cares must
// test the state again. The condition is tested before the deadline: one that already holds costs
// no wait and logs nothing. The deadline is looked at only between polls, so a wait can overrun
// its limit by about one interval.
engine::Routine LoaderController::WaitAtMost(std::function<bool()> over, double limitSeconds,
                                             std::string what, std::function<void()> onPoll) {
    const engine::WallDeadline deadline(limitSeconds);
    while (!over()) {
        if (deadline.Passed()) {
            engine::Debug::LogError(what + " did not finish within " +
                                    std::to_string(static_cast<int>(limitSeconds)) +
                                    " s; the game goes on offline");
            co_return;
        }
        // The cloud wait passes an empty function here, and calling an empty std::function throws.
        if (onPoll) {
            onPoll();
        }
        co_await engine::WaitForSeconds(PublisherKitCheckInterval);
    }
}

engine::Routine LoaderController::Load() {
    // Lives in the coroutine's frame, so the poll callback's reference to it stays valid while
    // Load is suspended in the wait below.
    float fake = 0;
    co_await WaitAtMost([] { return kit::ZarnKit::Initialized() || kit::ZarnKit::StartupFailed(); },
                        KitWaitLimitSeconds, "The service kit's start-up",
                        [this, &fake] {
                            // Each poll adds 0.2 / 3.0, about 0.067, so the bar is full after some
                            // 15 polls, roughly 3 s, however far the kit really is.
                            fake += static_cast<float>(PublisherKitCheckInterval) / FakeProgressMaxDuration;
                            UpdateProgress(fake);
                        });
    // A failed start-up also ends the wait above, which logs only timeouts, so the failure gets
    // its own message here.
    if (kit::ZarnKit::StartupFailed()) {
        engine::Debug::LogError("The service kit's start-up failed; the game goes on offline");
    }
    UpdateProgress(1);
    std::shared_ptr<CloudSaveStartupWait> cloudWait;
    Guarded("The cloud sign-in", [&cloudWait] {
        if (kit::ZarnKit::Initialized() && ZarnKitConfigWrapper::GameConfig()->cloudSaveEnabled) {
            cloudWait = std::make_shared<CloudSaveStartupWait>();
            cloudWait->Begin();
        }
    });
    // Stays null when the kit is not up or the config leaves cloud saving off, and then there is
    // no wait. The polling lambda holds its own shared_ptr copy, which keeps the object alive for
    // as long as it is polled.
    if (cloudWait) {
        co_await WaitAtMost([cloudWait] { return cloudWait->IsOver(); }, CloudWaitLimitSeconds,
                            "The cloud sign-in", {});
    }
    StartGameServices();
    // Without the player's data (it failed to build) the level scene is the safer first scene.
    bool lobby = false;
    // The comparison includes the unlock level itself: with a configured level of 5, a player on
    // level 5 starts in the lobby and one on level 4 in the level scene.
    Guarded("The first scene's choice", [&lobby] {
        lobby = GameData::Inst().GetCurrentLevelNumber() >=
                ZarnKitConfigWrapper::GameConfig()->lobbyUnlockedFromLevel;
    });
    done_ = true;
    engine().LoadScene(static_cast<int>(lobby ? SceneType::Lobby : SceneType::Game));
}

// Each service has its own guard, so one that throws does not keep the later ones from starting.
void LoaderController::StartGameServices() {
    Guarded("The day-3 events", [] { CustomCpaEventsService::SendEventsIfNeeded(); });
    Guarded("The game's analytics handler", [] {
        kit::ZarnKit::Analytics().RegisterEventHandler(std::make_shared<ZarnCustomAnalyticsEventHandler>());
    });
    Guarded("The purchase handlers", [] { IAPManager::Initialize(); });
    Guarded("The notifications", [] { NotificationsManager::Init(); });
}

}  // namespace game
