// The static views game code uses, all reading the running engine.
#include "engine/engine.h"

namespace engine {

// The game clock values come from the engine's time record, whereas realtimeSinceStartup() is
// asked of the engine itself.
double Time::time() {
    return Engine::Current().time().time;
}
double Time::unscaledTime() {
    return Engine::Current().time().unscaledTime;
}
double Time::deltaTime() {
    return Engine::Current().time().deltaTime;
}
double Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
double Time::realtimeSinceStartup() {
    return Engine::Current().realtimeSinceStartup();
}
std::int64_t Time::frameCount() {
    return Engine::Current().time().frameCount;
}
float Time::timeScale() {
    return Engine::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}

void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().LoadScene(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().LoadSceneAsync(buildIndex);
}
// Returns a value, so a copy kept by the caller does not follow a later scene change.
Scene SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}

// The reference leads into the engine's options; copy the string if it must outlive them.
const std::string& Application::version() {
    return Engine::Current().options().version;
}
std::string Application::persistentDataPath() {
    return Engine::Current().options().dataDir.string();
}
const std::string& Application::platform() {
    return Engine::Current().options().platform;
}
std::optional<std::string> Application::launchSetting(std::string_view name) {
    const auto& settings = Engine::Current().options().launchSettings;
    // A name that is not set answers nullopt, while one set to an empty text answers an optional
    // holding that empty text, so callers can tell the two apart.
    const auto it = settings.find(name);
    return it == settings.end() ? std::nullopt : std::optional(it->second);
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}
int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate;
}
// Writes the same field that targetFrameRate() reads, so the new value shows there at once.
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().targetFrameRate = fps;
}

}  // namespace engine
