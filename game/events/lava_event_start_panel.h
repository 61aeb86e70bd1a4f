#pragma once

#include <array>
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

class LavaEventPanel;
class RewardDisplay;

// The popup that offers this cycle's two chains (5 levels and 7 levels) and starts the chosen one.
// The lobby's opening queue offers it once per cycle, never on the first lobby of a run.
class LavaEventStartPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    // Set by the scene's builder. Index 0 is the chain of 5, index 1 the chain of 7.
    engine::Handle<engine::ui::RectTransform> panelScaler;
    std::array<engine::Handle<engine::ui::Button>, 2> chainButtons;
    std::array<engine::Handle<engine::ui::RectTransform>, 2> chainChecks;
    std::array<engine::Handle<engine::ui::Image>, 2> chainActiveBgs;
    std::array<engine::Handle<engine::ui::RectTransform>, 2> chainRays;
    // What each offered chain pays in all.
    std::array<engine::Handle<RewardDisplay>, 2> chainRewards;
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::ui::Button> startButton;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Image> background;
    engine::Handle<LavaEventPanel> lavaPanel;
    // Hides the lobby's finger tutorial; none while the lobby has none.
    std::function<void()> hideTutorial;

    void Init();
    void Update() override;

    // The queue element.
    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override;

    void Show(bool forced);
    void SelectChain(int chainNumInList);
    void StartEvent();
    void Hide();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }
    [[nodiscard]] int ChainSelected() const { return chainSelected_; }
    [[nodiscard]] const std::array<int, 2>& ChainIndexes() const { return chainIndexes_; }

  private:
    void Close();

    std::array<int, 2> chainIndexes_{-1, -1};
    int chainSelected_ = 1;
    event_views::OnceCallback onClose_;
    event_views::SecondTicker ticker_;
    bool handedToMap_ = false;
};

}  // namespace game
