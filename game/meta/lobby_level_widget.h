#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/level_info.h"
#include "game/meta/lobby_items_flyer.h"

namespace game {

// The next level in the lobby: its number, whether it is hard or super hard, and a bar of the way
// from the last flagged level to the next. After a campaign win it shows the won level first and
// steps to the new one when the lobby's items fly.
class LobbyLevelWidget final : public engine::GameBehaviour, public ILobbyItemsFlyElement {
  public:
    // The bar never shows less than this, nor more than 1 minus it.
    static constexpr float MinFill = 0.09f;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<engine::GameObject> hardLevelBadge;
    engine::Handle<engine::GameObject> superHardLevelBadge;
    engine::Handle<engine::GameObject> superHardLevelBar;
    engine::Handle<engine::ui::RectTransform> hardLevelTarget;
    engine::Handle<engine::ui::CanvasGroup> hardLevelTargetCanvasGroup;
    engine::Handle<engine::ui::Image> hardLevelProgress;
    engine::Handle<engine::GameObject> hardLevelCaption;
    // The streak and skill badges, when the lobby has them.
    engine::Handle<engine::GameObject> winstreakWidget;
    engine::Handle<engine::GameObject> skillWidget;
    engine::Color hightightFillColor = engine::ui::Rgb(0xFFE07D);

    [[nodiscard]] engine::GameObject* WinstreakWidget() const { return winstreakWidget.Get(); }
    [[nodiscard]] engine::GameObject* SkillWidget() const { return skillWidget.Get(); }

    void Init();
    bool ShouldFlyAnything() override;
    void Fly() override;

    // The flag of the level at index `levelIndex`; for an unflagged one, how far it lies from the
    // last flagged level (at most 100 back, never below index 1) to the next (at most 100 ahead).
    static LevelFlag GetLevelFlag(float& progressToHard, int levelIndex);
    static float CalculateProgressBarFill(float progressToHard);
    // The flags are kept once read; tests start afresh.
    static void ResetForTests();

  private:
    void ShowFlag(LevelFlag flag);

    engine::Color originalFillColor_ = engine::Color::White();
};

}  // namespace game
