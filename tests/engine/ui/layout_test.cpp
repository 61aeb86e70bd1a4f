#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace {

using engine::Vector2;
using engine::ui::GridLayoutGroup;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

class LayoutTest : public test::UiTest {
  protected:
    LayoutTest() : canvas(MakeCanvas()) {}

    // Offset of a child's upper-left corner from its parent's, x right and y down.
    static Vector2 Offset(const RectTransform& child) {
        const auto c = child.screenRect();
        const auto p = dynamic_cast<const RectTransform&>(*child.parent()).screenRect();
        return {c.x - p.x, (p.y + p.height) - (c.y + c.height)};
    }
    static void ExpectOffsets(const RectTransform& parent, const std::vector<Vector2>& expected) {
        ASSERT_EQ(parent.childCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Vector2 o =
                Offset(dynamic_cast<const RectTransform&>(parent.GetChild(static_cast<int>(i))));
            EXPECT_NEAR(o.x, expected[i].x, 1e-3) << "child " << i;
            EXPECT_NEAR(o.y, expected[i].y, 1e-3) << "child " << i;
        }
    }
    void AddCells(engine::Transform& parent, int count, Vector2 size = {10, 10}) {
        for (int i = 0; i < count; ++i) {
            engine::ui::MakeImage(parent, engine::Color::White(), size, "cell" + std::to_string(i));
        }
    }
    template <class Group = GridLayoutGroup>
    Group& MakeGridOf(int children) {
        auto& rect = engine::ui::MakeRect(*canvas.rectTransform(), "grid", {400, 300});
        auto& grid = rect.gameObject().AddComponent<Group>();
        grid.cellSize = {100, 50};
        grid.spacing = {10, 10};
        grid.padding = {5, 5, 7, 3};
        AddCells(rect, children);
        return grid;
    }

    engine::ui::Canvas& canvas;
};

struct GridCase {
    const char* name;
    int children;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    engine::ui::Axis axis;
    TextAnchor alignment;
    std::vector<Vector2> offsets;
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {
  protected:
    // A grid of the case's children and settings, laid out; its offsets are checked.
    template <class Group = GridLayoutGroup>
    Group& LayOut(const GridCase& c) {
        auto& grid = MakeGridOf<Group>(c.children);
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.childAlignment = c.alignment;
        canvas.UpdateLayout();
        ExpectOffsets(grid.rectTransform(), c.offsets);
        return grid;
    }
};

TEST_P(GridLayoutTest, CellsFallIntoPlace) {
    auto& grid = LayOut(GetParam());
    for (engine::Transform* child : grid.rectTransform().children()) {
        EXPECT_EQ(dynamic_cast<RectTransform*>(child)->size(), (Vector2{100, 50}));
    }
}

using C = GridLayoutGroup::Constraint;
using K = GridLayoutGroup::Corner;
using engine::ui::Axis;
INSTANTIATE_TEST_SUITE_P(Configurations, GridLayoutTest,
                         ::testing::Values(GridCase{"ThreeColumns",
                                                    5,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::UpperLeft,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 7}, {115, 7}, {225, 7}, {5, 67}, {115, 67}}},
                                           GridCase{"CentredAcross",
                                                    5,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::UpperLeft,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperCenter,
                                                    {{40, 7}, {150, 7}, {260, 7}, {40, 67}, {150, 67}}},
                                           GridCase{"CentredBothWays",
                                                    5,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::UpperLeft,
                                                    Axis::Horizontal,
                                                    TextAnchor::MiddleCenter,
                                                    {{40, 97}, {150, 97}, {260, 97}, {40, 157}, {150, 157}}},
                                           GridCase{"FromLowerRight",
                                                    5,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::LowerRight,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{225, 67}, {115, 67}, {5, 67}, {225, 7}, {115, 7}}},
                                           GridCase{"ColumnsFirst",
                                                    5,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::UpperLeft,
                                                    Axis::Vertical,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 7}, {5, 67}, {115, 7}, {115, 67}, {225, 7}}},
                                           GridCase{"TwoRows",
                                                    5,
                                                    C::FixedRowCount,
                                                    2,
                                                    K::UpperLeft,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 7}, {115, 7}, {225, 7}, {5, 67}, {115, 67}}},
                                           GridCase{"FlexibleFitsThreeAcross",
                                                    4,
                                                    C::Flexible,
                                                    0,
                                                    K::UpperLeft,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 7}, {115, 7}, {225, 7}, {5, 67}}}),
                         test::CaseName());

TEST_F(LayoutTest, ABalancedGridCentresItsIncompleteLastLine) {
    auto& seven = MakeGridOf<engine::ui::BalancedGridLayoutGroup>(7);
    seven.constraint = C::FixedColumnCount;
    seven.constraintCount = 3;
    canvas.UpdateLayout();
    EXPECT_NEAR(Offset(dynamic_cast<RectTransform&>(seven.rectTransform().GetChild(6))).x, 115, 1e-3)
        << "the seventh cell moves one pitch to the middle";
    EXPECT_NEAR(Offset(dynamic_cast<RectTransform&>(seven.rectTransform().GetChild(3))).x, 5, 1e-3);

    seven.rectTransform().GetChild(6).gameObject().SetActive(false);
    canvas.UpdateLayout();
    EXPECT_NEAR(Offset(dynamic_cast<RectTransform&>(seven.rectTransform().GetChild(5))).x, 225, 1e-3)
        << "six: two full lines, nothing moves";
}

