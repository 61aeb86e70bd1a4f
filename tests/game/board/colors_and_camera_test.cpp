/*
 * Checks how the camera fits a level's field on the screen, and how colour schemes are chosen,
 * stored and looked up. The camera tests build a main camera with one controller, prepare it for a
 * field and compare the camera's orthographic size with a value worked out from the fit. Runner
 * steps carry the animated zoom and the check for a changed screen. The colour tests go through a
 * manager and read the stored preference on its own, so what was saved is checked apart from what
 * the manager holds in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/board/camera_controller.h"
#include "game/board/colors_manager.h"
#include "game/records/prefs/player_prefs_values.h"
#include "support/engine_fixture.h"

namespace {

using game::CameraController;
using game::CameraControllerBase;
using game::CameraControllerIsometric;
using game::ColorsManager;

game::LevelInfo Field(int w, int h) {
    game::LevelInfo level;
    level.FieldWidth = w;
    level.FieldHeight = h;
    return level;
}

class CameraFitTest : public test::EngineTest {
  protected:
    template <class Controller>
    Controller& MakeCamera(int screenW, int screenH) {
        // The screen size is set before the controller exists, so the fit made in PrepareForLevel
        // already sees the wanted aspect.
        engine().SetScreenSize(screenW, screenH);
        auto& object = engine().CreateGameObject("Main Camera");
        camera_ = &object.AddComponent<engine::Camera>();
        camera_->taggedMain = true;
        auto& controller = object.AddComponent<Controller>();
        // The fit in its own units: one board unit per unit of the designed fit.
        controller.fieldUnit = 1;
        return controller;
    }
    engine::Camera* camera_ = nullptr;
};

TEST_F(CameraFitTest, TheSizeShowsTheFieldAcrossAndUpFittingWideScreensAsNineBySixteen) {
    struct Case {
        const char* name;
        int screenW;
        int screenH;
        int fieldW;
        int fieldH;
        // A floor for the width argument: 6 beats the 3.15 of a six-wide field and gives 6 / 2 /
        // 0.5625 = 5.33.
        float minHorSize;
        float size;
    };
    const Case cases[] = {
        // (10 + 6.5) / 2 up beats 4.15 / 2 / 0.5625 across.
        {"TallFieldOnNineBySixteen", 1080, 1920, 8, 10, 3, 4.125f},
        {"TheSameOnAWiderScreen", 1440, 1920, 8, 10, 3, 4.125f},
        // Narrower than 9:16 the width counts for more: 4.65 / 2 / (1080 / 2340).
        {"WideFieldOnATallPhone", 1080, 2340, 9, 9, 0, 4.65f * 0.5f / (1080.0f / 2340.0f)},
        // A small field is fitted as 6 x 6.
        {"SmallFieldAsSixBySix", 1080, 1920, 3, 4, 0, (6 + 6.5f) * 0.25f},
        {"TheDesignersMinimumWidth", 1080, 1920, 6, 6, 6, 6 * 0.5f / 0.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is the larger of the height argument halved and the width argument halved and
        // divided by the aspect. For 9 x 9 on 1080 x 2340 that is 3.875 against 5.04, so the width
        // decides.
        EXPECT_NEAR(
            CameraControllerBase::FitSize(std::max(c.minHorSize, std::max(c.fieldW, 6) * 0.5f + 0.15f),
                                          (std::max(c.fieldH, 6) + 6.5f) * 0.5f,
                                          static_cast<float>(c.screenW) / static_cast<float>(c.screenH)),
            c.size, 1e-4f);
    }
    auto& controller = MakeCamera<CameraController>(1080, 1920);
    controller.minHorSize = 3;
    controller.PrepareForLevel(Field(8, 10));
    EXPECT_NEAR(camera_->orthographicSize, 4.125f, 1e-4f);
    EXPECT_TRUE(camera_->orthographic);
}

TEST_F(CameraFitTest, ASmallFieldFitsLikeSixBySixAndZoomsOutTwoCellsEachWay) {
    auto& controller = MakeCamera<CameraController>(1080, 1920);
    // Both sides are raised to 6 before anything else. The zoomed-out field adds two to the raised
    // sides, giving 8 x 8 and not 7 x 6.
    controller.PrepareForLevel(Field(5, 4));
    EXPECT_EQ(controller.TargetField(), (engine::Vector2{6, 6}));
    EXPECT_EQ(controller.ZoomOutField(), (engine::Vector2{8, 8}));
    const float target = camera_->orthographicSize;
    runner().Step();
    controller.ZoomOut();
    // The width decides here: 4.15 / 2 / 0.5625 = 3.69 against 7.25 / 2 = 3.625.
    const float zoomed = CameraControllerBase::FitSize(8 * 0.5f + 0.15f, (8 + 6.5f) * 0.5f, 0.5625f);
    // Over a second, overshooting on the way.
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        runner().Step();
        largest = std::max(largest, camera_->orthographicSize);
    }
    runner().Step();
    EXPECT_NEAR(camera_->orthographicSize, zoomed, 1e-3f);
    EXPECT_GT(largest, zoomed + 0.01f);
    controller.RestoreView();
    for (int frame = 0; frame < 62; ++frame) {
        runner().Step();
    }
    EXPECT_NEAR(camera_->orthographicSize, target, 1e-3f);
}

TEST_F(CameraFitTest, AChangeOfScreenRefitsAndIsToldOnce) {
    auto& controller = MakeCamera<CameraController>(1080, 1920);
    int told = 0;
    // The listener is added before the first step, as that step raises the event even though the
    // screen has not changed.
    controller.OnScreenResolutionChanged.Add([&told] { ++told; });
    controller.PrepareForLevel(Field(9, 9));
    runner().Step();
    EXPECT_EQ(told, 1) << "the first frame always does";
    const float upright = camera_->orthographicSize;
    runner().Step();
    EXPECT_EQ(told, 1);
    // The width stays while the height grows, so the aspect falls from 0.5625 to about 0.46 and
    // the same nine columns need a larger size.
    engine().SetScreenSize(1080, 2340);
    runner().Step();
    EXPECT_EQ(told, 2);
    EXPECT_GT(camera_->orthographicSize, upright);
}

TEST_F(CameraFitTest, TheIsometricFitTakesTheFieldAsItIs) {
    auto& controller = MakeCamera<CameraControllerIsometric>(1080, 1920);
    controller.PrepareForLevel(Field(5, 4));
    constexpr float kSqrt2 = 1.4142135f;
    // Width 5 is not raised to 6 here: 3 x 1.4142 = 4.243, and 4.243 / 2 / 0.5625 = 3.77. Six
    // columns would give 4.40.
    const float across = (5 * 0.5f + 0.5f) * kSqrt2;
    EXPECT_NEAR(camera_->orthographicSize, across * 0.5f / 0.5625f, 1e-4f);
}

TEST_F(CameraFitTest, TheFocusKeepsItsPointAtItsShareOfTheScreen) {
    auto& controller = MakeCamera<CameraController>(1080, 1920);
    // Overrides the 1 from MakeCamera before the fit is computed, so the focus is checked at
    // another scale.
    controller.fieldUnit = 2;
    controller.PrepareForLevel(Field(6, 6));
    controller.SetFocus({0, 3}, 0.4f);
    const engine::Vector3 screen = camera_->WorldToViewportPoint({0, 3, 0});
    EXPECT_NEAR(screen.y, 0.4f, 1e-4f);
    EXPECT_NEAR(screen.x, 0.5f, 1e-4f);
    EXPECT_LT(camera_->transform().position().z, 0);
}

class ColorSchemeTest : public test::EngineTest {
  protected:
    ColorsManager& MakeManager() {
        auto& manager = engine().CreateGameObject("ColorsManager").AddComponent<ColorsManager>();
        return manager;
    }
    static int Stored() {
        return game::prefs::PlayerPrefsNonNegativeIntValue(ColorsManager::kIndexKey, 0).GetValue();
    }
};

TEST_F(ColorSchemeTest, TheIndexStepsRoundTheSchemesAndIsKeptForTheNextScene) {
    ColorsManager& manager = MakeManager();
    ASSERT_EQ(manager.colorSchemes.size(), 3u);
    EXPECT_EQ(manager.GetCurrentIndex(), 0);
    // With three schemes the index wraps both ways: 0 - 1 gives 2, 2 + 4 = 6 gives 0, and 0 + 1
    // gives 1. The first two changes are read back from the preference with no step between.
    manager.ChangeColorSchemeIndex(-1);
    EXPECT_EQ(Stored(), 2);
    manager.ChangeColorSchemeIndex(4);
    EXPECT_EQ(Stored(), 0);
    manager.ChangeColorSchemeIndex(1);
    engine::Destroy(manager.gameObject());
    // The step lets the destruction take effect, so Instance is cleared and the next manager has
    // only the preference to take its index from.
    runner().Step();
    EXPECT_EQ(ColorsManager::Instance(), nullptr);
    const ColorsManager& next = MakeManager();
    EXPECT_EQ(next.GetCurrentIndex(), 1);
    EXPECT_EQ(&next.GetCurrentScheme(), &next.colorSchemes[1]);
    EXPECT_EQ(ColorsManager::Instance(), &next);
}

TEST_F(ColorSchemeTest, AStoredIndexPastTheSchemesWrapsOnTheNextStart) {
    // Written before the manager starts, because the index is read then: 5 modulo 3 is 2, and the
    // corrected index is stored back.
    game::prefs::PlayerPrefsNonNegativeIntValue(ColorsManager::kIndexKey, 0).SetValue(5);
    const ColorsManager& manager = MakeManager();
    EXPECT_EQ(manager.GetCurrentIndex(), 2);
    EXPECT_EQ(Stored(), 2);
}

TEST_F(ColorSchemeTest, SchemesShareThePartHuesAndLookUpColoursRoundTheirLists) {
    const ColorsManager& manager = MakeManager();
    for (const game::ColorScheme& scheme : manager.colorSchemes) {
        // Scheme 0 is the reference: the same number of parts with the same colours in the same
        // order, so a part keeps its hue when the scheme changes.
        EXPECT_EQ(scheme.blompMaterials.size(), manager.colorSchemes[0].blompMaterials.size());
        for (std::size_t i = 0; i < scheme.blompMaterials.size(); ++i) {
            EXPECT_EQ(scheme.blompMaterials[i].color(), manager.colorSchemes[0].blompMaterials[i].color());
        }
    }
    // No two of the first seven part colours alike, and all of them apart from the board.
    const auto& parts = manager.GetCurrentScheme().blompMaterials;
    // With b starting after a, the 21 pairs are compared once each. The list must hold at least
    // seven entries.
    for (std::size_t a = 0; a < 7; ++a) {
        for (std::size_t b = a + 1; b < 7; ++b) {
            EXPECT_NE(parts[a].color(), parts[b].color());
        }
    }
    const std::size_t n = parts.size();
    // Index n + 2 wraps to entry 2, but -1 does not wrap: the merge particles come back null,
    // which callers must expect, and the target sprite falls back to the multi-colour one.
    EXPECT_EQ(manager.ObtainBlompMaterial(static_cast<int>(n) + 2).color(), parts[2].color());
    EXPECT_EQ(manager.ObtainBlompMergeParticleMaterials(-1), nullptr);
    EXPECT_EQ(manager.ObtainBlompTargetSprite(-1), manager.GetCurrentScheme().multiColorBlompTarget);
    EXPECT_EQ(manager.ObtainRocketTopMaterial(3).color(), parts[3].color());
}

}  // namespace
