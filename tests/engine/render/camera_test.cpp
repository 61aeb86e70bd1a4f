/*
 * Projects points to the screen and back through a Camera, and checks plane raycasts, the choice
 * of the main camera, the screen queries and a component that adapts the field of view. The
 * fixture supplies the engine for the camera tests, and MakeCamera adds a camera object to it.
 * Projection depends on the screen size held by that engine, so a test either sets the size or
 * relies on the starting 540x960 before it projects anything. Expected values are worked out from
 * half height, distance and aspect, so the projection is not only checked against its own inverse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/perspective_cam_extend_width.h"
#include "engine/render/screen.h"
#include "support/engine_fixture.h"

namespace {

using engine::Camera;
using engine::Plane;
using engine::Quaternion;
using engine::Ray;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public test::EngineTest {
  protected:
    // The default position puts z = 0 at a depth of 10, which the expected depths below rely on.
    // The camera belongs to its game object, so the reference is dead once that object is
    // destroyed.
    Camera& MakeCamera(const std::string& name, Vector3 position = {0, 0, -10}) {
        auto& go = engine().CreateGameObject(name);
        go.transform().SetPosition(position);
        return go.AddComponent<Camera>();
    }
};

struct ViewCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// The board lies in z = 0 facing the camera; its plane has the normal (0, 0, -1).
TEST_F(CameraTest, ScreenPointOfABoardPointRaysBackOntoIt) {
    // A camera below the board looks up at it: a negative angle about x.
    const std::vector<ViewCase> views{
        {"ortho straight", true, {0, 0, -10}, {0, 0, 0}},
        {"ortho off-centre", true, {1.5f, -2, -10}, {0, 0, 0}},
        {"ortho tilted", true, {0, -6, -8}, {-35, 10, 5}},
        {"perspective straight", false, {0, 0, -10}, {0, 0, 0}},
        {"perspective tilted", false, {2, -7, -9}, {-35, -15, 3}},
    };
    // Apart from the origin the points lie in three different quadrants, so an axis or sign mixed
    // up in one direction only shows up.
    const std::vector<Vector3> boardPoints{{0, 0, 0}, {2.5f, -3, 0}, {-1.25f, 4, 0}, {3, 3, 0}};
    const Plane board(Vector3{0, 0, -1}, 0.0f);
    engine().SetScreenSize(1080, 1920);
    for (const auto& view : views) {
        Camera& camera = MakeCamera(view.name, view.position);
        camera.orthographic = view.orthographic;
        camera.transform().SetRotation(Quaternion::Euler(view.euler));
        for (const Vector3& p : boardPoints) {
            const Vector3 screen = camera.WorldToScreenPoint(p);
            // z carries the depth in front of the camera. The round trip means something only for
            // a point past the near plane, so an unsuitable pose stops the test here.
            ASSERT_GT(screen.z, camera.nearClipPlane) << view.name;
            const Ray ray = camera.ScreenPointToRay(screen);
            float enter = 0;
            ASSERT_TRUE(board.Raycast(ray, enter)) << view.name;
            ExpectNear(ray.GetPoint(enter), p, 2e-3f, view.name);
            // Going back without a plane needs the depth that WorldToScreenPoint left in z; the
            // ray above finds the distance from the board instead.
            ExpectNear(camera.ScreenToWorldPoint(screen), p, 2e-3f, view.name);
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p)), p, 2e-3f, view.name);
        }
        // Each view gets a fresh camera, so no setting carries over to the next one.
        engine().DestroyImmediate(camera.gameObject());
    }
}

TEST_F(CameraTest, VisibleHeightComesFromSizeOrFieldOfViewAndWidthFromTheScreen) {
    Camera& camera = MakeCamera("cam");  // 10 units in front of z = 0; the screen is 540x960
    camera.orthographicSize = 5;
    // Half the height is 5 units for 480 pixels, which makes 96 pixels a unit: y = 5 lands on 480
    // + 5 * 96 = 960. The half width is 5 * 0.5625 = 2.8125 units, so that x lands on the right
    // edge, 540.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {270, 480, 10}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({0, 5, 0}), {270, 960, 10}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({5 * 0.5625f, -5, 0}), {540, 0, 10}, 1e-3f);
    EXPECT_FLOAT_EQ(camera.WorldUnitsPerPixel(10), 10.0f / 960);

    camera.orthographic = false;
    camera.fieldOfView = 90;  // half height = distance
    ExpectNear(camera.WorldToScreenPoint({0, 10, 0}), {270, 960, 10}, 1e-3f);
    // At z = 10 the distance is 20 and so is the half height, so y = 10 reaches only half way up:
    // 480 + 480 / 2 = 720.
    ExpectNear(camera.WorldToScreenPoint({0, 10, 10}), {270, 720, 20}, 1e-3f);

    engine().SetScreenSize(1000, 1000);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    ExpectNear(camera.WorldToScreenPoint({10, 0, 0}), {1000, 500, 10}, 1e-3f);
    // An aspect set by hand wins over the screen's 1:1. The half width at distance 10 becomes 20,
    // so x = 10 lands on 500 + 500 / 2 = 750.
    camera.SetAspect(2);
    ExpectNear(camera.WorldToScreenPoint({10, 0, 0}), {750, 500, 10}, 1e-3f);
}

TEST_F(CameraTest, PerspectiveRaysStartOnTheNearPlaneAndSpreadFromTheEye) {
    Camera& camera = MakeCamera("cam", {0, 0, 0});
    camera.orthographic = false;
    camera.fieldOfView = 90;
    camera.nearClipPlane = 0.5f;
    const Ray centre = camera.ScreenPointToRay({270, 480, 0});
    ExpectNear(centre.origin, {0, 0, 0.5f}, 1e-5f);
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);
    // The half height on the near plane is 0.5, so the ray through the top edge starts at y = 0.5
    // and not at the eye.
    const Ray top = camera.ScreenPointToRay({270, 960, 0});
    ExpectNear(top.origin, {0, 0.5f, 0.5f}, 1e-5f);
    ExpectNear(top.direction, Vector3(0, 1, 1).Normalized(), 1e-5f);

    camera.orthographic = true;
    // Orthographic rays are parallel: the corner pixel moves the origin and leaves the direction
    // alone. The half height of 5 is the camera's default size, as this test sets none.
    const Ray straight = camera.ScreenPointToRay({540, 960, 0});
    ExpectNear(straight.direction, {0, 0, 1}, 1e-6f);
    ExpectNear(straight.origin, {5 * 0.5625f, 5, 0.5f}, 1e-4f);
}

TEST(PlaneTest, RaycastAsTheHostEngineDefinesIt) {
    const Plane board(Vector3{0, 0, -1}, 0.0f);
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // A hit needs a positive distance; on a miss enter still gets the signed distance, or 0 for a
    // parallel ray. The slanted case shows that Ray normalises its direction: (0, 3, 4) becomes
    // (0, 0.6, 0.8), so 4 units of z take 4 / 0.8 = 5, where the raw vector would give 1.
    const std::vector<Case> cases{
        {"towards the plane", Ray({1, 2, -10}, {0, 0, 1}), true, 10},
        {"slanted", Ray({0, 0, -4}, {0, 3, 4}), true, 5},
        {"plane behind", Ray({0, 0, -10}, {0, 0, -1}), false, -10},
        {"parallel", Ray({0, 0, -10}, {1, 0, 0}), false, 0},
        {"origin on the plane", Ray({0, 0, 0}, {0, 0, 1}), false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a Raycast that leaves enter alone on a miss fails.
        float enter = 123;
        EXPECT_EQ(board.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
    }

    const Plane lifted(Vector3{0, 2, 0}, Vector3{0, 3, 0});  // y = 3, normal kept unit
    ExpectNear(lifted.normal, {0, 1, 0}, 1e-6f);
    // Height 7 less the plane's 3. With the normal left at length 2 this would be 8.
    EXPECT_FLOAT_EQ(lifted.GetDistanceToPoint({5, 7, 1}), 4);
    EXPECT_TRUE(lifted.GetSide({0, 4, 0}));
    ExpectNear(lifted.ClosestPointOnPlane({5, 7, 1}), {5, 3, 1}, 1e-6f);
    EXPECT_FLOAT_EQ(lifted.flipped().GetDistanceToPoint({5, 7, 1}), -4);
    // Three points clockwise seen from -z: the normal points to -z, like the board's.
    const Plane fromPoints(Vector3{0, 0, 0}, Vector3{0, 1, 0}, Vector3{1, 0, 0});
    ExpectNear(fromPoints.normal, {0, 0, -1}, 1e-6f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("first");
    Camera& tagged = MakeCamera("tagged");
    EXPECT_EQ(Camera::main(), &first);
    // The tag outranks the order of creation, but only while its camera is enabled.
    tagged.taggedMain = true;
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    engine().DestroyImmediate(tagged.gameObject());
    engine().DestroyImmediate(first.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenReadsTheEngine) {
    int raised = 0;
    engine().resolutionChanged.Add([&](int, int) { ++raised; });
    engine().SetScreenSize(720, 1280);
    engine().SetRefreshRate(90);
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1280);
    EXPECT_EQ(engine::Screen::currentResolution().refreshRate, 90);
    // The resize and the new refresh rate raise the event once between them.
    EXPECT_EQ(raised, 1);
}

}  // namespace

namespace {

// The designed screen is 9:16 with 33 degrees across.
TEST_F(CameraTest, APerspectiveCameraKeepsItsViewAcrossOnNarrowScreensAndItsHeightOnWideOnes) {
    using engine::PerspectiveCamExtendWidth;
    struct Case {
        const char* name;
        int width;
        int height;
        float verticalFov;
    };
    const float designed = PerspectiveCamExtendWidth::CalcVerticalFov(33, 0.5625f);
    const float narrow = PerspectiveCamExtendWidth::CalcVerticalFov(33, 0.45f);
    // 1080x2400 has an aspect of 0.45, below the designed 0.5625, and needs about 66.7 degrees
    // instead of 55.5. The tablet at 0.75 and the landscape screen at 1.78 are wider and keep the
    // designed angle.
    const Case cases[] = {
        {"designed", 1080, 1920, designed},
        {"narrow phone", 1080, 2400, narrow},
        {"tablet", 1536, 2048, designed},
        {"landscape", 1920, 1080, designed},
    };
    Camera& camera = MakeCamera("Main");
    camera.orthographic = false;
    camera.gameObject().AddComponent<PerspectiveCamExtendWidth>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().SetScreenSize(c.width, c.height);
        // A frame runs after each resize so that the component can adjust the camera before the
        // angle is read.
        runner().Step();
        EXPECT_NEAR(camera.fieldOfView, c.verticalFov, 1e-3);
    }
    EXPECT_NEAR(narrow,
                2 * std::atan(std::tan(16.5f * engine::mathf::Deg2Rad) / 0.45f) * engine::mathf::Rad2Deg,
                1e-3);
    EXPECT_GT(narrow, designed) << "a narrower screen looks taller to keep its width";
    // On a narrow screen the view across stays 33 degrees.
    const float across = 2 * std::atan(std::tan(narrow * 0.5f * engine::mathf::Deg2Rad) * 0.45f);
    EXPECT_NEAR(across * engine::mathf::Rad2Deg, 33, 1e-3);
}

}  // namespace
