#include "game/board/board_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

// The shake is tiny on the board's scale; the view shows it this much larger.
constexpr float kShown = 7;

}  // namespace

DynamicWaveInfo::Push DynamicWaveInfo::PushAt(const WaveData& data, float distance) {
    const float e = std::max(0.0f, distance - data.maxPowerRadius);
    const float base = data.isInsideDir ? 0.015f : -0.015f;
    Push push;
    push.power = base * (1 - std::clamp(data.powerReductionRate * e, 0.0f, 1.0f));
    push.delay = 0.3f * std::clamp(e, 0.0f, 1.0f);
    return push;
}

void JiggleBone::AddPunch(engine::Vector3 impulse, float damping, float elasticity, float stiffness,
                          double at) {
    if (punches_.size() == punches_.capacity()) {
        punches_.erase(punches_.begin());
    }
    punches_.push_back({impulse, at, std::clamp(damping, 0.0f, 1.0f), std::clamp(elasticity, 0.0f, 1.0f),
                        std::clamp(stiffness, 0.0f, 1.0f)});
}

double JiggleBone::ResetsAt() const {
    return punches_.empty() ? 0 : punches_.back().at + kTimeToResetValues;
}

engine::Vector3 JiggleBone::OffsetAt(double now) const {
    engine::Vector3 sum;
    for (const Punch& punch : punches_) {
        const auto t = static_cast<float>(now - punch.at);
        if (t < 0 || t > kTimeToResetValues) {
            continue;
        }
        // A damped spring thrown along the impulse: stiffer chains ring faster, more damped ones
        // settle sooner.
        const float frequency = 2.5f + 6 * punch.stiffness + 4 * punch.elasticity;
        const float decay = 2.5f + 15 * punch.damping;
        const float wave = std::sin(2 * std::numbers::pi_v<float> * frequency * t) * std::exp(-decay * t);
        sum += punch.impulse * (kShown * wave);
    }
    return sum;
}

}  // namespace game
