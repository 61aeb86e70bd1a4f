#pragma once

#include <cstdint>

#include "engine/math.h"
#include "game/board/inline_vector.h"

namespace game {

enum class WaveType : std::int32_t { Hammer = 0, Rocket = 1 };

// How a hit shakes the parts around it: the spring settings of the shake, and how its power
// fades past a radius.
struct WaveData {
    float damping = 0;
    float elasticity = 0;
    float stiffness = 0;
    float maxPowerRadius = 0;
    float powerReductionRate = 0;
    bool isInsideDir = true;
};

class DynamicWaveInfo {
  public:
    static constexpr WaveData kHammer{0.1f, 0.03f, 0.01f, 2, 0.5f, true};
    static constexpr WaveData kRocket{0.2f, 0.1f, 0.1f, 1.5f, 0.7f, true};
    [[nodiscard]] static const WaveData& GetHammerData() { return kHammer; }
    [[nodiscard]] static const WaveData& GetRocketData() { return kRocket; }

    // The impulse a part `distance` from the hit gets, and after how long: none past the fade.
    struct Push {
        float power = 0;
        float delay = 0;
    };
    [[nodiscard]] static Push PushAt(const WaveData& data, float distance);
};

// The springy chain of a part view: a punch throws it off its rest, and it wobbles back. Its
// settings follow the punch for a while, then return to its own.
class JiggleBone {
  public:
    static constexpr float kTimeToResetValues = 2;
    // The chain's own settings.
    static constexpr float kDamping = 0.15f;
    static constexpr float kElasticity = 0.05f;
    static constexpr float kStiffness = 0.05f;

    struct Punch {
        engine::Vector3 impulse;
        double at = 0;
        float damping = kDamping;
        float elasticity = kElasticity;
        float stiffness = kStiffness;
    };

    // Lands at `at` (a wave's delay puts it later than now); settings are clamped to 0..1.
    void AddPunch(engine::Vector3 impulse, float damping, float elasticity, float stiffness, double at);
    [[nodiscard]] const InlineVector<Punch, 3>& Punches() const { return punches_; }
    // When the punch's settings give way to the chain's own again.
    [[nodiscard]] double ResetsAt() const;
    // How far the part is thrown off its rest, in world units.
    [[nodiscard]] engine::Vector3 OffsetAt(double now) const;
    void Clear() { punches_.clear(); }

  private:
    InlineVector<Punch, 3> punches_;
};

}  // namespace game
