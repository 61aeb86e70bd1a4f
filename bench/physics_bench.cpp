/*
 * Builds one ball machine twice, from engine components and straight on Box2D, and times a step of
 * each. A ring of fixed glass holds balls that a wind lifts and a turning wheel stirs. Both builds
 * share the constants and the Polar and BallStart helpers, which work in world units; BareMachine
 * scales them to metres itself. A change to the shapes or forces of one build has to be repeated
 * in the other, or the floor no longer measures the same work.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "bench/bench_floor.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/physics/physics2d.h"

namespace {

using engine::Vector2;

constexpr int kBalls = 40;
constexpr int kArms = 4;
constexpr int kGlassPieces = 16;
constexpr float kRing = 320;   // inner radius, world units
constexpr float kScale = 100;  // world units per solver metre
constexpr float kBallRadius = 22;
constexpr float kWind = 1500;
constexpr float kTurn = 60;  // degrees per second

engine::EngineOptions Quiet() {
    engine::EngineOptions options;
    options.echoLogToConsole = false;
    return options;
}

// Degrees run counterclockwise from the positive x axis, so Polar(340, 90) is about (0, 340).
Vector2 Polar(float radius, float degrees) {
    const float a = degrees * engine::mathf::Deg2Rad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Rows of nine, 50 apart across and 55 up: ball 13 is column 4 of row 1, at (0, -95). Both gaps
// exceed the 44 unit ball width, so no balls start overlapped, and the farthest centre, 250 from
// the middle, keeps its ball inside the ring.
Vector2 BallStart(int i) {
    return {-200.0f + 50.0f * static_cast<float>(i % 9), -150.0f + 55.0f * static_cast<float>(i / 9)};
}

// What a ball of the machine does with its hits: keeps the hardest, as a sound would.
class Ball : public engine::Behaviour, public engine::ContactReceiver2D {
  public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        loudest = std::max(loudest, collision.relativeVelocity.Magnitude());
    }
    void OnTriggerStay2D(engine::Collider2D& /*other*/) override { ++stays; }
    float loudest = 0;
    int stays = 0;
};

void BuildMachine(engine::Engine& e) {
    auto& world = engine::PhysicsWorld2D::Of(e);
    world.SetUnitsPerMeter(kScale);
    // Matches the 9.8 of BareMachine: 980 units at 100 units per metre.
    world.SetGravity({0, -980});
    for (int i = 0; i < kGlassPieces; ++i) {
        auto& glass = e.CreateGameObject("glass");
        const float degrees = 360.0f / kGlassPieces * static_cast<float>(i);
        // The pieces are 40 deep, so centres 20 outside kRing put their inner faces exactly on it.
        glass.transform().SetPosition(Polar(kRing + 20, degrees));
        // The extra 90 degrees lays the long side along the ring. Sixteen flat sides at radius 320
        // need about 127 units each, so 140 makes neighbours overlap and leaves no gap for a ball.
        glass.transform().SetEulerAngles({0, 0, degrees + 90});
        glass.AddComponent<engine::BoxCollider2D>().SetSize({140, 40});
    }
    auto& wheelObject = e.CreateGameObject("wheel");
    auto& wheel = wheelObject.AddComponent<engine::Rigidbody2D>();
    // A kinematic body keeps its set velocity however hard the balls press on it.
    wheel.SetBodyType(engine::RigidbodyType2D::Kinematic);
    wheel.SetAngularVelocity(kTurn);
    for (int i = 0; i < kArms; ++i) {
        const float degrees = 45 + 90.0f * static_cast<float>(i);
        auto& arm = e.CreateGameObject("arm", &wheelObject.transform());
        // Centred at 150 and 300 long, each arm reaches from the hub to radius 300, 20 short of
        // the glass and so too narrow a gap for a ball.
        arm.transform().SetLocalPosition(Polar(150, degrees));
        arm.transform().SetLocalEulerAngles({0, 0, degrees});
        arm.AddComponent<engine::BoxCollider2D>().SetSize({300, 12});
        auto& sector = e.CreateGameObject("sector", &wheelObject.transform());
        // The zones sit at 0, 90, 180 and 270 degrees, between the arms, and each spans from the
        // hub out to 340. As triggers they report balls without pushing them.
        sector.transform().SetLocalPosition(Polar(170, 90.0f * static_cast<float>(i)));
        auto& zone = sector.AddComponent<engine::CircleCollider2D>();
        zone.SetRadius(170);
        zone.SetIsTrigger(true);
    }
    auto& windObject = e.CreateGameObject("wind");
    auto& windZone = windObject.AddComponent<engine::CircleCollider2D>();
    windZone.SetRadius(kRing);
    windZone.SetIsTrigger(true);
    auto& wind = windObject.AddComponent<engine::AreaEffector2D>();
    wind.SetForceAngle(90);
    wind.SetForceMagnitude(kWind);
    for (int i = 0; i < kBalls; ++i) {
        auto& ball = e.CreateGameObject("ball");
        ball.transform().SetPosition(BallStart(i));
        ball.AddComponent<engine::Rigidbody2D>();
        auto& shape = ball.AddComponent<engine::CircleCollider2D>();
        shape.SetRadius(kBallRadius);
        shape.SetBounciness(0.4f);
        ball.AddComponent<Ball>();
    }
}

