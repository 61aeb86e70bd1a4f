/*
 * Turns scene requests into scene changes. LoadScene and LoadSceneAsync only record what is
 * wanted, each replacing an earlier request of either kind; ProcessSceneChange acts on it later,
 * and ActivateScene does the swap. An index outside the build table is logged and leaves a pending
 * request as it was.
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/engine_guarded.h"
#include "engine/log.h"

namespace engine {

// ---------------------------------------------------------------------------------- scenes

void Engine::SetBuildTable(std::vector<SceneDefinition> scenes) {
    buildTable_ = std::move(scenes);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError(fmt::format(
            "Scene with build index {} couldn't be loaded because it is not in the build table", buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
    pendingAsync_.reset();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError(fmt::format(
            "Scene with build index {} couldn't be loaded because it is not in the build table", buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->requestFrame_ = time_.frameCount;
    pendingAsync_ = op;
    pendingScene_ = -1;
    return op;
}

void Engine::ProcessSceneChange() {
    if (pendingScene_ >= 0) {
        // Cleared before the swap, so a LoadScene made by the new scene's callbacks is kept for
        // the next pass.
        const int index = std::exchange(pendingScene_, -1);
        ActivateScene(index);
        return;
    }
    if (!pendingAsync_) {
        return;
    }
    auto& op = *pendingAsync_;
    // Needs at least two passes: the first sets progress to 0.9, a later one activates once
    // allowSceneActivation is true.
    if (op.progress_ < 0.9f) {
        op.progress_ = 0.9f;  // loaded in the background by the end of the frame it was asked in
        return;
    }
    if (!op.allowSceneActivation) {
        return;
    }
    auto keep = std::exchange(pendingAsync_, nullptr);
    ActivateScene(keep->buildIndex_);
    keep->progress_ = 1.0f;
    keep->done_ = true;
    keep->completed.Invoke(*keep);
}

void Engine::ActivateScene(int buildIndex) {
    // Everything of the old scene goes; DontDestroyOnLoad objects stay.
    std::vector<Handle<GameObject>> doomed;
    for (const auto& o : objects_) {
        // Roots are enough, since DestroyNow takes children along. They are collected first
        // because it reorders objects_.
        if (o->sceneHandle_ != kDontDestroyOnLoadScene && o->transform_->parent_ == nullptr) {
            doomed.emplace_back(o.get());
        }
    }
    for (auto& handle : doomed) {
        if (GameObject* o = handle.Get()) {
            DestroyNow(*o);
        }
    }
    ProcessDestroys();
    const auto& definition = buildTable_[static_cast<std::size_t>(buildIndex)];
    // Set before build runs, as AddObject stamps this handle on new objects. Handles count up from
    // 1, so reloading an index gives a new one.
    activeScene_ = Scene{++lastSceneHandle_, buildIndex, definition.name};
    {
        // Closing the scope wakes the new objects before sceneLoaded is raised.
        ConstructionScope scope(*this);
        if (definition.build) {
            Guarded([&] { definition.build(*this); });
        }
    }
    sceneLoaded.Invoke(activeScene_);
}

}  // namespace engine
