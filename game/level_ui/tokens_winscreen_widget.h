#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

class ChallengeInfoPanel;

// On the campaign win screen: the wins counted towards the next challenge ticket, one more for
// the level just won, and the ticket flying off when the count is full. Hidden for good while the
// event is locked.
class TokensWinscreenWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::RectTransform> Scaler;
    engine::Handle<engine::ui::Text> LevelProgressText;
    engine::Handle<engine::ui::Image> LevelProgressBar;
    engine::Handle<engine::ui::RectTransform> TokenToFly;
    engine::Handle<engine::ui::RectTransform> FlyTarget;
    engine::Handle<engine::GameObject> particles;
    engine::Handle<ChallengeInfoPanel> infoPanel;

    // Starts the count when the widget is shown in the scene.
    void ShowAnimation();

    [[nodiscard]] int LevelProgress() const { return levelProgress_; }
    [[nodiscard]] int LevelsTotal() const { return levelsTotal_; }
    [[nodiscard]] bool HasFlown() const { return flown_; }

    void Start() override;

  private:
    void ShowProgress();
    engine::Routine AnimationRoutine();

    int levelProgress_ = 0;
    int levelsTotal_ = 0;
    bool flown_ = false;
    bool started_ = false;
    bool animationAsked_ = false;
};

}  // namespace game
