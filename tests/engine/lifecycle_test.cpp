/*
 * Pins down when the engine calls a behaviour's callbacks and in which order across objects.
 * Recorder components append "tag:callback" lines to one shared journal, tests advance frames with
 * the runner, and Take() returns and empties the lines so far. Each comparison therefore covers
 * just what happened since the last Take(). Hooks on the recorders create, destroy or disable
 * things from inside a callback, where the ordering rules are hardest to keep.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;

// Notes the callback before running its hook, so whatever the hook triggers stands after the
// callback's own line in the journal.
class Recorder : public engine::GameBehaviour {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    // Each hook receives its recorder, so a lambda can act on its own object or clear itself.
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const char* what, const std::function<void(Recorder&)>& hook = {}) {
        journal_.push_back(tag_ + ":" + what);
        // Calling an empty std::function throws, and most callbacks here have no hook.
        if (hook) {
            hook(*this);
        }
    }
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Outlives the engine, whose shutdown still writes OnDestroy lines into it.
struct JournalHolder {
    std::vector<std::string> journal;
};

// The order of the bases matters: they are destroyed in reverse, so the engine goes first while
// the journal still exists.
class LifecycleTest : public JournalHolder, public test::EngineTest {
  protected:
    // On an active object, Awake and OnEnable have already run when this returns, unless a
    // ConstructionScope is open. Hooks set on the result are too late for them.
    Recorder& Make(const std::string& tag, engine::Transform* parent = nullptr) {
        return engine().CreateGameObject(tag, parent).AddComponent<Recorder>(journal, tag);
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOfCallbacksOverFramesAndDestroy) {
    auto& a = Make("a");
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"a:Update", "a:LateUpdate"}));

    engine::Destroy(a.gameObject());
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    runner().Step();
    // The object still gets its full last frame: Update and LateUpdate come before OnDisable and
    // OnDestroy.
    EXPECT_EQ(Take(), (Journal{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto& a = Make("a");
    a.onUpdate = [this](Recorder& self) {
        Make("b");
        // Cleared so that just one "b" is made. It comes last because the assignment destroys the
        // running lambda and its captures.
        self.onUpdate = nullptr;
    };
    Take();
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    runner().Step();
    // "b:Start" comes ahead of "a:Update": pending starts are run before the updates of the frame,
    // whatever the creation order.
    EXPECT_EQ(Take(), (Journal{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringStartStartsInTheSamePass) {
    auto& a = Make("a");
    // Unlike creation during Update, the pass over pending starts picks up what it adds itself, so
    // "b" gets all its callbacks in this very frame.
    a.onStart = [this](Recorder&) { Make("b"); };
    Take();
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"a:Start", "b:Awake", "b:OnEnable", "b:Start", "a:Update", "b:Update",
                               "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringStartStillFinishesTheFrame) {
    auto& a = Make("a");
    a.onStart = [](Recorder& self) { engine::Destroy(self.gameObject()); };
    const Handle<Recorder> handle(&a);
    Take();
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(handle == nullptr);
    // A further frame shows that the object is really gone and OnDestroy is not repeated.
    runner().Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, HandlesReadNullOnlyAfterTheDestroyTakesEffect) {
    auto& root = engine().CreateGameObject("root");
    auto& child = Make("child", &root.transform());
    const Handle<GameObject> rootHandle(root);
    const Handle<Recorder> childHandle(child);
    engine::Destroy(root);
    EXPECT_TRUE(rootHandle) << "still there during the frame";
    EXPECT_TRUE(childHandle);
    runner().Step();
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    // Zero objects, though Destroy was called on the root alone.
    EXPECT_EQ(engine().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
    auto& a = Make("a");
    const Handle<Recorder> handle(a);
    engine::Destroy(a.gameObject(), 0.5);
    // The runner advances 1/60 s a frame: 29 frames reach about 0.483 s, short of the delay, and
    // the 30th reaches 0.5 s.
    runner().StepFrames(29);
    EXPECT_TRUE(handle);
    runner().Step();  // t = 0.5
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& a = Make("a");
    runner().Step();
    Take();
    // Passes the component, not its object. The component goes through the same closing callbacks,
    // again at the end of the frame.
    engine::Destroy(a);
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    auto* object = engine().Find("a");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DeactivationDisablesTheHierarchyAndReactivationDoesNotRestart) {
    auto& parent = Make("p");
    Make("c", &parent.transform());
    runner().Step();
    Take();
    parent.gameObject().SetActive(false);
    // No Step() in between: SetActive calls OnDisable at once, parent before child, unlike
    // Destroy, which waits.
    EXPECT_EQ(Take(), (Journal{"p:OnDisable", "c:OnDisable"}));
    runner().Step();
    EXPECT_TRUE(Take().empty());
    parent.gameObject().SetActive(true);
    runner().Step();
    // No Start lines: both started before the deactivation, and Start runs once in a behaviour's
    // life.
    EXPECT_EQ(Take(),
              (Journal{"p:OnEnable", "c:OnEnable", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesAtFirstActivation) {
    auto& object = engine().CreateGameObject("x");
    // Must come before AddComponent, which would otherwise run Awake straight away.
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "x");
    EXPECT_TRUE(Take().empty());
    runner().Step();
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"x:Awake", "x:OnEnable"}));
}

TEST_F(LifecycleTest, ConstructionScopeDefersAwakeUntilReferencesAreSet) {
    std::string seen;
    {
        engine::Engine::ConstructionScope scope(engine());
        auto& a = Make("a");
        // Set after Make() has returned, yet still in time, because Awake is held back until the
        // scope closes.
        a.onAwake = [&seen](Recorder& self) { seen = self.gameObject().name(); };
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
    EXPECT_EQ(seen, "a");
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
    auto& a = Make("a");
    // Disabled before its first frame, so Awake has run but Start is still owed. It is paid after
    // OnEnable, in the first frame the behaviour is enabled.
    a.SetEnabled(false);
    Take();
    runner().Step();
    EXPECT_TRUE(Take().empty());
    a.SetEnabled(true);
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ChangesDuringUpdateKeepTheOrderOfBothPhases) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& c = Make("c");
    runner().Step();
    Take();
    a.onUpdate = [&b, &c](Recorder& self) {
        b.SetEnabled(false);
        b.SetEnabled(true);  // started already: back at the end, in time for LateUpdate
        c.SetEnabled(false);
        self.onUpdate = nullptr;
    };
    runner().Step();
    // "b" has no Update line: it had not been reached when it was disabled, and enabling it again
    // puts it in line for the next pass, not the running one. "c" stays disabled and gets neither
    // phase.
    EXPECT_EQ(Take(), (Journal{"a:Update", "b:OnDisable", "b:OnEnable", "c:OnDisable", "a:LateUpdate",
                               "b:LateUpdate"}));
    c.SetEnabled(true);
    runner().Step();
    // "c" was enabled last and so runs last in both phases. It has started before, so no Start
    // line appears.
    EXPECT_EQ(Take(), (Journal{"c:OnEnable", "a:Update", "b:Update", "c:Update", "a:LateUpdate",
                               "b:LateUpdate", "c:LateUpdate"}));
}

// Types with one per-frame callback of their own, declared in the ways code does it.
class UpdatesOnly : public engine::GameBehaviour {
  public:
    explicit UpdatesOnly(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override { journal_.push_back(name() + ":Update"); }

  private:
    std::vector<std::string>& journal_;
};

// Derives from Behaviour directly and overrides privately. A virtual call through the base still
// reaches it, but code naming LateUpdate on this type from outside would not compile, so finding
// the callback must not depend on that.
class LateOnlyPrivately : public engine::Behaviour {
  public:
    explicit LateOnlyPrivately(std::vector<std::string>& journal) : journal_(journal) {}

  private:
    void LateUpdate() override { journal_.push_back(name() + ":LateUpdate"); }
    std::vector<std::string>& journal_;
};

// Declares no callback itself. Looking at the class's own members alone would miss the ones it
// gets from Recorder.
class InheritsBoth : public Recorder {
  public:
    using Recorder::Recorder;
};

TEST_F(LifecycleTest, EachPhaseReachesTheTypesThatHaveItsCallback) {
    engine().CreateGameObject("u").AddComponent<UpdatesOnly>(journal);
    engine().CreateGameObject("l").AddComponent<LateOnlyPrivately>(journal);
    engine().CreateGameObject("r").AddComponent<InheritsBoth>(journal, "r");
    // Has none of the callbacks overridden, and must pass through the frame without trouble.
    engine().CreateGameObject("n").AddComponent<engine::GameBehaviour>();
    Take();
    runner().Step();
    EXPECT_EQ(Take(), (Journal{"r:Start", "u:Update", "r:Update", "l:LateUpdate", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndOthersRun) {
    auto& a = Make("a");
    Make("b");
    // Thrown after "a:Update" has been noted. The exception must not leave Step() or keep "b" from
    // its turn.
    a.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    runner().Step();
    const auto j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "b:Update"), j.end());
    EXPECT_TRUE(Logged(engine::LogType::Exception, "boom"));
}

TEST_F(LifecycleTest, FocusPauseAndQuitReachActiveBehaviours) {
    Make("a");
    auto& off = Make("off");
    off.gameObject().SetActive(false);
    Take();
    engine().SetApplicationFocus(false);
    engine().SetApplicationPause(true);
    engine().SetApplicationPause(false);
    engine().SetApplicationFocus(true);
    engine().Shutdown();
    // "off" is inactive and hears nothing, not even Quit. After Shutdown() the journal ends at
    // Quit, with no OnDisable or OnDestroy line so far.
    EXPECT_EQ(Take(),
              (Journal{"a:Focus(false)", "a:Pause(true)", "a:Pause(false)", "a:Focus(true)", "a:Quit"}));
}

TEST_F(LifecycleTest, GetComponentSearchesChildrenAndParents) {
    auto& root = engine().CreateGameObject("root");
    auto& mid = engine().CreateGameObject("mid", &root.transform());
    auto& leaf = Make("leaf", &mid.transform());
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &leaf);
    // The search upwards starts at the object itself, so the leaf's own Transform wins over those
    // of "mid" and "root".
    EXPECT_EQ(leaf.GetComponentInParent<engine::Transform>(), &leaf.transform());
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), nullptr);
    mid.SetActive(false);
    // The leaf was not switched off itself, but an inactive parent hides it. Passing true includes
    // inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &leaf);
    // The path is relative to the root's transform, and it resolves although "mid" is inactive at
    // this point.
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
}

}  // namespace
