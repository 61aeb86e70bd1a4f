#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"

namespace engine {

class Engine;

// A loaded scene. buildIndex -1 with the name "DontDestroyOnLoad" holds the objects that
// survive scene loads.
struct Scene {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
    [[nodiscard]] bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& other) const { return handle == other.handle; }
};

// An entry of the build table: the scene's name and the code that builds its objects.
struct SceneDefinition {
    std::string name;
    std::function<void(Engine&)> build;
};

// Progress of an asynchronous scene load. The scene loads in the background (progress 0.9
// once loaded) and replaces the active one at the end of a frame in which
// allowSceneActivation is true.
class AsyncOperation {
  public:
    bool allowSceneActivation = true;
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    Event<AsyncOperation&> completed;

  private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    int buildIndex_ = -1;
    std::int64_t requestFrame_ = 0;
};

// Static view of the running engine's scenes.
class SceneManager {
  public:
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
};

}  // namespace engine
