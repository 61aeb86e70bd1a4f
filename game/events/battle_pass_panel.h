#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"

namespace game {

class BattlePassBuyPopup;
class BattlePassStageBlock;
class LivesWidget;

// The battle pass: one row per stage (the first at the bottom), free and paid claims, the progress
// inside the active stage animated from what was last shown to now, and the buy block.
class BattlePassPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> closeButton;
    engine::Template stageTemplate;
    engine::Handle<engine::ui::RectTransform> stagesParent;
    engine::Handle<engine::ui::Text> timeRemaining;
    engine::Handle<engine::ui::ScrollRect> stagesScroll;
    engine::Handle<engine::ui::RectTransform> tooltip;
    engine::Handle<engine::ui::Text> tooltipText;
    engine::Handle<engine::ui::RectTransform> bottomTarget;
    engine::Handle<engine::ui::RectTransform> flyContainer;
    engine::Handle<engine::ui::Text> levelsProgress;
    engine::Handle<engine::GameObject> progressBlock;
    engine::Handle<engine::ui::RectTransform> progressBar;
    engine::Handle<engine::ui::Text> stageText;
    engine::Handle<engine::ui::RectTransform> progressEffect;
    engine::Handle<BattlePassBuyPopup> buyPopup;
    engine::Handle<engine::GameObject> buyBlock;
    engine::Handle<engine::ui::Button> openBuyPopup;
    engine::Handle<LivesWidget> livesWidget;
    // Hides the lobby's finger tutorial; none while the lobby has none.
    std::function<void()> hideTutorial;
    float progressBarWidth = 0;

    void Init();
    void OnDestroy() override;
    void Update() override;

    // Only while the pass is Active or Completed.
    void Show();
    void Hide();
    void ClaimFree(int stage);
    void ClaimPaid(int stage);
    void ShowTooltip(const std::string& text, engine::Vector3 position);
    [[nodiscard]] static float GetNormalizedScrollPos(int stage, int totalStages);

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
    [[nodiscard]] bool IsAnimating() const { return animating_; }
    [[nodiscard]] const std::vector<engine::Handle<BattlePassStageBlock>>& StageBlocks() const {
        return stageBlocks_;
    }

  private:
    void OnPassPurchased();
    void SetBarShare(int done, int needed);
    void ScrollTo(float specPosition);
    void HideTooltip();
    engine::Routine ShowAnimation();
    engine::Routine GlideScroll(float from, float to, float duration);

    std::vector<engine::Handle<BattlePassStageBlock>> stageBlocks_;
    event_views::SecondTicker ticker_;
    bool animating_ = false;
    bool glideFinished_ = false;
};

}  // namespace game
