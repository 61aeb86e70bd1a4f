#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/board/board_clock.h"
#include "game/board/board_controller.h"
#include "game/board/board_entity.h"

namespace game {

// The board's clock in the level scene: the engine's scaled game time.
class EngineBoardClock final : public BoardClock {
  public:
    explicit EngineBoardClock(const engine::Engine& engine) : engine_(engine) {}
    [[nodiscard]] double Now() const override { return engine_.time().time; }

  private:
    const engine::Engine& engine_;
};

// The scene object that carries the level's board and turn engine and runs them every frame.
class BoardHolder final : public engine::GameBehaviour {
  public:
    // Builds the board and its turn engine for the level flow (throws std::invalid_argument for
    // none). The flow is another scene object: once it has gone the board is neither run nor
    // handed out, as its engine calls into it.
    void Init(engine::Handle<ILevelFlow> flow, BoardSettings settings);

    [[nodiscard]] BoardEntity& GetBoard() { return *board_; }
    [[nodiscard]] BoardController& GetBoardController() { return *controller_; }
    [[nodiscard]] bool IsInitialized() const { return controller_ != nullptr && flow_ != nullptr; }

    void Update() override;

  private:
    engine::Handle<ILevelFlow> flow_;
    std::unique_ptr<EngineBoardClock> clock_;
    std::unique_ptr<BoardEntity> board_;
    std::unique_ptr<BoardController> controller_;
    std::shared_ptr<bool> offPlaneLogged_ = std::make_shared<bool>(false);
};

// Takes the touches the interface leaves over the level scene and hands them to the turn engine
// as points on the board plane.
class InputReceiver final : public engine::ui::ScenePointerReceiver,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler,
                            public engine::ui::IDragHandler {
  public:
    void Init(BoardHolder& holder) { holder_ = &holder; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;

    // The board-plane point under a screen point, through the main camera; (0, 0) when the ray
    // runs along the plane or the plane lies behind the camera. The reason is logged once while
    // `logged` is false, which it then becomes: a finger held on such a view would log it every
    // frame.
    static engine::Vector2 TransformToWorldPoint(const engine::Camera& camera, engine::Vector2 screenPoint,
                                                 bool& logged);
    // The same answer for callers that keep no record of the log: it is not logged at all.
    static engine::Vector2 TransformToWorldPoint(const engine::Camera& camera, engine::Vector2 screenPoint) {
        bool quiet = true;
        return TransformToWorldPoint(camera, screenPoint, quiet);
    }

  private:
    [[nodiscard]] BoardController* Controller() const;

    engine::Handle<BoardHolder> holder_;
    bool offPlaneLogged_ = false;
};

}  // namespace game
