#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/state/reward_remote_config.h"

namespace game {

enum class RewardPanelTheme : std::int32_t { Normal = 0, Snowflakes = 1, BattlePass = 2 };

class ContentRewardPanel;

// One line of the reward panel: an icon with its glow and amount, and the icons that fly out of
// it when the reward is collected.
struct RewardBlock {
    engine::Handle<engine::GameObject> Block;
    engine::Handle<engine::ui::Text> AmountText;
    engine::Handle<engine::ui::RectTransform> Icon;
    engine::Handle<engine::ui::Image> BackLight;
    std::vector<engine::Handle<engine::ui::RectTransform>> RewardIconsList;

    // Shown for 1 or more, as "+amount".
    void SetCount(int amount);
    // Shown for a positive time, as minutes and seconds; three icons fly.
    void SetTime(int seconds);
    // Icon, glow, amount text and the flying icons back where they started.
    void Reset();
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] int Amount() const { return amount_; }
    // The line's icons fly to `target`; onFinish when the last lands.
    void FlyIcon(ContentRewardPanel& panel, float delay, engine::Handle<engine::ui::RectTransform> target,
                 std::function<void()> onFinish);

  private:
    int amount_ = 0;
};

// The full-screen reward popup of a scene: one line per kind of reward, an optional claim
// button, a no-ads line and three themes. Collecting flies every line into its counter. It only
// presents: what it shows was credited before it opened.
class ContentRewardPanel final : public engine::GameBehaviour {
  public:
    static constexpr float OpenDuration = 0.5f;
    static constexpr float AutoCollectDelay = 0.7f;
    static constexpr float CloseWait = 0.9f;

    // Set by the scene's builder. The component stays active; panelRoot is what shows and hides.
    engine::Handle<engine::GameObject> panelRoot;
    engine::Handle<engine::ui::RectTransform> contentScaler;
    // The row of the kinds shown; a bundle of many kinds shrinks it to the row's designed width.
    static constexpr float LinesWidth = 1000;
    engine::Handle<engine::ui::HorizontalLayoutGroup> lines;
    engine::Handle<engine::ui::Image> back;
    engine::Handle<engine::ui::RectTransform> header;
    engine::Handle<engine::GameObject> title;
    engine::Handle<engine::ui::Button> claimButton;
    engine::Handle<engine::ui::Image> vignette;
    engine::Handle<engine::GameObject> snowflakes;
    engine::Handle<engine::GameObject> snowflakes2;
    engine::Handle<engine::GameObject> snowflakes3;
    engine::Handle<engine::GameObject> titleBattlePassReward;
    RewardBlock coinsReward;
    RewardBlock hammersReward;
    RewardBlock shufflesReward;
    RewardBlock tokensReward;
    RewardBlock wheelSpinsReward;
    RewardBlock livesSecondsReward;
    engine::Handle<engine::GameObject> noAdsBlock;
    engine::Handle<engine::ui::RectTransform> noAdsIcon;
    engine::Handle<engine::ui::Image> noAdsBackLight;
    // The first of each list that is active in the scene is used; else bottomFlyTarget. The level
    // scene puts its booster buttons here, the events their widgets.
    std::vector<engine::Handle<engine::ui::RectTransform>> hammerBoosterTargets;
    std::vector<engine::Handle<engine::ui::RectTransform>> shuffleBoosterTargets;
    engine::Handle<engine::ui::RectTransform> tokenFlyTarget;
    engine::Handle<engine::ui::RectTransform> wheelSpinFlyTarget;
    engine::Handle<engine::ui::RectTransform> bottomFlyTarget;
    // Called when the last token or wheel spin lands (the lobby's event widgets pop).
    std::function<void()> onTokensLanded;
    std::function<void()> onWheelSpinsLanded;

    // Shows the reward of every completed store purchase from now on.
    void Init();
    // Opens the panel. Without a button it collects by itself 0.7 s after opening; with one it
    // waits for the claim. completionListener is called once, when the panel closes. A reward
    // given while one is shown opens when that one closes.
    void DisplayReward(const RewardRemoteConfig& reward, bool hasNoAds, bool withButton,
                       std::function<void()> completionListener, RewardPanelTheme theme);

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] bool IsCollecting() const { return collecting_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    struct Pending {
        RewardRemoteConfig reward;
        bool hasNoAds = false;
        bool withButton = false;
        std::function<void()> listener;
        RewardPanelTheme theme = RewardPanelTheme::Normal;
    };

    void KeepBackAlpha();
    std::vector<RewardBlock*> Blocks();
    void FitLines();
    void OnPurchaseCompleted(const std::string& productId);
    void OnClaimClick();
    void Collect();
    engine::Routine CollectRoutine();
    void FlyNoAdsIcon(float delay);
    void Close();

    float originalBackAlpha_ = 0.5f;
    bool backAlphaKept_ = false;
    std::deque<Pending> pending_;
    engine::tween::Sequence seq_;
    std::function<void()> completionListener_;
    int coinsAmount_ = 0;
    bool collecting_ = false;
    engine::RoutineHandle collectRoutine_;
    std::optional<engine::Event<const std::string&>::Id> purchaseSubscription_;
};

}  // namespace game
