#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/booster_panel.h"

namespace game {

class BackgroundClickHandler;
class ShuffleBoosterEntity;

// The shuffle's control: a use button redeals the board's tiles; a tap elsewhere cancels, except
// on the shuffle's tutorial level.
class ShuffleBoosterUiController final : public engine::GameBehaviour, public BoosterUiController {
  public:
    // Set by the scene's builder.
    engine::Handle<BackgroundClickHandler> cancelClickHandler;
    engine::Handle<engine::ui::RectTransform> boosterHud;
    engine::Handle<engine::ui::Button> btnUse;
    engine::Handle<engine::ui::RectTransform> tutorOnButton;
    engine::Handle<engine::ui::RectTransform> tutorOnUseButton;
    engine::Handle<engine::GameObject> cancelButton;
    engine::Handle<engine::ui::RectTransform> propsRoot;

    void Init(bool tutorMode);
    void ShowTutor(bool show);
    void Activate(engine::Handle<BoosterControllerContext> ctx) override;

    [[nodiscard]] bool IsTutorMode() const { return isTutorMode_; }
    [[nodiscard]] bool IsActive() const { return ctx_ != nullptr && shuffle_.Get() != nullptr; }

  private:
    void OnUseClick();
    void HandleCancelClick();
    void DisableClickHandlers();

    engine::Handle<BoosterControllerContext> ctx_;
    engine::Handle<ShuffleBoosterEntity> shuffle_;
    bool isTutorMode_ = false;
    bool used_ = false;  // the use of this activation has been taken
};

}  // namespace game
