#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

// Puts an interstitial into a long level: once the level has run its configured time, and while
// the player is neither moving nor touching the screen, a short overlay announces the break, the
// interstitial is asked for, and the overlay goes; then the next wait starts. Off below the
// configured level and for players without ads.
class AdBreakPanel final : public engine::GameBehaviour {
  public:
    static constexpr const char* Placement = "ad_interstitial_ad_break";
    static constexpr float RetryDelay = 5;
    static constexpr float EarlyLevelDelay = 100;
    static constexpr float OverlayAlpha = 0.75f;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Image> backgroundFade;
    engine::Handle<engine::ui::RectTransform> content;

    void Init();
    void Update() override;

    [[nodiscard]] float TimeToBreak() const { return timeToBreak_; }
    [[nodiscard]] bool IsBreakShown() const { return breakShown_; }

  private:
    engine::Routine AdBreakCo();

    float timeToBreak_ = 0;
    bool breakShown_ = false;
    bool initialized_ = false;
};

}  // namespace game
