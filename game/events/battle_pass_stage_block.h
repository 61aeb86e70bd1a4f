#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"

namespace game {

class BattlePassPanel;
class SingleRewardDisplay;

// One stage row of the battle pass panel: the stage's number on the path, its free reward and its
// paid reward, each with its claim button, claimed mark and (paid) lock.
class BattlePassStageBlock final : public engine::GameBehaviour {
  public:
    // Set by the row's template.
    engine::Handle<engine::GameObject> backgroundNotReached;
    engine::Handle<engine::GameObject> backgroundReached;
    engine::Handle<engine::ui::Image> FillingPath;
    engine::Handle<engine::ui::RectTransform> LevelFilled;
    engine::Handle<SingleRewardDisplay> freeReward;
    engine::Handle<SingleRewardDisplay> paidReward;
    engine::Handle<engine::GameObject> claimedFree;
    engine::Handle<engine::GameObject> claimedPaid;
    engine::Handle<engine::GameObject> lockedPaid;
    engine::Handle<engine::ui::Button> claimFree;
    engine::Handle<engine::ui::Button> claimPaid;
    engine::Handle<engine::ui::Text> levelNumber;
    engine::Handle<engine::ui::RectTransform> popEffect;
    engine::Handle<engine::ui::RectTransform> itemFree;
    engine::Handle<engine::ui::RectTransform> itemPaid;
    engine::Handle<engine::ui::Button> tapZoneFree;
    engine::Handle<engine::ui::Button> tapZonePaid;
    // The panel whose tooltip the reward taps use.
    engine::Handle<BattlePassPanel> panel;
    int stageIndex = 0;

    void Init();
    void RefreshAppearance(int index, bool initial);
    void FlyFreeReward(engine::Handle<engine::ui::RectTransform> bottomTarget,
                       engine::Handle<engine::ui::RectTransform> flyContainer);
    void FlyPaidReward(engine::Handle<engine::ui::RectTransform> bottomTarget,
                       engine::Handle<engine::ui::RectTransform> flyContainer);
    void FillAndUnlock();
    void FillAndUnlockInstantly();
    static void ShowBounceScaleAnimation(engine::Transform& item);

    [[nodiscard]] engine::ui::Button* ClaimFree() const { return claimFree.Get(); }
    [[nodiscard]] engine::ui::Button* ClaimPaid() const { return claimPaid.Get(); }
    // The tooltip a tap on the reward shows.
    [[nodiscard]] const char* FreeTapText() const;
    [[nodiscard]] const char* PaidTapText() const;

  private:
    void Fly(SingleRewardDisplay* display, engine::Handle<engine::ui::RectTransform> bottomTarget,
             engine::Handle<engine::ui::RectTransform> flyContainer);
};

}  // namespace game
