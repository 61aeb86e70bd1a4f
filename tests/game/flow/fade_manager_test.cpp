/*
 * Checks the screen fade on its own, in three scenes that hold nothing else: the clearing when a
 * scene opens, the switch to another scene, and a plain fade to black. The fixture loads the last
 * scene and steps once, so a test begins inside the opening fade. Tests of the other two fades
 * first run 0.6 s to get past it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "game/shop/scene_widgets.h"
#include "game/ui/fade_manager.h"
#include "support/engine_fixture.h"

namespace {

using game::FadeManager;
using game::SceneType;

// Three scenes that hold only a fade each.
class FadeManagerTest : public test::EngineTest {
  protected:
    void SetUp() override {
        std::vector<engine::SceneDefinition> scenes;
        // The order gives the build indices: Lobby is 1 and Game is 2, the numbers the switch test
        // compares with.
        for (const char* name : {"Loader", "Lobby", "Game"}) {
            scenes.push_back({name, [](engine::Engine& e) { game::MakeFadeManager(e); }});
        }
        engine().SetBuildTable(std::move(scenes));
        engine().LoadScene(2);
        runner().Step();
    }
};

TEST_F(FadeManagerTest, EverySceneOpensWithAHalfSecondFadeFromBlack) {
    FadeManager* fade = FadeManager::Current();
    ASSERT_NE(fade, nullptr);
    runner().Step();
    EXPECT_GT(fade->Alpha(), 0.9f);
    EXPECT_FALSE(fade->BlocksInput());
    runner().Advance(0.25);
    EXPECT_GT(fade->Alpha(), 0);
    // A quarter of a second is halfway through the clearing, so the alpha must lie strictly
    // between the ends.
    EXPECT_LT(fade->Alpha(), 0.9f);
    runner().Advance(0.3);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
}

TEST_F(FadeManagerTest, ASwitchRunsItsHookOnceWhenDarkAndIgnoresASecondRequest) {
    runner().Advance(0.6);
    FadeManager* fade = FadeManager::Current();
    int hooks = 0;
    int lateHooks = 0;
    const double start = engine().time().time;
    double hookedAt = 0;
    fade->SwitchToScene(SceneType::Lobby, [&] {
        ++hooks;
        hookedAt = engine().time().time;
        EXPECT_EQ(engine().activeScene().buildIndex, 2) << "just before the lobby takes over";
    });
    EXPECT_TRUE(fade->BlocksInput()) << "no touch once the switch is asked for";
    // The refused request loses its hook as well as its target: lateHooks stays 0 and the lobby
    // still comes.
    fade->SwitchToScene(SceneType::Game, [&] { ++lateHooks; });
    EXPECT_TRUE(Logged(engine::LogType::Warning, "already under way"));
    ASSERT_TRUE(runner().RunUntil([&] { return engine().activeScene().buildIndex == 1; }, 120));
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(lateHooks, 0);
    // The hook comes half a second after the request, give or take two and a half frames at 60 a
    // second.
    EXPECT_NEAR(hookedAt - start, 0.5, 2.5 / 60);
}

TEST_F(FadeManagerTest, AFadeToBlackWaitsItsDelayThenCallsBack) {
    runner().Advance(0.6);
    FadeManager* fade = FadeManager::Current();
    bool done = false;
    // The delay comes first, then the duration: 0.8 + 0.7 = 1.5 s in all. At 0.75 s nothing has
    // darkened, and at 1.55 s the callback has run.
    fade->FadeToBlack(0.8f, 0.7f, [&] { done = true; });
    EXPECT_TRUE(fade->BlocksInput());
    runner().Advance(0.75);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0) << "still waiting out its delay";
    runner().Advance(0.8);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
}

}  // namespace
