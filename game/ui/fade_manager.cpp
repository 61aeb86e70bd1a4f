/*
 * Drives the alpha of a full-screen panel and times scene changes to it. Start opens the scene
 * from black, and SwitchToScene loads the next scene in the background while FadeToBlack darkens
 * the panel. Both fades share one sequence, so starting one ends the other. The current instance
 * is kept in a static handle, set in Awake and released in OnDestroy.
 */
#include "game/ui/fade_manager.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace game {

namespace {

engine::Handle<FadeManager>& TheCurrent() {
    static engine::Handle<FadeManager> current;
    return current;
}

}  // namespace

FadeManager* FadeManager::Current() {
    return TheCurrent().Get();
}

void FadeManager::Awake() {
    TheCurrent() = this;
}

void FadeManager::OnDestroy() {
    // Another scene's manager may have registered already, so only the instance's own entry is
    // cleared.
    if (TheCurrent().Get() == this) {
        TheCurrent().Reset();
    }
}

void FadeManager::Start() {
    if (engine::ui::Image* panel = fadePanel.Get()) {
        panel->gameObject().SetActive(true);
        // FadeFromBlack starts from the current alpha, so the panel has to be opaque before it is
        // called.
        SetAlpha(1);
    }
    FadeFromBlack(SceneFadeDuration);
}

float FadeManager::Alpha() const {
    const engine::ui::Image* panel = fadePanel.Get();
    return panel != nullptr ? panel->color().a : 0;
}

bool FadeManager::BlocksInput() const {
    const engine::ui::Image* panel = fadePanel.Get();
    return panel != nullptr && panel->raycastTarget && panel->gameObject().activeInHierarchy();
}

void FadeManager::SetAlpha(float alpha) {
    if (engine::ui::Image* panel = fadePanel.Get()) {
        panel->SetAlpha(alpha);
    }
}

void FadeManager::FadeFromBlack(float duration) {
    engine::ui::Image* panel = fadePanel.Get();
    if (panel == nullptr) {
        return;
    }
    panel->raycastTarget = false;
    // Ends a running fade, which would otherwise keep writing the same alpha as the new one.
    fade_.Kill();
    fade_ = engine::tween::MakeSequence();
    // Starts from the present alpha to avoid a jump: a fade to black cut off at 0.4 clears from
    // 0.4 to 0, still over the full duration.
    fade_.Append(engine::tween::DOVirtualFloat(Alpha(), 0, duration, [this](float a) { SetAlpha(a); }))
        .SetLink(*this);
}

void FadeManager::FadeToBlack(float delay, float duration, std::function<void()> completeListener) {
    engine::ui::Image* panel = fadePanel.Get();
    // Without a panel the listener runs at once, skipping delay and duration, so a scene switch
    // still goes through.
    if (panel == nullptr) {
        if (completeListener) {
            completeListener();
        }
        return;
    }
    panel->raycastTarget = true;
    fade_.Kill();
    fade_ = engine::tween::MakeSequence();
    fade_.AppendInterval(delay)
        .Append(engine::tween::DOVirtualFloat(Alpha(), 1, duration, [this](float a) { SetAlpha(a); }))
        .AppendCallback([listener = std::move(completeListener)] {
            if (listener) {
                listener();
            }
        })
        .SetLink(*this);
}

void FadeManager::SwitchToScene(SceneType sceneType, std::function<void()> beforeSceneLoading) {
    if (switching_) {
        engine::Debug::LogWarning("A scene switch is already under way; the request for scene " +
                                  std::to_string(static_cast<int>(sceneType)) + " is ignored");
        return;
    }
    // Not set back anywhere in this class, so one instance accepts a single switch.
    switching_ = true;
    load_ = engine().LoadSceneAsync(static_cast<int>(sceneType));
    if (load_ != nullptr) {
        // Holds the loaded scene back; otherwise a quick load could replace this scene before the
        // panel is dark.
        load_->allowSceneActivation = false;
    }
    FadeToBlack(0, SceneFadeDuration, [this, sceneType, hook = std::move(beforeSceneLoading)] {
        if (sceneType != SceneType::Lobby && sceneType != SceneType::Game) {
            engine::Debug::LogError("Unknown scene type " + std::to_string(static_cast<int>(sceneType)));
            return;
        }
        // Runs while the old scene is still in place and the screen is black; activation is
        // allowed only after it returns.
        if (hook) {
            hook();
        }
        if (load_ != nullptr) {
            load_->allowSceneActivation = true;
        }
    });
}

}  // namespace game
