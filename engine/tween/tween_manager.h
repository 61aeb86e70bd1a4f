#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_state.h"

namespace engine {
class Engine;
}

namespace engine::tween {

// Runs an engine's tweens once per frame at FramePhase::Tweens, on the engine clock (scaled,
// or unscaled for tweens that ask). A tween made during a frame first moves in the next one.
// Tweens whose target or linked owner is destroyed are dropped without callbacks, since those
// usually belong to the object that is gone.
class TweenManager {
  public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every running tween by this frame's time; the engine calls it.
    void Update();

    // Makes a tween of kind `State`, constructed from (*this, args...), and registers it.
    template <class State, class... Args>
    std::shared_ptr<State> Create(Args&&... args) {
        auto state = std::make_shared<State>(*this, std::forward<Args>(args)...);
        pending_.push_back(state);
        return state;
    }
    Sequence MakeSequence();

    // Each answers how many tweens it affected. Tweens inside sequences are left to them.
    int KillTweensOf(const Object& target, bool complete = false);
    int KillTweensOf(const void* target, bool complete = false);
    int CompleteTweensOf(const Object& target, bool withCallbacks = false);
    int CompleteTweensOf(const void* target, bool withCallbacks = false);
    int KillAll(bool complete = false);
    [[nodiscard]] bool IsTweening(const Object& target) const;
    [[nodiscard]] bool IsTweening(const void* target) const;
    // Live tweens not inside a sequence.
    [[nodiscard]] std::size_t ActiveCount() const;

    [[nodiscard]] Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    [[nodiscard]] Engine& engine() const { return engine_; }
    [[nodiscard]] std::int64_t Frame() const;

  private:
    friend class detail::TweenState;
    void MarkDirty() { dirty_ = true; }
    void Admit(std::int64_t frame);
    void Compact();
    template <class F>
    int ForEachLive(const void* target, F&& f);

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenState>> active_;   // in creation order
    std::vector<std::shared_ptr<detail::TweenState>> pending_;  // made since the last update
    Ease defaultEase_ = Ease::OutQuad;
    bool dirty_ = false;
    bool updating_ = false;
};

// The engine's tween manager, made on first use.
TweenManager& Tweens(Engine& engine);
// The running engine's (Engine::Current()).
TweenManager& Tweens();

}  // namespace engine::tween
