#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "support/layout_audit.h"
#include "support/screenshot_camera.h"

namespace test {

// A phone's screen, a tall phone's and a tablet's, small: the layout is the same at any size of
// a shape, and small pictures draw fast.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {"9x16", 540, 960}, {"9x19_5", 540, 1170}, {"3x4", 768, 1024}};

// Names parameterised tests after their shape.
struct ShapeName {
    std::string operator()(const ::testing::TestParamInfo<ScreenShape>& info) const {
        return info.param.name;
    }
};

// Looks at screens of one shape: audits the layout once the popups have opened and keeps a
// picture named after the screen and the shape ($BLOMP_SCREENSHOT_DIR when set).
class PanelShots {
  public:
    PanelShots(engine::Engine& engine, const ScreenShape& shape) : engine_(engine), shape_(shape) {
        engine.SetScreenSize(shape.width, shape.height);
    }

    void Look(engine::HeadlessRunner& runner, const std::string& name, LayoutAuditRules rules = {}) {
        runner.Advance(0.6);
        std::string problems;
        for (const std::string& problem : LayoutAudit(engine_, std::move(rules)).Problems()) {
            problems += "\n  " + problem;
        }
        EXPECT_TRUE(problems.empty()) << name << " at " << shape_.name << ":" << problems;
        camera_.Shoot(runner, name + "_" + shape_.name + ".png");
    }

  private:
    engine::Engine& engine_;
    ScreenShape shape_;
    ScreenshotCamera camera_{engine_, false};
};

}  // namespace test
