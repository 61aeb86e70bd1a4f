#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
}

namespace game {

// Build index of a scene a fade leads to; the loader (0) is never returned to.
enum class SceneType : std::int32_t { Lobby = 1, Game = 2 };

struct SceneNames {
    static constexpr const char* LOADER = "Loader";
    static constexpr const char* GAME = "Game";
};

// The full-screen fade of the lobby and the level scene: each opens with a fade from black, and
// every later scene switch happens behind a fade to black, with a hook just before the new scene
// takes over (where interstitials are asked for). While opaque or darkening it takes every touch.
class FadeManager final : public engine::GameBehaviour {
  public:
    static constexpr float SceneFadeDuration = 0.5f;

    // The scene's fade, or none outside the lobby and the level scene.
    static FadeManager* Current();

    // Set by the scene's builder.
    engine::Handle<engine::ui::Image> fadePanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Clears to the scene over `duration`; touches pass at once.
    void FadeFromBlack(float duration);
    // Takes touches at once, waits `delay`, darkens over `duration`, then calls completeListener.
    void FadeToBlack(float delay, float duration, std::function<void()> completeListener = {});
    // Loads the scene in the background and shows it once the fade is dark, right after
    // beforeSceneLoading. A switch already under way ignores any later request.
    void SwitchToScene(SceneType sceneType, std::function<void()> beforeSceneLoading = {});

    [[nodiscard]] bool IsSwitching() const { return switching_; }
    [[nodiscard]] float Alpha() const;
    [[nodiscard]] bool BlocksInput() const;

  private:
    void SetAlpha(float alpha);

    engine::tween::Sequence fade_;
    std::shared_ptr<engine::AsyncOperation> load_;
    bool switching_ = false;
};

}  // namespace game
