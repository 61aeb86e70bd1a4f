/*
 * Drives a scroll view through its normalised position and through simulated pointer drags, and
 * checks where the content ends up. The fixture builds the list and runs one frame, so each test
 * begins with a laid-out view at the top. Tests then move the content, run frames, and read the
 * content's y offset, which grows from 0 at the top to 600 at the bottom. Change events collect in
 * a vector that the fixture owns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace {

using engine::Vector2;
using engine::ui::ScrollRect;

// A 300 x 400 list in the middle of the screen (viewport 120..420 by 280..680) holding ten
// 100-tall rows: 1000 tall, so 600 is hidden.
class ScrollRectTest : public test::UiTest {
  protected:
    ScrollRectTest() {
        auto& canvas = MakeCanvas();
        scroll = &engine::ui::MakeScrollView(*canvas.rectTransform(), {300, 400});
        for (int i = 0; i < 10; ++i) {
            engine::ui::MakeImage(*scroll->content, engine::Color::White(), {300, 100},
                                  "row" + std::to_string(i));
        }
        // Only the vertical part is kept, so entries in changes compare directly with
        // verticalNormalizedPosition.
        scroll->onValueChanged.Add([this](Vector2 p) { changes.push_back(p.y); });
        // The tests read sizes and positions at once, so the content needs this frame to grow to
        // its rows first.
        runner().Step();
    }
    float ContentY() { return scroll->content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollRectTest, NormalisedPositionMapsTheHiddenPart) {
    EXPECT_NEAR(scroll->content->size().y, 1000, 1e-3) << "the content grew to its rows";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // The position counts from the bottom: 0.25 leaves three quarters of the hidden 600 above the
    // view, which is an offset of 450.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 450, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4);

    runner().Step();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.25f, 1e-4);
    const auto seen = changes.size();
    runner().StepFrames(3);
    EXPECT_EQ(changes.size(), seen) << "no event while nothing moves";
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewCannotScroll) {
    // Going from the last row down keeps the remaining indices valid while children disappear.
    // Rows 0 and 1 stay, 200 tall in a 400-tall view.
    for (int i = 9; i >= 2; --i) {
        engine().DestroyImmediate(scroll->content->GetChild(i).gameObject());
    }
    runner().Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4) << "content top at the view top";
    scroll->SetVerticalNormalizedPosition(0.5f);
    runner().Step();
    EXPECT_NEAR(ContentY(), 0, 1e-3);
}

TEST_F(ScrollRectTest, DraggingScrollsAndTheEdgeHoldsTheContent) {
    const Vector2 start{270, 400};
    Down(start);
    MoveTo(start + Vector2{0, 20});
    // The first move of 20 starts the drag and the content follows from there, so a finger 120
    // away gives an offset of 100.
    MoveTo(start + Vector2{0, 120});
    EXPECT_NEAR(ContentY(), 100, 1e-3) << "content follows the finger from where the drag began";
    // Set before the release, otherwise leftover speed could move the content during the five
    // frames that expect it to stay at 100.
    scroll->inertia = false;
    Up(start + Vector2{0, 120});
    runner().StepFrames(5);
    EXPECT_NEAR(ContentY(), 100, 1e-3);

    // Dragging down past the top stretches a little, then springs back.
    Down(start);
    MoveTo(start + Vector2{0, -20});
    // The offset is 100 here and the finger travels 380 after the drag starts, so following it
    // fully would give 100 - 380 = -280.
    MoveTo(start + Vector2{0, -400});
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -280) << "rubber band: less than the finger moved";
    Up(start + Vector2{0, -400});
    runner().Advance(1.5);
    EXPECT_NEAR(ContentY(), 0, 0.5);
}

TEST_F(ScrollRectTest, InertiaCarriesAFlickAndClampedStopsAtTheEnd) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    const Vector2 start{270, 300};
    Down(start);
    for (int i = 1; i <= 5; ++i) {
        MoveTo(start + Vector2{0, 40.0f * static_cast<float>(i)});
    }
    const float released = ContentY();
    Up(start + Vector2{0, 200});
    runner().StepFrames(3);
    EXPECT_GT(ContentY(), released) << "keeps moving after the release";
    runner().Advance(5);
    EXPECT_LE(ContentY(), 600 + 1e-3);
    EXPECT_NEAR(scroll->velocity().y, 0, 1e-3) << "slows to a stop";
}

TEST_F(ScrollRectTest, ButtonInTheListIsClickedWhenTappedButNotWhenDragged) {
    int clicks = 0;
    auto& row = scroll->content->GetChild(1);
    auto& button = row.gameObject().AddComponent<engine::ui::Button>();
    button.onClick.Add([&] { ++clicks; });
    // The view's top is at 680 and row 1 covers 100 to 200 below it, so 150 down is its middle.
    const Vector2 onRow{270, 680 - 150};
    Click(onRow);
    EXPECT_EQ(clicks, 1);
    Down(onRow);
    MoveTo(onRow + Vector2{0, 20});
    MoveTo(onRow + Vector2{0, 50});
    // The content has moved by 30, so row 1 now spans 510 to 610 and the release at 580 is still
    // on the button. The missing click comes from the drag, not from leaving the row.
    Up(onRow + Vector2{0, 50});
    EXPECT_EQ(clicks, 1) << "the drag took the gesture";
    EXPECT_GT(ContentY(), 0);
}

TEST_F(ScrollRectTest, RowsOutsideTheViewportAreClipped) {
    const auto draws = Draws();
    // Keeps the loop below from passing on an empty list.
    ASSERT_GE(draws.size(), 10u);
    for (const auto& d : draws) {
        if (d.color.a > 0) {
            ASSERT_TRUE(d.clip.has_value());
            EXPECT_EQ(*d.clip, (engine::Rect{120, 280, 300, 400}));
        }
    }
    // Counted from the top at 680, this point is 480 down, where row 4 would lie if it were not
    // cut off at 280.
    EXPECT_FALSE(events().Raycast({270, 200}).isValid()) << "a row below the view takes no pointer";
}

}  // namespace