// The same machine straight on Box2D, with the wind as a plain force on every ball: what the
// engine's step cannot beat.
class BareMachine {
  public:
    BareMachine() {
        const float s = 1 / kScale;
        for (int i = 0; i < kGlassPieces; ++i) {
            const float degrees = 360.0f / kGlassPieces * static_cast<float>(i);
            const Vector2 at = Polar(kRing + 20, degrees);
            b2BodyDef def;
            def.position.Set(at.x * s, at.y * s);
            def.angle = (degrees + 90) * engine::mathf::Deg2Rad;
            b2PolygonShape box;
            // SetAsBox takes half sizes, so 70 by 20 is the 140 by 40 glass.
            box.SetAsBox(70 * s, 20 * s);
            world_.CreateBody(&def)->CreateFixture(&box, 1);
        }
        b2BodyDef wheelDef;
        wheelDef.type = b2_kinematicBody;
        wheelDef.angularVelocity = kTurn * engine::mathf::Deg2Rad;
        b2Body* wheel = world_.CreateBody(&wheelDef);
        for (int i = 0; i < kArms; ++i) {
            const float degrees = 45 + 90.0f * static_cast<float>(i);
            const Vector2 at = Polar(150, degrees) * s;
            b2PolygonShape arm;
            // The arms are fixtures of the one wheel body, placed by their centre and angle in its
            // frame, so they turn with it.
            arm.SetAsBox(150 * s, 6 * s, {at.x, at.y}, degrees * engine::mathf::Deg2Rad);
            wheel->CreateFixture(&arm, 1);
            const Vector2 centre = Polar(170, 90.0f * static_cast<float>(i)) * s;
            b2CircleShape zone;
            zone.m_p.Set(centre.x, centre.y);
            zone.m_radius = 170 * s;
            b2FixtureDef sensor;
            sensor.shape = &zone;
            sensor.isSensor = true;
            wheel->CreateFixture(&sensor);
        }
        // A default body is static and at the origin, which is where the wind zone belongs.
        b2BodyDef windDef;
        b2CircleShape windZone;
        windZone.m_radius = kRing * s;
        b2FixtureDef windSensor;
        windSensor.shape = &windZone;
        windSensor.isSensor = true;
        world_.CreateBody(&windDef)->CreateFixture(&windSensor);
        for (int i = 0; i < kBalls; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const Vector2 at = BallStart(i) * s;
            def.position.Set(at.x, at.y);
            b2CircleShape circle;
            circle.m_radius = kBallRadius * s;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.restitution = 0.4f;
            b2Body* body = world_.CreateBody(&def);
            body->CreateFixture(&fixture);
            b2MassData mass;
            body->GetMassData(&mass);
            // Density 1 gives a ball of 0.22 m about 0.152 kg. Dividing the inertia by that mass
            // keeps the shape's inertia per kilogram, about 0.024, for a ball of mass 1. This must
            // come before the mass is overwritten.
            mass.I /= mass.mass;
            mass.mass = 1;
            body->SetMassData(&mass);
            balls_.push_back(body);
        }
    }
    void Step() {
        // Box2D clears forces after each step, so the wind is applied again every time. It is 15
        // on a mass of 1, which beats the gravity of 9.8; true also wakes sleeping balls.
        for (b2Body* ball : balls_) {
            ball->ApplyForceToCenter({0, kWind / kScale}, true);
        }
        world_.Step(0.02f, 8, 3);
    }

  private:
    b2World world_{b2Vec2(0, -9.8f)};
    // The bodies belong to world_; these pointers only say which ones the wind pushes.
    std::vector<b2Body*> balls_;
};

// One fixed step of a 40-ball machine in a frame of the headless engine: the wind pushes, the
// wheel turns, the balls tumble, every transform is written and every touch told to the balls.
// Floor: the same machine stepped straight on Box2D.
void BM_BallMachineStep(benchmark::State& state) {
    engine::HeadlessRunner runner(Quiet(), 50);
    BuildMachine(runner.engine());
    BareMachine bare;
    // Two simulated seconds on the bare side, in which its wheel turns 120 degrees, so timing
    // starts with the balls already off their grid.
    for (int i = 0; i < 100; ++i) {
        runner.Step();
        bare.Step();
    }
    auto& world = engine::PhysicsWorld2D::Of(runner.engine());
    // Read after the warm-up, so that only measured frames count.
    const std::int64_t before = world.stepCount();
    bench::RunAgainstFloor(
        state, 1, [&] { runner.Step(); }, [&] { bare.Step(); });
    // The floor makes one solver step per run, so the comparison holds only if a frame makes one
    // too. Totals are compared: 500 iterations must add exactly 500 steps.
    if (world.stepCount() - before != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a frame did not run exactly one fixed step");
    }
    state.counters["touches"] = static_cast<double>(world.touchCount());
}
BENCHMARK(BM_BallMachineStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
