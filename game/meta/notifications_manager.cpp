#include "game/meta/notifications_manager.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace game {

namespace {
engine::Handle<NotificationsManager>& TheInstance() {
    static engine::Handle<NotificationsManager> instance;
    return instance;
}
}  // namespace

NotificationsManager* NotificationsManager::Instance() {
    return TheInstance().Get();
}

void NotificationsManager::Awake() {
    if (TheInstance() && TheInstance().Get() != this) {
        engine::Debug::LogError("Two NotificationsManager");
        engine::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
    engine::DontDestroyOnLoad(gameObject());
}

void NotificationsManager::OnDestroy() {
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

void NotificationsManager::Init(std::function<void()> /*onSuccess*/) {
    initCalled_ = true;
}

}  // namespace game
