/*
 * Tests how scenes replace each other and how templates build object trees. The fixture registers
 * three scenes that each create one object with a name of its own, so looking up that name shows
 * which scene is loaded. Loads are requested first and take effect when a frame is stepped, so the
 * tests check the state on both sides of a step. The template test uses Marker to find out whether
 * references are in place by the time Awake runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/template.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;

class Marker : public engine::GameBehaviour {
  public:
    Handle<GameObject> partner;
    std::string seenPartnerInAwake;
    // Keeps what Awake saw, since partner could be set later and a check after the build would not
    // notice. "none" would mean that Awake ran too early.
    void Awake() override { seenPartnerInAwake = partner ? partner->name() : "none"; }
};

class SceneTest : public test::EngineTest {
  protected:
    SceneTest() {
        // The position in this table is the build index: 0 is Loader, 1 is Lobby and 2 is Game.
        engine().SetBuildTable({
            {"Loader", [](engine::Engine& e) { e.CreateGameObject("loader-object"); }},
            {"Lobby", [](engine::Engine& e) { e.CreateGameObject("lobby-object"); }},
            {"Game", [](engine::Engine& e) { e.CreateGameObject("game-object"); }},
        });
        engine().LoadScene(0);
        // Completes the load, so each test starts with Loader active and its object present.
        runner().Step();
    }
};

TEST_F(SceneTest, SceneChangeKeepsDontDestroyOnLoadObjectsAndDropsTheRest) {
    EXPECT_EQ(engine().activeScene().buildIndex, 0);
    EXPECT_EQ(engine().activeScene().name, "Loader");
    auto& kept = engine().CreateGameObject("kept");
    engine().CreateGameObject("kept-child", &kept.transform());
    // Called on the parent alone; the child has to survive along with it.
    engine::DontDestroyOnLoad(kept);
    // A handle turns false once its object is destroyed, so it can be tested after the scene
    // change, when a plain pointer could not.
    const Handle<GameObject> dropped(engine().Find("loader-object"));
    ASSERT_TRUE(dropped);

    engine::SceneManager::LoadScene(2);
    EXPECT_EQ(engine().activeScene().buildIndex, 0) << "a load takes effect at the end of the frame";
    runner().Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
    EXPECT_FALSE(dropped);
    EXPECT_NE(engine().Find("kept"), nullptr);
    EXPECT_NE(engine().Find("kept-child"), nullptr);
    EXPECT_EQ(engine().Find("kept")->scene().name, "DontDestroyOnLoad");
    EXPECT_NE(engine().Find("game-object"), nullptr);
}

TEST_F(SceneTest, AsyncActivationWaitsForItsFlag) {
    auto op = engine::SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // Cleared before any frame is stepped, so the load cannot activate first. Progress then stays
    // at 0.9, and the old scene remains in place.
    op->allowSceneActivation = false;
    runner().StepFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine().activeScene().buildIndex, 0);
    EXPECT_NE(engine().Find("loader-object"), nullptr);

    int completions = 0;
    // Added while the operation is still held back, so the count shows that the handler runs
    // exactly once.
    op->completed.Add([&](engine::AsyncOperation&) { ++completions; });
    op->allowSceneActivation = true;
    runner().Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine().activeScene().buildIndex, 1);
    EXPECT_EQ(engine().Find("loader-object"), nullptr);
}

TEST_F(SceneTest, UnknownBuildIndexIsAnError) {
    engine::SceneManager::LoadScene(7);
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync(-1), nullptr);
    // A frame passes to show that neither refused request was left pending.
    runner().Step();
    EXPECT_EQ(engine().activeScene().buildIndex, 0);
    EXPECT_TRUE(Logged(engine::LogType::Error, "build index 7"));
}

TEST_F(SceneTest, TemplateBuildsItsTreeWithReferencesSetBeforeAwake) {
    const engine::Template pair("Pair", [](engine::Engine& e, engine::Transform* parent) -> GameObject& {
        auto& root = e.CreateGameObject("pair", parent);
        auto& other = e.CreateGameObject("other", &root.transform());
        other.transform().SetLocalPosition({1, 0, 0});
        // The partner is assigned after AddComponent returns, so Awake has to wait until the build
        // function is done.
        root.AddComponent<Marker>().partner = other;
        return root;
    });
    auto& parent = engine().CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& a = engine::InstantiateAs<Marker>(pair, &parent.transform());
    EXPECT_EQ(a.seenPartnerInAwake, "other");
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    // The parent stands at x 10, the root adds nothing and the other object is 1 further along:
    // 11.
    EXPECT_FLOAT_EQ(a.partner->transform().position().x, 11);

    // The child's local (1, 0, 0) turns into (0, 1, 0), and the root's y of 5 lifts it to 6. The
    // turn is calculated in floats, so the child is compared with a tolerance.
    auto& b = engine::Instantiate(pair, nullptr, {0, 5, 0}, engine::Quaternion::Euler(0, 0, 90));
    EXPECT_FLOAT_EQ(b.transform().position().y, 5);
    const auto childPos = b.transform().GetChild(0).position();
    EXPECT_NEAR(childPos.x, 0, 1e-5);
    EXPECT_NEAR(childPos.y, 6, 1e-5) << "a quarter turn about z takes +x to +y";
}

}  // namespace
