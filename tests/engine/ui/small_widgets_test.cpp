/*
 * Checks three small interface components by attaching each to a widget on a fresh canvas and
 * letting frames run. Two of them depend on which clock they follow, so those tests set the time
 * scale to 0 for a while and put it back to 1. The third is checked by hiding and showing images
 * between frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "engine/ui/button_target_graphics_selector.h"
#include "engine/ui/timer.h"
#include "engine/ui/ui_rotator.h"
#include "ui_fixture.h"

namespace {

class SmallWidgetsTest : public test::UiTest {
  protected:
    // The canvas member is a reference, so it has to be bound here in the initialiser list.
    SmallWidgetsTest() : canvas(MakeCanvas()) {}
    engine::ui::Canvas& canvas;
};

TEST_F(SmallWidgetsTest, TheRotatorTurnsClockwiseOnRealTimeAlsoWhileTheGameIsPaused) {
    auto& rays = engine::ui::MakeRect(*canvas.rectTransform(), "Rays", {100, 100});
    auto& rotator = rays.gameObject().AddComponent<engine::ui::UiRotator>();
    rotator.speed = 30;
    engine::Time::SetTimeScale(0);
    runner().Advance(1.0);
    // Restored before the checks, so a failed expectation cannot leave the time scale at 0.
    engine::Time::SetTimeScale(1);
    // 30 degrees clockwise: the object's right hand points down the screen by 30 degrees.
    const engine::Vector3 right = rays.localRotation() * engine::Vector3::Right();
    EXPECT_NEAR(right.x, std::cos(30 * engine::mathf::Deg2Rad), 1e-3);
    EXPECT_NEAR(right.y, -std::sin(30 * engine::mathf::Deg2Rad), 1e-3);
    EXPECT_NEAR(right.z, 0, 1e-4);
}

TEST_F(SmallWidgetsTest, TheStopwatchShowsMinutesAndSecondsOfGameTime) {
    auto& label = engine::ui::MakeText(*canvas.rectTransform(), "", {200, 50});
    auto& timer = label.gameObject().AddComponent<engine::ui::Timer>();
    timer.label = &label;
    // 75.5 seconds are one minute and 15.5 seconds. The half second is dropped, not rounded up to
    // 16.
    runner().Advance(75.5);
    EXPECT_EQ(label.text(), "01:15");
    engine::Time::SetTimeScale(0);
    runner().Advance(10);
    engine::Time::SetTimeScale(1);
    // One frame at normal speed gives the label a chance to show any time wrongly counted during
    // the pause. The total stays below 76 seconds, so the text must not change.
    runner().Step();
    EXPECT_EQ(label.text(), "01:15") << "game time only";
    timer.ResetStopwatch();
    runner().Advance(5);
    EXPECT_EQ(label.text(), "00:05");
}

TEST_F(SmallWidgetsTest, TheButtonTintsTheFirstFaceThatShows) {
    engine::ui::Button& button = engine::ui::MakeButton(*canvas.rectTransform(), "", {200, 100}, {});
    auto& active = engine::ui::MakeImage(button.transform(), engine::Color::White(), {200, 100}, "Active");
    auto& locked = engine::ui::MakeImage(button.transform(), engine::Color::White(), {200, 100}, "Locked");
    auto& selector = button.gameObject().AddComponent<engine::ui::ButtonTargetGraphicsSelector>();
    // The order sets the priority: the active image wins whenever it shows, even if the locked one
    // was chosen the frame before.
    selector.targets = {&active, &locked};
    runner().Step();
    EXPECT_EQ(button.targetGraphic.Get(), &active);
    active.gameObject().SetActive(false);
    // The selector makes its choice while a frame runs, so each visibility change is followed by a
    // step before the target is read.
    runner().Step();
    EXPECT_EQ(button.targetGraphic.Get(), &locked);
    locked.gameObject().SetActive(false);
    runner().Step();
    EXPECT_EQ(button.targetGraphic.Get(), &locked) << "no face shows: the last one stays";
    active.gameObject().SetActive(true);
    runner().Step();
    EXPECT_EQ(button.targetGraphic.Get(), &active);
}

}  // namespace
