#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/state/currency_data.h"

namespace game {

class CurrencyCounter;
class DataUpdateManager;
class MessageBoxPanel;

// The root of the lobby scene. Its widgets, opening queue and events come with the lobby itself;
// this much of it applies the pending streak losses on arrival, ticks the lives, shows the coins
// and the next level, and plays it.
class LobbyManager final : public engine::GameBehaviour {
  public:
    // The running lobby's manager; none once its scene is gone.
    static LobbyManager* Instance();
    // How many lobby visits this run has seen (the first is the run's session start).
    [[nodiscard]] static int VisitsThisRun();

    // Set by the scene's builder.
    engine::Handle<CurrencyCounter> coinCounter;
    engine::Handle<MessageBoxPanel> messageBoxPanel;
    engine::Handle<DataUpdateManager> dataUpdateManager;
    engine::Handle<engine::ui::Text> labelLevel;
    engine::Handle<engine::ui::Button> btnPlay;

    void Awake() override;
    void OnDestroy() override;
    void Init();
    void OnPlayClick();

    [[nodiscard]] GameVisualData& GetGameVisualData() { return *gameVisualData_; }

  private:
    std::unique_ptr<GameVisualData> gameVisualData_;
};

}  // namespace game
