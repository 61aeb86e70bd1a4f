/*
 * Exercises bodies, triggers, area effectors and point queries through whole simulated frames. The
 * tests place balls and walls with the fixture's helpers, advance the runner, and compare
 * positions and recorded contacts with values worked out by hand. A fixed step is 20 ms while a
 * normal frame is a sixtieth of a second, so a frame runs one step or none, and the number of
 * steps decides the results. Tests that loop over whole scenes call Clear between them, which also
 * ends the life of the objects they referred to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics2d.h"
#include "support/engine_fixture.h"
#include "tests/engine/physics/contact_recorder.h"

namespace {

using engine::AreaEffector2D;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::ForceMode2D;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using test::ContactRecorder;

// Moves a body by move commands along a line at a steady speed, from when it is added.
class Mover : public engine::Behaviour {
  public:
    Mover(Vector2 from, Vector2 velocity_) : start(from), velocity(velocity_) {}
    // Elapsed time counts from the moment of adding, so the path begins at start whatever the
    // clock already shows.
    void Awake() override { startTime = engine().time().time; }
    void Update() override {
        // The target is worked out from the start each time rather than added up, so rounding
        // errors do not pile up; the subtraction is done in double before narrowing.
        const auto elapsed = static_cast<float>(engine().time().time - startTime);
        GetComponent<Rigidbody2D>()->MovePosition(start + velocity * elapsed);
    }
    Vector2 start;
    Vector2 velocity;
    double startTime = 0;
};

class Bodies2DTest : public test::EngineTest {
  protected:
    engine::PhysicsWorld2D& world() { return engine::PhysicsWorld2D::Of(engine()); }

    // The collider goes on first, so the body takes it over when it comes.
    Rigidbody2D& Ball(Vector2 at, float radius, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto& object = engine().CreateGameObject("ball");
        object.transform().SetPosition(at);
        object.AddComponent<CircleCollider2D>().SetRadius(radius);
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetBodyType(type);
        return body;
    }
    // Has no Rigidbody2D, so it stays still. The position is the centre: a ground 1 high with its
    // top at 0 is placed at -0.5.
    BoxCollider2D& Wall(Vector2 at, Vector2 size, float degrees = 0) {
        auto& object = engine().CreateGameObject("wall");
        object.transform().SetPosition(at);
        object.transform().SetEulerAngles({0, 0, degrees});
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
    // Searches the children too, for bodies whose shape sits on a child. The body must have a
    // collider, as the result is dereferenced.
    static Collider2D& ColliderOf(const Rigidbody2D& body) {
        return *body.GetComponentInChildren<Collider2D>();
    }
    // Destroys whole trees by their root until no transform is left. The loop ends because
    // DestroyImmediate removes at once; with a deferred removal it would find the same transform
    // again. References taken before the call must not be used after it.
    void Clear() {
        while (engine::Transform* any = engine().FindObjectOfType<engine::Transform>()) {
            engine().DestroyImmediate(any->root().gameObject());
        }
    }
};

TEST_F(Bodies2DTest, ABallFallsAndLandsAtAnyScaleOfUnits) {
    // Lengths, speeds and gravity are multiplied by s, so both passes are the same scene in
    // metres, and the tolerances scale with it.
    for (const float s : {1.0f, 100.0f}) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(world().SetUnitsPerMeter(s));
        world().SetGravity({0, -10 * s});
        Wall({0, -0.5f * s}, {20 * s, 1 * s});
        Rigidbody2D& ball = Ball({0, 5 * s}, 0.5f * s);
        auto& heard = ball.gameObject().AddComponent<ContactRecorder>();

        runner().Advance(0.5);
        // 25 steps of 20 ms from rest: y = 5 - 10 * 0.02^2 * 25 * 26 / 2.
        EXPECT_NEAR(ball.position().y, 3.7f * s, 0.01f * s);
        // Gravity of 10 over 25 * 0.02 = 0.5 seconds gives 5.
        EXPECT_NEAR(ball.velocity().y, -5.0f * s, 0.01f * s);
        EXPECT_EQ(static_cast<Vector2>(ball.transform().position()), ball.position());
        EXPECT_TRUE(heard.heard.empty());

        runner().Advance(2.5);
        EXPECT_NEAR(ball.position().y, 0.5f * s, 0.02f * s) << "resting on the ground's top";
        EXPECT_NEAR(ball.position().x, 0, 1e-4f * s);
        EXPECT_LT(ball.velocity().Magnitude(), 0.05f * s);
        EXPECT_EQ(static_cast<Vector2>(ball.transform().position()), ball.position());
        ASSERT_EQ(heard.Count("collision enter"), 1);
        // It hits at about sqrt(2 g h) = 9.5; the ground comes up at it from its side.
        const auto* hit = heard.First("collision enter");
        // The centre drops from 5 to 0.5, so h is 4.5 and the speed sqrt(90), about 9.5. The value
        // is the other side's velocity less the receiver's own, 0 - (-9.5), hence positive.
        EXPECT_NEAR(hit->relativeVelocity.y, 9.5f * s, 0.3f * s);
        EXPECT_NEAR(hit->normal.y, 1, 1e-4f) << "pushed up, away from the ground";

        Clear();
        ASSERT_EQ(world().bodyCount(), 0u);
        EXPECT_EQ(world().touchCount(), 0u);
    }
}

TEST_F(Bodies2DTest, CollisionsCarryTheRelativeVelocityAsTheyMet) {
    struct Case {
        const char* name;
        Vector2 velocity;       // of the ball on the left
        bool otherIsBall;       // else a still wall
        Vector2 otherVelocity;  // of the ball on the right
        bool colliderOnChild;   // the left ball's collider sits on a child, the receiver on the body
    };
    const Case cases[] = {
        {"a ball into a still wall", {10, 0}, false, {}, false},
        {"two balls head on", {6, 0}, true, {-4, 0}, false},
        {"a ball whose shape sits on a child", {10, 0}, false, {}, true},
    };
    world().SetGravity({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& left = engine().CreateGameObject("left");
        left.transform().SetPosition(Vector2{-1.5f, 0});
        // Here the body comes before its collider, the other order from Ball, and a collider on a
        // child must still be attached to it.
        auto& leftBody = left.AddComponent<Rigidbody2D>();
        auto& shapeHolder = c.colliderOnChild ? engine().CreateGameObject("shape", &left.transform()) : left;
        shapeHolder.AddComponent<CircleCollider2D>().SetRadius(0.5f);
        leftBody.SetVelocity(c.velocity);
        // Sits with the body even when the shape is on a child, so contacts of the child's shape
        // have to reach the body's object.
        auto& leftHeard = left.AddComponent<ContactRecorder>();

        Collider2D* right = nullptr;
        if (c.otherIsBall) {
            Rigidbody2D& ball = Ball({1.5f, 0}, 0.5f);
            ball.SetVelocity(c.otherVelocity);
            right = &ColliderOf(ball);
        } else {
            right = &Wall({1.5f, 0}, {1, 4});
        }
        auto& rightHeard = right->gameObject().AddComponent<ContactRecorder>();
        EXPECT_EQ(ColliderOf(leftBody).attachedRigidbody(), &leftBody);

        // The shapes start 2 apart, 3 between centres less 0.5 on either side, and close at 10
        // units a second, so they meet after about 0.2 seconds, well within the run.
        runner().Advance(0.5);
        // Other minus own: a still wall gives 0 - 10 = -10, the two balls -4 - 6 = -10. The right
        // side sees the same with the sign turned.
        const Vector2 closing = (c.otherIsBall ? c.otherVelocity : Vector2{}) - c.velocity;
        const auto* leftHit = leftHeard.First("collision enter");
        const auto* rightHit = rightHeard.First("collision enter");
        ASSERT_NE(leftHit, nullptr);
        ASSERT_NE(rightHit, nullptr);
        EXPECT_EQ(leftHit->other, right);
        EXPECT_EQ(rightHit->other, &ColliderOf(leftBody));
        EXPECT_NEAR(leftHit->relativeVelocity.x, closing.x, 1e-3f);
        EXPECT_NEAR(rightHit->relativeVelocity.x, -closing.x, 1e-3f);
        EXPECT_NEAR(leftHit->relativeVelocity.y, 0, 1e-3f);
        EXPECT_GE(leftHit->contactCount, 1);
        EXPECT_NEAR(leftHit->normal.x, -1, 1e-4f) << "the left ball is pushed left";
        EXPECT_NEAR(rightHit->normal.x, 1, 1e-4f);
        EXPECT_LT(leftBody.velocity().x, c.velocity.x) << "the hit slowed it";
        Clear();
    }
}

TEST_F(Bodies2DTest, AKinematicPaddlePushesABallAndIsNotPushedBack) {
    world().SetGravity({});
    for (const bool byMoves : {false, true}) {
        SCOPED_TRACE(byMoves ? "moved by commands" : "moved by its velocity");
        auto& paddleObject = engine().CreateGameObject("paddle");
        auto& paddle = paddleObject.AddComponent<Rigidbody2D>();
        paddle.SetBodyType(RigidbodyType2D::Kinematic);
        paddleObject.AddComponent<BoxCollider2D>().SetSize({0.5f, 3});
        const Vector2 speed{4, 0};
        if (byMoves) {
            paddleObject.AddComponent<Mover>(Vector2{}, speed);
        } else {
            paddle.SetVelocity(speed);
        }
        Rigidbody2D& ball = Ball({2, 0}, 0.5f);

        float leastGap = 10;
        for (int frame = 0; frame < 120; ++frame) {
            runner().Step();
            leastGap = std::min(leastGap, ball.position().x - paddle.position().x);
        }
        // Half the paddle's width plus the radius is 0.25 + 0.5 = 0.75; the rest down to 0.7
        // allows for slight overlap while they press together.
        EXPECT_GT(leastGap, 0.7f) << "the ball never gets into or behind the paddle";
        // 120 frames are 2 seconds at 4 units a second; the tolerance covers motion not yet
        // stepped.
        EXPECT_NEAR(paddle.position().x, 8, 0.1f);
        EXPECT_NEAR(paddle.position().y, 0, 1e-5f);
        EXPECT_GE(ball.velocity().x, speed.x - 0.05f) << "pushed along at the paddle's speed at least";
        EXPECT_GT(ball.position().x, 8.7f);
        EXPECT_EQ(paddle.velocity(), byMoves ? Vector2{} : speed) << "a move leaves no velocity behind";
        Clear();
    }
}

TEST_F(Bodies2DTest, AnEffectorPushesOnlyTheDynamicBodiesInsideItsArea) {
    world().SetGravity({});
    auto& zone = engine().CreateGameObject("wind");
    auto& area = zone.AddComponent<BoxCollider2D>();
    area.SetSize({4, 4});
    area.SetIsTrigger(true);
    auto& wind = zone.AddComponent<AreaEffector2D>();
    wind.SetForceAngle(90);
    wind.SetForceMagnitude(10);

    Rigidbody2D& light = Ball({0, 0}, 0.5f);
    // A second shape in the area does not push it twice.
    engine()
        .CreateGameObject("second shape", &light.transform())
        .AddComponent<CircleCollider2D>()
        .SetRadius(0.4f);
    // At 1.2 apart with radii of 0.5, the three balls in the area do not touch, so their speeds
    // come from the wind alone.
    Rigidbody2D& heavy = Ball({1.2f, 0}, 0.5f);
    heavy.SetMass(2);
    Rigidbody2D& outside = Ball({10, 0}, 0.5f);
    Rigidbody2D& still = Ball({-1.2f, 0}, 0.5f, RigidbodyType2D::Kinematic);

    runner().Advance(0.2);
    // Pushed from the step after the first touch: 9 of the 10 steps.
    EXPECT_NEAR(light.velocity().y, 10 * 0.18f, 1e-3f);
    EXPECT_NEAR(light.velocity().x, 0, 1e-5f);
    EXPECT_NEAR(heavy.velocity().y, light.velocity().y / 2, 1e-4f)
        << "a body of twice the mass, half the speed";
    EXPECT_EQ(outside.velocity(), Vector2{});
    EXPECT_EQ(still.velocity(), Vector2{});

    // Well past the area's top edge, some steps after the touch ended.
    ASSERT_TRUE(runner().RunUntil([&] { return light.position().y > 3.5f; }));
    // The area's top is at 2 and the ball's radius 0.5, so contact ends near 2.5. With no gravity
    // and no drag outside, the speed must then stay exactly equal.
    const Vector2 leaving = light.velocity();
    runner().Advance(0.5);
    EXPECT_EQ(light.velocity(), leaving) << "out of the area, nothing pushes it";

    // Drag slows what moves inside; the push turns with the zone unless it is global.
    wind.SetForceMagnitude(0);
    wind.SetDrag(2);
    Rigidbody2D& slowed = Ball({0, -1}, 0.3f);
    slowed.SetVelocity({1, 0});
    runner().Advance(0.5);
    // Drag of 2 over half a second leaves about e^-1 = 0.37 of the speed, which the two bounds
    // enclose.
    EXPECT_LT(slowed.velocity().x, 0.5f);
    EXPECT_GT(slowed.velocity().x, 0.2f);

    struct Turn {
        const char* name;
        float zoneDegrees;
        float forceAngle;
        bool global;
        Vector2 direction;
    };
    const Turn turns[] = {
        {"local angle turns with the zone", 90, 0, false, {0, 1}},
        {"global angle ignores the zone's turn", 90, 0, true, {1, 0}},
        {"angle of the force itself", 0, 180, false, {-1, 0}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        zone.transform().SetEulerAngles({0, 0, t.zoneDegrees});
        wind.SetDrag(0);
        wind.SetForceMagnitude(10);
        wind.SetForceAngle(t.forceAngle);
        wind.SetUseGlobalAngle(t.global);
        // Checks the force as calculated, before a step runs; the ball afterwards shows that the
        // simulation pushes the same way.
        EXPECT_NEAR((wind.Force() - t.direction * 10).Magnitude(), 0, 1e-4f);
        Rigidbody2D& ball = Ball({0, 0}, 0.3f);
        runner().Advance(0.1);
        // Compares directions alone, since the speed depends on how many steps the push lasted.
        EXPECT_NEAR((ball.velocity().Normalized() - t.direction).Magnitude(), 0, 1e-3f);
        // Removed at once, or the next ball would be put into this one.
        engine().DestroyImmediate(ball.gameObject());
    }
}

TEST_F(Bodies2DTest, TriggersHearEachEnterAndExitOnce) {
    world().SetGravity({});
    auto& zone = Wall({0, 0}, {2, 2});
    zone.SetIsTrigger(true);
    auto& zoneHeard = zone.gameObject().AddComponent<ContactRecorder>();

    Rigidbody2D& passing = Ball({-3, 0}, 0.5f);
    passing.SetVelocity({5, 0});
    auto& passingHeard = passing.gameObject().AddComponent<ContactRecorder>();
    runner().Advance(2);
    const std::vector<std::string> through = {"trigger enter", "trigger stay", "trigger exit"};
    // Story folds repeated events into one entry, which is why some thirty stays appear once;
    // Count gives the real number.
    EXPECT_EQ(zoneHeard.Story(), through);
    EXPECT_EQ(passingHeard.Story(), through);
    // Overlapping while x is within 1.5 of the centre: 0.6 s, 30 steps.
    EXPECT_NEAR(zoneHeard.Count("trigger stay"), 29, 1);
    EXPECT_EQ(zoneHeard.First("trigger enter")->other, &ColliderOf(passing));
    EXPECT_EQ(passingHeard.First("trigger exit")->other, &zone);
    EXPECT_EQ(passing.velocity(), Vector2(5, 0)) << "a trigger does not stop what passes";

    // Leaving the world inside the zone is an exit, heard at once; coming back is an enter.
    zoneHeard.heard.clear();
    Rigidbody2D& resting = Ball({0, 0}, 0.5f);
    runner().Advance(0.1);
    ColliderOf(resting).SetEnabled(false);
    // No step has run since the shape was disabled, so the exit came from the call itself.
    EXPECT_EQ(zoneHeard.Story(), (std::vector<std::string>{"trigger enter", "trigger stay", "trigger exit"}));
    ColliderOf(resting).SetEnabled(true);
    runner().Advance(0.1);
    engine::Destroy(resting.gameObject());
    // Unlike the disabling above, the destroyed object is given a step before its exit is
    // expected.
    runner().Step();
    EXPECT_EQ(zoneHeard.Story(), (std::vector<std::string>{"trigger enter", "trigger stay", "trigger exit",
                                                           "trigger enter", "trigger stay", "trigger exit"}));
    EXPECT_EQ(world().touchCount(), 0u);

    // A disabled receiver hears nothing.
    zoneHeard.heard.clear();
    zoneHeard.SetEnabled(false);
    Ball({0, 0}, 0.5f);
    runner().Advance(0.1);
    EXPECT_TRUE(zoneHeard.heard.empty());
}

TEST_F(Bodies2DTest, PointQueriesFindMovingBodiesWhereTheyAreNow) {
    Wall({0, -10}, {10, 1});
    Rigidbody2D& ball = Ball({0, 0}, 0.5f);
    for (int frame = 0; frame < 60; ++frame) {
        runner().Step();
        ASSERT_EQ(Physics2D::OverlapPoint(ball.position()), &ColliderOf(ball)) << "frame " << frame;
    }
    EXPECT_LT(ball.position().y, -1.5f);
    // The ball is more than 1.5 below with a radius of 0.5, so its starting place must be empty.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    // A shape on a child of a turning body turns with it.
    auto& wheelObject = engine().CreateGameObject("wheel");
    wheelObject.transform().SetPosition(Vector2{20, 0});
    auto& wheel = wheelObject.AddComponent<Rigidbody2D>();
    wheel.SetBodyType(RigidbodyType2D::Kinematic);
    auto& spoke = engine().CreateGameObject("spoke", &wheelObject.transform());
    spoke.transform().SetLocalPosition({2, 0, 0});
    auto& tip = spoke.AddComponent<BoxCollider2D>();
    tip.SetSize({0.5f, 0.5f});
    // Found before a step has run: a new shape can be queried at once.
    EXPECT_EQ(Physics2D::OverlapPoint({22, 0}), &tip);
    wheel.SetAngularVelocity(90);
    runner().Advance(1);
    EXPECT_NEAR(wheel.rotation(), 90, 0.01f);
    // A quarter turn about (20, 0) carries the tip from 2 to the right to 2 above.
    EXPECT_EQ(Physics2D::OverlapPoint({20, 2}), &tip);
    EXPECT_EQ(Physics2D::OverlapPoint({22, 0}), nullptr);
}

TEST_F(Bodies2DTest, FrozenAxesHoldAgainstImpulses) {
    struct Case {
        const char* name;
        int constraints;
        bool xMoves;
        bool yMoves;
    };
    const Case cases[] = {
        {"free", engine::kFreezeNone, true, true},
        {"x frozen", engine::kFreezePositionX, false, true},
        {"y frozen", engine::kFreezePositionY, true, false},
        {"both frozen", engine::kFreezePosition, false, false},
    };
    world().SetGravity({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D& ball = Ball({1, 1}, 0.5f);
        ball.SetConstraints(c.constraints);
        // With a mass of 1 the impulse sets a velocity of (3, 4); half a second moves a free axis
        // by 1.5 or 2, from 1 to 2.5 or 3.
        ball.AddForce({3, 4}, ForceMode2D::Impulse);
        runner().Advance(0.5);
        EXPECT_EQ(std::abs(ball.position().x - 1) > 1, c.xMoves) << ball.position().x;
        EXPECT_EQ(std::abs(ball.position().y - 1) > 1, c.yMoves) << ball.position().y;
        EXPECT_NEAR(ball.position().x, c.xMoves ? 2.5f : 1, 0.01f);
        EXPECT_NEAR(ball.position().y, c.yMoves ? 3 : 1, 0.01f);

        // Put somewhere else, the frozen axis holds there.
        ball.SetPosition({-5, -5});
        // Without this the second impulse would add to the velocity left from the first.
        ball.SetVelocity({});
        ball.AddForce({3, 4}, ForceMode2D::Impulse);
        runner().Advance(0.5);
        EXPECT_NEAR(ball.position().x, c.xMoves ? -3.5f : -5, 0.01f);
        EXPECT_NEAR(ball.position().y, c.yMoves ? -3 : -5, 0.01f);
        Clear();
    }

    // A ball on a slope rolls; one with its rotation frozen slides without turning.
    world().SetGravity({0, -10});
    Wall({0, 0}, {20, 1}, -30);
    Rigidbody2D& rolling = Ball({-3, 3}, 0.5f);
    Rigidbody2D& sliding = Ball({3, 0}, 0.5f);
    sliding.SetConstraints(engine::kFreezeRotation);
    runner().Advance(1.5);
    EXPECT_GT(std::abs(rolling.rotation()), 30);
    // Exactly 0, as a frozen rotation must take no turn at all from friction on the slope.
    EXPECT_EQ(sliding.rotation(), 0);
    EXPECT_GT(sliding.velocity().Magnitude(), 1) << "it still slides down";
}

TEST_F(Bodies2DTest, ATransformMovedByCodeTakesItsBodyAlong) {
    Wall({0, -0.5f}, {20, 1});
    Rigidbody2D& ball = Ball({0, 3}, 0.5f);
    runner().Advance(2);
    ASSERT_NEAR(ball.position().y, 0.5f, 0.02f);

    ball.transform().SetPosition({4, 5, 0});
    runner().Step();
    EXPECT_NEAR(ball.position().x, 4, 1e-4f);
    // The tolerance leaves room for the fall of the one step a frame can run.
    EXPECT_NEAR(ball.position().y, 5, 0.01f);
    runner().Advance(2);
    EXPECT_NEAR(ball.position().x, 4, 1e-4f);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f) << "it fell again from where it was put";

    // Set on the body, the transform follows at once.
    ball.SetPosition({-2, 7});
    // No step lies between the call and this check, unlike the move by transform above, which is
    // checked after a frame.
    EXPECT_EQ(static_cast<Vector2>(ball.transform().position()), Vector2(-2, 7));
    ball.SetRotation(45);
    EXPECT_NEAR(ball.transform().eulerAngles().z, 45, 1e-3f);

    // Made kinematic, it no longer falls; taken out of the world and back, it keeps its velocity.
    ball.SetBodyType(RigidbodyType2D::Kinematic);
    // Clears the speed from before, since a kinematic body keeps moving at its velocity.
    ball.SetVelocity({});
    runner().Advance(0.5);
    EXPECT_NEAR(ball.position().y, 7, 1e-4f);
    ball.SetBodyType(RigidbodyType2D::Dynamic);
    ball.SetVelocity({1, 0});
    ball.SetEnabled(false);
    runner().Advance(0.5);
    EXPECT_EQ(ball.position(), Vector2(-2, 7)) << "out of the world it does not move";
    // Disabling the body takes away its motion but not its collider, so a query still finds the
    // shape.
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 7}), &ColliderOf(ball)) << "its shape stays as a still one";
    ball.SetEnabled(true);
    EXPECT_EQ(ball.velocity(), Vector2(1, 0));
    runner().Advance(0.2);
    // 0.2 seconds at 1 unit a second leads to about -1.8.
    EXPECT_GT(ball.position().x, -1.9f);
}

// Loops without end and is resumed by the world's steps; each wait gives the number of steps that
// ran since. Both arguments are references, and a coroutine does not copy what they refer to, so
// they must outlive its last resumption.
engine::Routine CountFixedSteps(const engine::PhysicsWorld2D& world, std::vector<std::int64_t>& waits) {
    for (;;) {
        waits.push_back(co_await engine::WaitForFixedStep(world));
    }
}

TEST_F(Bodies2DTest, ARoutineWaitsForTheNextFixedStepAndHearsHowManyRan) {
    auto& host = engine().CreateGameObject("host").AddComponent<engine::GameBehaviour>();
    std::vector<std::int64_t> waits;
    host.StartCoroutine(CountFixedSteps(world(), waits));

    // 60 frames a second over steps of 50 a second: one step or none in a frame.
    runner().StepFrames(60);
    EXPECT_EQ(world().stepCount(), 50);
    // In 60 frames 50 steps ran, so ten frames had none and left the routine waiting.
    EXPECT_EQ(waits, std::vector<std::int64_t>(50, 1)) << "resumed in each frame that ran a step";

    // Long frames run several steps; the wait says how many.
    waits.clear();
    for (int i = 0; i < 4; ++i) {
        runner().StepBy(0.05);
    }
    // Each frame adds 0.05 seconds, two and a half steps. The first runs 2 and leaves 0.01 over,
    // the second has 0.06 and runs 3, and the pair repeats.
    EXPECT_EQ(waits, (std::vector<std::int64_t>{2, 3, 2, 3}));
    EXPECT_EQ(world().stepCount(), 60);
}

}  // namespace
