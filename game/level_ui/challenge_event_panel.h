#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/lobby_open_queue.h"
#include "game/ui/look.h"

namespace game {

class ChallengeInfoPanel;
class RewardDisplay;
class RewardedButtonHandler;

// The lobby's challenge ladder panel: the next ladder level with its reward, played for a ticket
// or a watched ad, never a life. A challenge level won or lost asks the next lobby visit to open
// it first; so does a due step of the lobby's opening.
class ChallengeEventPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    static constexpr const char* RewardedPlacement = "ad_rewarded_challenge_event";
    // Memory only; read and cleared by the lobby.
    static inline bool ForcePanelInLobby = false;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Text> CurrentLevelText;
    engine::Handle<engine::ui::Text> TokensCountText;
    engine::Handle<engine::ui::Button> InfoButton;
    engine::Handle<engine::ui::Button> TokenPlayButton;
    engine::Handle<RewardedButtonHandler> RewardedPlayButton;
    engine::Handle<RewardDisplay> LevelReward;
    engine::Handle<engine::ui::Button> CloseButton;
    engine::Handle<ChallengeInfoPanel> infoPanel;

    void Init();
    void Show();
    // With the click sound; the opening step waiting on the panel goes on.
    void Hide();
    [[nodiscard]] bool IsShown() const;

    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override { return IsShown(); }

    void TokenPlayClicked();
    void AdWatched(bool success);

  private:
    void Refresh();
    void Play();

    std::function<void()> onClose_;
    bool closing_ = false;
};

}  // namespace game