class BalancedGridTest : public GridLayoutTest {};

TEST_P(BalancedGridTest, TheLastLineSitsInTheMiddleOfItsLine) {
    LayOut<engine::ui::BalancedGridLayoutGroup>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Configurations, BalancedGridTest,
                         ::testing::Values(GridCase{"FiveAsThreeOverTwo",
                                                    5,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::UpperLeft,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperCenter,
                                                    {{40, 7}, {150, 7}, {260, 7}, {95, 67}, {205, 67}}},
                                           GridCase{"OneLineStaysAsItIs",
                                                    2,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::UpperLeft,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 7}, {115, 7}}},
                                           GridCase{"FromTheRightTheLastLineMovesLeft",
                                                    5,
                                                    C::FixedColumnCount,
                                                    3,
                                                    K::UpperRight,
                                                    Axis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{225, 7}, {115, 7}, {5, 7}, {170, 67}, {60, 67}}},
                                           GridCase{"ColumnsFirstShiftDown",
                                                    5,
                                                    C::FixedRowCount,
                                                    3,
                                                    K::UpperLeft,
                                                    Axis::Vertical,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 7}, {5, 67}, {5, 127}, {115, 37}, {115, 97}}},
                                           GridCase{"FromTheBottomTheLastLineMovesUp",
                                                    5,
                                                    C::FixedRowCount,
                                                    3,
                                                    K::LowerLeft,
                                                    Axis::Vertical,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 127}, {5, 67}, {5, 7}, {115, 97}, {115, 37}}}),
                         test::CaseName());

TEST_F(LayoutTest, RowPlacesFixedChildrenByAlignmentAndSkipsIgnoredOnes) {
    auto& row = engine::ui::MakeRow(*canvas.rectTransform(), {400, 100}, 10);
    AddCells(row.rectTransform(), 3, {50, 40});
    auto& ignored = engine::ui::MakeImage(row.rectTransform(), engine::Color::White(), {5, 5}, "ignored");
    ignored.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
    engine::ui::Place(ignored, {0, 1});
    auto& inactive = engine::ui::MakeImage(row.rectTransform(), engine::Color::White(), {5, 5}, "inactive");
    inactive.gameObject().SetActive(false);
    engine::ui::Place(inactive, {0, 1});
    canvas.UpdateLayout();
    ExpectOffsets(row.rectTransform(), {{115, 30}, {175, 30}, {235, 30}, {0, 0}, {0, 0}});

    row.childControlWidth = true;
    row.childForceExpandWidth = true;
    canvas.UpdateLayout();
    const float width = (400 - 20) / 3.0f;
    ExpectOffsets(row.rectTransform(), {{0, 30}, {width + 10, 30}, {2 * width + 20, 30}, {0, 0}, {0, 0}});
    EXPECT_NEAR(dynamic_cast<RectTransform&>(row.rectTransform().GetChild(1)).size().x, width, 1e-3);
}

TEST_F(LayoutTest, ColumnSizesTextByItsWrappedWidthAndTheFitterGrowsToFit) {
    auto& column = engine::ui::MakeColumn(*canvas.rectTransform(), {300, 10}, 5);
    column.padding = {10, 10, 10, 10};
    column.childControlWidth = true;
    column.childForceExpandWidth = true;
    column.childControlHeight = true;
    column.rectTransform().SetPivot({0.5f, 1});
    column.gameObject().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    engine::ui::TextStyle style;
    style.fontSize = 40;
    auto& text = engine::ui::MakeText(column.rectTransform(), "one two three four five six seven eight",
                                      {10, 10}, style);
    auto& image = engine::ui::MakeImage(column.rectTransform(), engine::Color::White(), {10, 10});
    image.gameObject().AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(60);
    canvas.UpdateLayout();

    const auto lines = text.WrappedLines(40, 280);
    ASSERT_GT(lines.size(), 1u) << "wraps at the width the horizontal pass gave it";
    const float textHeight =
        engine().renderWorld().textMeasurer().Measure("x", 40).y * static_cast<float>(lines.size());
    EXPECT_NEAR(text.rectTransform()->size().x, 280, 1e-3);
    EXPECT_NEAR(text.rectTransform()->size().y, textHeight, 1e-3);
    ExpectOffsets(column.rectTransform(), {{10, 10}, {10, 10 + textHeight + 5}});
    EXPECT_NEAR(column.rectTransform().size().y, 10 + textHeight + 5 + 60 + 10, 1e-3);
}

TEST_F(LayoutTest, LayoutRunsWithTheFrameAfterChanges) {
    auto& grid = MakeGridOf(2);
    grid.constraint = C::FixedColumnCount;
    grid.constraintCount = 1;
    (void)Draws();
    EXPECT_NEAR(Offset(dynamic_cast<RectTransform&>(grid.rectTransform().GetChild(1))).y, 67, 1e-3);
    AddCells(grid.rectTransform(), 1);
    grid.rectTransform().GetChild(2).SetAsFirstSibling();
    (void)Draws();
    EXPECT_NEAR(Offset(dynamic_cast<RectTransform&>(grid.rectTransform().GetChild(2))).y, 127, 1e-3);
}

}  // namespace
