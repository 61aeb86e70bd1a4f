#pragma once

#include <functional>

namespace engine::ui {
class RectTransform;
}

namespace game {

// One step of the win screen before its reward: it plays, then calls onComplete exactly once.
class IWinScreenQueueElement {
  public:
    virtual ~IWinScreenQueueElement() = default;
    virtual void Animate(std::function<void()> onComplete) = 0;
};

// A mode's win panel.
class IWinPanel {
  public:
    virtual ~IWinPanel() = default;
    // Opens the panel for the level just won.
    virtual void Show() = 0;
    // Where the streak and skill widgets sit during their win-screen steps.
    [[nodiscard]] virtual engine::ui::RectTransform* WinstreakParent() = 0;
    // Fades the panel's streak label in, and out again 1.5 s later.
    virtual void ShowWinstreakUnlocked() = 0;
};

}  // namespace game
