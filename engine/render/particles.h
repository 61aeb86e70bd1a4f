#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.1f;
};

// A small particle system: round particles emitted from a disc in the object's xy plane at a
// rate and in bursts, moving in straight lines under gravity, fading from the start colour to the
// end colour. Simulated in Update on the engine clock; drawn through the main camera.
class ParticleEmitter final : public Behaviour, public Drawable {
  public:
    enum class Space { World, Local };

    float duration = 1;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;  // plays each time it becomes enabled
    bool useUnscaledTime = false;

    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;  // diameter, world units
    float startSizeMultiplier = 1;
    Color startColor = Color::White();
    std::optional<Color> endColor;  // none: the start colour throughout
    float endSizeFactor = 1;        // size at the end of life, relative to the start
    // 0..1: each particle's lifetime, speed and size are drawn within this share around the value.
    float lifetimeVariation = 0;
    float speedVariation = 0;
    float sizeVariation = 0;

    float emissionRate = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float gravityModifier = 0;  // times 9.81 world units/s^2 down the world y axis

    float shapeRadius = 0;  // particles start in a disc of this radius
    float emitAngle = 90;   // degrees in the local xy plane, 0 along +x
    float emitArc = 360;    // spread of directions around emitAngle
    Space simulationSpace = Space::World;
    int maxParticles = 200;
    int sortingOrder = 0;
    std::uint32_t randomSeed = 0;  // 0: a new seed whenever it plays

    void Play();
    // Ends emission; live particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Restart();
    void Clear() { particles_.clear(); }
    void Emit(int count);

    // From Play until Stop, or until a cycle that does not loop ended and its last particle died.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return emitting_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    [[nodiscard]] float time() const { return time_; }

    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        Color color;
        float size = 0;
        float age = 0;
        float lifetime = 1;
    };
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectDraws(DrawList& out) override;

  private:
    float NextUnit();  // [0, 1)
    float Vary(float value, float variation);
    // Bursts due in [from, to), or [from, to] at the end of a cycle, and the rate's share.
    void EmitBetween(float from, float to, bool throughEnd);
    void Simulate(float dt);

    std::vector<Particle> particles_;
    float time_ = 0;
    float rateCarry_ = 0;
    std::uint32_t rng_ = 1;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
