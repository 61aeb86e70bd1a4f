#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/win_panel.h"
#include "game/records/reward_remote_config.h"
#include "game/ui/look.h"

namespace game {

class RewardDisplay;

// The challenge ladder's win panel: the won level's reward bundle, flown on Next; no roulette and
// no win-screen steps.
class WinPanelChallengeMode final : public engine::GameBehaviour, public IWinPanel {
  public:
    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnNext;
    engine::Handle<engine::ui::Text> labelLevel;
    engine::Handle<RewardDisplay> rewardDisplay;
    engine::Handle<engine::ui::RectTransform> targetsParent;
    engine::Handle<engine::ui::RectTransform> winstreakParent;
    engine::Handle<engine::ui::Text> winstreakLabel;

    void Init();
    void Show() override;
    engine::ui::RectTransform* WinstreakParent() override { return winstreakParent.Get(); }
    void ShowWinstreakUnlocked() override {}
    void OnNextClick();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const RewardRemoteConfig& Reward() const { return reward_; }

  private:
    engine::Routine NextRoutine();

    RewardRemoteConfig reward_;
};

}  // namespace game
