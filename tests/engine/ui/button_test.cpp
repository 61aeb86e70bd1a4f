/*
 * Plays pointer gestures on a 200 x 100 button and checks when it clicks, how it tints and what
 * its listeners see. The fixture builds the button and counts clicks through a listener that
 * captures the fixture itself. Run queues samples and steps the runner to have them handled. A
 * table covers the gestures, and single tests cover listeners, disabling, child graphics,
 * destruction and a toggle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace {

using engine::PointerPhase;
using engine::Vector2;

// The button is centred on a 540 x 960 screen, so it spans x 170 to 370 and y 430 to 530:
// kInsideEdge is still on it, near a corner.
constexpr Vector2 kInside{270, 480};
constexpr Vector2 kInsideEdge{360, 510};
constexpr Vector2 kOutside{20, 20};

struct Step {
    PointerPhase phase;
    Vector2 at;
};

struct Gesture {
    const char* name;
    std::vector<Step> steps;
    bool oneFrame;  // all samples in one frame
    int clicks;
};

class ButtonTest : public test::UiTest {
  protected:
    ButtonTest() {
        button =
            &engine::ui::MakeButton(*MakeCanvas().rectTransform(), "OK", {200, 100}, [this] { ++clicks; });
    }
    // With oneFrame off, each sample gets its own frame; with it on, all of them wait for the one
    // step at the end.
    void Run(const std::vector<Step>& steps, bool oneFrame) {
        for (const auto& s : steps) {
            Queue(s.phase, s.at);
            if (!oneFrame) {
                runner().Step();
            }
        }
        runner().Step();
    }
    engine::ui::Button* button = nullptr;
    int clicks = 0;
};

class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGestureTest, ClickIsDownAndUpOnTheSameButton) {
    Run(GetParam().steps, GetParam().oneFrame);
    EXPECT_EQ(clicks, GetParam().clicks);
    // Reads the last sample, so steps must not be empty. A list that ends in Down expects the
    // button to be still held.
    EXPECT_EQ(button->IsPressed(), GetParam().steps.back().phase == PointerPhase::Down)
        << "pressed while held";
}

// OutAndBackIn clicks because leaving the button does not cancel the press; what counts is where
// the pointer goes up. TwoTaps packs four samples into one frame and still expects both clicks.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    ::testing::Values(
        Gesture{"DownUpInside", {{PointerPhase::Down, kInside}, {PointerPhase::Up, kInside}}, false, 1},
        Gesture{
            "DownUpInOneFrame", {{PointerPhase::Down, kInside}, {PointerPhase::Up, kInsideEdge}}, true, 1},
        Gesture{"UpOutside", {{PointerPhase::Down, kInside}, {PointerPhase::Up, kOutside}}, false, 0},
        Gesture{
            "DownOutsideUpInside", {{PointerPhase::Down, kOutside}, {PointerPhase::Up, kInside}}, false, 0},
        Gesture{"OutAndBackIn",
                {{PointerPhase::Down, kInside},
                 {PointerPhase::Move, kOutside},
                 {PointerPhase::Move, kInsideEdge},
                 {PointerPhase::Up, kInsideEdge}},
                false,
                1},
        Gesture{"TwoTaps",
                {{PointerPhase::Down, kInside},
                 {PointerPhase::Up, kInside},
                 {PointerPhase::Down, kInsideEdge},
                 {PointerPhase::Up, kInsideEdge}},
                true,
                2},
        Gesture{"DownWithoutUp", {{PointerPhase::Down, kInside}}, false, 0}),
    test::CaseName());

TEST_F(ButtonTest, ListenersComeAndGo) {
    int other = 0;
    const auto id = button->onClick.Add([&] { ++other; });
    Click(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    button->onClick.Remove(id);
    Click(kInside);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
    // Clear also drops the listener given to MakeButton, so clicks stays at 2.
    button->onClick.Clear();
    Click(kInside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NotInteractableOrDisabledButtonsDoNotClick) {
    button->SetInteractable(false);
    Click(kInside);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    button->SetEnabled(false);
    Click(kInside);
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    Click(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ClickOnAChildGraphicReachesTheButton) {
    auto& icon = engine::ui::MakeImage(button->transform(), engine::Color::White(), {40, 40}, "icon");
    // The icon lies over the middle of the button. If it did not take raycasts, the click would
    // hit the button directly and the test would prove nothing.
    ASSERT_TRUE(icon.raycastTarget);
    Click(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events().pointer().rawPointerPress.Get(), nullptr) << "cleared after the release";
}

TEST_F(ButtonTest, PressTintsTheTargetGraphicAndReleaseRestoresIt) {
    auto* target = button->targetGraphic.Get();
    ASSERT_NE(target, nullptr);
    Down(kInside);
    EXPECT_TRUE(button->IsPressed());
    runner().Advance(0.2);  // past the fade
    EXPECT_EQ(target->tint(), button->colors.pressedColor);
    Up(kInside);
    runner().Advance(0.2);
    // The press also selected the button, so the release leads to the selected colour.
    EXPECT_EQ(button->currentSelectionState(), engine::ui::Selectable::SelectionState::Selected);
    EXPECT_EQ(target->tint(), button->colors.selectedColor);
    button->SetInteractable(false);
    runner().Advance(0.2);
    EXPECT_EQ(target->tint(), button->colors.disabledColor);
}

TEST_F(ButtonTest, ListenerThatDestroysTheButtonIsSafe) {
    // The count lives in the fixture, so it can still be read once the button is gone; the button
    // pointer must not be used after this.
    button->onClick.Add([this] { engine::Destroy(button->gameObject()); });
    Click(kInside);
    runner().Step();
    EXPECT_EQ(clicks, 1);
    Click(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    auto& box =
        engine::ui::MakeImage(*MakeCanvas(1, "toggles").rectTransform(), engine::Color::White(), {80, 80});
    // Anchored at the lower left, the box spans 10 to 90 on both axes, so {50, 50} is its centre.
    engine::ui::Place(box, {0, 0}, {10, 10});
    auto& check = engine::ui::MakeImage(box.transform(), engine::Color::Black(), {40, 40});
    check.raycastTarget = false;
    auto& toggle = box.gameObject().AddComponent<engine::ui::Toggle>();
    toggle.graphic = &check;
    std::vector<bool> seen;
    toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); });
    Click({50, 50});
    Click({50, 50});
    // The toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.enabled());
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
