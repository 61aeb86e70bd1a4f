#pragma once

#include <array>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

class RewardedButtonHandler;

// The win panel's multiplier strip: five cells of coin multipliers under a swinging pointer. A
// watched rewarded ad multiplies the level's coins by the cell under the pointer at the moment
// the ad was asked for; the skip moves on with the plain reward.
class WinPanelRoulette final : public engine::GameBehaviour {
  public:
    static constexpr const char* Placement = "ad_rewarded_win_roulette";
    static constexpr const char* CoinsSource = "win_roulette";

    // Set by the scene's builder.
    engine::Handle<engine::ui::RectTransform> Pointer;
    engine::Handle<engine::ui::Text> CurrentMultiplierText;
    engine::Handle<engine::ui::Text> CurrentMoneyText;
    std::array<engine::Handle<engine::ui::Text>, 5> CellTexts;
    engine::Handle<RewardedButtonHandler> ClaimRouletteButton;
    engine::Handle<engine::ui::Button> SkipButton;
    engine::Handle<engine::ui::Text> LabelRewardAmount;
    // The block that pulses while the reward counts up.
    engine::Handle<engine::ui::RectTransform> RewardBlock;

    // Seconds per full swing, and the sectors' widths in degrees.
    float Period = 3;
    float TopCellAngle = 10;
    float MidCellAngle = 10;
    float MaxAngle = 10;

    engine::Event<int> OnRewardMultiplied;
    engine::Event<> OnSkipClicked;

    int CurrentUnmultipliedReward = 0;
    bool Stopped = false;

    void Start() override;
    void Update() override;

    // The multiplier and the cell (-2 .. 2, 0 the middle) under the pointer.
    [[nodiscard]] float CurrentMultiplier() const;
    [[nodiscard]] int currentCell() const;
    // The pure mappings, for a pointer angle in degrees.
    [[nodiscard]] int CellAt(float angle) const;
    [[nodiscard]] float MultiplierAt(float angle) const;
    // The coins a watched ad adds to `reward` at `multiplier`: rounded half to even.
    [[nodiscard]] static int AdditionalReward(float multiplier, int reward);
    // Between the ad being asked for and its answer.
    [[nodiscard]] bool IsAdShowing() const { return adShowing_; }
    [[nodiscard]] bool IsMultiplying() const { return multiplying_; }

  private:
    [[nodiscard]] float PointerAngle() const;
    bool RouletteWatchAdsClicked();
    void RouletteAdWatched(bool success);
    void SetButtonsInteractable(bool interactable);
    engine::Routine MultiplyCo(int additional);

    bool updatedAfterStart_ = false;
    bool adShowing_ = false;
    bool multiplying_ = false;
};

}  // namespace game
