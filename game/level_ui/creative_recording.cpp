/*
 * Holds three independent components: a hand that mirrors tile presses, an object that trails the
 * pointer, and a label that prints a float as a whole number. The hand waits a second, subscribes
 * to the running session's tile events and lets go of them when disabled. The other two do their
 * work in Update, from their public fields.
 */
#include "game/level_ui/creative_recording.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/board/session_data.h"
#include "game/level_ui/game_manager.h"

namespace game {

namespace tw = engine::tween;

void CreoHandAnimation::Start() {
    StartCoroutine(SubscribeLater());
}

engine::Routine CreoHandAnimation::SubscribeLater() {
    co_await engine::WaitForSeconds(1);
    GameManager* manager = GameManager::Instance();
    // Checked once: if no level has started by now, the routine ends and the hand goes on without
    // hearing tiles.
    if (manager == nullptr || !manager->IsLevelStarted()) {
        co_return;
    }
    // Drops an earlier subscription first, so that a repeated run does not make the hand react
    // twice.
    Unsubscribe();
    session_ = &manager->GetSessionData();
    engine::Handle<CreoHandAnimation> self(this);
    clickSubscription_ = session_->OnTileClick.Add([self] {
        if (CreoHandAnimation* hand = self.Get()) {
            hand->ShowDown();
        }
    });
    upSubscription_ = session_->OnTileUp.Add([self] {
        if (CreoHandAnimation* hand = self.Get()) {
            hand->ShowUp();
        }
    });
}

// session_ may point to a session that is gone, so it is only compared by address with the
// manager's current one and used when they match.
void CreoHandAnimation::Unsubscribe() {
    // The session lives as long as the level's manager.
    if (session_ != nullptr && GameManager::Instance() != nullptr &&
        &GameManager::Instance()->GetSessionData() == session_) {
        session_->OnTileClick.Remove(clickSubscription_);
        session_->OnTileUp.Remove(upSubscription_);
    }
    session_ = nullptr;
}

void CreoHandAnimation::OnDisable() {
    Unsubscribe();
}

void CreoHandAnimation::ShowDown() {
    down_ = true;
    tw::DOScale(transform(), PressedScale, 0.1f);
}

void CreoHandAnimation::ShowUp() {
    down_ = false;
    tw::DOScale(transform(), 1.0f, 0.1f);
}

// A toggle with uneven timing: hiding sets isHide_ at once, while showing clears it only when
// DelayShowHand runs a second later.
void CreoHandAnimation::HideHand() {
    engine::GameObject* target = parent.Get();
    if (target == nullptr) {
        return;
    }
    if (!isHide_) {
        tw::DOScale(target->transform(), 0.0f, 0.2f);
        isHide_ = true;
        return;
    }
    engine::Handle<CreoHandAnimation> self(this);
    tw::MakeSequence()
        .AppendInterval(1)
        .AppendCallback([self] {
            if (CreoHandAnimation* hand = self.Get()) {
                hand->DelayShowHand();
            }
        })
        .SetLink(gameObject());
}

void CreoHandAnimation::DelayShowHand() {
    if (engine::GameObject* target = parent.Get()) {
        tw::DOScale(target->transform(), 1.0f, 0.2f);
    }
    isHide_ = false;
}

void CursorCreo::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vector2 pointer = engine().input().mousePosition();
    // The depth at which the pointer is projected: a camera at z = -10 gives 10, which reaches the
    // plane z = 0 when it looks straight along z.
    const float distance = -camera->transform().position().z;
    const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, distance});
    // Each frame a move of `damping` seconds towards the pointer starts from where the last left
    // off: a frame's share of it is dt / damping of the way.
    const engine::Vector3 target{world.x, world.y, zDist};
    const engine::Vector3 from = transform().position();
    // With damping 0.2 a frame of 0.02 seconds covers a tenth of the way. The cap at 1 keeps a
    // long frame from overshooting, and a damping of zero or less jumps straight to the pointer
    // instead of dividing by it.
    const float share =
        damping > 0 ? std::min(1.0f, static_cast<float>(engine().time().deltaTime) / damping) : 1.0f;
    const engine::Vector3 at = from + (target - from) * share;
    transform().SetPosition({at.x, at.y, zDist});
}

void CreoIQNum::Update() {
    if (engine::ui::Text* label = text.Get()) {
        // In the default rounding mode halves go to the even neighbour: 2.5 shows 2 and 3.5 shows
        // 4.
        label->SetText(std::to_string(static_cast<long long>(std::nearbyint(num))));
    }
}

}  // namespace game
