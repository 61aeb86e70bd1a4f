#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/template.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"
#include "game/ui/lobby_items_flyer.h"

namespace game {

class BattlePassPanel;

// The lobby's battle pass button: the season's (or the cooldown's) time left, the progress inside
// the active stage, a badge for rewards to claim, and the key that flies in after won levels.
class BattlePassWidget final : public engine::GameBehaviour, public ILobbyItemsFlyElement {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::GameObject> notification;
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::ui::RectTransform> keySource;
    engine::Handle<engine::ui::RectTransform> keyTarget;
    // Makes a copy of the key image to fly.
    engine::Template keyTemplate;
    engine::Handle<engine::ui::Image> progressBar;
    engine::Handle<engine::ui::RectTransform> starsParticles;
    engine::Handle<BattlePassPanel> panel;

    // Hidden while the pass is locked; wires the button (by the lobby's main panel).
    void Init();
    void Update() override;
    void OpenBattlePass();

    // The lobby's items fly-in: a key flies after won levels.
    [[nodiscard]] bool ShouldFlyAnything() override;
    void Fly() override;

    // 0.14 + 0.72 x the share of the active stage won; a finished pass stands full.
    [[nodiscard]] static float ProgressFill();

  private:
    void Refresh();

    event_views::SecondTicker ticker_;
};

}  // namespace game
