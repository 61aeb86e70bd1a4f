#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectOf;
using engine::ui::RectTransform;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

class RectTransformTest : public test::UiTest {
  protected:
    RectTransform& Make(const std::string& name, engine::Transform* parent = nullptr) {
        return *RectOf(engine().CreateGameObject<RectTransform>(name, parent).transform());
    }
    // 400 x 200 with its lower left corner at the screen origin.
    RectTransform& Root() {
        RectTransform& root = Make("root");
        root.SetSizeDelta({400, 200});
        root.SetAnchoredPosition({200, 100});
        return root;
    }
};

struct Placement {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect screen;
};

class RectPlacementTest : public RectTransformTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(RectPlacementTest, AnchorsPivotAndOffsetPlaceTheRectangleInItsParent) {
    const Placement& p = GetParam();
    RectTransform& root = Root();
    RectTransform& child = Make("child", &root);
    child.SetAnchors(p.anchorMin, p.anchorMax);
    child.SetPivot(p.pivot);
    child.SetAnchoredPosition(p.anchoredPosition);
    child.SetSizeDelta(p.sizeDelta);
    ExpectRect(child.screenRect(), p.screen);
    ExpectRect(child.rect(),
               {-p.pivot.x * p.screen.width, -p.pivot.y * p.screen.height, p.screen.width, p.screen.height});
    const auto corners = child.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    EXPECT_NEAR(corners[1].y, p.screen.y + p.screen.height, 1e-3);
    EXPECT_NEAR(corners[3].x, p.screen.x + p.screen.width, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RectPlacementTest,
    ::testing::Values(
        Placement{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        Placement{"CentredAndMoved",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {30, -20},
                  {100, 50},
                  {180, 55, 100, 50}},
        Placement{"StretchedWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 380, 180}},
        Placement{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}, {10, 140, 50, 50}},
        Placement{"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 400, 30}},
        Placement{"RightEdgeMiddle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {40, 20}, {355, 90, 40, 20}},
        Placement{
            "LowerHalfPivotOffCentre", {0, 0}, {1, 0.5f}, {0.25f, 0}, {0, 0}, {0, 0}, {0, 0, 400, 100}}),
    test::CaseName());

TEST_F(RectTransformTest, ParentChangesReachStretchedDescendants) {
    RectTransform& root = Root();
    RectTransform& panel = Make("panel", &root);
    panel.Stretch(10);
    RectTransform& inner = Make("inner", &panel);
    inner.SetAnchors({0, 0}, {1, 0});
    inner.SetPivot({0.5f, 0});
    inner.SetSizeDelta({0, 20});
    ExpectRect(inner.screenRect(), {10, 10, 380, 20});

    root.SetSizeDelta({600, 300});  // grows around its pivot at (200, 100)
    ExpectRect(panel.screenRect(), {-90, -40, 580, 280});
    ExpectRect(inner.screenRect(), {-90, -40, 580, 20});

    root.SetPivot({0, 0});  // the pivot stays put, so the rectangle now starts there
    ExpectRect(inner.screenRect(), {210, 110, 580, 20});
}

TEST_F(RectTransformTest, SizeAndEdgeHelpersWorkAgainstTheParent) {
    RectTransform& root = Root();
    RectTransform& child = Make("child", &root);
    child.Stretch();
    child.SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 100);
    EXPECT_NEAR(child.sizeDelta().x, -300, 1e-3);
    EXPECT_NEAR(child.size().x, 100, 1e-3);

    RectTransform& bar = Make("bar", &root);
    bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
    ExpectRect(bar.screenRect(), {335, 145, 60, 40});

    bar.SetOffsetMin({-10, -10});
    EXPECT_NEAR(bar.offsetMin().x, -10, 1e-3);
    EXPECT_NEAR(bar.offsetMin().y, -10, 1e-3);
    EXPECT_NEAR(bar.offsetMax().x, -5, 1e-3) << "moving one edge keeps the other";
}

TEST_F(RectTransformTest, PositionWritesMoveTheAnchoredPosition) {
    RectTransform& root = Root();
    RectTransform& child = Make("child", &root);
    child.SetAnchors({0, 0}, {0, 0});
    child.SetPosition({50, 60, 0});
    EXPECT_NEAR(child.anchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(child.anchoredPosition().y, 60, 1e-3);
    child.SetLocalPosition({0, 0, 0});  // the parent's pivot: its centre
    EXPECT_NEAR(child.anchoredPosition().x, 200, 1e-3);
    EXPECT_NEAR(child.anchoredPosition().y, 100, 1e-3);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlaceOrAnchoredPositionAsAsked) {
    RectTransform& a = Root();
    RectTransform& b = Make("b");
    b.SetSizeDelta({100, 100});
    b.SetAnchoredPosition({400, 400});
    RectTransform& child = Make("child", &a);
    child.SetSizeDelta({20, 20});
    child.SetAnchoredPosition({10, 0});
    const Rect before = child.screenRect();

    child.SetParent(&b, true);
    ExpectRect(child.screenRect(), before);
    EXPECT_NEAR(child.anchoredPosition().x, -190, 1e-3);

    child.SetParent(&a, false);
    child.SetAnchoredPosition({10, 0});
    child.SetParent(&b, false);
    EXPECT_NEAR(child.anchoredPosition().x, 10, 1e-3);
    ExpectRect(child.screenRect(), {400, 390, 20, 20});
}

TEST_F(RectTransformTest, ChildCreatedUnderAnOffCentrePivotSitsAtTheAnchor) {
    RectTransform& root = Root();
    root.SetPivot({0, 0});  // now spans (200, 100) to (600, 300)
    RectTransform& child = Make("child", &root);
    child.SetSizeDelta({10, 10});
    EXPECT_NEAR(child.position().x, 400, 1e-3) << "before any of its own setters ran";
    RectTransform& bare = Make("bare", &root);
    EXPECT_NEAR(bare.position().x, 400, 1e-3);
    EXPECT_NEAR(bare.position().y, 200, 1e-3);
}

TEST_F(RectTransformTest, HitTestsFollowScaleAndRotation) {
    RectTransform& root = Root();
    RectTransform& child = Make("child", &root);
    child.SetSizeDelta({100, 20});  // centred at (200, 100)
    EXPECT_TRUE(child.ContainsScreenPoint({245, 105}));
    EXPECT_FALSE(child.ContainsScreenPoint({200, 125}));

    root.SetLocalScale({2, 2, 1});
    EXPECT_TRUE(child.ContainsScreenPoint({290, 115})) << "scaled twice: 200 x 40 around the centre";
    ExpectRect(child.screenRect(), {100, 80, 200, 40});

    root.SetLocalScale({1, 1, 1});
    child.SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(child.ContainsScreenPoint({200, 140})) << "turned upright";
    EXPECT_FALSE(child.ContainsScreenPoint({240, 100}));
}

}  // namespace
