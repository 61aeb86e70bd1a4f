#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/key_value_store.h"
#include "engine/player_prefs.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/state/custom_events.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "platform/platform.h"
#include "service_kit/base/quendo_state.h"
#include "service_kit/core/zarn_kit.h"
#include "support/dispatching_analytics.h"
#include "support/kit_fixture.h"

namespace test {

// A kit on a fixed clock with a game config of the test's choosing, and game state that starts
// afresh with each process of the test.
class StateTest : public KitTest {
  protected:
    StateTest() : scopedClock_(clock_) { ResetGameState(); }
    ~StateTest() override { ResetGameState(); }

    static void ResetGameState() {
        game::GameData::ResetForTests();
        game::Neighbours::ResetForTests();
        game::ZarnKitConfigWrapper::ResetForTests();
    }

    // Boots the kit with `gameConfig` as the remote game object (none: no object) and `kitConfig`
    // as its own sections (none: their defaults), and routes the kit's analytics through
    // analytics_.
    void BootWith(std::optional<std::string> gameConfig,
                  std::shared_ptr<const kit::RemoteGameConfig> kitConfig = nullptr) {
        kit::QuendoState::Instance().SetRemoteConfig(
            kitConfig ? std::move(kitConfig) : std::make_shared<kit::RemoteGameConfig>(),
            std::move(gameConfig), "v1");
        if (!Boot()) {
            throw std::runtime_error("the kit did not finish its start-up");
        }
        publisherBaseline_ = platform::Current().publisherPlugin->Events().size();
        analytics_ = std::make_shared<DispatchingAnalytics>();
        kit::ZarnKit::Analytics().Initialize(analytics_);
        kit::ZarnKit::Analytics().RegisterEventHandler(
            std::make_shared<game::ZarnCustomAnalyticsEventHandler>());
    }

    // A new process against the same store, booted with `gameConfig`.
    void RelaunchWith(std::optional<std::string> gameConfig) {
        ResetGameState();
        Relaunch();
        BootWith(std::move(gameConfig));
    }

    // The publisher events sent since the kit booted, as {"name", "json"} (the event's context).
    [[nodiscard]] std::vector<engine::Json> PublisherCalls() const {
        std::vector<engine::Json> calls;
        const auto events = platform::Current().publisherPlugin->Events();
        for (std::size_t i = publisherBaseline_; i < events.size(); ++i) {
            calls.push_back({{"name", events[i].name}, {"json", events[i].context}});
        }
        return calls;
    }
    [[nodiscard]] std::vector<engine::Json> FirebaseEvents() const {
        return platform::Current().firebaseAnalytics->Events();
    }
    [[nodiscard]] int CountLogged(engine::LogType type, const std::string& part) const {
        int count = 0;
        for (const auto& line : log_) {
            count += line.type == type && line.message.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<engine::FixedClock> clock_ = std::make_shared<engine::FixedClock>(
        engine::DateTime(2024, 6, 3, 9, 0, 0, engine::DateTimeKind::Utc));
    engine::ScopedClock scopedClock_;
    std::shared_ptr<DispatchingAnalytics> analytics_;
    std::size_t publisherBaseline_ = 0;
};

}  // namespace test
