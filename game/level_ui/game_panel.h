#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/levels/level_info.h"

namespace game {

class ComboWidget;
class HintController;
class LevelTargetsWidget;
class SessionData;
class SettingsPanel;
class SkillDisplayWidget;
class WinstreakWidget;

// The level's heads-up display: the level label, the settings button, the restart button while
// the lobby is locked or the home button after, and the targets strip with the streak and skill
// widgets.
class GamePanel final : public engine::GameBehaviour {
  public:
    static constexpr float NavigateButtonsDuration = 0.5f;

    // Set by the template that builds it.
    engine::Handle<LevelTargetsWidget> levelTargetsWidget;
    engine::Handle<engine::ui::Text> labelLevel;
    engine::Handle<engine::ui::Button> btnSettings;
    engine::Handle<engine::ui::Button> btnReset;
    engine::Handle<engine::ui::Button> btnHome;
    engine::Handle<engine::ui::RectTransform> targetsWidgetTopRoot;
    engine::Handle<SkillDisplayWidget> skillDisplayWidget;
    engine::Handle<WinstreakWidget> winstreakWidget;
    engine::Handle<ComboWidget> comboWidget;
    engine::Handle<HintController> hintController;

    void Init(const LevelInfo& levelInfo, SessionData& sessionData, SettingsPanel* settingsPanel);
    void RefreshContent();
    void OnSettingsClick();
    // Shows or hides the restart and home buttons.
    void SetActiveNavigateButtons(bool active);
    // The three buttons scale away after `delay` (InBack), or back (OutBack).
    void HideUiElements(float delay);
    // The level's name in the top bar; the lives counter takes its place while a panel names the
    // level.
    void SetLevelLabelShown(bool shown);
    void ShowUiElements(float delay);
    // The targets strip slides to its first place shifted by `yShift`.
    void ShiftTargetsWidget(float yShift);

    [[nodiscard]] LevelTargetsWidget* GetLevelTargetsWidget() const { return levelTargetsWidget.Get(); }
    [[nodiscard]] WinstreakWidget* GetWinstreakWidget() const { return winstreakWidget.Get(); }
    [[nodiscard]] HintController* GetHintController() const { return hintController.Get(); }
    [[nodiscard]] SkillDisplayWidget* GetSkillDisplayWidget() const { return skillDisplayWidget.Get(); }
    [[nodiscard]] ComboWidget* GetComboWidget() const { return comboWidget.Get(); }
    [[nodiscard]] bool IsHomeShown() const { return home_; }

  private:
    void ScaleButtons(float to, float delay, bool out);

    engine::Handle<SettingsPanel> settingsPanel_;
    engine::Vector2 targetWidgetDefaultPos_{};
    bool home_ = false;
};

}  // namespace game
