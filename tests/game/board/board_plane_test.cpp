#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/board/board_holder.h"
#include "support/engine_fixture.h"

namespace {

class BoardPlaneTest : public test::EngineTest {};

TEST_F(BoardPlaneTest, ABoardItCannotMeetAnswersTheOriginAndIsLoggedOnce) {
    auto& object = engine().CreateGameObject("Main Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.orthographic = true;
    // Just past the board, looking away from it: its plane lies behind the camera.
    object.transform().SetPosition({0, 0, 0.5f});
    bool logged = false;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(game::InputReceiver::TransformToWorldPoint(camera, {100, 200}, logged),
                  (engine::Vector2{0, 0}));
    }
    int lines = 0;
    for (const auto& line : log_) {
        lines += line.message.find("plane is behind camera") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(logged);
    // In front of the board, the point under the finger is found and nothing is logged.
    object.transform().SetPosition({0, 0, -10});
    bool quiet = false;
    const engine::Vector2 centre{static_cast<float>(engine().screen().width) / 2,
                                 static_cast<float>(engine().screen().height) / 2};
    const engine::Vector2 hit = game::InputReceiver::TransformToWorldPoint(camera, centre, quiet);
    EXPECT_NEAR(hit.x, 0, 1e-4f);
    EXPECT_NEAR(hit.y, 0, 1e-4f);
    EXPECT_FALSE(quiet);
}

}  // namespace
