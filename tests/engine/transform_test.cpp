/*
 * Checks how transforms combine position, rotation and scale through a parent chain, and how
 * reparenting, sibling order and activity follow from it. The fixture tests build small
 * hierarchies through engine(), change them and read the result back from the transforms, with a
 * small tolerance where rotation and scale bring rounding. The quaternion test works on plain
 * values and needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class TransformTest : public test::EngineTest {};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(TransformTest, WorldValuesComposeThroughTheHierarchy) {
    auto& parent = engine().CreateGameObject("parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    parent.SetLocalEulerAngles({0, 0, 90});
    auto& child = engine().CreateGameObject("child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees to (0, 2, 0), then moved by
    // the parent's (10, 0, 0).
    ExpectNear(child.position(), {10, 2, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    EXPECT_NEAR(child.eulerAngles().z, 90, 1e-3);
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({3, -4, 1})), {3, -4, 1});
    child.SetPosition({0, 0, 0});
    ExpectNear(child.position(), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalAsAsked) {
    auto& a = engine().CreateGameObject("a").transform();
    a.SetPosition({5, 5, 0});
    auto& b = engine().CreateGameObject("b").transform();
    b.SetPosition({1, 2, 0});
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 0});
    // With the world position kept, the local one takes up the difference: (1, 2) - (5, 5) = (-4,
    // -3).
    ExpectNear(b.localPosition(), {-4, -3, 0});
    b.SetParent(nullptr, true);
    b.SetParent(&a, false);
    ExpectNear(b.localPosition(), {1, 2, 0});
    ExpectNear(b.position(), {6, 7, 0});
    // b already hangs under a, so this would close a cycle.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
}

TEST_F(TransformTest, SiblingOrder) {
    auto& p = engine().CreateGameObject("p").transform();
    auto& x = engine().CreateGameObject("x", &p).transform();
    auto& y = engine().CreateGameObject("y", &p).transform();
    auto& z = engine().CreateGameObject("z", &p).transform();
    EXPECT_EQ(z.GetSiblingIndex(), 2);
    z.SetAsFirstSibling();
    EXPECT_EQ(&p.GetChild(0), &z);
    // An index past the end means last place: z, x, y becomes z, y, x.
    x.SetSiblingIndex(99);
    EXPECT_EQ(&p.GetChild(2), &x);
    EXPECT_EQ(y.GetSiblingIndex(), 1);
    EXPECT_THROW((void)p.GetChild(3), std::out_of_range);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    auto& off = engine().CreateGameObject("off");
    off.SetActive(false);
    auto& x = engine().CreateGameObject("x");
    x.transform().SetParent(&off.transform());
    EXPECT_TRUE(x.activeSelf());
    EXPECT_FALSE(x.activeInHierarchy());
    x.transform().SetParent(nullptr);
    EXPECT_TRUE(x.activeInHierarchy());
}

TEST(QuaternionTest, EulerRoundTrip) {
    for (const Vector3 e : {Vector3{0, 0, 45}, Vector3{30, 0, 0}, Vector3{0, 270, 0}, Vector3{10, 20, 30}}) {
        ExpectNear(Quaternion::Euler(e).EulerAngles(), e);
    }
}

}  // namespace
