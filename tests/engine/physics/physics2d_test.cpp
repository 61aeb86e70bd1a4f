/*
 * Checks the 2D overlap queries and the fixed-step clock against a live engine supplied by the
 * base fixture. The fixture's helpers build one game object per collider, and Hits runs a query
 * through a local buffer and returns just the filled part, so tests can compare whole lists of
 * pointers. Several of those comparisons depend on order, which makes the order in which a test
 * creates its colliders part of its setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics2d.h"
#include "support/engine_fixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Handle;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;

// What the game hangs on a board cell, found back through the hit's object.
class Cell : public engine::Behaviour {
  public:
    explicit Cell(int index_) : index(index_) {}
    int index;
};

// Samples the step count once per Update, so seen[i] tells how many physics steps had run by this
// object's Update number i.
class StepWatcher : public engine::Behaviour {
  public:
    void Update() override { seen.push_back(engine::PhysicsWorld2D::Of(engine()).stepCount()); }
    std::vector<std::int64_t> seen;
};

class Physics2DTest : public test::EngineTest {
  protected:
    CircleCollider2D& Circle(Vector2 at, float radius, engine::Transform* parent = nullptr) {
        auto& object = engine().CreateGameObject("circle", parent);
        object.transform().SetPosition(at);
        auto& collider = object.AddComponent<CircleCollider2D>();
        collider.SetRadius(radius);
        return collider;
    }
    BoxCollider2D& Box(Vector2 at, Vector2 size, float degrees = 0) {
        auto& object = engine().CreateGameObject("box");
        object.transform().SetPosition(at);
        object.transform().SetEulerAngles({0, 0, degrees});
        auto& collider = object.AddComponent<BoxCollider2D>();
        collider.SetSize(size);
        return collider;
    }
    std::vector<Collider2D*> Hits(Vector2 point, float radius, int mask = Physics2D::kDefaultRaycastLayers) {
        // Room for 100 hits; a test that expects more has to use its own buffer or
        // OverlapCircleAll.
        std::array<Collider2D*, 100> buffer{};
        const int count = Physics2D::OverlapCircleNonAlloc(point, radius, buffer, mask);
        // The returned count marks the end of the written slots; those after it still hold the
        // initial nulls.
        return {buffer.begin(), buffer.begin() + count};
    }
    std::size_t PhysicsWorldColliders() { return engine::PhysicsWorld2D::Of(engine()).colliderCount(); }
};

TEST_F(Physics2DTest, HitsComeInCreationOrderWhateverTheirPlace) {
    // A seeded shuffle of a grid, so that creation order and place disagree.
    std::vector<Vector2> places;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            places.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    }
    // The permutation std::shuffle makes from a given seed may differ between standard libraries.
    // The test holds for any of them, because the expected list is built from the shuffled places.
    std::shuffle(places.begin(), places.end(), std::mt19937(7));
    std::vector<Collider2D*> created;
    for (std::size_t i = 0; i < places.size(); ++i) {
        auto& c = Circle(places[i], 0.3f);
        c.gameObject().AddComponent<Cell>(static_cast<int>(i));
        created.push_back(&c);
    }

    const Vector2 centre{2.5f, 2.5f};
    const float radius = 1.5f;
    std::vector<Collider2D*> expected;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Two circles touch when their centres are no further apart than the sum of their radii,
        // here 1.5 + 0.3 = 1.8. Walking the places in creation order also puts the expected hits
        // in that order.
        if (Vector2::Distance(places[i], centre) <= radius + 0.3f) {
            expected.push_back(created[i]);
        }
    }
    // Places lie 0.5, 1.5 or 2.5 from the centre on each axis. Four are at distance 0.71 and eight
    // at 1.58, all within 1.8; the next nearest, at 2.12, are out. The count guards against a
    // comparison of two empty lists.
    ASSERT_EQ(expected.size(), 12u);
    const auto hits = Hits(centre, radius);
    EXPECT_EQ(hits, expected);
    for (Collider2D* hit : hits) {
        const Cell* cell = hit->GetComponent<Cell>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(created[static_cast<std::size_t>(cell->index)], hit);
    }
    // The single-hit query returns the earliest created hit, not the nearest one.
    EXPECT_EQ(Physics2D::OverlapCircle(centre, radius), expected.front());
    EXPECT_EQ(Physics2D::OverlapCircleAll(centre, radius), expected);
}

TEST_F(Physics2DTest, ShapesFollowTheirTransform) {
    struct Case {
        const char* name;
        bool box;
        Vector3 position;
        float degrees;
        Vector3 scale;
        Vector2 offset;
        Vector2 point;
        float radius;
        bool hit;
    };
    // The position, turn, scale and offset of each case are applied to a circle of radius 1 or a
    // box of 2 by 2, and the query circle is given by point and radius. In the turned offset case,
    // (1, 0) doubles to (2, 0) and turns by 90 degrees to (0, 2); with its radius doubled to 2 the
    // circle reaches y = 4, and the query reaches down to 3.95.
    const Case cases[] = {
        {"circle reach adds up", false, {0, 0, 0}, 0, {1, 1, 1}, {}, {1.4f, 0}, 0.5f, true},
        {"circle just out of reach", false, {0, 0, 0}, 0, {1, 1, 1}, {}, {1.6f, 0}, 0.5f, false},
        {"circle radius takes the larger scale", false, {0, 0, 0}, 0, {1, 3, 1}, {}, {1.9f, 0}, 0.5f, true},
        {"circle offset is scaled and turned",
         false,
         {0, 0, 0},
         90,
         {2, 2, 1},
         {1, 0},
         {0, 4.05f},
         0.1f,
         true},
        {"box corner region is rounded", true, {0, 0, 0}, 0, {1, 1, 1}, {}, {1.4f, 1.4f}, 0.5f, false},
        {"box edge", true, {0, 0, 0}, 0, {1, 1, 1}, {}, {1.4f, 0}, 0.45f, true},
        {"box turned 45 degrees reaches along the diagonal",
         true,
         {0, 0, 0},
         45,
         {1, 1, 1},
         {},
         {1.6f, 0},
         0.3f,
         true},
        {"box turned 45 degrees misses the unturned corner",
         true,
         {0, 0, 0},
         45,
         {1, 1, 1},
         {},
         {0.95f, 0.95f},
         0.05f,
         false},
        {"box scale stretches it", true, {5, 0, 0}, 0, {4, 1, 1}, {}, {8.9f, 0}, 0.0f, true},
        {"box negative scale still has a size", true, {5, 0, 0}, 0, {-4, 1, 1}, {}, {1.1f, 0}, 0.0f, true},
        {"box offset", true, {0, 0, 0}, 0, {1, 1, 1}, {0, 3}, {0, 3.9f}, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = engine().CreateGameObject(c.name);
        object.transform().SetPosition(c.position);
        object.transform().SetEulerAngles({0, 0, c.degrees});
        object.transform().SetLocalScale(c.scale);
        Collider2D* collider = nullptr;
        if (c.box) {
            auto& box = object.AddComponent<BoxCollider2D>();
            // Half extents of 1 put a corner at (1, 1), which is 0.57 from (1.4, 1.4) and so
            // beyond a radius of 0.5, although each axis alone differs by just 0.4. Turned by 45
            // degrees, the corner lies on the x axis at 1.41, past the 1.3 that the query reaches.
            // A scale of 4 or -4 about x = 5 covers 1 to 9.
            box.SetSize({2, 2});
            collider = &box;
        } else {
            auto& circle = object.AddComponent<CircleCollider2D>();
            // With scale (1, 3) the radius becomes 3, so the query at 1.9 hits; the x scale alone
            // would reach 1 and miss the query's near edge at 1.4.
            circle.SetRadius(1);
            collider = &circle;
        }
        collider->SetOffset(c.offset);
        const auto hits = Hits(c.point, c.radius);
        // Counts this case's own collider, which also shows that it is not reported twice.
        EXPECT_EQ(std::count(hits.begin(), hits.end(), collider), c.hit ? 1 : 0);
        engine().DestroyImmediate(object);
    }
}

// No frame runs between the changes and the queries, so a query must itself reflect a moved parent
// or a new radius. Moving the parent by 10 carries the child from x = 1 to 11, and a radius of 2
// then stretches it to 13, past the point at 12.5.
TEST_F(Physics2DTest, QueriesSeeTransformChangesOfTheSameFrame) {
    auto& parent = engine().CreateGameObject("board");
    auto& c = Circle({1, 0}, 0.25f, &parent.transform());
    ASSERT_EQ(Physics2D::OverlapPoint({1, 0}), &c);
    parent.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), &c);
    c.SetRadius(2);
    EXPECT_EQ(Physics2D::OverlapPoint({12.5f, 0}), &c);
}

TEST_F(Physics2DTest, OverlapPointFindsTheShapesUnderIt) {
    auto& box = Box({0, 0}, {2, 1});
    auto& circle = Circle({0.5f, 0}, 0.6f);
    Box({5, 5}, {1, 1});
    std::array<Collider2D*, 4> buffer{};
    // The point is inside the box's half extents of 1 by 0.5 and 0.45 from the circle's centre,
    // within its radius of 0.6. The far box must not appear, though the buffer has room for it.
    ASSERT_EQ(Physics2D::OverlapPointNonAlloc({0.9f, 0.2f}, buffer), 2);
    EXPECT_EQ(buffer[0], &box);
    EXPECT_EQ(buffer[1], &circle);
    // Both points are well outside the circle, so the box decides alone: its top edge is at y =
    // 0.5, between 0.45 and 0.55.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.9f, 0.45f}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.9f, 0.55f}), nullptr);
    // The circle's right edge is at 0.5 + 0.6 = 1.1.
    EXPECT_TRUE(circle.OverlapPoint({1.05f, 0}));
    EXPECT_FALSE(circle.OverlapPoint({1.15f, 0}));
}

TEST_F(Physics2DTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    auto& first = Circle({0, 0}, 1);
    auto& inactive = Circle({0, 0}, 1);
    auto& disabled = Circle({0, 0}, 1);
    auto& doomed = Circle({0, 0}, 1);
    auto& doomedObject = Circle({0, 0}, 1);
    auto& underInactiveParent = Circle({0, 0}, 1);
    auto& parent = engine().CreateGameObject("parent");
    underInactiveParent.transform().SetParent(&parent.transform());
    auto& last = Circle({0, 0}, 1);
    ASSERT_EQ(Hits({0, 0}, 0.1f).size(), 7u);

    // Colliders drop out in different ways here: through their own object, their own enabled flag,
    // or an inactive parent. One more is destroyed as a component and another along with its whole
    // object.
    inactive.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    parent.SetActive(false);
    engine::Destroy(doomed);
    engine::Destroy(doomedObject.gameObject());
    // Taken while the collider still exists; it tests false once the collider is gone, whereas the
    // reference doomed must not be used after that.
    const Handle<Collider2D> doomedHandle(doomed);
    runner().Step();
    ASSERT_FALSE(doomedHandle);
    EXPECT_EQ(Hits({0, 0}, 0.1f), (std::vector<Collider2D*>{&first, &last}));
    // The world's own count falls to two, so inactive and disabled colliders leave it rather than
    // being filtered out by each query.
    EXPECT_EQ(PhysicsWorldColliders(), 2u);

    // Back in the world, each takes its old place in the order.
    parent.SetActive(true);
    inactive.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(Hits({0, 0}, 0.1f),
              (std::vector<Collider2D*>{&first, &inactive, &disabled, &underInactiveParent, &last}));
}

TEST_F(Physics2DTest, ABufferIsNeverOverrun) {
    std::vector<Collider2D*> created;
    for (int i = 0; i < 120; ++i) {
        // The centres run from x = 0 to 0.119, so all 120 circles cover the query at the origin
        // and only the buffer limits the result.
        created.push_back(&Circle({0.001f * static_cast<float>(i), 0}, 0.5f));
    }
    std::array<Collider2D*, 100> buffer{};
    ASSERT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.1f, buffer), 100);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), created.begin())) << "the first hundred created";

    std::array<Collider2D*, 5> small{};
    // The 120th collider cannot be among the first five hits, so finding it still in slots 3 and 4
    // proves that nothing was written past the span of three.
    Collider2D* const sentinel = created.back();
    small[3] = small[4] = sentinel;
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.1f, std::span(small).first(3)), 3);
    EXPECT_EQ(small[2], created[2]);
    EXPECT_EQ(small[3], sentinel);
    EXPECT_EQ(small[4], sentinel);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.1f, std::span<Collider2D*>()), 0);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 120u);
}

TEST_F(Physics2DTest, LayerMasksAndTriggers) {
    auto& plain = Circle({0, 0}, 1);
    auto& ignored = Circle({0, 0}, 1);
    ignored.SetLayer(Physics2D::kIgnoreRaycastLayer);
    auto& high = Circle({0, 0}, 1);
    high.SetLayer(31);
    auto& trigger = Circle({0, 0}, 1);
    trigger.SetIsTrigger(true);

    // A query radius of 0 acts as a point, which all four circles cover, so only the layer mask
    // and the trigger setting choose the hits. The default mask leaves out the ignore-raycast
    // layer.
    EXPECT_EQ(Hits({0, 0}, 0), (std::vector<Collider2D*>{&plain, &high, &trigger}));
    EXPECT_EQ(Hits({0, 0}, 0, Physics2D::kAllLayers).size(), 4u);
    // Bit 31 is the sign bit of an int, so this mask is negative and must still select layer 31.
    EXPECT_EQ(Hits({0, 0}, 0, 1 << 31), (std::vector<Collider2D*>{&high}));
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Hits({0, 0}, 0), (std::vector<Collider2D*>{&plain, &high}));
}

TEST_F(Physics2DTest, TheWorldStepsOnScaledTimeBeforeUpdate) {
    auto& world = engine::PhysicsWorld2D::Of(engine());
    // 1/32 is exact in binary, so adding up steps brings in no rounding that could shift the
    // counts below.
    world.fixedDeltaTime = 1.0f / 32;
    auto& watcher = engine().CreateGameObject("watcher").AddComponent<StepWatcher>();
    runner().StepFrames(2);
    EXPECT_EQ(watcher.seen, (std::vector<std::int64_t>{0, 1}))
        << "the step due in a frame comes before its Update";
    // Takes off the two frames already run, so that one second has passed in all and 32 steps are
    // due.
    runner().Advance(1.0 - 2 * runner().step());
    EXPECT_EQ(world.stepCount(), 32);
    // At half speed one real second gives 0.5 / (1/32) = 16 more steps, 32 + 16 = 48; at scale 0
    // the count stands still.
    engine().SetTimeScale(0.5f);
    runner().Advance(1.0);
    EXPECT_EQ(world.stepCount(), 48);
    engine().SetTimeScale(0);
    runner().Advance(1.0);
    EXPECT_EQ(world.stepCount(), 48);
}

}  // namespace
