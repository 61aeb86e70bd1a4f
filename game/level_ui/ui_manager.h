#pragma once

#include <deque>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/levels/level_info.h"
#include "game/shop/scene_lookup.h"

namespace game {

class AdBreakPanel;
class BoosterPanel;
class BoostersPopup;
class CloudSaveConflictPanel;
class ContentRewardPanel;
class CurrencyCounter;
class DebugPanel;
class FadeManager;
class FailPanel;
class GamePanel;
class HintController;
class ILevelStartQueueElement;
class IWinPanel;
class LivesWidget;
class LogicTileTutor;
class MessageBoxPanel;
class NoAdsOfferPanel;
class OutOfLivesPopup;
class SessionData;
class RestartPanel;
class SettingsPanel;
class Shop;
class WinPanelChallengeMode;
class WinPanelNormalMode;
class UniversalTutor;
class WinstreakTrailParticles;

// The root of the level scene's interface: it holds every panel of the level screen, builds the
// heads-up display from the colour scheme's template, initialises the panels in a fixed order when
// the level starts and runs the level-start steps one after another.
class UiManager final : public engine::GameBehaviour, public IMetaSceneUi {
  public:
    // How far the targets strip moves up while the fail panel shows.
    static constexpr float TargetsWidgetFailShift = 95;

    // Set by the scene's builder.
    engine::Handle<SettingsPanel> settingsPanel;
    engine::Handle<CurrencyCounter> coinsCounter;
    engine::Handle<WinPanelNormalMode> winPanelNormalMode;
    engine::Handle<WinPanelChallengeMode> winPanelChallengeMode;
    engine::Handle<FailPanel> failPanel;
    engine::Handle<FadeManager> fadeManager;
    engine::Handle<LivesWidget> livesWidget;
    engine::Handle<OutOfLivesPopup> outOfLivesPopup;
    engine::Handle<NoAdsOfferPanel> noAdsPanel;
    engine::Handle<Shop> shop;
    engine::Handle<ContentRewardPanel> rewardPanel;
    engine::Handle<engine::ui::Button> btnAddCoins;
    engine::Handle<BoosterPanel> boosterPanel;
    engine::Handle<BoostersPopup> boostersPopup;
    engine::Handle<AdBreakPanel> adBreakPanel;
    // Where the boosters' and skills' props are drawn over the board.
    engine::Handle<engine::ui::RectTransform> propsRoot;
    engine::Handle<UniversalTutor> universalTutor;
    engine::Handle<LogicTileTutor> logicTileTutor;
    engine::Handle<MessageBoxPanel> messageBoxPanel;
    engine::Handle<WinstreakTrailParticles> winstreakTrailParticles;
    engine::Handle<engine::ui::RectTransform> gamePanelRoot;
    engine::Handle<RestartPanel> restartPanel;
    engine::Handle<DebugPanel> debugPanel;
    engine::Handle<CloudSaveConflictPanel> cloudSaveConflictPanel;
    // The heads-up display of the current colour scheme.
    engine::Template gamePanelTemplate;

    void Init(const LevelInfo& levelInfo, SessionData& sessionData);
    void MoveToNextStartElement();
    void ShowCoinsShop(const std::string& context) override;
    void HideUI(float delay);
    // A cloud-save conflict queued during the level shows at once.
    void Update() override;
    void ShowUI(float delay);

    [[nodiscard]] Shop* GetShop() const override;
    [[nodiscard]] CurrencyCounter* GetCoinsCounter() const override;
    [[nodiscard]] FadeManager* GetFadeManager() const;
    [[nodiscard]] IWinPanel* GetWinPanelNormalMode() const;
    [[nodiscard]] IWinPanel* GetWinPanelChallenge() const;
    [[nodiscard]] FailPanel* GetFailPanel() const;
    [[nodiscard]] GamePanel* GetGamePanel() const { return gamePanel_.Get(); }
    [[nodiscard]] LivesWidget* GetLivesWidget() const override;
    [[nodiscard]] OutOfLivesPopup* GetOutOfLivesPopup() const override;
    [[nodiscard]] NoAdsOfferPanel* GetNoAdsOfferPanel() const override;
    [[nodiscard]] ContentRewardPanel* GetContentRewardPanel() const override;
    [[nodiscard]] BoosterPanel* GetBoosterPanel() const;
    [[nodiscard]] BoostersPopup* GetBoostersPopup() const { return boostersPopup.Get(); }
    [[nodiscard]] AdBreakPanel* GetAdBreakPanel() const { return adBreakPanel.Get(); }
    [[nodiscard]] SettingsPanel* GetSettingsPanel() const;
    [[nodiscard]] RestartPanel* GetRestartPanel() const;
    [[nodiscard]] DebugPanel* GetDebugPanel() const;
    [[nodiscard]] HintController* GetHintController() const;
    // The level-start steps have all run.
    [[nodiscard]] bool IsLevelStartQueueDone() const { return startQueueDone_; }

  private:
    engine::Handle<GamePanel> gamePanel_;
    std::deque<engine::Handle<ILevelStartQueueElement>> levelStartElements_;
    bool startQueueDone_ = false;
};

}  // namespace game
