/*
 * Steps an engine's tweens once per frame and offers bulk kill, complete and count operations over
 * them. A new tween waits in pending_; Update moves those from earlier frames to active_, advances
 * the ones that are due and, once the loop is over, erases the dead ones. Killing a tween or
 * putting it into a sequence just sets flags on it, so code that walks the two lists has to skip
 * such entries itself.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

tween::TweenManager& Engine::tweens() {
    if (!tweens_) {
        tweens_ = std::make_shared<tween::TweenManager>(*this);
        // The system holds a bare pointer, so the manager has to outlive the last run of this
        // system.
        AddSystem(FramePhase::Tweens, [manager = tweens_.get()] { manager->Update(); });
    }
    return *tweens_;
}

}  // namespace engine

namespace engine::tween {

TweenManager& Tweens(Engine& engine) {
    return engine.tweens();
}

TweenManager& Tweens() {
    return Engine::Current().tweens();
}

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

// Tweens still running are released without callbacks: the objects they would touch are gone.
TweenManager::~TweenManager() = default;

std::int64_t TweenManager::Frame() const {
    return engine_.time().frameCount;
}

Sequence TweenManager::MakeSequence() {
    return Sequence(Create<detail::SequenceState>());
}

void TweenManager::Admit(std::int64_t frame) {
    std::size_t kept = 0;
    for (auto& state : pending_) {
        if (state->Killed() || state->Nested()) {
            continue;
        }
        // A tween made in frame 10 stays pending when Update runs in frame 10 and is admitted in
        // frame 11. Those that stay are moved forward in place, which keeps their creation order.
        if (state->CreatedFrame() < frame) {
            active_.push_back(std::move(state));
        } else {
            pending_[kept++] = std::move(state);
        }
    }
    pending_.resize(kept);
}

void TweenManager::Compact() {
    dirty_ = false;
    std::erase_if(active_, [](const auto& state) { return state->Killed() || state->Nested(); });
}

void TweenManager::Update() {
    // A callback may call Update; a second run inside the loop would add to and erase from active_
    // under it.
    if (updating_) {
        return;
    }
    updating_ = true;
    const TimeState& time = engine_.time();
    Admit(time.frameCount);
    // Callbacks only add to pending_, so active_ keeps its storage during the loop.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenState& state = *active_[i];
        if (state.Idle()) {
            continue;
        }
        if (state.OwnerGone()) {
            state.Drop();
            continue;
        }
        try {
            state.Advance(state.Unscaled() ? time.unscaledDeltaTime : time.deltaTime);
        } catch (...) {
            // Fire logs what callbacks throw, so this catches the rest, such as a throw from
            // Startup or an ease curve. The tween is dropped without onKill and the others still
            // advance.
            Debug::LogException(std::current_exception());
            state.Drop();
        }
    }
    if (dirty_) {
        Compact();
    }
    updating_ = false;
}

template <class F>
int TweenManager::ForEachLive(const void* target, F&& f) {
    int count = 0;
    // Callbacks may add tweens (to pending_) or kill any: index loops, each state held while used.
    for (auto* list : {&active_, &pending_}) {
        // The first bound leaves out tweens that callbacks add meanwhile; the second covers a list
        // that shrinks because a callback ran Update.
        const std::size_t size = list->size();
        for (std::size_t i = 0; i < size && i < list->size(); ++i) {
            std::shared_ptr<detail::TweenState> state = (*list)[i];
            if (state->Killed() || state->Nested() || (target != nullptr && !state->HasTarget(target))) {
                continue;
            }
            if (state->OwnerGone()) {
                state->Drop();
                continue;
            }
            f(*state);
            ++count;
        }
    }
    return count;
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    return KillTweensOf(static_cast<const void*>(&target), complete);
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    // ForEachLive takes null to mean every tween, so without this check a null target would kill
    // them all.
    if (target == nullptr) {
        return 0;
    }
    return ForEachLive(target, [complete](detail::TweenState& s) { s.Kill(complete); });
}

int TweenManager::CompleteTweensOf(const Object& target, bool withCallbacks) {
    return CompleteTweensOf(static_cast<const void*>(&target), withCallbacks);
}

int TweenManager::CompleteTweensOf(const void* target, bool withCallbacks) {
    if (target == nullptr) {
        return 0;
    }
    return ForEachLive(target, [withCallbacks](detail::TweenState& s) { s.Complete(withCallbacks); });
}

int TweenManager::KillAll(bool complete) {
    return ForEachLive(nullptr, [complete](detail::TweenState& s) { s.Kill(complete); });
}

bool TweenManager::IsTweening(const Object& target) const {
    return IsTweening(static_cast<const void*>(&target));
}

bool TweenManager::IsTweening(const void* target) const {
    // A paused tween still counts, and so does a finished one with auto-kill off: Alive looks at
    // the killed flag and the owners alone.
    const auto match = [target](const auto& s) { return s->HasTarget(target) && s->Alive() && !s->Nested(); };
    return std::any_of(active_.begin(), active_.end(), match) ||
           std::any_of(pending_.begin(), pending_.end(), match);
}

std::size_t TweenManager::ActiveCount() const {
    const auto live = [](const auto& s) { return s->Alive() && !s->Nested(); };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
}

}  // namespace engine::tween
