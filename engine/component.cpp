#include "engine/component.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
Engine& Component::engine() const {
    return gameObject_->engine();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    if (gameObject_ != nullptr) {
        engine().OnBehaviourEnabledChanged(*this);
    }
}

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError(
            fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!", name()));
        return {};
    }
    return engine().routines().Start(std::move(routine), this);
}

void MonoBehaviour::StopCoroutine(const RoutineHandle& routine) {
    engine().routines().Stop(routine);
}
void MonoBehaviour::StopAllCoroutines() {
    engine().routines().StopOwner(this);
}

void MonoBehaviour::Invoke(std::string_view method, double delay) {
    engine().ScheduleInvoke(*this, std::string(method), delay);
}
void MonoBehaviour::CancelInvoke() {
    engine().CancelInvokes(*this, {});
}
void MonoBehaviour::CancelInvoke(std::string_view method) {
    if (!method.empty()) {
        engine().CancelInvokes(*this, method);
    }
}
bool MonoBehaviour::IsInvoking() const {
    return engine().HasInvoke(*this, {});
}
bool MonoBehaviour::IsInvoking(std::string_view method) const {
    return !method.empty() && engine().HasInvoke(*this, method);
}

bool MonoBehaviour::CallMethod(std::string_view method) {
    const auto it = methods_.find(std::string(method));
    if (it == methods_.end()) {
        Debug::LogError(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", name(), method));
        return false;
    }
    // Copy: the method may register or replace methods.
    const auto fn = it->second;
    fn();
    return true;
}

bool MonoBehaviour::HasMethod(std::string_view method) const {
    return methods_.contains(std::string(method));
}

void MonoBehaviour::RegisterMethod(std::string name, std::function<void()> method) {
    methods_[std::move(name)] = std::move(method);
}

}  // namespace engine
