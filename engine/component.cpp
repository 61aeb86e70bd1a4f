/*
 * Forwards component calls to the owning GameObject and through it to the Engine, which runs the
 * routines and takes the delayed calls. GameBehaviour itself keeps only a table of methods by
 * name, filled by RegisterMethod and read by CallMethod. The accessors use the owner without a
 * null test, so they need a component that is already attached.
 */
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
    // Before the component has an owner there is no engine to tell, so only the flag changes.
    if (gameObject_ != nullptr) {
        engine().OnBehaviourEnabledChanged(*this);
    }
}

RoutineHandle GameBehaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError(
            fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!", name()));
        return {};
    }
    return engine().routines().Start(std::move(routine), this);
}

void GameBehaviour::StopCoroutine(const RoutineHandle& routine) {
    engine().routines().Stop(routine);
}
void GameBehaviour::StopAllCoroutines() {
    engine().routines().StopOwner(this);
}

void GameBehaviour::Invoke(std::string_view method, double delay) {
    // The view may refer to text that is gone once the delay is over, so a string is handed on.
    engine().ScheduleInvoke(*this, std::string(method), delay);
}
void GameBehaviour::CancelInvoke() {
    engine().CancelInvokes(*this, {});
}
void GameBehaviour::CancelInvoke(std::string_view method) {
    // An empty name is what CancelInvoke() passes for its wider request, so it must not get
    // through from here.
    if (!method.empty()) {
        engine().CancelInvokes(*this, method);
    }
}
bool GameBehaviour::IsInvoking() const {
    return engine().HasInvoke(*this, {});
}
bool GameBehaviour::IsInvoking(std::string_view method) const {
    return !method.empty() && engine().HasInvoke(*this, method);
}

bool GameBehaviour::CallMethod(std::string_view method, int parameter) {
    const auto it = methods_.find(std::string(method));
    if (it == methods_.end()) {
        Debug::LogError(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", name(), method));
        return false;
    }
    // Copy: the method may register or replace methods.
    const auto fn = it->second;
    fn(parameter);
    return true;
}

bool GameBehaviour::HasMethod(std::string_view method) const {
    return methods_.contains(std::string(method));
}

void GameBehaviour::RegisterMethod(std::string name, std::function<void()> method) {
    // The wrapper drops the int so that both kinds of method fit one table. Registering a name
    // again replaces its method.
    methods_[std::move(name)] = [method = std::move(method)](int /*parameter*/) { method(); };
}

void GameBehaviour::RegisterMethod(std::string name, std::function<void(int)> method) {
    methods_[std::move(name)] = std::move(method);
}

}  // namespace engine
