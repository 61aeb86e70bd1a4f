#include "game/flow/loader_controller.h"

#include <memory>

#include "engine/engine.h"
#include "game/flow/scene_table.h"
#include "game/state/custom_analytics.h"
#include "game/state/custom_events.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

void LoaderController::Awake() {
    engine().targetFrameRate = engine().screen().refreshRate;
    engine().input().multiTouchEnabled = false;
    progress_ = 0;
}

void LoaderController::Start() {
    StartCoroutine(Load());
}

engine::Routine LoaderController::Load() {
    float fake = 0;
    while (!kit::ZarnKit::Initialized()) {
        fake += static_cast<float>(PublisherKitCheckInterval) / FakeProgressMaxDuration;
        progress_ = fake > 1 ? 1 : fake;
        co_await engine::WaitForSeconds(PublisherKitCheckInterval);
    }
    progress_ = 1;
    CustomCpaEventsService::SendEventsIfNeeded();
    kit::ZarnKit::Analytics().RegisterEventHandler(std::make_shared<ZarnCustomAnalyticsEventHandler>());
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const bool lobby = GameData::Inst().GetCurrentLevelIndex() + 1 >= config->lobbyUnlockedFromLevel;
    engine().LoadScene(static_cast<int>(lobby ? SceneIndex::Lobby : SceneIndex::Game));
}

}  // namespace game
