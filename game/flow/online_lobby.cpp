/*
 * Adds the cloud-save conflict popup, the leaderboards popup with its side button, and the name
 * popup to a lobby whose shared parts are already built. Each popup is registered with the lobby's
 * UI manager. The conflict and name popups are initialised right here, while the leaderboards
 * pieces hand over callbacks for the lobby to run. A small watcher component covers conflicts that
 * come after the opening queue has started.
 */
#include "game/flow/online_lobby.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/flow/lobby_scene.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/leaderboards_panel.h"
#include "game/online/leaderboards_widget.h"
#include "game/online/lobby_leaderboards_reward_displayer.h"
#include "game/online/name_change_panel.h"
#include "game/online/online_panels.h"

namespace game {

namespace {

// Shows a conflict that arrives once the opening queue has started; one queued before that is
// the queue's first step.
class CloudSaveConflictWatcher final : public engine::GameBehaviour {
  public:
    engine::Handle<CloudSaveConflictPanel> panel;
    engine::Handle<LobbyUiManager> ui;

    void Update() override {
        LobbyUiManager* lobby = ui.Get();
        CloudSaveConflictPanel* conflict = panel.Get();
        if (lobby == nullptr || conflict == nullptr) {
            return;
        }
        const LobbyOpenQueue& queue = lobby->GetOpenQueue();
        // Before the queue starts neither flag holds, and the popup is left to the queue. From the
        // start on, this call is made every frame, so ShowIfQueued has to stay cheap and harmless
        // when nothing is queued.
        if (queue.IsDone() || queue.Running()) {
            conflict->ShowIfQueued();
        }
    }
};

}  // namespace

void BuildOnlineLobbyPieces(LobbySceneParts& parts) {
    CloudSaveConflictPanel& conflict = BuildCloudSaveConflictPanel(parts.popups);
    conflict.Init();
    parts.ui.Register(conflict);
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::CloudSaveConflict, conflict);
    // Sits on the popup canvas's object rather than on the panel's own, so the polling is not tied
    // to the panel's object.
    auto& watcher = parts.popups.gameObject().AddComponent<CloudSaveConflictWatcher>();
    watcher.panel = &conflict;
    watcher.ui = &parts.ui;

    LeaderboardsPanel& leaderboards = BuildLeaderboardsPanel(parts.popups);
    parts.ui.Register(leaderboards);
    // Captures the panel by reference, so the panel must still exist when the lobby runs its
    // initialisers.
    parts.ui.AddInit(LobbyInitSlot::LeaderboardsPanel, [&leaderboards] { leaderboards.Init(); });
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::LeaderboardsReward,
                                std::make_shared<LobbyLeaderboardsRewardDisplayer>());
    // The button is given the leaderboards panel, so the panel has to be built first.
    LeaderboardsWidget& widget = BuildLeaderboardsWidget(parts.screen, leaderboards);
    parts.mainPanel.AddWidget(LobbyWidgetSlot::Leaderboards, LobbyWidgetArea::Left,
                              *engine::ui::RectOf(widget), [&widget] { widget.Init(); });

    NameChangePanel& names = BuildNameChangePanel(parts.popups);
    names.Init();
    parts.ui.Register(names);
}

}  // namespace game
