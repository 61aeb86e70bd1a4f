#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/board/grid_position.h"
#include "game/level_ui/booster_panel.h"

namespace game {

class BackgroundClickHandler;
class CellEntity;
class HammerBoosterEntity;

// The hammer's targeting: the player taps a filled cell and the hammer flies there and clears it;
// a tap that finds no filled cell cancels. On the hammer's tutorial level only one cell counts and
// nothing cancels.
class HammerBoosterUiController final : public engine::GameBehaviour, public BoosterUiController {
  public:
    static constexpr int TutorCellX = 3;
    static constexpr int TutorCellY = 1;
    static constexpr float HighlightStep = 0.05f;

    // Set by the scene's builder.
    engine::Handle<BackgroundClickHandler> clickHandler;
    engine::Handle<engine::ui::RectTransform> boosterHud;
    engine::Handle<engine::ui::RectTransform> title;
    engine::Handle<engine::ui::RectTransform> tutorOnButton;
    engine::Handle<engine::ui::RectTransform> tutorForCell;
    engine::Handle<engine::GameObject> cancelButton;
    // Where the hammer prop is drawn.
    engine::Handle<engine::ui::RectTransform> propsRoot;

    void Init(bool tutorMode);
    void ShowTutor(bool show);
    void Activate(engine::Handle<BoosterControllerContext> ctx) override;

    [[nodiscard]] bool IsTutorMode() const { return isTutorMode_; }
    [[nodiscard]] GridPos TutorCellPosition() const { return tutorCellPosition_; }
    [[nodiscard]] bool IsActive() const { return ctx_ != nullptr && hammer_.Get() != nullptr; }
    [[nodiscard]] const std::vector<GridPos>& AnimatedCells() const { return animatedCells_; }

  private:
    void HandleClick(engine::ui::PointerEventData& eventData);
    void OnBombReachedTarget(CellEntity& cell);
    engine::Routine AnimateClearCandidates();

    engine::Handle<BoosterControllerContext> ctx_;
    engine::Handle<HammerBoosterEntity> hammer_;
    bool isTutorMode_ = false;
    GridPos tutorCellPosition_{};
    engine::tween::Sequence titleScaleSeq_;
    int highlightRun_ = 0;
    // By position: the cells are the board's, looked up again whenever they are needed.
    std::vector<GridPos> animatedCells_;
};

}  // namespace game
