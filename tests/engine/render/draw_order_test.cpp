/*
 * Renders small scenes and inspects the resulting draw commands: their order, place, size and
 * colours. Sprite creates a renderer marked by its red channel, the fixture's Frame gives the
 * commands, and Order turns them back into names. Other tests read the commands' fields directly
 * and compare them with values worked out from the camera's scale of 96 pixels a unit. Trails are
 * checked over several steps, as they build up from frame to frame, and material blending is
 * checked without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::ShapeKind;
using engine::SpriteRenderer;
using engine::Vector3;

class DrawOrderTest : public render_test::RenderTest {
  protected:
    SpriteRenderer& Sprite(const std::string& name, Vector3 position, int order) {
        auto& go = engine().CreateGameObject(name);
        go.transform().SetPosition(position);
        auto& s = go.AddComponent<SpriteRenderer>();
        s.sortingOrder = order;
        // Tell the commands apart by their red channel.
        s.color = Color(static_cast<float>(names_.size()) / 100.0f, 0, 0, 1);
        // Added after the colour is set, so the red channel holds this name's own index: the third
        // sprite gets 0.02. Names are not taken out when a sprite is destroyed, which keeps the
        // later indices right.
        names_.push_back(name);
        return s;
    }
    std::vector<std::string> Order(const std::vector<DrawCommand>& frame) const {
        std::vector<std::string> out;
        for (const auto& c : frame) {
            if (c.layer == 1) {
                out.push_back(c.text);
            } else {
                // Rounded, as 0.02f * 100 need not be exactly 2. A sprite that a test recolours or
                // tints can no longer be named this way.
                out.push_back(names_.at(static_cast<std::size_t>(std::lround(c.color.r * 100))));
            }
        }
        return out;
    }
    std::vector<std::string> names_;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, LayerThenSortingOrderThenFartherFirstThenSubmission) {
    // Depth and order pull against each other here: "front" is the farthest sprite yet draws last
    // of the world, and "back" the nearest yet draws first. Only the three of order 0 are sorted
    // by distance, and the two at z = 3 keep the order they were created in.
    Sprite("near0", {0, 0, -2}, 0);
    Sprite("far0", {0, 0, 3}, 0);
    Sprite("front", {0, 0, 5}, 2);
    Sprite("back", {0, 0, -5}, -1);
    Sprite("far0-again", {1, 0, 3}, 0);
    render_test::ListDrawable ui;
    ui.draw = [](engine::DrawList& out) {
        DrawCommand c;
        c.kind = ShapeKind::Text;
        c.layer = 1;
        c.sortingOrder = -100;  // the interface stays above the world whatever its order
        c.text = "ui";
        out.Add(c);
    };
    engine().renderWorld().Register(ui);
    EXPECT_EQ(Order(Frame()), (Names{"back", "far0", "far0-again", "near0", "front", "ui"}));
    // ui is a local, so it has to leave the render world before the test body ends.
    engine().renderWorld().Unregister(ui);
}

TEST_F(DrawOrderTest, OnlyEnabledSpritesInFrontOfTheCameraDraw) {
    auto& shown = Sprite("shown", {0, 0, 0}, 0);
    auto& hidden = Sprite("hidden", {0, 0, 0}, 0);
    // The camera stands at z = -10, so this one is 10 units behind it.
    Sprite("behind", {0, 0, -20}, 0);
    hidden.SetEnabled(false);
    EXPECT_EQ(Order(Frame()), (Names{"shown"}));
    hidden.SetEnabled(true);
    shown.gameObject().SetActive(false);
    EXPECT_EQ(Order(Frame()), (Names{"hidden"}));
    engine().Destroy(hidden.gameObject());
    EXPECT_TRUE(Frame().empty());
    camera().SetEnabled(false);
    // Shown again, so that the empty frame is due to the disabled camera and not to a lack of
    // sprites.
    shown.gameObject().SetActive(true);
    EXPECT_TRUE(Frame().empty()) << "nothing is drawn without a camera";
}

TEST_F(DrawOrderTest, SpriteLandsWhereTheCameraSeesIt) {
    auto& s = Sprite("s", {1, 0.5f, 0}, 0);
    s.size = {2, 1};
    s.cornerRadii = {0.1f, 0.2f, 0.3f, 0.4f};
    s.transform().SetLocalScale({1, 2, 1});
    s.transform().SetLocalEulerAngles({0, 0, 30});
    s.material = engine::Material("half", Color(1, 1, 1, 0.5f));
    const auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    const DrawCommand& c = frame[0];
    // The view is 10 units high on 960 pixels, so a unit is 96 pixels: the sprite's (1, 0.5) lies
    // 96 and 48 from the middle. Size times scale is 2 x 2 units, hence 192 both ways.
    EXPECT_NEAR(c.center.x, 270 + 96, 1e-3f);
    EXPECT_NEAR(c.center.y, 480 + 48, 1e-3f);
    EXPECT_NEAR(c.size.x, 192, 1e-3f);
    EXPECT_NEAR(c.size.y, 192, 1e-3f);
    EXPECT_NEAR(c.rotation, 30, 1e-3f);
    EXPECT_NEAR(c.depth, 10, 1e-4f);
    // Radii follow the smaller scale so that corners stay round.
    EXPECT_NEAR(c.cornerRadii[0], 9.6f, 1e-3f);
    // The scales are 1 and 2, so the radius of 0.4 becomes 0.4 * 1 * 96 = 38.4.
    EXPECT_NEAR(c.cornerRadii[3], 38.4f, 1e-3f);
    EXPECT_FLOAT_EQ(c.color.a, 0.5f);

    s.flipX = true;
    s.fillMethod = engine::FillMethod::Horizontal;
    auto flipped = Frame();
    ASSERT_EQ(flipped.size(), 1u);
    EXPECT_NEAR(flipped[0].cornerRadii[0], 19.2f, 1e-3f);  // bottom-left takes bottom-right's
    EXPECT_NEAR(flipped[0].cornerRadii[3], 28.8f, 1e-3f);
    // A horizontal fill has to start from the other side once the sprite is mirrored.
    EXPECT_EQ(flipped[0].fillOrigin, 1);

    // A negative scale turns it over just as flipX does.
    s.flipX = false;
    s.transform().SetLocalScale({-1, 2, 1});
    flipped = Frame();
    ASSERT_EQ(flipped.size(), 1u);
    EXPECT_NEAR(flipped[0].cornerRadii[0], 19.2f, 1e-3f);
    // The mirroring shows in the radii alone; the rotation is not changed to express it.
    EXPECT_NEAR(flipped[0].rotation, 30, 1e-3f);
}

TEST_F(DrawOrderTest, SpriteTopColourIsTintedAndTurnsOverWithFlipY) {
    auto& s = Sprite("s", {0, 0, 0}, 0);
    s.color = {1, 0, 0, 1};
    s.topColor = Color{0, 0, 1, 0};
    s.material = engine::Material("dim", Color(0.5f, 0.5f, 0.5f, 1));
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u) << "drawn while its bottom is visible";
    EXPECT_EQ(frame[0].color, Color(0.5f, 0, 0, 1));
    ASSERT_TRUE(frame[0].topColor.has_value());
    EXPECT_EQ(*frame[0].topColor, Color(0, 0, 0.5f, 0));

    // The two tinted colours change places. The bottom now has no alpha, yet the sprite still
    // draws because its top is visible.
    s.flipY = true;
    frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].color, Color(0, 0, 0.5f, 0));
    EXPECT_EQ(*frame[0].topColor, Color(0.5f, 0, 0, 1));

    s.topColor.reset();
    EXPECT_FALSE(Frame()[0].topColor.has_value());
}

TEST_F(DrawOrderTest, WorldTextScalesWithTheCamera) {
    auto& go = engine().CreateGameObject("label");
    go.transform().SetPosition({-1, 0, 0});
    auto& label = go.AddComponent<engine::TextMesh>();
    label.text = "12";
    label.characterSize = 0.5f;
    label.anchor = engine::TextAlign::MiddleLeft;
    label.wrapWidth = 2;
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].kind, ShapeKind::Text);
    // A character size of 0.5 units at 96 pixels a unit.
    EXPECT_FLOAT_EQ(frame[0].fontSize, 48);
    EXPECT_TRUE(frame[0].wrap);
    // The left edge of the wrapping box sits on the object.
    EXPECT_NEAR(frame[0].center.x - frame[0].size.x / 2, 270 - 96, 1e-3f);
    // Doubling the visible height halves the scale to 48 pixels a unit, so the font shrinks to 24.
    camera().orthographicSize = 10;
    frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(frame[0].fontSize, 24);
}

TEST_F(DrawOrderTest, TrailFollowsAndFades) {
    auto& go = engine().CreateGameObject("rocket");
    auto& trail = go.AddComponent<engine::TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = 0.2f;
    for (int i = 0; i < 5; ++i) {
        go.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        runner().Step();
    }
    EXPECT_EQ(trail.positionCount(), 5);
    // Reads what the last step already drew. Five points make four segments, listed from the
    // oldest to the one at the head.
    auto frame = system_.lastFrame().commands();
    ASSERT_EQ(frame.size(), 4u);
    // The segment at the head is widest and most opaque.
    EXPECT_GT(frame.back().size.y, frame.front().size.y);
    EXPECT_GT(frame.back().color.a, frame.front().color.a);
    EXPECT_NEAR(frame.back().rotation, 0, 1e-3f);
    // 0.3 seconds outlast the trail's 0.25. A single point left over has no partner to form a
    // segment with, so nothing is drawn.
    runner().Advance(0.3);  // standing still: old points expire, one stays at the object
    EXPECT_EQ(trail.positionCount(), 1);
    EXPECT_TRUE(Frame().empty());
}

TEST(MaterialTest, LerpBlendsSharedColoursAndKeepsTheRest) {
    engine::Material from("part", Color(1, 0, 0, 1));
    from.SetColor("_Rim", Color(0, 0, 0, 1));
    engine::Material to("highlight", Color(0, 0, 1, 0));

    // Only the main colour exists in both materials and is blended; the name and "_Rim" come from
    // the first.
    const auto half = engine::Material::Lerp(from, to, 0.5f);
    EXPECT_EQ(half.name(), "part");
    EXPECT_EQ(half.color(), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(half.GetColor("_Rim"), Color(0, 0, 0, 1));
    // Amounts outside 0 to 1 are clamped. Only the colour is compared at the upper end, since the
    // result keeps the name of from.
    EXPECT_EQ(engine::Material::Lerp(from, to, 2).color(), to.color());
    EXPECT_EQ(engine::Material::Lerp(from, to, -1), from);
    EXPECT_EQ(engine::Material().color(), Color::White());
    EXPECT_FALSE(to.HasColor("_Rim"));
}

}  // namespace
