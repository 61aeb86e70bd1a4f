#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

class RaceEventInfoPanel;
class RaceEventPanel;
class RaceEventWelcomePanel;
class RewardsTooltip;

// Announces the next race stage (its number, goal, reward box and rewards) with a start button; the
// first race of an install goes through the welcome page first. Offered by the lobby's opening
// queue once per app run, never on the run's first lobby.
class RaceEventIntroPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    // Set by the scene's builder.
    engine::Handle<RewardsTooltip> rewardsTooltip;
    engine::Handle<RaceEventWelcomePanel> welcomePanel;
    engine::Handle<RaceEventInfoPanel> infoPanel;
    engine::Handle<RaceEventPanel> board;
    engine::Handle<engine::ui::RectTransform> view;
    std::vector<engine::Handle<engine::GameObject>> boxes;
    engine::Handle<engine::ui::Text> stageText;
    engine::Handle<engine::ui::Text> goalText;
    engine::Handle<engine::ui::Text> costText;
    engine::Handle<engine::ui::Button> startButton;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Button> infoButton;
    float scaleTime = 0.4f;
    float startScale = 0.3f;

    void Init();
    void Update() override;

    // The queue element.
    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override { return IsShown(); }

    void Show();
    void Close();
    void StartRace();
    void ShowInfo();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }

  private:
    event_views::OnceCallback OnForceClose;
    event_views::SecondTicker tick_;
};

}  // namespace game
