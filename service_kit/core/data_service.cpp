/*
 * Serves the kit's config sections and keeps the launch and session data in the preference store.
 * Section getters read the configuration in force from QuendoState on each call, while the config
 * versions are copied once at construction. Parsed records of the game's own live in a
 * mutex-guarded cache keyed by type and do not follow later configuration swaps. Build information
 * is likewise read once, when its service is constructed.
 */
#include "service_kit/core/data_service.h"

#include <limits>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/player_prefs.h"
#include "engine/text_resources.h"
#include "service_kit/publisher/quendo_state.h"

namespace kit {

namespace {
engine::KeyValueStore& Prefs() {
    return engine::Engine::Current().prefs();
}
std::shared_ptr<const RemoteGameConfig> Remote() {
    return QuendoState::Instance().remoteConfig();
}
}  // namespace

DataService::DataService() {
    auto& prefs = Prefs();
    // The key's absence marks the first start, so it has to be tested before the write below
    // creates it.
    isFirstGameStart_ = !prefs.HasKey(InitialVersionKey);
    if (isFirstGameStart_) {
        initialConfigVersion_ = QuendoState::Instance().configVersion();
        prefs.SetString(InitialVersionKey, initialConfigVersion_);
        prefs.Save();
    } else {
        initialConfigVersion_ = prefs.GetString(InitialVersionKey);
    }
    // A copy: a configuration set after construction does not change it, so the one to be reported
    // must be in QuendoState by now.
    currentConfigVersion_ = QuendoState::Instance().configVersion();
    // Construction itself uses up a number, so a store without a saved count starts at session 1.
    sessionSerialNumber_ = NextSerialNumber();
}

std::int32_t DataService::NextSerialNumber() {
    auto& prefs = Prefs();
    const std::int32_t last = engine::PlayerPrefs::GetInt(SessionNumberKey, 0, engine::kNonNegativeInt);
    // The count stays at the maximum once reached, since adding one there would be signed
    // overflow.
    const std::int32_t next = last == std::numeric_limits<std::int32_t>::max() ? last : last + 1;
    prefs.SetInt(SessionNumberKey, next);
    prefs.Save();
    return next;
}

std::int32_t DataService::GenerateNextSessionSerialNumber() {
    sessionSerialNumber_ = NextSerialNumber();
    return sessionSerialNumber_;
}

AdConfig DataService::GetAdConfig() const {
    // Returned by value because the shared pointer is a temporary; a reference into the record
    // could dangle after a configuration swap.
    return Remote()->adConfig;
}
std::shared_ptr<const RemoteGameConfig> DataService::GameConfig() const {
    return Remote();
}
std::vector<CpaEvent> DataService::CpaEvents() const {
    return Remote()->cpaEvents;
}
SessionTracking DataService::GetSessionTracking() const {
    return Remote()->sessionTracking;
}
AnrWatchdogConfig DataService::GetAnrWatchdogConfig() const {
    return Remote()->anrWatchdog;
}
CmpConfig DataService::GetCmpConfig() const {
    return Remote()->cmp;
}
std::vector<IapProduct> DataService::IapProducts() const {
    return Remote()->iapProducts;
}

std::shared_ptr<const ZarnKitConfig> DataService::FindCached(std::type_index type) const {
    const std::lock_guard lock(cacheMutex_);
    const auto it = customConfigs_.find(type);
    return it == customConfigs_.end() ? nullptr : it->second;
}

// GetCustomConfig parses without holding the lock, so two threads can both arrive here with a
// fresh record. The later one is discarded and its caller receives the stored one.
std::shared_ptr<const ZarnKitConfig> DataService::StoreCached(std::type_index type,
                                                              std::shared_ptr<const ZarnKitConfig> record) {
    const std::lock_guard lock(cacheMutex_);
    // First one in wins, so two callers always get the same object.
    return customConfigs_.emplace(type, std::move(record)).first->second;
}

void DataService::ReplaceCached(std::type_index type, std::shared_ptr<const ZarnKitConfig> record) {
    const std::lock_guard lock(cacheMutex_);
    // Overwrites, unlike StoreCached. Callers already holding the old record keep it alive, and if
    // nothing was cached yet, later GetCustomConfig calls find this record and skip parsing.
    customConfigs_[type] = std::move(record);
}

std::optional<std::string> DataService::GameObjectText() const {
    return QuendoState::Instance().remoteConfigJson();
}

BuildInfoService::BuildInfoService() {
    const auto text = engine::Engine::Current().resources().Load(BuildInfoFileName);
    if (!text) {
        // A missing resource is not an error: available_ stays false and BuildInfo() returns null.
        return;
    }
    const auto json = engine::ParseDocument(*text).json;
    if (!json || !json->is_object()) {
        throw std::runtime_error("build_info is not a JSON object");
    }
    // A missing key leaves an empty string, and the information still counts as available.
    info_.BuildHash = json->value("commit_hash", "");
    info_.BranchName = json->value("branch_name", "");
    available_ = true;
}

}  // namespace kit
