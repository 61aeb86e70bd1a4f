/*
 * Connects the testers' buttons to the running level and shows its name and step count. Init hides
 * the panel off debug devices, wires the buttons, keeps the session and subscribes to its tile
 * placements for the counter. The actions look the manager up when clicked, not when wired, so
 * they do nothing while there is none. The win and level-change buttons get their actions only in
 * builds with BLOMP_DEBUG_CHEATS set.
 */
#include "game/level_ui/debug_panel.h"

#include <string>

#include "engine/game_object.h"
#include "game/board/session_data.h"
#include "game/level_ui/game_manager.h"
#include "game/records/debug_cheats.h"
#include "game/records/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// A button the scene leaves out is skipped.
void Wire(const engine::Handle<engine::ui::Button>& button, std::function<void()> action) {
    if (engine::ui::Button* b = button.Get()) {
        b->onClick.Add(std::move(action));
    }
}

GameManager* Manager() {
    return GameManager::Instance();
}

}  // namespace

void DebugPanel::Init(SessionData& session) {
    if (!ZarnKitConfigWrapper::IsDebugDevice()) {
        gameObject().SetActive(false);
    }
#if BLOMP_DEBUG_CHEATS
    Wire(btnPrevLevel, [] {
        if (GameManager* manager = Manager()) {
            manager->GetGameModeController().OnDebugPrevLevelClick();
        }
    });
    Wire(btnNextLevel, [] {
        if (GameManager* manager = Manager()) {
            manager->GetGameModeController().OnDebugNextLevelClick();
        }
    });
    Wire(btnWin, [this] { Win(); });
#endif
    Wire(btnNextColorScheme, [this] { NextColorScheme(); });
    Wire(btnZoomIn, [] {
        if (GameManager* manager = Manager()) {
            manager->RestoreView();
        }
    });
    Wire(btnZoomOut, [] {
        if (GameManager* manager = Manager()) {
            manager->ZoomOut();
        }
    });
    session_ = &session;
    RefreshDebugLevelName();
    // The handle, not this, goes into the listener, because the session may report a tile after
    // the panel is gone.
    engine::Handle<DebugPanel> self(this);
    session.OnTilePlaced.Add([self](SessionData& /*session*/, int count) {
        if (DebugPanel* panel = self.Get()) {
            panel->RefreshStepCounter(count);
        }
    });
}

void DebugPanel::RefreshDebugLevelName() {
    if (levelName && session_ != nullptr) {
        levelName->SetText(session_->LevelName);
    }
}

void DebugPanel::RefreshStepCounter(int count) {
    if (stepCount) {
        stepCount->SetText(std::to_string(count));
    }
}

void DebugPanel::NextColorScheme() {
    GameManager* manager = Manager();
    // Calling an empty std::function throws, so an unset one is caught here.
    if (!changeColorSchemeIndex || manager == nullptr) {
        return;  // no colour schemes to move between
    }
    // The index moves before the reload, so that the reloaded level can pick up the new scheme.
    changeColorSchemeIndex(1);
    manager->ReloadLevel();
}

void DebugPanel::Win() {
    GameManager* manager = Manager();
    // Once per level: a second press must not pay the level twice.
    if (manager == nullptr || manager->GetSessionData().State == GameState::LevelCompleted ||
        manager->IsLevelTransitionStarted()) {
        return;
    }
    manager->LevelCompleted();
    // Called directly, without waiting for a completion animation to end.
    manager->LevelCompletionAnimationFinished();
}

}  // namespace game
