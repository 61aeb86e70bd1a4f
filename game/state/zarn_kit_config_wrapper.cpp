/*
 * Gives callers a game config that is never null, taken from the service kit when it has one and
 * from built-in defaults otherwise. GameConfig asks the kit on each call, so a record put in place
 * by OverrideLevelDefaults is seen by the next reader.
 */
#include "game/state/zarn_kit_config_wrapper.h"

#include <atomic>

#include "engine/engine.h"
#include "engine/log.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

namespace {

std::atomic<bool> g_fallbackReported{false};

// Built once and shared by all fallback readers; the record is const, so none of them can alter it
// for the others.
std::shared_ptr<const ZarnKitGameConfig> Defaults() {
    static const auto defaults = std::make_shared<const ZarnKitGameConfig>();
    return defaults;
}

// The exchange returns the earlier value, so only the first caller logs, even when several threads
// arrive together. A later fallback for a different reason stays silent.
std::shared_ptr<const ZarnKitGameConfig> FallBack(const std::string& reason) {
    // Readers ask on every query; one line is enough to see why the defaults are in force.
    if (!g_fallbackReported.exchange(true)) {
        engine::Debug::LogError("Game config unavailable (" + reason + "); using the shipped defaults");
    }
    return Defaults();
}

}  // namespace

std::shared_ptr<const ZarnKitGameConfig> ZarnKitConfigWrapper::GameConfig() {
    if (!kit::ZarnKit::Initialized()) {
        return FallBack("the service kit is not initialized");
    }
    auto config = kit::ZarnKit::Data().GetCustomConfig<ZarnKitGameConfig>();
    if (!config) {
        return FallBack("the remote configuration has no game_config object");
    }
    return config;
}

void ZarnKitConfigWrapper::OverrideLevelDefaults(float rocketOnStartChanceDefault,
                                                 float rocketOnTileChanceDefault, std::int32_t tutorSteps) {
    if (!kit::ZarnKit::Initialized()) {
        return;
    }
    // Works on a copy because the current record is const and may be held by readers. They keep
    // the old values until they call GameConfig again. If the kit holds no record, the copy starts
    // from the defaults.
    auto config = std::make_shared<ZarnKitGameConfig>(*GameConfig());
    config->rocketOnStartChanceDefault = rocketOnStartChanceDefault;
    config->rocketOnTileChanceDefault = rocketOnTileChanceDefault;
    config->tutorSteps = tutorSteps;
    kit::ZarnKit::Data().ReplaceCustomConfig<ZarnKitGameConfig>(std::move(config));
}

bool ZarnKitConfigWrapper::IsDebugDevice() {
    return kit::ZarnKit::Initialized() && kit::ZarnKit::IsDebugDevice();
}

std::string ZarnKitConfigWrapper::Version() {
    return kit::ZarnKit::Initialized() ? engine::Application::version() : std::string();
}

void ZarnKitConfigWrapper::ResetForTests() {
    g_fallbackReported = false;
}

}  // namespace game
