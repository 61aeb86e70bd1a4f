/*
 * Exercises coroutines that belong to a component: when they start, what resumes them and what
 * ends them. Starting one runs its body at once up to the first wait, and the runner then steps
 * frames of 1/60 s to move it on. The routines report through references to the test's locals, so
 * these have to live for as long as the routine may still run. Delayed calls by method name are
 * tested on the same host and the same frame clock.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;

class Host : public engine::GameBehaviour {
  public:
    Host() {
        // Invoke finds a method by this string, so it has to be registered first. The frame is
        // read when the call happens, which lets a test check the delay.
        RegisterMethod("Ping", [this] { pings.push_back(engine().time().frameCount); });
    }
    std::vector<std::int64_t> pings;
};

class RoutineTest : public test::EngineTest {
  protected:
    // Creates the object on first use. host_ is not reset when that object is destroyed, so a test
    // that destroys it must not call this again afterwards.
    Host& host() {
        if (host_ == nullptr) {
            host_ = &engine().CreateGameObject("host").AddComponent<Host>();
        }
        return *host_;
    }
    std::int64_t frame() { return engine().time().frameCount; }
    Host* host_ = nullptr;
};

// Records once before each wait and once after the last, so a count of 3 started in frame 0 gives
// 0, 1, 2, 3.
Routine RecordFrames(std::vector<std::int64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(engine::Time::frameCount());
        co_await NextFrame{};
    }
    frames.push_back(engine::Time::frameCount());
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    std::vector<std::int64_t> frames;
    host().StartCoroutine(RecordFrames(frames, 3));
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    // Two frames more than the routine needs, to show that it adds nothing after its end.
    runner().StepFrames(5);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

// The outputs are written only after the wait, so a caller's start value of -1 means that it has
// not ended.
Routine WaitThenRecord(double seconds, bool realtime, std::int64_t& resumedFrame, double& resumedTime) {
    if (realtime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    resumedFrame = engine::Time::frameCount();
    resumedTime = engine::Time::time();
}

struct WaitCase {
    const char* name;
    double seconds;
    float timeScale;
    bool realtime;
    // Counted from the start in frame 0, at 60 frames per second.
    std::int64_t expectedFrame;
};

class WaitTimingTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimingTest, ResumesOnTheFirstFrameThatReachesItsTime) {
    const auto& c = GetParam();
    // Set before the start, so the whole wait runs at this scale.
    engine().SetTimeScale(c.timeScale);
    std::int64_t resumed = -1;
    double at = -1;
    host().StartCoroutine(WaitThenRecord(c.seconds, c.realtime, resumed, at));
    // Well past the longest expected wait of 60 frames, so a late resumption shows up as a wrong
    // number and not as -1.
    runner().StepFrames(200);
    EXPECT_EQ(resumed, c.expectedFrame) << c.name;
}

// A wait ends on the first frame at or after its time: 0.51 s is 30.6 frames, hence 31. At half
// scale, 0.5 s of game time takes a full real second, hence 60, while the realtime wait keeps to
// 30. Zero seconds still gives frame 1, as a wait cannot end in the frame that began it.
INSTANTIATE_TEST_SUITE_P(Timings, WaitTimingTest,
                         ::testing::Values(WaitCase{"half second", 0.5, 1.0f, false, 30},
                                           WaitCase{"one frame's worth", 1.0 / 60.0, 1.0f, false, 1},
                                           WaitCase{"zero waits a frame", 0.0, 1.0f, false, 1},
                                           WaitCase{"just over half", 0.51, 1.0f, false, 31},
                                           WaitCase{"scaled by half", 0.5, 0.5f, false, 60},
                                           WaitCase{"realtime ignores scale", 0.5, 0.5f, true, 30},
                                           WaitCase{"realtime while paused", 1.0, 0.0f, true, 60}),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so "one
                             // frame's worth" becomes "one_frames_worth".
                             std::string n = param.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             std::erase(n, '\'');
                             return n;
                         });

// Waits back to back, as a once-a-second sampler does; records each resumption's frame and time.
Routine EverySecond(bool realtime, std::vector<std::int64_t>& frames, std::vector<double>& times) {
    // Has no end of its own; the caller has to stop it before the two vectors go away.
    for (;;) {
        if (realtime) {
            co_await WaitForSecondsRealtime(1.0);
        } else {
            co_await WaitForSeconds(1.0);
        }
        frames.push_back(engine::Time::frameCount());
        times.push_back(realtime ? engine::Time::realtimeSinceStartup() : engine::Time::time());
    }
}

TEST_F(RoutineTest, EverySecondOfTenMinutesIsExactlySixtyFramesAndOneSecond) {
    for (const bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "realtime" : "game time");
        // Both lists begin with the moment of the start, which gives the first wait something to
        // be measured from. The second pass starts 36000 frames in, so only differences are
        // compared.
        std::vector<std::int64_t> frames{frame()};
        std::vector<double> times{realtime ? engine().realtimeSinceStartup() : engine().time().time};
        const auto routine = host().StartCoroutine(EverySecond(realtime, frames, times));
        // 36000 frames hold 600 waits, and with the start entry that makes 601. The long run gives
        // rounding errors time to add up: 1/60 has no exact double, and a slight drift could push
        // a wait to 61 frames.
        runner().StepFrames(60 * 600);
        // Without this, the routine would resume during the next pass and write to vectors that no
        // longer exist.
        host().StopCoroutine(routine);
        ASSERT_EQ(frames.size(), 601U);
        for (std::size_t i = 1; i < frames.size(); ++i) {
            ASSERT_EQ(frames[i] - frames[i - 1], 60) << "second " << i;
            // Exact: a frame-rate sample of 60 frames over this span must read 60, not 59.
            ASSERT_EQ(times[i] - times[i - 1], 1.0) << "second " << i;
        }
    }
}

TEST_F(RoutineTest, ScaledWaitNeverEndsWhileTimeIsStopped) {
    engine().SetTimeScale(0);
    std::int64_t resumed = -1;
    double at = 0;
    host().StartCoroutine(WaitThenRecord(0.1, false, resumed, at));
    // Two real seconds, twenty times the wait, while game time stands still.
    runner().StepFrames(120);
    EXPECT_EQ(resumed, -1);
}

Routine Conditions(bool& flag, std::vector<std::string>& log) {
    // The lambda holds a reference, so a change the test makes between frames is seen at the next
    // check.
    co_await WaitUntil([&flag] { return flag; });
    log.push_back("until@" + std::to_string(engine::Time::frameCount()));
    co_await WaitWhile([&flag] { return flag; });
    log.push_back("while@" + std::to_string(engine::Time::frameCount()));
}

TEST_F(RoutineTest, WaitUntilAndWhileAreTestedOncePerFrame) {
    bool flag = true;  // already true: still waits for the next frame's test
    std::vector<std::string> log;
    host().StartCoroutine(Conditions(flag, log));
    EXPECT_TRUE(log.empty());
    runner().Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until@1"}));
    // Frames 2 to 4 find the flag still set, so the second wait holds. It is cleared before frame
    // 5, which is where that wait ends.
    runner().StepFrames(3);
    EXPECT_EQ(log.size(), 1u);
    flag = false;
    runner().Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until@1", "while@5"}));
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child runs up to its own first wait before control returns to the caller. When it ends
    // in frame 1, the parent goes on in that same frame.
    co_await Child(log);
    log.push_back("parent after child @" + std::to_string(engine::Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndTheParentGoesOnWhenItEnds) {
    std::vector<std::string> log;
    host().StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    runner().Step();
    EXPECT_EQ(
        log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child @1"}));
}

// None of the children waits, so all 100000 begin and end inside StartCoroutine, before any frame
// is stepped. If each one resumed its parent from a nested call, the stack would grow with the
// count.
Routine ManyInstantChildren(int& count) {
    for (int i = 0; i < 100000; ++i) {
        co_await [](int& c) -> Routine {
            ++c;
            co_return;
        }(count);
    }
}

TEST_F(RoutineTest, LongChainsOfInstantChildrenDoNotGrowTheStack) {
    int count = 0;
    host().StartCoroutine(ManyInstantChildren(count));
    EXPECT_EQ(count, 100000);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    std::vector<std::string> log;
    auto started = host().StartCoroutine(Child(log));
    // The handle is a parameter because the coroutine keeps its own copy of those; a capture would
    // live in the lambda object instead.
    auto waiter = [](engine::RoutineHandle h, std::vector<std::string>& l) -> Routine {
        co_await h;
        l.push_back("waited");
    };
    host().StartCoroutine(waiter(started, log));
    EXPECT_TRUE(started.IsRunning());
    // The child's end and the wake-up of its waiter fall in the same frame.
    runner().Step();
    EXPECT_FALSE(started.IsRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "waited"}));
}

TEST_F(RoutineTest, ARoutineStartedByOneThatWasWokenRunsInsideItsStart) {
    std::vector<std::string> log;
    auto target = host().StartCoroutine(Child(log));
    auto first = [](engine::RoutineHandle h, std::vector<std::string>& l) -> Routine {
        co_await h;
        l.push_back("first woke");
    };
    auto second = [](engine::RoutineHandle h, std::vector<std::string>& l, Host& host) -> Routine {
        co_await h;
        l.push_back("second woke");
        host.StartCoroutine(Child(l));
        l.push_back("second after its start");  // before anything else the end of `h` woke
    };
    host().StartCoroutine(first(target, log));
    host().StartCoroutine(second(target, log, host()));
    // Drops the "child start" of the target, so that the log begins with the frame under test.
    log.clear();
    runner().Step();
    // Of the two routines waiting on the target, the one that began to wait last wakes first. Its
    // new child runs to its first wait inside StartCoroutine, and "first woke" has to come after
    // all of that.
    EXPECT_EQ(log, (std::vector<std::string>{"child end", "second woke", "child start",
                                             "second after its start", "first woke"}));
    // The new child was not moved on in the frame that started it; its wait ends in this one.
    runner().Step();
    EXPECT_EQ(log.back(), "child end");
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopsWithItsOwnerDestroyedOrDeactivated) {
    int destroyedTicks = 0;
    int deactivatedTicks = 0;
    auto& a = engine().CreateGameObject("a").AddComponent<Host>();
    auto& b = engine().CreateGameObject("b").AddComponent<Host>();
    a.StartCoroutine(Forever(destroyedTicks));
    b.StartCoroutine(Forever(deactivatedTicks));
    runner().StepFrames(2);
    // Destruction waits for the end of the frame while deactivation acts at once. Both counters
    // stand at 3 here, one from the start and two from the frames, and only the destroyed owner's
    // routine gets a fourth tick.
    engine::Destroy(a.gameObject());
    b.gameObject().SetActive(false);
    runner().StepFrames(5);
    EXPECT_EQ(destroyedTicks, 4) << "it ran in the destroy frame, then stopped";
    EXPECT_EQ(deactivatedTicks, 3);
    b.gameObject().SetActive(true);
    runner().StepFrames(2);
    EXPECT_EQ(deactivatedTicks, 3) << "reactivation does not restart routines";
    EXPECT_EQ(engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    int ticks = 0;
    host().StartCoroutine(Forever(ticks));
    host().SetEnabled(false);
    runner().StepFrames(3);
    // One tick from the start and three from the frames: it is the object being active that
    // matters, not the component being enabled.
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    int first = 0;
    int second = 0;
    auto handle = host().StartCoroutine(Forever(first));
    host().StartCoroutine(Forever(second));
    host().StopCoroutine(handle);
    runner().StepFrames(2);
    // The first routine keeps the single tick from its start, while the second adds one in each of
    // two frames.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
    host().StopAllCoroutines();
    runner().StepFrames(2);
    EXPECT_EQ(second, 3);
}

Routine StopsItself(engine::GameBehaviour& owner, int& after) {
    co_await NextFrame{};
    // Stopping does not cut off code that is already running, so the increment below still
    // happens. The wait after it is never resumed, which leaves the count at 1.
    owner.gameObject().SetActive(false);  // stops this very routine
    ++after;
    co_await NextFrame{};
    ++after;
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
    int after = 0;
    host().StartCoroutine(StopsItself(host(), after));
    runner().StepFrames(3);
    EXPECT_EQ(after, 1);
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutineAndIsLogged) {
    int ticks = 0;
    host().StartCoroutine(Throws());
    host().StartCoroutine(Forever(ticks));
    runner().StepFrames(2);
    EXPECT_TRUE(Logged(engine::LogType::Exception, "routine failed"));
    // One from the start and one from each frame, including the frame in which the other routine
    // threw.
    EXPECT_EQ(ticks, 3);
}

Routine ThrowsInItsBody() {
    co_await NextFrame{};
    throw std::runtime_error("step failed");
}

Routine ThrowsInItsWait() {
    // The predicate throws when the wait is tested, so the error does not come from a statement of
    // the body as it does above.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("wait failed"); });
}

// What a start-up sequence of nested steps needs: a step that fails does not stop the rest.
Routine Steps(std::vector<std::string>& log) {
    co_await ThrowsInItsBody();
    log.push_back("after the failed step");
    co_await ThrowsInItsWait();
    log.push_back("after the failed wait");
}

TEST_F(RoutineTest, AChildThatThrowsInItsBodyOrItsWaitIsLoggedAndItsParentGoesOn) {
    std::vector<std::string> log;
    // The first child fails in frame 1 and the second in frame 2. Both errors are logged, and the
    // parent then reaches its own end, so the handle no longer runs.
    const auto handle = host().StartCoroutine(Steps(log));
    runner().StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after the failed step", "after the failed wait"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Logged(engine::LogType::Exception, "step failed"));
    EXPECT_TRUE(Logged(engine::LogType::Exception, "wait failed"));
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    int ticks = 0;
    host().gameObject().SetActive(false);
    const auto handle = host().StartCoroutine(Forever(ticks));
    EXPECT_FALSE(handle.IsRunning());
    // Not even the part before the first wait ran.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Logged(engine::LogType::Error, "inactive"));
}

TEST_F(RoutineTest, InvokeCallsTheNamedMethodAfterItsDelay) {
    host().Invoke("Ping", 0.5);
    EXPECT_TRUE(host().IsInvoking("Ping"));
    // 0.5 s is 30 frames, so nothing may have been called after 29.
    runner().StepFrames(29);
    EXPECT_TRUE(host().pings.empty());
    runner().Step();
    EXPECT_EQ(host().pings, (std::vector<std::int64_t>{30}));
    // Without a name it asks whether any call is pending.
    EXPECT_FALSE(host().IsInvoking());
}

TEST_F(RoutineTest, CancelInvokeAndUnknownMethod) {
    host().Invoke("Ping", 0.1);
    // A name that was never registered is accepted and counts as pending. Its error is looked for
    // once the delay of 6 frames is over.
    host().Invoke("Missing", 0.1);
    host().CancelInvoke("Ping");
    EXPECT_FALSE(host().IsInvoking("Ping"));
    EXPECT_TRUE(host().IsInvoking("Missing"));
    runner().StepFrames(10);
    EXPECT_TRUE(host().pings.empty());
    EXPECT_TRUE(Logged(engine::LogType::Error, "Missing"));
}

TEST_F(RoutineTest, InvokeDiesWithItsOwner) {
    host().Invoke("Ping", 0.1);
    engine::Destroy(host().gameObject());
    runner().StepFrames(10);  // nothing may touch the freed owner
    // The host was the only object, so zero shows that it really was destroyed before the call
    // fell due.
    EXPECT_EQ(engine().ObjectCount(), 0u);
}

}  // namespace
