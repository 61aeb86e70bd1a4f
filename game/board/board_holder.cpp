/*
 * Builds a level's board, clock and turn engine, ticks the engine every frame, and turns pointer
 * events into points on the z = 0 plane for it. Ticking and input both depend on IsInitialized, so
 * they stop once the level flow has gone.
 */
#include "game/board/board_holder.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/levels/seeded_random.h"
#include "game/state/neighbours.h"

namespace game {

void BoardHolder::Init(engine::Handle<ILevelFlow> flow, BoardSettings settings) {
    // The controller was built on the board, and the board on the clock, so they go in that order
    // before the clock is replaced. Doing this ahead of the check also means a failed Init leaves
    // the holder uninitialised.
    controller_.reset();
    board_.reset();
    if (flow == nullptr) {
        throw std::invalid_argument("The board needs a level flow");
    }
    flow_ = std::move(flow);
    clock_ = std::make_unique<EngineBoardClock>(engine());
    board_ = std::make_unique<BoardEntity>(clock_.get());
    controller_ = std::make_unique<BoardController>(*board_, *flow_, std::move(settings));
    // Game state picks endless collectible targets with the board's generator.
    Neighbours::SetFirstSeededDraw(
        [](int seed, int maxExclusive) { return SeededRandom(seed).Next(maxExclusive); });
    // Takes a world point to the screen and back onto the board plane. The lambda shares ownership
    // of the log flag, so it does not depend on the holder for it. Without a main camera the
    // point's own x and y are used.
    controller_->SetProjection([logged = offPlaneLogged_](engine::Vector3 world) {
        const engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) {
            return engine::Vector2{world.x, world.y};
        }
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return InputReceiver::TransformToWorldPoint(*camera, {screen.x, screen.y}, *logged);
    });
}

void BoardHolder::Update() {
    if (IsInitialized()) {
        controller_->Tick();
    }
}

engine::Vector2 InputReceiver::TransformToWorldPoint(const engine::Camera& camera,
                                                     engine::Vector2 screenPoint, bool& logged) {
    const engine::Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    const engine::Vector3 normal{0, 0, -1};
    const float den = engine::Vector3::Dot(ray.direction, normal);
    float t = 0;
    if (std::abs(den) >= std::max(1e-6f * std::abs(den), 8 * std::numeric_limits<float>::denorm_min())) {
        // For a camera at z = -10 looking along +z, den is -1 and the origin's dot product is 10,
        // so t is 10 and the hit lies at z = 0.
        t = -engine::Vector3::Dot(ray.origin, normal) / den;
        if (t > 0) {
            const engine::Vector3 hit = ray.GetPoint(t);
            return {hit.x, hit.y};
        }
        if (t < -1) {
            const engine::Vector3 hit = ray.origin - ray.direction * t;
            return {hit.x, hit.y};
        }
    }
    if (!logged) {
        logged = true;
        engine::Debug::Log(fmt::format(
            "ExtensionMethods_Camera.MouseOnPlane: plane is behind camera or ray is parallel to plane! {}",
            t));
    }
    return {0, 0};
}

// Looked up anew for each event, because the holder or its flow may go between two touches;
// callers must expect null.
BoardController* InputReceiver::Controller() const {
    BoardHolder* holder = holder_.Get();
    return holder != nullptr && holder->IsInitialized() ? &holder->GetBoardController() : nullptr;
}

void InputReceiver::OnPointerDown(engine::ui::PointerEventData& eventData) {
    BoardController* controller = Controller();
    const engine::Camera* camera = engine::Camera::main();
    if (controller == nullptr || camera == nullptr) {
        return;
    }
    // The controller handles the touch before the OnTileClick listeners hear of it.
    controller->OnTouchDown(TransformToWorldPoint(*camera, eventData.position, offPlaneLogged_));
    controller->GetSessionData().OnTileClick.Invoke();
}

// A release needs no point, so it goes through even without a main camera and a touch already
// begun can still end.
void InputReceiver::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
    BoardController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    controller->OnTouchUp();
    controller->GetSessionData().OnTileUp.Invoke();
}

void InputReceiver::OnDrag(engine::ui::PointerEventData& eventData) {
    BoardController* controller = Controller();
    const engine::Camera* camera = engine::Camera::main();
    if (controller != nullptr && camera != nullptr) {
        controller->OnDrag(TransformToWorldPoint(*camera, eventData.position, offPlaneLogged_));
    }
}

}  // namespace game
