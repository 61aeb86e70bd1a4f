/*
 * Drives animators through small state machines and checks the states, events, hooks and tracks
 * that result. Time moves in two ways: Step and StepBy run whole engine frames, which also advance
 * the game clock and start behaviours, while Animator::Update moves a single animator by the given
 * seconds. Callbacks write into the fixture's journal or into locals, and the tests compare these
 * with exact expected sequences. Event and exit times are fractions of a clip's length, whereas
 * track keys are in seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_start_time_randomizer.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Keyframe;

// Steps of 1/8 s keep every normalised time exact.
constexpr double kStep = 0.125;

// Creates animators on objects of the test's engine and keeps the journal that the callbacks write
// to.
class AnimatorTest : public test::EngineTest {
  protected:
    Animator& Make(AnimatorController controller) {
        auto& animator = engine().CreateGameObject("prop").AddComponent<Animator>();
        // Setting the controller enters its first added state at once, so a test sees a running
        // state before any frame has passed.
        animator.SetController(std::move(controller));
        return animator;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runner().StepBy(kStep);
        }
    }
    // Notes what happened with the game time it happened at.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(engine().time().time)); };
    }
    // Formats the time just as Note does, so that expected and noted entries compare as equal
    // text.
    static std::string At(const std::string& what, double time) { return what + "@" + std::to_string(time); }

    std::vector<std::string> journal;
};

// Idle loops; the trigger "Hit" plays Hit once, which then returns to Idle by its exit time.
AnimatorController HammerController(std::shared_ptr<AnimationClip> hit) {
    AnimatorController controller;
    controller.AddTrigger("Hit");
    controller.AddState("Idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
    controller.AddState("Hit", std::move(hit));
    controller.AddTransition("Idle", "Hit").If("Hit");
    // Exit time 1 is the full length of the clip, whatever its seconds: 0.5 s for a hit of half a
    // second.
    controller.AddTransition("Hit", "Idle").ExitTime(1);
    return controller;
}

TEST_F(AnimatorTest, TriggerPlaysAStateWhoseEventsFireOnTimeAndExitTimeReturns) {
    auto hit = std::make_shared<AnimationClip>("hit", 0.5f);
    // Added out of order on purpose; they must fire by their time in the clip, not by the order of
    // these calls.
    hit->AddEvent(1.0f, Note("end")).AddEvent(0.0f, Note("start")).AddEvent(0.5f, Note("middle"));
    auto& animator = Make(HammerController(hit));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Brings the game time to 0.25 with Idle a quarter through, so the trigger is set in the
    // middle of a loop.
    Step(2);
    animator.SetTrigger("Hit");
    EXPECT_TRUE(animator.GetBool("Hit"));
    Step();  // t = 0.375: Idle advances, then the trigger moves it
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    EXPECT_FALSE(animator.GetBool("Hit")) << "the transition uses the trigger up";
    // A move caused by a trigger starts the new state at 0; none of that frame's time is carried
    // over.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    // Each step is a quarter of the 0.5 s clip, so Hit stands at 0.25, 0.5 and 0.75 after the game
    // times 0.5, 0.625 and 0.75.
    Step(3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    Step();
    // Hit was entered at 0.375, yet its event at 0 is noted at 0.5: events fire in the first
    // update after the entry, not during it. The event at the very end still fires in the frame
    // that leaves the state.
    EXPECT_EQ(journal, (std::vector<std::string>{At("start", 0.5), At("middle", 0.625), At("end", 0.875)}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    // Eight steps are one second, a full loop of Idle, which would show a trigger that had not
    // been used up.
    Step(8);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "no trigger, no hit";
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(AnimatorTest, TimePastTheExitTimeCarriesIntoTheNextState) {
    auto& animator = Make(HammerController(std::make_shared<AnimationClip>("hit", 0.5f)));
    animator.Play("Hit");
    runner().StepBy(0.25);
    runner().StepBy(0.3125);  // 0.0625 s beyond the end of Hit
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // Hit ends after 0.5 s and the frames add up to 0.5625 s. The 0.0625 s left over go to Idle,
    // whose clip lasts one second, so the fraction has the same value.
    EXPECT_EQ(info.normalizedTime, 0.0625f);
}

TEST_F(AnimatorTest, ConditionsOnParameters) {
    // `transition` adds what is tested to the controller, `set` changes parameters on the running
    // animator, and `moves` says whether one update must leave state A.
    struct Case {
        const char* name;
        std::function<void(AnimatorController&)> transition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // The comparisons are strict: 0.5 is not greater than 0.5. Parameters start at false or 0,
    // which is why "bool false" moves without setting anything and "all conditions must hold"
    // stays, its count of 0 not being above 2.
    const Case cases[] = {
        {"bool true", [](auto& c) { c.AddTransition("A", "B").If("flag"); },
         [](auto& a) { a.SetBool("flag", true); }, true},
        {"bool still false", [](auto& c) { c.AddTransition("A", "B").If("flag"); }, [](auto&) {}, false},
        {"bool false", [](auto& c) { c.AddTransition("A", "B").IfNot("flag"); }, [](auto&) {}, true},
        {"float above", [](auto& c) { c.AddTransition("A", "B").Greater("speed", 0.5f); },
         [](auto& a) { a.SetFloat("speed", 0.6f); }, true},
        {"float not above", [](auto& c) { c.AddTransition("A", "B").Greater("speed", 0.5f); },
         [](auto& a) { a.SetFloat("speed", 0.5f); }, false},
        {"float below", [](auto& c) { c.AddTransition("A", "B").Less("speed", 0.5f); },
         [](auto& a) { a.SetFloat("speed", -1); }, true},
        {"int equals", [](auto& c) { c.AddTransition("A", "B").Equals("count", 3); },
         [](auto& a) { a.SetInteger("count", 3); }, true},
        {"int differs", [](auto& c) { c.AddTransition("A", "B").NotEqual("count", 0); },
         [](auto& a) { a.SetInteger("count", 3); }, true},
        {"all conditions must hold",
         [](auto& c) { c.AddTransition("A", "B").If("flag").Greater("count", 2); },
         [](auto& a) { a.SetBool("flag", true); }, false},
        {"a bool set with the float setter stays unset",
         [](auto& c) { c.AddTransition("A", "B").If("flag"); }, [](auto& a) { a.SetFloat("flag", 1); },
         false},
        {"exit time waits", [](auto& c) { c.AddTransition("A", "B").ExitTime(0.5f); }, [](auto&) {}, false},
        {"any state goes first",
         [](auto& c) {
             c.AddTransition("A", "B").If("flag");
             // Added after the transition to B and with the same condition, so reaching C shows
             // that any-state transitions are tried before the state's own, whatever the order of
             // adding.
             c.AddAnyStateTransition("C").If("flag");
         },
         [](auto& a) { a.SetBool("flag", true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorController controller;
        controller.AddBool("flag").AddFloat("speed").AddInt("count");
        controller.AddState("A", std::make_shared<AnimationClip>("a", 1.0f, true));
        controller.AddState("B");
        controller.AddState("C");
        c.transition(controller);
        auto& animator = Make(std::move(controller));
        c.set(animator);
        // A quarter of A's one-second clip, short of the exit time 0.5 in the "exit time waits"
        // case.
        animator.Update(0.25f);
        const auto state = animator.GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(!state.IsName("A"), c.moves) << state.name;
        // B would count as moved too, so this case also needs the name of the state it reached.
        if (std::string(c.name) == "any state goes first") {
            EXPECT_TRUE(state.IsName("C"));
        }
        engine().DestroyImmediate(animator.gameObject());
    }
    // Comes from the case that uses the float setter on a bool: the value stays as it was and a
    // warning names the parameter.
    EXPECT_TRUE(Logged(engine::LogType::Warning, "parameter 'flag'"));
}

TEST_F(AnimatorTest, PlayAndStateHooks) {
    AnimatorController controller;
    // `idle` is still used after the next AddState, so the reference has to stay valid while
    // states are added.
    auto& idle = controller.AddState("Idle", std::make_shared<AnimationClip>("idle", 2.0f, true));
    auto& show = controller.AddState("Show", std::make_shared<AnimationClip>("show", 1.0f));
    // The hooks have to be in place before Make, because setting the controller already enters
    // Idle and the first journal entry is expected from that.
    idle.OnEnter(
        [this](Animator&, const engine::AnimatorStateInfo& s) { journal.push_back("enter " + s.name); });
    idle.OnExit(
        [this](Animator&, const engine::AnimatorStateInfo& s) { journal.push_back("exit " + s.name); });
    show.OnEnter([this](Animator&, const engine::AnimatorStateInfo& s) {
        journal.push_back("enter " + s.name + " at " + std::to_string(s.normalizedTime));
    });
    auto& animator = Make(std::move(controller));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle"}));

    animator.Update(0.5f);
    // Without a start time, Play on the current state changes nothing: it stays at 0.25, which is
    // 0.5 s of a 2 s clip, and no hook runs.
    animator.Play("Idle");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "already playing: goes on";
    // With a start time the same state is left and entered again, which gives the journal its
    // second "exit Idle" and "enter Idle".
    animator.Play("Idle", 0, 0.75f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // The start time is set before the hook runs, so the entry reads 0.5 and not 0.
    animator.Play("Show", -1, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Idle", "exit Idle",
                                                 "enter Show at " + std::to_string(0.5f)}));
    // Two seconds are two lengths of this one-second clip, added to the start at 0.5.
    animator.Update(2);
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Show"));
    EXPECT_EQ(info.normalizedTime, 2.5f) << "a clip that does not loop keeps counting";

    // An unknown name is only warned about; the current state goes on.
    animator.Play("Nowhere");
    EXPECT_TRUE(Logged(engine::LogType::Warning, "'Nowhere' could not be found"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Show"));
}

// Receives animation events by method name, as the host engine relays them.
class Footsteps : public engine::GameBehaviour {
  public:
    Footsteps() {
        // Makes the method reachable under the name that the clip's events carry.
        RegisterMethod("Step", [this] { ++steps; });
    }
    int steps = 0;
};
// Has no "Step" method; on the same object as Footsteps it shows that an event passes over such
// behaviours without an error.
class Bystander : public engine::GameBehaviour {};

TEST_F(AnimatorTest, NamedEventsReachTheObjectsBehavioursEveryLoop) {
    auto& object = engine().CreateGameObject("walker");
    auto& feet = object.AddComponent<Footsteps>();
    object.AddComponent<Bystander>();
    auto walk = std::make_shared<AnimationClip>("walk", 0.5f, true);
    walk->AddEvent(0.25f, "Step").AddEvent(0.75f, "Step");
    auto lost = std::make_shared<AnimationClip>("lost", 0.5f);
    lost->AddEvent(0.5f, "Nobody");
    AnimatorController controller;
    controller.AddState("Walk", walk);
    controller.AddState("Lost", lost);
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(std::move(controller));

    // 1.5 s over a 0.5 s clip are three loops with two events each, so a large step must not skip
    // any of the six.
    animator.Update(1.5f);  // three loops in one go
    EXPECT_EQ(feet.steps, 6);
    // Another 0.2 of a loop gives 3.2, just short of the event at 3.25.
    animator.Update(0.1f);  // 3.2: before the next step
    EXPECT_EQ(feet.steps, 6);
    EXPECT_FALSE(Logged(engine::LogType::Error, "couldn't be called")) << "only receivers are called";

    animator.Play("Lost");
    // Moves the clip from 0 to its end and so past the event at 0.5, whose method neither
    // behaviour has.
    animator.Update(0.5f);
    EXPECT_TRUE(Logged(engine::LogType::Error, "'Nobody' on 'walker' has no receiver"));
}

TEST_F(AnimatorTest, ClockSpeedAndEnabledFlag) {
    // The return type is spelled out because a deduced one would drop the reference and ask for a
    // copy of the animator.
    const auto make = [this](engine::AnimatorUpdateMode mode, float speed) -> Animator& {
        AnimatorController controller;
        controller.AddState("Loop", std::make_shared<AnimationClip>("loop", 1.0f, true));
        auto& animator = Make(std::move(controller));
        animator.updateMode = mode;
        animator.speed = speed;
        return animator;
    };
    auto& scaled = make(engine::AnimatorUpdateMode::Normal, 1);
    auto& unscaled = make(engine::AnimatorUpdateMode::UnscaledTime, 1);
    auto& fast = make(engine::AnimatorUpdateMode::Normal, 2);
    auto& off = make(engine::AnimatorUpdateMode::Normal, 1);
    off.SetEnabled(false);
    // Two steps are 0.25 s of real time and 0.125 s of scaled time. The scaled animator shows
    // 0.125, the unscaled one 0.25, the fast one 0.125 times its speed of 2, and the disabled one
    // does not move.
    engine().SetTimeScale(0.5f);
    Step(2);
    EXPECT_EQ(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    EXPECT_EQ(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(fast.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(off.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, KeyedTracksWriteThroughTheirSetters) {
    // Starts at a value that no key holds, so the 0 expected below can only come from the track.
    float alpha = -1;
    engine::Vector3 position;
    engine::Color tint;
    int blinks = 0;
    auto clip = std::make_shared<AnimationClip>("pulse", 2.0f);
    // The position keys are given last first and must still be read in time order. Each track has
    // its own interpolation: linear for alpha, smooth for the position, and constant for the tint,
    // which keeps a key's value until the next key.
    clip->AddTrack<float>({{0, 0}, {1, 1}}, [&](float v) { alpha = v; })
        .AddTrack<engine::Vector3>(
            {{2, {4, 0, 0}}, {0, {0, 0, 0}}}, [&](const engine::Vector3& v) { position = v; },
            engine::KeyInterpolation::Smooth)
        .AddTrack<engine::Color>(
            {{0, engine::Color::Black()}, {1, engine::Color::White()}},
            [&](const engine::Color& c) { tint = c; }, engine::KeyInterpolation::Constant)
        .SetSampler([&](float) { ++blinks; });
    AnimatorController controller;
    controller.AddState("Pulse", clip);
    auto& animator = Make(std::move(controller));
    EXPECT_EQ(alpha, 0) << "entering a state poses it";
    animator.Update(0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    // 0.5 s of the 2 s between the keys is a quarter, and 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    EXPECT_FLOAT_EQ(position.x, 4 * 0.15625f) << "smooth step at a quarter";
    EXPECT_EQ(tint, engine::Color::Black());
    // Now at 1.5 s, past the key at 1 s that ends the alpha track and turns the tint white.
    animator.Update(1.0f);
    EXPECT_FLOAT_EQ(alpha, 1) << "held after the last key";
    EXPECT_EQ(tint, engine::Color::White());
    animator.Update(5.0f);
    EXPECT_FLOAT_EQ(position.x, 4);
    // One call on entering the state and one for each of the three updates, the last of them far
    // beyond the clip's end.
    EXPECT_EQ(blinks, 4);
}

}  // namespace

namespace {

using engine::AnimationEventReceiver;

TEST_F(AnimatorTest, ClipEventsWithAnIndexReachTheReceiversListeners) {
    auto& object = engine().CreateGameObject("gift");
    auto& receiver = object.AddComponent<AnimationEventReceiver>();
    // Two events exist, with the indices 0 and 1. A listener for index 2 is refused with an error
    // and must not make the list grow.
    receiver.onTriggered.resize(2);
    std::vector<int> heard;
    // Registered in the reverse of the clip's order, so the order in `heard` shows that the index
    // decides who is called.
    receiver.RegisterListener(1, [&] { heard.push_back(1); });
    receiver.RegisterListener(0, [&] { heard.push_back(0); });
    receiver.RegisterListener(2, [&] { heard.push_back(2); });
    EXPECT_TRUE(Logged(engine::LogType::Error, "Animation event 2 of 'gift' does not exist"));

    auto open = std::make_shared<AnimationClip>("open", 1.0f);
    open->AddEvent(0.0f, AnimationEventReceiver::kMethod, 0)
        .AddEvent(0.5f, AnimationEventReceiver::kMethod, 1)
        .AddEvent(0.75f, AnimationEventReceiver::kMethod, 5);
    AnimatorController controller;
    controller.AddState("Open", open);
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    animator.Update(0.25f);
    EXPECT_EQ(heard, std::vector<int>{0});
    // Runs from 0.25 to the end of the clip, past the events at 0.5 and 0.75. The second carries
    // index 5, which the receiver ignores; its method was found, so no missing receiver is
    // reported either.
    animator.Update(0.75f);
    EXPECT_EQ(heard, (std::vector<int>{0, 1})) << "an index without an event does nothing";
    EXPECT_FALSE(Logged(engine::LogType::Error, "has no receiver"));
}

// Five copies of one looping clip, each restarted at its own random point at its start.
TEST_F(AnimatorTest, TheStartTimeRandomizerPutsCopiesOfALoopOutOfStep) {
    // All five share one clip, so their different positions have to be kept in each animator and
    // not in the clip.
    const auto idle = std::make_shared<AnimationClip>("idle", 2.0f, true);
    std::vector<Animator*> animators;
    for (int i = 0; i < 5; ++i) {
        auto& object = engine().CreateGameObject("racer" + std::to_string(i));
        AnimatorController controller;
        controller.AddState("Idle", idle);
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(std::move(controller));
        object.AddComponent<engine::AnimatorStartTimeRandomizer>();
        animators.push_back(&animator);
    }
    // A randomizer without an animator beside it must do no harm. It is created last, so even a
    // draw of its own could not shift the racers' values.
    engine().CreateGameObject("plain").AddComponent<engine::AnimatorStartTimeRandomizer>();
    engine::Random::InitState(11);
    std::vector<float> expected;
    // Draws in advance the values that the randomizers will get. Setting the same seed again below
    // restarts the sequence, so each racer must take exactly one value, in the order of creation.
    for (int i = 0; i < 5; ++i) {
        expected.push_back(engine::Random::Value());
    }
    engine::Random::InitState(11);
    // A frame of zero length lets the randomizers start without moving the clips, so the times
    // read below are the pure starting points.
    runner().StepBy(0);
    std::vector<float> starts;
    for (Animator* animator : animators) {
        const auto state = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName("Idle"));
        starts.push_back(state.normalizedTime);
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i], expected[i], 1e-6) << i;
    }
    // The spread guards against values that match the sequence but lie so close together that the
    // racers would still look in step.
    const auto [lowest, highest] = std::minmax_element(starts.begin(), starts.end());
    EXPECT_GT(*highest - *lowest, 0.1f) << "not all in step";
}

}  // namespace
