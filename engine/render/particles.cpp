/*
 * Runs an emitter's life from enabling to drawing. Play starts a cycle; each Update ages and moves
 * the live particles, then walks the cycle clock and emits what fell due. CollectDraws turns the
 * survivors into ellipses without changing them. Two flags steer this: one for emission, one that
 * outlasts it until the last particle dies, unless Stop clears both.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/render/world_projection.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleEmitter::OnEnable() {
    engine().renderWorld().Register(*this);
    if (playOnAwake) {
        Restart();
    }
}

void ParticleEmitter::OnDisable() {
    engine().renderWorld().Unregister(*this);
    Stop(true);
}

void ParticleEmitter::Play() {
    if (playing_ && emitting_) {
        return;
    }
    // Clock, carry and seed reset only when emission starts anew, so a seeded emitter repeats
    // itself; particles still alive are kept.
    if (!emitting_) {
        time_ = 0;
        rateCarry_ = 0;
        rng_ = randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(Random::Range(1, 0x7FFFFFFF));
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleEmitter::Restart() {
    // Stopping first clears the emission flag; otherwise Play would return early on a running
    // emitter.
    Stop(true);
    Play();
}

// The state must not be zero, since xorshift maps zero to itself. Dropping 8 bits leaves 24, which
// a float holds exactly, so the result stays below 1.
float ParticleEmitter::NextUnit() {
    // xorshift32: cheap, and reproducible for a given seed.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// A value of 2 with variation 0.25 gives 1.5 up to 2.5. A number is drawn even at variation 0,
// which keeps the random sequence aligned.
float ParticleEmitter::Vary(float value, float variation) {
    const float v = std::clamp(variation, 0.0f, 1.0f);
    return value * (1 - v + 2 * v * NextUnit());
}

// At the cap the remaining count is dropped, not postponed. The order of the random draws is part
// of what a seed reproduces.
void ParticleEmitter::Emit(int count) {
    const Transform& t = transform();
    const bool world = simulationSpace == Space::World;
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        const float angle = (emitAngle + (NextUnit() - 0.5f) * emitArc) * mathf::Deg2Rad;
        const Vector3 direction{std::cos(angle), std::sin(angle), 0};
        // Uniform over the disc's area.
        const float r = shapeRadius * std::sqrt(NextUnit());
        const float a = 2 * std::numbers::pi_v<float> * NextUnit();
        const Vector3 offset{r * std::cos(a), r * std::sin(a), 0};
        const float speed = Vary(startSpeed, speedVariation);
        Particle p;
        p.position = world ? t.TransformPoint(offset) : offset;
        p.velocity = (world ? t.TransformDirection(direction) : direction) * speed;
        p.color = startColor;
        p.size = Vary(startSize * startSizeMultiplier, sizeVariation);
        // The floor keeps the division by lifetime in CollectDraws defined.
        p.lifetime = std::max(1e-3f, Vary(startLifetime, lifetimeVariation));
        particles_.push_back(p);
    }
}

void ParticleEmitter::EmitBetween(float from, float to, bool throughEnd) {
    for (const ParticleBurst& b : bursts) {
        for (int k = 0; k < std::max(1, b.cycles); ++k) {
            const float at = b.time + static_cast<float>(k) * b.repeatInterval;
            if (at >= from && (at < to || (throughEnd && at <= to))) {
                Emit(b.count);
            }
        }
    }
    // Fractions carry over between frames: at 10 per second and 0.016 s frames, the seventh
    // reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += emissionRate * (to - from);
    const int due = static_cast<int>(rateCarry_);
    if (due > 0) {
        rateCarry_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleEmitter::Simulate(float dt) {
    const Vector3 pull = simulationSpace == Space::World
                             ? Vector3{0, -kGravity * gravityModifier, 0}
                             : transform().InverseTransformDirection({0, -kGravity * gravityModifier, 0});
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
    }
}

void ParticleEmitter::Update() {
    if (!playing_ && particles_.empty()) {
        return;
    }
    const auto& clock = engine().time();
    const float dt = static_cast<float>(useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    // Runs before emission, so new particles start at age 0 and first move next frame.
    Simulate(dt);
    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float left = dt;
        // A long frame may cross several cycles of a looping emitter.
        for (int guard = 0; guard < 64; ++guard) {
            const float end = std::min(cycle, time_ + left);
            EmitBetween(time_, end, end >= cycle);
            left -= end - time_;
            time_ = end;
            if (time_ < cycle) {
                break;
            }
            if (!looping) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            if (left <= 0) {
                break;
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleEmitter::CollectDraws(DrawList& out) {
    const Camera* camera = engine().renderWorld().mainCamera();
    if (camera == nullptr || particles_.empty()) {
        return;
    }
    const Transform& t = transform();
    const bool world = simulationSpace == Space::World;
    // World particles ignore the object's scale; local ones take its x scale for their diameter.
    const float scale = world ? 1.0f : std::abs(t.lossyScale().x);
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Color color = endColor ? Color::Lerp(p.color, *endColor, life) : p.color;
        const float size = p.size * mathf::LerpUnclamped(1, endSizeFactor, life) * scale;
        if (color.a <= 0 || size <= 0) {
            continue;
        }
        const auto dot = ProjectDot(*camera, world ? p.position : t.TransformPoint(p.position), size);
        if (!dot || dot->diameter < 0.25f) {
            continue;
        }
        DrawCommand c;
        c.kind = ShapeKind::Ellipse;
        c.center = dot->center;
        c.size = {dot->diameter, dot->diameter};
        c.color = color;
        c.sortingOrder = sortingOrder;
        c.depth = dot->depth;
        out.Add(std::move(c));
    }
}

}  // namespace engine
