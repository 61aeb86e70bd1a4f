/*
 * Keeps the remote configuration in force behind one mutex: the setter swaps the record, its raw
 * text and its version together, and each getter copies one of them out under the same lock. Two
 * getter calls in a row can therefore straddle a swap.
 */
#include "service_kit/base/quendo_state.h"

namespace kit {

QuendoState& QuendoState::Instance() {
    static QuendoState state;
    return state;
}

std::shared_ptr<const RemoteGameConfig> QuendoState::remoteConfig() const {
    const std::lock_guard lock(mutex_);
    return remoteConfig_;
}

std::optional<std::string> QuendoState::remoteConfigJson() const {
    const std::lock_guard lock(mutex_);
    return remoteConfigJson_;
}

std::string QuendoState::configVersion() const {
    const std::lock_guard lock(mutex_);
    return version_;
}

void QuendoState::SetRemoteConfig(std::shared_ptr<const RemoteGameConfig> config,
                                  std::optional<std::string> json, std::string version) {
    const std::lock_guard lock(mutex_);
    // A null config becomes a default record, so remoteConfig() never returns null and callers may
    // dereference it unchecked.
    remoteConfig_ = config ? std::move(config) : std::make_shared<RemoteGameConfig>();
    remoteConfigJson_ = std::move(json);
    version_ = std::move(version);
}

void QuendoState::Reset() {
    debugDevice = false;
    mediationDebugger = false;
    SetRemoteConfig(nullptr, std::nullopt, {});
}

}  // namespace kit
