/*
 * Builds a small machine in a headless engine, runs it for six simulated seconds and reports how
 * it ended. RunMachine sets up glass, wheel, wind and balls, drives them and fills an Outcome,
 * which the tests then judge. Ball components gather trigger and collision events during the run;
 * afterwards the lowest ball's sectors are compared with two other answers, its angle on the wheel
 * and an overlap query. Each call makes its own engine, so two runs can be compared exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/physics/physics2d.h"

namespace {

using engine::AreaEffector2D;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;

constexpr int kSectors = 4;
constexpr float kBallRadius = 30;
constexpr float kRingRadius = 320;

// A sector of the wheel: a trigger that turns with it.
class Sector : public engine::Behaviour {
  public:
    explicit Sector(int index_) : index(index_) {}
    int index;
};

// Keeps the sectors a ball is in, as the triggers tell it, and how hard it was hit.
class Ball : public engine::Behaviour, public engine::ContactReceiver2D {
  public:
    void OnTriggerEnter2D(Collider2D& other) override {
        // The wind is a trigger too but carries no Sector, so entering it leaves the set and the
        // count alone.
        if (const auto* sector = other.GetComponent<Sector>()) {
            sectors.insert(sector->index);
            ++enters;
        }
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (const auto* sector = other.GetComponent<Sector>()) {
            sectors.erase(sector->index);
        }
    }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        hardestHit = std::max(hardestHit, collision.relativeVelocity.Magnitude());
    }
    // A set, because neighbouring zones overlap and a ball can be in two at once.
    std::set<int> sectors;
    int enters = 0;
    float hardestHit = 0;
};

// positions, sectors and enters run in parallel, one entry for each ball; lowest is an index into
// them.
struct Outcome {
    std::vector<Vector2> positions;
    std::vector<std::set<int>> sectors;
    std::vector<int> enters;
    float wheelDegrees = 0;
    std::size_t lowest = 0;
    int lowestSectorByPlace = -1;
    std::set<int> lowestSectorsByQuery;
    float hardestHit = 0;
    std::int64_t steps = 0;
};

Vector2 Polar(float radius, float degrees) {
    const float a = degrees * engine::mathf::Deg2Rad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// A glass ring with a kinematic wheel of four arms in it, a trigger between each two arms, and
// a wind over the whole machine; balls dropped from the top are blown, stirred, then settle.
Outcome RunMachine(int ballCount) {
    engine::EngineOptions options;
    options.echoLogToConsole = false;
    engine::HeadlessRunner runner(options);
    engine::Engine& e = runner.engine();
    auto& world = engine::PhysicsWorld2D::Of(e);
    // With 100 units to the metre, gravity of 980 units is the usual 9.8 metres.
    world.SetUnitsPerMeter(100);
    world.SetGravity({0, -980});

    for (int i = 0; i < 16; ++i) {
        auto& glass = e.CreateGameObject("glass");
        const float degrees = 22.5f * static_cast<float>(i);
        glass.transform().SetPosition(Polar(kRingRadius + 20, degrees));
        // The extra quarter turn lays the box's long side along the ring. Its centre is 20 outside
        // the ring radius and it is 40 thick, so the inner face lies at 320; there a sixteenth of
        // the ring needs about 127 of the 140 length, so neighbours overlap and leave no gap.
        glass.transform().SetEulerAngles({0, 0, degrees + 90});
        auto& box = glass.AddComponent<BoxCollider2D>();
        box.SetSize({140, 40});
        box.SetBounciness(0.3f);
    }

    auto& wheelObject = e.CreateGameObject("wheel");
    auto& wheel = wheelObject.AddComponent<Rigidbody2D>();
    wheel.SetBodyType(RigidbodyType2D::Kinematic);
    for (int i = 0; i < kSectors; ++i) {
        // Arms stand at 45, 135, 225 and 315 degrees, with the zones between them at 0, 90, 180
        // and 270.
        const float armDegrees = 45 + 90.0f * static_cast<float>(i);
        auto& arm = e.CreateGameObject("arm", &wheelObject.transform());
        arm.transform().SetLocalPosition(Polar(150, armDegrees));
        arm.transform().SetLocalEulerAngles({0, 0, armDegrees});
        // 300 long and centred at 150, the arm reaches from the hub to 300, 20 short of the glass.
        arm.AddComponent<BoxCollider2D>().SetSize({300, 12});

        auto& sector = e.CreateGameObject("sector", &wheelObject.transform());
        sector.transform().SetLocalPosition(Polar(170, 90.0f * static_cast<float>(i)));
        auto& zone = sector.AddComponent<CircleCollider2D>();
        zone.SetRadius(170);
        zone.SetIsTrigger(true);
        sector.AddComponent<Sector>(i);
    }

    auto& windObject = e.CreateGameObject("wind");
    auto& windZone = windObject.AddComponent<CircleCollider2D>();
    windZone.SetRadius(kRingRadius);
    windZone.SetIsTrigger(true);
    auto& wind = windObject.AddComponent<AreaEffector2D>();
    wind.SetForceAngle(90);
    wind.SetForceMagnitude(1500);

    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < ballCount; ++i) {
        auto& ball = e.CreateGameObject("ball");
        // Rows of five, 75 apart across and 65 up: with a diameter of 60 the balls start without
        // touching.
        ball.transform().SetPosition(
            Vector2{-150.0f + 75.0f * static_cast<float>(i % 5), 120.0f + 65.0f * static_cast<float>(i / 5)});
        auto& body = ball.AddComponent<Rigidbody2D>();
        auto& shape = ball.AddComponent<CircleCollider2D>();
        shape.SetRadius(kBallRadius);
        shape.SetBounciness(0.4f);
        ball.AddComponent<Ball>();
        balls.push_back(&body);
    }

    // Blown and stirred, then the wind drops and the wheel stops for the balls to settle.
    wheel.SetAngularVelocity(60);
    runner.Advance(1);
    wind.SetForceMagnitude(0);
    runner.Advance(2);
    // Turned for 1 + 2 seconds at 60 degrees a second, the wheel stops at 180.
    wheel.SetAngularVelocity(0);
    runner.Advance(3);

    Outcome out;
    out.wheelDegrees = wheel.rotation();
    out.steps = world.stepCount();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const auto* ball = balls[i]->GetComponent<Ball>();
        out.positions.push_back(balls[i]->position());
        out.sectors.push_back(ball->sectors);
        out.enters.push_back(ball->enters);
        out.hardestHit = std::max(out.hardestHit, ball->hardestHit);
        // Starts from ball 0, so at least one ball is needed; on equal heights the earlier one
        // stays.
        if (balls[i]->position().y < balls[out.lowest]->position().y) {
            out.lowest = i;
        }
    }
    // The sector by the lowest ball's place on the turned wheel, and by a query.
    const Vector2 at = balls[out.lowest]->position();
    // Taking off the wheel's turn gives the angle in the wheel's own frame, where sector i is
    // centred at 90 * i.
    const float onWheel = std::atan2(at.y, at.x) * engine::mathf::Rad2Deg - out.wheelDegrees;
    // A remainder keeps the sign of its left side, hence the second one. A ball at -90 degrees on
    // a wheel turned by 180 gives -270, so -3, and (-3 + 4) % 4 is sector 1.
    out.lowestSectorByPlace =
        ((static_cast<int>(std::lround(onWheel / 90)) % kSectors) + kSectors) % kSectors;
    std::array<Collider2D*, 16> hits{};
    const int count = engine::Physics2D::OverlapCircleNonAlloc(at, kBallRadius, hits);
    for (int i = 0; i < count; ++i) {
        if (const auto* sector = hits[static_cast<std::size_t>(i)]->GetComponent<Sector>()) {
            out.lowestSectorsByQuery.insert(sector->index);
        }
    }
    // The point under the ball's centre finds the ball itself among what lies there.
    const int under = engine::Physics2D::OverlapPointNonAlloc(at, hits);
    bool found = false;
    for (int i = 0; i < under; ++i) {
        found = found || hits[static_cast<std::size_t>(i)] == balls[out.lowest]->GetComponent<Collider2D>();
    }
    EXPECT_TRUE(found);
    return out;
}

TEST(BallMachineTest, BallsDroppedIntoTheTurningWheelSettleInASector) {
    const Outcome out = RunMachine(8);
    EXPECT_NEAR(out.wheelDegrees, 180, 0.01f) << "three seconds at 60 degrees a second";
    for (std::size_t i = 0; i < out.positions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(out.positions[i].Magnitude(), kRingRadius) << "still inside the glass";
        EXPECT_GE(out.enters[i], 1);
    }
    // A ball lying at the very bottom has its centre at -320 + 30 = -290; -200 leaves room for one
    // that rests to the side.
    EXPECT_LT(out.positions[out.lowest].y, -200) << "settled at the bottom";
    EXPECT_EQ(out.sectors[out.lowest], std::set<int>{out.lowestSectorByPlace})
        << "the triggers put the lowest ball in the one sector its place on the wheel says";
    EXPECT_EQ(out.sectors[out.lowest], out.lowestSectorsByQuery);
    EXPECT_GT(out.hardestHit, 100) << "the balls were thrown about";
    EXPECT_LT(out.hardestHit, 3000) << "no faster than a ball can move in the machine";
}

// Compared without tolerance, floats included, so nothing in a step may depend on addresses or on
// the real clock.
TEST(BallMachineTest, EveryRunOfTheMachineEndsTheSame) {
    const Outcome first = RunMachine(8);
    const Outcome second = RunMachine(8);
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.positions, second.positions);
    EXPECT_EQ(first.sectors, second.sectors);
    EXPECT_EQ(first.enters, second.enters);
    EXPECT_EQ(first.hardestHit, second.hardestHit);
}

}  // namespace
