#pragma once

#include <array>
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/win_panel.h"
#include "game/ui/level_start_queue_element.h"

namespace game {

class WinstreakTrailParticles;

// The heads-up display's win-streak badge. At the level's start it flies to the middle of the
// screen, shows the streak as n/3 and sends the streak's rockets off; on the win screen it shows
// the streak rising by one.
class WinstreakWidget final : public engine::GameBehaviour,
                              public ILevelStartQueueElement,
                              public IWinScreenQueueElement {
  public:
    static constexpr int MaxLevel = 3;
    static constexpr std::array<float, 4> progressBarFills{0, 0.35f, 0.64f, 1};

    // Set by the scene's builder.
    std::array<engine::Handle<engine::GameObject>, 3> WinstreakIcons;
    engine::Handle<engine::ui::RectTransform> ProgressBar;
    engine::Handle<engine::ui::Image> ProgressBarFill;
    engine::Handle<engine::ui::Text> StatusText;
    engine::Handle<engine::GameObject> SmokeParticles;
    engine::Handle<engine::GameObject> goldSmokeParticles;
    engine::Handle<engine::ui::RectTransform> ScreenCenterRoot;
    engine::Handle<engine::ui::Image> fadePanel;
    // Handed in by the level interface before the level-start queue runs.
    engine::Handle<WinstreakTrailParticles> trail;

    void Process(std::function<void()> onComplete) override;
    void Animate(std::function<void()> onComplete) override;
    // The first icon's place on the plane the rockets start from (z = -1.5).
    [[nodiscard]] engine::Vector3 GetIconWorldPosition() const;
    void Pop();
    void MakeScaleShake();
    void SetParticlesTrail(WinstreakTrailParticles& particles);

    [[nodiscard]] int DisplayedWinstreak() const { return displayedWinstreak_; }
    // The level-start flight is over and the badge is back in its place.
    [[nodiscard]] bool IsStartShown() const { return startShown_; }

  private:
    engine::Routine ProcessCo(std::function<void()> onComplete);
    void ShowIcon(int level);
    void SetStatus(int level);
    void ShowSmoke(int level);
    void FadeDarkPanel();

    int displayedWinstreak_ = 0;
    bool startShown_ = false;
};

}  // namespace game
