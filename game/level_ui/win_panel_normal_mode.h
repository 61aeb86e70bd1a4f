#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/look.h"
#include "game/level_ui/win_panel.h"

namespace game {

class ForceNoAdsPopupQueueElement;
class TokensWinscreenWidget;
class WinPanelRoulette;

// The campaign's win panel: first the win-screen steps (streak, skill, a forced no-ads offer) one
// after another, then the level's coin reward; Next flies the coins into the counter and moves on
// to the next level.
class WinPanelNormalMode final : public engine::GameBehaviour, public IWinPanel {
  public:
    static constexpr float CollectDelay = 0.75f;
    // The reward group's height with and without the roulette, and the room between the card's
    // parts.
    static constexpr float RewardHeightWithRoulette = 640;
    static constexpr float RewardHeight = 390;
    static constexpr float CardSpacing = 40;

    // False whenever a level scene sets up its panel, true once a campaign win was shown; the
    // lobby reads it. Memory only.
    static inline bool LevelCompletedThisSession = false;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnNext;
    engine::Handle<engine::ui::Text> labelLevel;
    engine::Handle<engine::ui::Text> labelRewardAmount;
    engine::Handle<engine::ui::RectTransform> coinIcon;
    engine::Handle<engine::ui::RectTransform> targetsParent;
    engine::Handle<engine::ui::RectTransform> winstreakParent;
    engine::Handle<engine::ui::Text> winstreakLabel;
    // What appears once the steps are done: the reward and the button.
    engine::Handle<engine::ui::RectTransform> rewardGroup;
    engine::Handle<TokensWinscreenWidget> tokensWinscreenWidget;
    engine::Handle<WinPanelRoulette> roulette;

    WinPanelNormalMode();
    ~WinPanelNormalMode() override;

    void Init();
    void Show() override;
    engine::ui::RectTransform* WinstreakParent() override { return winstreakParent.Get(); }
    void ShowWinstreakUnlocked() override;
    void OnNextClick();

    [[nodiscard]] bool HasRoulette() const { return hasRoulette_; }
    [[nodiscard]] int RewardAmount() const { return rewardAmount_; }
    [[nodiscard]] bool IsShown() const;
    // The steps are done and the reward shows.
    [[nodiscard]] bool IsRewardShown() const { return rewardShown_; }

  private:
    using Step = std::function<void(std::function<void()>)>;

    void MoveToNextQueueElement();
    void ShowReward();
    engine::Routine CollectCo(int total);
    void OnRewardMultiplied(int additionalReward);

    std::deque<Step> preWinScreenElements_;
    std::unique_ptr<ForceNoAdsPopupQueueElement> forceNoAds_;
    bool hasRoulette_ = false;
    bool rewardShown_ = false;
    bool collecting_ = false;
    int rewardAmount_ = 0;
};

}  // namespace game
