// The engine's services, created on first use.
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/key_value_store.h"
#include "engine/text_resources.h"

namespace engine {

KeyValueStore& Engine::prefs() {
    if (!prefs_) {
        if (options_.dataDir.empty()) {
            // Kept in memory, so preferences last only as long as this store.
            prefs_ = KeyValueStore::Open(":memory:");
        } else {
            files::EnsureDirectory(options_.dataDir);
            prefs_ = KeyValueStore::Open(options_.dataDir / "prefs.sqlite");
        }
    }
    return *prefs_;
}

const TextResources& Engine::resources() {
    if (!resources_) {
        // An empty resourcesDir falls back to the directory fixed at compile time.
        resources_ = std::make_shared<TextResources>(options_.resourcesDir.empty()
                                                         ? std::filesystem::path(BLOMP_DEFAULT_RESOURCES_DIR)
                                                         : options_.resourcesDir);
    }
    return *resources_;
}

HttpClient& Engine::http() {
    if (!http_) {
        http_ = std::make_shared<HttpClient>();
        // Registered once, together with the client. The lambda holds a raw pointer, so http_ has
        // to keep this client for as long as the system may run.
        AddSystem(FramePhase::EarlyUpdate, [client = http_.get()] { client->Poll(); });
    }
    return *http_;
}

void Engine::SaveServices() {
    // A store that was never asked for is not opened just to be saved.
    if (prefs_) {
        prefs_->Save();
    }
}

}  // namespace engine
