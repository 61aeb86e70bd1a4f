/*
 * Checks how canvases scale to the screen and what draw commands and raycast results their
 * graphics produce. The scaler cases call the scale computation directly, without an engine. The
 * other tests build a small tree of rects, images or text, collect its commands with Draws, and
 * compare order, colour, clip and size with values worked out by hand. Several also raycast, since
 * the pointer has to agree with what is drawn on top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Vector2;
using engine::ui::CanvasScaler;

// One screen size with its scaler settings; expected is the resulting number of pixels per canvas
// unit.
struct ScalerCase {
    const char* name;
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

// The scaler stands alone here: the result depends on its settings and the size passed in, not on
// a live canvas.
TEST_P(CanvasScalerTest, ScaleFromThePortraitReference) {
    const ScalerCase& c = GetParam();
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4);
}

using Mode = CanvasScaler::ScreenMatchMode;
// Each axis gives a ratio of screen to reference. For 1080 x 1080 these are 1080/1080 = 1 and
// 1080/1920 = 0.5625, and match moves from the first to the second. For 540 x 960 both are 0.5, so
// match makes no difference. A match of 7 has to act as 1. For 2160 x 1920 the ratios are 2 and 1,
// of which Expand takes 1 and Shrink takes 2.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScalerCase{"HalfSizeAnyMatch", {540, 960}, Mode::MatchWidthOrHeight, 0.3f, 0.5f},
                      ScalerCase{"SquareMatchWidth", {1080, 1080}, Mode::MatchWidthOrHeight, 0, 1},
                      ScalerCase{"SquareMatchHeight", {1080, 1080}, Mode::MatchWidthOrHeight, 1, 0.5625f},
                      // halfway in log space: the geometric mean of 1 and 0.5625
                      ScalerCase{"SquareMatchHalf", {1080, 1080}, Mode::MatchWidthOrHeight, 0.5f, 0.75f},
                      ScalerCase{
                          "MatchOutOfRangeIsClamped", {1080, 1080}, Mode::MatchWidthOrHeight, 7, 0.5625f},
                      ScalerCase{"ExpandTakesTheSmaller", {2160, 1920}, Mode::Expand, 0, 1},
                      ScalerCase{"ShrinkTakesTheLarger", {2160, 1920}, Mode::Shrink, 0, 2}),
    test::CaseName());

class CanvasTest : public test::UiTest {};

TEST_F(CanvasTest, RootCanvasCoversTheScreenInReferenceUnits) {
    auto& canvas = engine::ui::MakeCanvas(engine(), "Canvas", 0, {1080, 1920}, 0);
    auto& rt = *canvas.rectTransform();
    // The screen is 540 pixels wide and match is 0, so the scale is 540/1080 = 0.5, while the rect
    // keeps its size in reference units.
    EXPECT_NEAR(canvas.scaleFactor(), 0.5f, 1e-5);
    EXPECT_NEAR(rt.size().x, 1080, 1e-3);
    EXPECT_NEAR(rt.size().y, 1920, 1e-3);
    const auto screen = rt.screenRect();
    EXPECT_NEAR(screen.width, 540, 1e-3);
    EXPECT_NEAR(screen.y, 0, 1e-3);

    // A 200 x 100 button at the top centre is 100 x 50 pixels on this screen.
    auto& button = engine::ui::MakeImage(rt, Color::White(), {200, 100});
    engine::ui::Place(button, {0.5f, 1}, {0, -40});
    const auto r = button.rectTransform()->screenRect();
    EXPECT_NEAR(r.width, 100, 1e-3);
    // Y grows upwards, so y + height is the top edge. The offset of -40 units is 20 pixels at half
    // scale.
    EXPECT_NEAR(r.y + r.height, 960 - 20, 1e-3);

    // At the reference size the scale becomes 1, and the same 200 units now cover 200 pixels. The
    // step and the draw pass come before the checks so that the new size has been taken up.
    engine().SetScreenSize(1080, 1920);
    runner().Step();
    (void)Draws();
    EXPECT_NEAR(canvas.scaleFactor(), 1, 1e-5);
    EXPECT_NEAR(button.rectTransform()->screenRect().width, 200, 1e-3);
}

TEST_F(CanvasTest, DrawsParentsBeforeChildrenInSiblingOrderOnTheInterfaceLayer) {
    auto& canvas = MakeCanvas();
    auto& root = *canvas.rectTransform();
    auto& back = engine::ui::MakeImage(root, Color::White(), {100, 100}, "back");
    auto& child = engine::ui::MakeImage(back.transform(), Color::White(), {10, 10}, "child");
    auto& front = engine::ui::MakeImage(root, Color::White(), {100, 100}, "front");
    auto& hidden = engine::ui::MakeImage(root, Color::White(), {100, 100}, "hidden");
    // Disabled, so it must add no command: four images, three draws.
    hidden.SetEnabled(false);
    back.SetColor({1, 0, 0, 1});
    child.SetColor({0, 1, 0, 1});
    front.SetColor({0, 0, 1, 1});

    auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    // Each image has its own colour, which is how a command is matched to its image. The child
    // comes right after its parent and before the parent's next sibling.
    EXPECT_EQ(draws[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(draws[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(draws[2].color, (Color{0, 0, 1, 1}));
    for (const auto& d : draws) {
        EXPECT_EQ(d.layer, engine::ui::kInterfaceLayer);
    }
    EXPECT_EQ(draws[0].center, (Vector2{270, 480}));

    // Sibling order alone decides here: moved to the front of the list, the blue image is drawn
    // first and so ends up underneath.
    front.transform().SetAsFirstSibling();
    draws = Draws();
    EXPECT_EQ(draws[0].color, (Color{0, 0, 1, 1}));
}

TEST_F(CanvasTest, SortingOrdersAcrossCanvasesAndNestedOverrides) {
    // The canvas with the higher order is created first, so creation order cannot produce the
    // expected result by accident.
    auto& top = MakeCanvas(5, "top");
    auto& bottom = MakeCanvas(0, "bottom");
    engine::ui::MakeImage(*top.rectTransform(), {1, 0, 0, 1}, {10, 10});
    engine::ui::MakeImage(*bottom.rectTransform(), {0, 1, 0, 1}, {10, 10});
    auto& popupRect = engine::ui::MakeStretched(*bottom.rectTransform(), "popup");
    auto& popup = popupRect.gameObject().AddComponent<engine::ui::Canvas>();
    // The popup sits inside the canvas of order 0, yet with its own order of 9 it must be drawn
    // after the canvas of order 5.
    popup.overrideSorting = true;
    popup.sortingOrder = 9;
    engine::ui::MakeImage(popupRect, {0, 0, 1, 1}, {10, 10});

    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(draws[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(draws[2].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(draws[2].sortingOrder, 9);

    // The topmost graphic for the pointer follows the same order.
    EXPECT_EQ(events().Raycast({270, 480}).gameObject.Get(), &popupRect.GetChild(0).gameObject());
    // All three images cover the centre. Without the popup the hit goes to the canvas of order 5,
    // not to the one of order 0.
    popup.SetEnabled(false);
    EXPECT_EQ(events().Raycast({270, 480}).gameObject.Get(), &top.rectTransform()->GetChild(0).gameObject());
}

TEST_F(CanvasTest, GroupsFadeAndMasksClipWhatIsUnderThem) {
    auto& canvas = MakeCanvas();
    auto& panel = engine::ui::MakeRect(*canvas.rectTransform(), "panel", {200, 200});
    auto& group = panel.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.5f;
    panel.gameObject().AddComponent<engine::ui::RectMask2D>();
    // The image is wider than the masked panel: it spans x 70 to 470, the panel x 170 to 370.
    auto& inner = engine::ui::MakeImage(panel, {1, 1, 1, 0.8f}, {400, 50});
    auto& innerGroup = inner.gameObject().AddComponent<engine::ui::CanvasGroup>();
    innerGroup.alpha = 0.5f;

    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The image's own alpha is multiplied by every group above it: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_NEAR(draws[0].color.a, 0.8f * 0.5f * 0.5f, 1e-5);
    ASSERT_TRUE(draws[0].clip.has_value());
    EXPECT_EQ(*draws[0].clip, (engine::Rect{170, 380, 200, 200}));
    // x = 150 is on the image but left of the clip, which starts at 170; x = 200 is inside both.
    EXPECT_FALSE(events().Raycast({150, 480}).isValid()) << "clipped away";
    EXPECT_TRUE(events().Raycast({200, 480}).isValid());

    // Now the panel's group drops out of the product, leaving 0.8 x 0.5 = 0.4.
    innerGroup.ignoreParentGroups = true;
    draws = Draws();
    EXPECT_NEAR(draws[0].color.a, 0.8f * 0.5f, 1e-5);

    group.alpha = 0;
    // Has to be switched back, or the parent's alpha of 0 would not reach the image.
    innerGroup.ignoreParentGroups = false;
    EXPECT_TRUE(Draws().empty()) << "nothing to draw when fully faded";
    EXPECT_TRUE(events().Raycast({270, 480}).isValid()) << "a faded graphic still takes raycasts";
}

TEST_F(CanvasTest, ImageShapesFillAndAspect) {
    auto& canvas = MakeCanvas();
    auto& image = engine::ui::MakeImage(*canvas.rectTransform(), Color::White(), {200, 100});
    image.shape = engine::ShapeKind::Ring;
    image.thickness = 6;
    image.SetCornerRadius(8);
    image.fillMethod = engine::FillMethod::Radial360;
    // Fill amounts are clamped to 0..1 when set, so 1.7 reads back as 1 and -2 as 0.
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-2);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_TRUE(Draws().empty()) << "an empty fill draws nothing";

    image.SetFillAmount(0.25f);
    image.preserveAspect = true;
    image.transform().SetLocalScale({2, 2, 1});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    const DrawCommand& d = draws[0];
    EXPECT_EQ(d.kind, engine::ShapeKind::Ring);
    EXPECT_EQ(d.fill, engine::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(d.fillAmount, 0.25f);
    // Keeping the aspect shrinks the 200 x 100 box to 100 x 100, and the local scale of 2 doubles
    // it. Thickness and corner radius scale as well: 6 to 12 and 8 to 16.
    EXPECT_EQ(d.size, (Vector2{200, 200})) << "square inside 200 x 100, scaled twice";
    EXPECT_FLOAT_EQ(d.thickness, 12);
    EXPECT_FLOAT_EQ(d.cornerRadii[2], 16);
}

TEST_F(CanvasTest, TextDrawsInScreenPixelsAndFitsItsBox) {
    auto& canvas = engine::ui::MakeCanvas(engine(), "Canvas", 0, {1080, 1920}, 0);
    engine::ui::TextStyle style;
    style.fontSize = 60;
    auto& label =
        engine::ui::MakeText(*canvas.rectTransform(), "<color=#FF0000FF>Hi</color> there", {400, 80}, style);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, engine::ShapeKind::Text);
    EXPECT_FLOAT_EQ(draws[0].fontSize, 30) << "canvas units at half scale";
    EXPECT_EQ(draws[0].size, (Vector2{200, 40}));
    EXPECT_EQ(draws[0].align, engine::TextAlign::MiddleCenter);

    // The measurer sees the text without tags: "Hi there" is 8 characters.
    const auto& measurer = engine().renderWorld().textMeasurer();
    // Measured at 60, not at the drawn 30: preferred sizes are in canvas units.
    EXPECT_FLOAT_EQ(label.preferredWidth(), measurer.Measure("Hi there", 60).x);

    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 10;
    label.resizeTextMaxSize = 200;
    label.wrap = false;
    // Repeats the fit test independently: the unwrapped line must stay within the 400 x 80 box.
    const auto fits = [&](float size) {
        const auto m = measurer.Measure("Hi there", size);
        return m.x <= 400 && m.y <= 80;
    };
    const float fitted = label.EffectiveFontSize();
    EXPECT_TRUE(fits(fitted));
    EXPECT_FALSE(fits(fitted + 1)) << "the largest whole size that fits";

    label.SetText("a long sentence that has to wrap over several lines here");
    label.wrap = true;
    // Best fit has to be off for the font size of 40 to apply.
    label.resizeTextForBestFit = false;
    label.fontSize = 40;
    EXPECT_GT(label.WrappedLines(40, 400).size(), 1u);
    // Half the height of a two-line sample gives the height per line, which is multiplied by the
    // number of wrapped lines.
    EXPECT_NEAR(label.preferredHeight(),
                measurer.Measure("x\ny", 40).y / 2 * label.WrappedLines(40, 400).size(), 1e-3);
}

}  // namespace
