/*
 * Builds a small level scene on a headless engine, wiring a board to a stub flow, a session and
 * fixed randomness, then counts the merge phases the session announces. Tests drive it through the
 * runner and read the board through the holder.
 */
#pragma once

#include <memory>

#include "engine/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/board/board_holder.h"
#include "game/board/board_presenter.h"
#include "game/level_ui/game_mode_normal.h"
#include "tests/support/board_session.h"

namespace test {

// The board of a level scene: its holder, its drawing, a camera and a renderer (a headless one
// unless given). Without the board: the camera alone.
class BoardViewScene {
  public:
    BoardViewScene(const game::LevelInfo& info, bool withBoard,
                   std::unique_ptr<engine::Renderer> renderer = engine::CreateNullRenderer())
        : renderer_(std::move(renderer)), level_(info) {
        engine::Engine& engine = runner_.engine();
        auto& camera = engine.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
        camera.taggedMain = true;
        camera.orthographicSize = 9;
        camera.transform().SetPosition({0, 3, -10});
        // From here on holder_ stays null and nothing is counted, so holder() may be called only
        // on a scene built with the board.
        if (!withBoard) {
            return;
        }
        auto& object = engine.CreateGameObject("Board");
        holder_ = &object.AddComponent<game::BoardHolder>();
        object.AddComponent<game::BoardPresenter>().Init(*holder_);
        holder_->Init(&flow_, {});
        // The flow gets a bare pointer; session_ keeps the session alive for it.
        flow_.session = session_.get();
        flow_.mode = &mode_;
        game::TrayContext tray;
        tray.random = &noGoodTiles_;
        holder_->GetBoard().PrepareForLevel(level_, tray);
        holder_->GetBoardController().PrepareForLevel(session_, level_);
        // The handler captures this scene's address, so the scene must stay where it was built.
        session_->MergePhaseStarted.Add([this](int) { ++steps_; });
    }

    engine::HeadlessRunner& runner() { return runner_; }
    game::BoardHolder& holder() { return *holder_; }
    [[nodiscard]] int steps() const { return steps_; }

  private:
    engine::HeadlessRunner runner_;
    std::unique_ptr<engine::Renderer> renderer_;
    // Built from the two members above, so it must stay declared after them.
    engine::RenderSystem render_{runner_.engine(), *renderer_};
    game::LevelInfo level_;
    StubLevelFlow flow_;
    game::GameModeControllerChallenge mode_{0};
    std::shared_ptr<game::SessionData> session_ = std::make_shared<game::SessionData>();
    FixedRandom noGoodTiles_{1};
    game::BoardHolder* holder_ = nullptr;
    int steps_ = 0;
};

}  // namespace test
