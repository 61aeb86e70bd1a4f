/*
 * Checks single tweens from creation to their end: timing, ways of ending, loops, relative values,
 * lifetime of owners and targets, callbacks, and the special kinds such as rotations, punches,
 * shakes and paths. The usual pattern is to create a tween, step whole frames at 60 a second and
 * compare the driven value or the frames in which callbacks ran. Tweens hold references to the
 * local variables they drive, so these are declared first. Inside a frame, routines run before
 * tweens, and a tween made during a frame first moves in the next, which explains many of the
 * expected frame numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/tween/tween_manager.h"
#include "tween_fixture.h"

namespace {

namespace tw = engine::tween;
using engine::Color;
using engine::Vector3;
using test::ExpectNear;
using test::FrameList;
using tw::Ease;
using tw::LoopType;
using tw::Tween;

class TweenTest : public test::TweenTest {};

// ---------------------------------------------------------------------------------- timing

struct TimingCase {
    const char* name;
    float delay;
    float duration;
    int loops;
    // Expected frame of OnStart, counted from 1. A delay of 0.25 s puts it at frame 15.
    std::int64_t startFrame;
    std::int64_t completeFrame;
};

class TweenTimingTest : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTimingTest, StartsAndCompletesInTheFrameItsTimeIsReached) {
    const TimingCase& c = GetParam();
    float value = 0;
    FrameList started;
    FrameList completed;
    FloatTween(value, 1.0f, c.duration)
        .SetDelay(c.delay)
        .SetLoops(c.loops)
        .OnStart(Record(started))
        .OnComplete(Record(completed));
    // Stops one frame short, so that completing too early fails as well as too late. A zero
    // duration steps no frames here.
    Frames(static_cast<int>(c.completeFrame) - 1);
    EXPECT_TRUE(completed.empty());
    Frames(1);
    EXPECT_EQ(started, (FrameList{c.startFrame}));
    EXPECT_EQ(completed, (FrameList{c.completeFrame}));
    // Holds for the looping row too: the last loop stays at its end and does not wrap to 0.
    EXPECT_EQ(value, 1.0f);
}

// The delay counts once, ahead of the loops, and loops follow each other without a gap: two of
// 0.25 s complete in frame 30. With a delay alone, start and completion share a frame.
INSTANTIATE_TEST_SUITE_P(Timings, TweenTimingTest,
                         ::testing::Values(TimingCase{"half second", 0, 0.5f, 1, 1, 30},
                                           TimingCase{"after a delay", 0.25f, 0.5f, 1, 15, 45},
                                           TimingCase{"zero duration", 0, 0, 1, 1, 1},
                                           TimingCase{"delay only", 0.5f, 0, 1, 30, 30},
                                           TimingCase{"two loops", 0, 0.25f, 2, 1, 30}),
                         [](const auto& param) {
                             // Test names may not contain spaces, so "half second" becomes
                             // half_second.
                             std::string n = param.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// Creates its tween from Update, while a frame is under way, unlike the tests that create theirs
// between frames.
class Starter : public engine::GameBehaviour {
  public:
    void Update() override {
        if (engine().time().frameCount == 5) {
            // The tween refers to this component's field and the callback to the component itself,
            // so it must outlive the tween.
            FloatTween(value, 1.0f, 0.5f).OnComplete([this] { doneFrame = engine().time().frameCount; });
        }
    }
    // The fixture's FloatTween is a protected member and out of reach here. This one sets no ease,
    // so the manager's default applies.
    static Tween FloatTween(float& v, float to, float d) {
        return tw::To([&v] { return v; }, [&v](float x) { v = x; }, to, d);
    }
    float value = 0;
    std::int64_t doneFrame = -1;
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
    auto& starter = engine().CreateGameObject("starter").AddComponent<Starter>();
    Frames(5);
    EXPECT_EQ(starter.value, 0.0f);
    Frames(1);
    EXPECT_GT(starter.value, 0.0f);
    Frames(40);
    // Made in frame 5, it moves from frame 6 on, and its 30 frames end with frame 35.
    EXPECT_EQ(starter.doneFrame, 35);
}

// The handle is taken by value and lives in the routine's own frame. The counter is a reference,
// so the caller's variable must outlive the routine.
engine::Routine AwaitTween(Tween tween, std::int64_t& resumed) {
    co_await tw::WaitForCompletion(tween);
    resumed = engine::Time::frameCount();
}

TEST_F(TweenTest, ARoutineCanWaitForATweenToFinishOrDie) {
    auto& host = engine().CreateGameObject("host").AddComponent<engine::GameBehaviour>();
    float a = 0;
    float b = 0;
    // -1 stands for a routine that has not resumed.
    std::int64_t completed = -1;
    std::int64_t killed = -1;
    host.StartCoroutine(AwaitTween(FloatTween(a, 1.0f, 0.5f), completed));
    Tween victim = FloatTween(b, 1.0f, 5.0f);
    host.StartCoroutine(AwaitTween(victim, killed));
    Frames(10);
    victim.Kill();
    Frames(30);
    // The kill falls between frames 10 and 11, so the waiting routine goes on at its next turn.
    EXPECT_EQ(killed, 11);
    EXPECT_EQ(completed, 31);  // routines run before tweens in a frame
}

TEST_F(TweenTest, DelayedCallIgnoresTheTimeScaleUnlessAskedNotTo) {
    engine().SetTimeScale(0);
    FrameList unscaled;
    FrameList scaled;
    tw::DelayedCall(0.5f, Record(unscaled));
    tw::DelayedCall(0.5f, Record(scaled), false);
    Frames(60);
    EXPECT_EQ(unscaled, (FrameList{30}));
    EXPECT_TRUE(scaled.empty());
    engine().SetTimeScale(2);
    Frames(15);
    // The first 60 frames add nothing at scale 0. At scale 2 the half second passes in 15 frames,
    // which gives frame 75.
    EXPECT_EQ(scaled, (FrameList{75}));
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTimeIsStopped) {
    engine().SetTimeScale(0);
    float scaled = 0;
    float unscaled = 0;
    FloatTween(scaled, 1.0f, 0.5f);
    FloatTween(unscaled, 1.0f, 0.5f).SetUpdate(true);
    Frames(15);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    Frames(15);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    engine().SetTimeScale(0.5f);
    Frames(30);
    // 30 frames at half speed are 0.25 s of scaled time, half the duration.
    EXPECT_NEAR(scaled, 0.5f, 1e-4);
}

// ---------------------------------------------------------------------------------- ending

struct EndCase {
    const char* name;
    // Ends the running tween in the way under test. Afterwards the handle must report it as no
    // longer active.
    std::function<void(Tween&)> end;
    float value;  // after playing a quarter, ending and playing on
    int completes;
};

class TweenEndTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    const EndCase& c = GetParam();
    float value = 0;
    int completes = 0;
    int kills = 0;
    Tween t = FloatTween(value, 1.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // A quarter of the second, so a tween stopped in place shows 0.25 and one sent to its end
    // shows 1.
    Frames(15);
    c.end(t);
    EXPECT_FALSE(t.IsActive());
    Frames(30);
    EXPECT_NEAR(value, c.value, 1e-4);
    EXPECT_EQ(completes, c.completes);
    // OnKill runs once for every way of ending, since a completed tween is killed by default.
    EXPECT_EQ(kills, 1);
    // A handle to a finished tween is harmless.
    t.Kill(true);
    // None of these calls may revive the tween or run a callback again, and the elapsed time of a
    // finished tween reads 0.
    t.Complete();
    t.Restart();
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_EQ(kills, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TweenEndTest,
    ::testing::Values(EndCase{"Kill", [](Tween& tween) { tween.Kill(); }, 0.25f, 0},
                      EndCase{"KillCompleting", [](Tween& tween) { tween.Kill(true); }, 1.0f, 1},
                      EndCase{"Complete", [](Tween& tween) { tween.Complete(); }, 1.0f, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, WithoutAutoKillATweenStaysForRestartAndRewind) {
    float value = 0;
    int completes = 0;
    Tween t = FloatTween(value, 1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // Ten frames past the end: the tween has stopped playing but is still held, so its handle
    // keeps working.
    Frames(40);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart puts the start value back at once, before another frame runs.
    EXPECT_EQ(value, 0.0f);
    Frames(30);
    EXPECT_EQ(completes, 2);
    // Rewind also stops the tween, which is why ten more frames leave the value at 0.
    t.Rewind();
    Frames(10);
    EXPECT_EQ(value, 0.0f);
    t.Goto(0.25f);
    // Goto shows its value at once as well: 0.25 of 0.5 s is halfway.
    EXPECT_NEAR(value, 0.5f, 1e-4);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseHoldsTimeAndQueriesReportIt) {
    float value = 0;
    Tween t = FloatTween(value, 1.0f, 0.5f).SetDelay(0.25f).SetLoops(3);
    // Three loops of 0.5 s; the delay is not part of the duration. Passing false asks for a single
    // loop.
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    EXPECT_FLOAT_EQ(t.Delay(), 0.25f);
    Frames(30);  // 0.25 s into the first loop
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(30);
    // The 30 paused frames have added nothing.
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4);
    t.TogglePause();
    Frames(30);
    // Elapsed time counts across loops, 0.25 + 0.5 = 0.75. With false it counts inside the current
    // loop, which leaves 0.25 after one full loop.
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

TEST_F(TweenTest, DefaultHandleIsHarmless) {
    Tween t;
    // Calls on an empty handle must do nothing and still return something to chain on. FAIL would
    // report the callback if it ran.
    t.SetEase(Ease::InBack).SetLoops(-1).OnComplete([] { FAIL(); }).Pause().Play();
    t.Kill(true);
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.Duration(), 0.0f);
}

// ---------------------------------------------------------------------------------- loops

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<std::pair<int, float>> checkpoints;  // frame, value
    std::int64_t completeFrame;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsReplayMirrorOrContinue) {
    const LoopCase& c = GetParam();
    float value = 0;
    int steps = 0;
    FrameList completed;
    FloatTween(value, 1.0f, 0.5f)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Record(completed));
    int played = 0;
    for (const auto& [frames, expected] : c.checkpoints) {
        // Checkpoints are counted from the start, so just the frames since the last one are
        // stepped.
        Frames(frames - played);
        played = frames;
        EXPECT_NEAR(value, expected, 1e-4) << "at frame " << frames;
    }
    // Plays far beyond the end, so that a second completion would appear in the list.
    Frames(200);
    EXPECT_EQ(completed, (FrameList{c.completeFrame}));
    // The last loop reports its step too, so the steps equal the loops.
    EXPECT_EQ(steps, c.loops);
}

// A loop's end belongs to the loop that ends: Restart shows 1 at frame 30 and 1/30 at frame 31.
// Yoyo is back at 0.5 by frame 45. Incremental starts its second loop from 1, so frame 45 shows
// 1.5 and the end is 2.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{
            "Restart", LoopType::Restart, 3, {{15, 0.5f}, {30, 1}, {31, 1 / 30.0f}, {45, 0.5f}, {90, 1}}, 90},
        LoopCase{"Yoyo", LoopType::Yoyo, 2, {{15, 0.5f}, {30, 1}, {45, 0.5f}, {60, 0}}, 60},
        LoopCase{"Incremental", LoopType::Incremental, 2, {{30, 1}, {45, 1.5f}, {60, 2}}, 60}),
    [](const auto& param) { return std::string(param.param.name); });

struct SweepCase {
    const char* name;
    float duration;
    float step;
    LoopType type;
    int loops;  // -1: endless, swept for 300 steps
};

class TweenSweepTest : public TweenTest, public ::testing::WithParamInterface<SweepCase> {
  protected:
    // Paused, the tween moves through Goto alone, and without auto-kill it survives reaching its
    // end, so a sweep can run on past it.
    static Tween Looped(float& value, const SweepCase& c) {
        return FloatTween(value, 1.0f, c.duration)
            .SetEase(Ease::OutBack)
            .SetLoops(c.loops, c.type)
            .SetAutoKill(false)
            .Pause();
    }
};

// A tween carried forward keeps track of the loop it is in; one placed at the same time from
// nothing must show exactly the same, on loop ends above all.
TEST_P(TweenSweepTest, MovingThroughLoopsShowsWhatAFreshPlacementShows) {
    const SweepCase& c = GetParam();
    float carriedValue = 0;
    Tween carried = Looped(carriedValue, c);
    // Five steps more than the loops need, so times beyond the end are compared too. Four loops of
    // 0.5 s in steps of 0.125 give 16 + 5 = 21.
    const int steps = c.loops < 0 ? 300 : static_cast<int>(c.loops * c.duration / c.step) + 5;
    for (int i = 1; i <= steps; ++i) {
        // Multiplied afresh for each step, so rounding errors do not add up along the sweep.
        const float at = static_cast<float>(i) * c.step;
        carried.Goto(at);
        float placedValue = 0;
        Tween placed = Looped(placedValue, c);
        placed.Goto(at);
        // Compared without tolerance, since both tweens get the very same time. ASSERT stops at
        // the first difference and so names the time where the two part.
        ASSERT_EQ(carriedValue, placedValue) << "at " << at;
        ASSERT_EQ(carried.CompletedLoops(), placed.CompletedLoops()) << "at " << at;
        ASSERT_EQ(carried.Elapsed(false), placed.Elapsed(false)) << "at " << at;
        // The placed tween does not kill itself at its end and refers to a variable that goes away
        // with this pass, so it must be killed here.
        placed.Kill();
    }
}

// The same on the last representable times before and after each loop end, where a remembered
// loop must give way to the next exactly when working it out afresh would.
TEST_P(TweenSweepTest, LoopEndsFallWhereAFreshPlacementPutsThem) {
    const SweepCase& c = GetParam();
    // Works on the tween's state without a handle and in double precision. No driven value is
    // needed, as just the loop count and the time inside the loop are compared.
    const auto make = [&c] {
        auto state = tw::Tweens().Create<tw::detail::EmptyTween>(c.duration);
        state->SetLoops(c.loops, c.type);
        state->SetAutoKill(false);
        state->Pause();
        return state;
    };
    const auto carried = make();
    const double duration = c.duration;
    // For the rows with four loops the fifth round lies past the end, where both tweens must agree
    // as well.
    for (int loop = 1; loop <= 5; ++loop) {
        // The middle of the loop comes first, so the carried tween is settled in this loop before
        // it meets the loop's end.
        std::vector<double> times{(loop - 0.5) * duration};
        // The switch to the next loop is expected kTimeEpsilon before the nominal end, so the
        // search is centred there.
        double near = loop * duration - tw::detail::kTimeEpsilon;
        for (int i = 0; i < 4; ++i) {
            near = std::nextafter(near, 0.0);
        }
        // Having stepped down four values, this collects eight going up: four below the centre,
        // the centre itself and three above.
        for (int i = 0; i < 8; ++i, near = std::nextafter(near, 1e9)) {
            times.push_back(near);
        }
        for (const double at : times) {
            carried->Goto(at);
            const auto placed = make();
            placed->Goto(at);
            ASSERT_EQ(carried->Elapsed(false), placed->Elapsed(false)) << "at " << at;
            ASSERT_EQ(carried->CompletedLoops(), placed->CompletedLoops()) << "at " << at;
            placed->Kill(false);
        }
    }
}

// Quarters and halves are exact in binary, so that row lands precisely on loop ends. Sixtieths,
// thirtieths and tenths are not, so those rows meet the ends with rounding. With FrameLongLoops
// each step is a whole loop.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, TweenSweepTest,
    ::testing::Values(SweepCase{"SixtiethsThroughHalfSeconds", 0.5f, 1 / 60.0f, LoopType::Restart, 4},
                      SweepCase{"QuartersLandingOnLoopEnds", 0.5f, 0.125f, LoopType::Yoyo, 4},
                      SweepCase{"ThirtiethsOfTenths", 0.1f, 1 / 30.0f, LoopType::Incremental, 5},
                      SweepCase{"OddEndlessYoyo", 0.37f, 0.05f, LoopType::Yoyo, -1},
                      SweepCase{"FrameLongLoops", 1 / 60.0f, 1 / 60.0f, LoopType::Restart, 30}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, EndlessYoyoRunsUntilKilledAndCompleteCannotEndIt) {
    float value = 0;
    Tween t = FloatTween(value, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    EXPECT_TRUE(std::isinf(t.Duration()));
    Frames(600);
    // 600 frames are 10 s, or 20 loops of 0.5 s. An even count means the next loop runs forwards,
    // so 15 more frames lead to 0.5.
    EXPECT_EQ(t.CompletedLoops(), 20);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    // An endless tween has no end to complete to, so the call leaves it playing.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(true);  // no end to jump to: just killed
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-3);
}

// ---------------------------------------------------------------------------------- relative

TEST_F(TweenTest, RelativeTweensAddTheirEndToTheStart) {
    auto& t = MakeTransform();
    t.SetLocalPosition({10, 0, 0});
    tw::DOLocalMove(t, {1, 2, 0}, 0.5f).SetRelative();
    tw::DOScaleY(t, 0.5f, 0.5f).SetRelative();
    Frames(30);
    // The end is an offset from the start: x goes to 10 + 1 = 11, and the y scale below to 1 + 0.5
    // = 1.5.
    ExpectNear(t.localPosition(), {11, 2, 0});
    ExpectNear(t.localScale(), {1, 1.5f, 1});
}

TEST_F(TweenTest, BlendableScalesAddUp) {
    auto& t = MakeTransform();
    // Each of the three adds its own change where plain scale tweens would overwrite one another.
    // x ends at 1 + 0.5 + 0 and z at 1 + 1.
    tw::DOBlendableScaleBy(t, {0.5f, 0.5f, 0}, 0.5f).SetEase(Ease::OutBack);
    tw::DOBlendableScaleBy(t, {0.25f, -0.25f, 0}, 0.25f).SetLoops(2, LoopType::Yoyo);  // back to no change
    tw::DOBlendableScaleBy(t, {0, 0, 1}, 1.0f);
    Frames(60);
    ExpectNear(t.localScale(), {1.5f, 1.5f, 2});
}

TEST_F(TweenTest, WorldMovesFollowTheParent) {
    auto& parent = MakeTransform("parent");
    parent.SetPosition({0, 10, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = engine().CreateGameObject("child", &parent).transform();
    tw::DOMove(child, {4, 0, 0}, 0.5f);
    // Both tweens write the position in each frame. z ends at 3 and not 0 because the one made
    // later has the last word.
    tw::DOMoveZ(child, 3, 0.5f);
    Frames(30);
    ExpectNear(child.position(), {4, 0, 3});
    // The local position undoes the parent's move and scale: (4, -10, 3) / 2 = (2, -5, 1.5).
    ExpectNear(child.localPosition(), {2, -5, 1.5f});
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAndEndsAtTheCurrentOne) {
    auto& t = MakeTransform();
    // From swaps the roles: the given 0 becomes the start and the current scale 1 becomes the end.
    tw::DOScale(t, 0.0f, 0.5f).From();
    ExpectNear(t.localScale(), {0, 0, 0});  // at once, before the first frame
    Frames(30);
    ExpectNear(t.localScale(), {1, 1, 1});
}

// ---------------------------------------------------------------------------------- lifetime

class Swatch : public engine::Component {
  public:
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

  private:
    // The channels differ from each other and from 0 and 1, so a fade that touched red would show.
    Color color_{0.2f, 0.4f, 0.6f, 1.0f};
};

TEST_F(TweenTest, ATweenLinkedToAnOwnerDiesWithItWithoutCallbacks) {
    auto& owner = engine().CreateGameObject("owner");
    float value = 0;
    int callbacks = 0;
    Tween t = FloatTween(value, 1.0f, 1.0f).SetLink(owner).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
    });
    Frames(15);
    // Destroy takes effect at the end of the next frame, so the tween may still move once. The
    // value to compare with is therefore read after that frame.
    engine::Destroy(owner);
    Frames(1);  // destroyed at the end of that frame
    EXPECT_FALSE(t.IsActive());
    const float left = value;
    Frames(60);
    EXPECT_EQ(value, left);
    // Neither OnComplete nor OnKill may run when the owner goes away.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tw::Tweens(engine()).ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensOnADestroyedTargetNeverTouchIt) {
    auto& object = engine().CreateGameObject("target");
    auto& t = object.transform();
    auto& swatch = object.AddComponent<Swatch>();
    int callbacks = 0;
    const auto count = [&] { ++callbacks; };
    // Four kinds of tween share the target, each reaching it in its own way: position, punch, path
    // and member functions.
    Tween move = tw::DOLocalMove(t, {5, 0, 0}, 1.0f).OnUpdate(count);
    tw::DOPunchScale(t, {1, 1, 1}, 1.0f).OnComplete(count);
    tw::DOLocalPath(t, {{1, 1, 0}, {2, 0, 0}}, 1.0f, tw::PathType::CatmullRom);
    tw::DOFade(swatch, &Swatch::color, &Swatch::SetColor, 0, 1.0f).OnKill(count);
    // Inside a sequence the tween goes quiet and the sequence plays on.
    int sequenceDone = 0;
    tw::MakeSequence()
        .Append(tw::DOScale(t, 3.0f, 0.5f))
        .AppendCallback([&] { ++sequenceDone; })
        .OnComplete([&] { ++sequenceDone; });
    Frames(10);
    // OnUpdate has been counting for ten frames; from here on any call would come after the
    // target's end.
    callbacks = 0;
    engine().DestroyImmediate(object);
    Frames(60);  // AddressSanitizer reports any touch of the freed objects
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(callbacks, 0);
    // The sequence is not bound to the target, so its timeline callback and its own OnComplete
    // both run.
    EXPECT_EQ(sequenceDone, 2);
    EXPECT_EQ(tw::Tweens(engine()).ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfFindsATargetsTweensOnly) {
    auto& a = MakeTransform("a");
    auto& b = MakeTransform("b");
    int kills = 0;
    tw::DOLocalMoveX(a, 2, 1.0f).OnKill([&] { ++kills; });
    tw::DOScale(a, 2.0f, 1.0f).OnKill([&] { ++kills; });
    tw::DOLocalRotate(a, {0, 0, 90}, 1.0f);
    Tween other = tw::DOLocalMoveX(b, 2, 1.0f);
    Frames(10);
    EXPECT_TRUE(tw::Tweens(engine()).IsTweening(a));
    // With true each tween jumps to its end before it is killed. The count is of tweens, so the
    // rotation without an OnKill is included, which gives 3 here but 2 kills.
    EXPECT_EQ(tw::DOKill(a, true), 3);
    EXPECT_EQ(kills, 2);
    ExpectNear(a.localPosition(), {2, 0, 0});
    ExpectNear(a.localScale(), {2, 2, 2});
    EXPECT_NEAR(a.localEulerAngles().z, 90, 1e-3);
    EXPECT_FALSE(tw::Tweens(engine()).IsTweening(a));
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(tw::DOKill(a), 0);
    // Just the tween on b is left.
    EXPECT_EQ(tw::KillAll(), 1);
}

TEST_F(TweenTest, ObjectBoundTweensUseMemberFunctionsAndFadeOnlyTheAlpha) {
    auto& swatch = engine().CreateGameObject("swatch").AddComponent<Swatch>();
    tw::DOFade(swatch, &Swatch::color, &Swatch::SetColor, 0, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(swatch.color().a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(swatch.color().r, 0.2f);
    Frames(15);
    // The fade has completed by now, so the two tweens do not compete for the alpha.
    tw::DOColor(swatch, &Swatch::color, &Swatch::SetColor, Color{1, 1, 1, 1}, 0.5f);
    Frames(30);
    EXPECT_EQ(swatch.color(), (Color{1, 1, 1, 1}));
    // Finished tweens are gone from the manager, so there is nothing left to kill.
    EXPECT_EQ(tw::DOKill(swatch), 0);
}

TEST_F(TweenTest, GenericTweensDriveAnyValueThroughFunctions) {
    engine::Vector2 anchored{0, 0};
    Color tint{0, 0, 0, 1};
    std::vector<float> seen;
    tw::To([&] { return anchored; }, [&](engine::Vector2 v) { anchored = v; }, {10, -20}, 0.5f);
    tw::DOFade([&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 0.5f);
    tw::DOVirtualFloat(2, 4, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(anchored, (engine::Vector2{10, -20}));
    EXPECT_EQ(tint, (Color{0, 0, 0, 0}));
    // The setter runs once a frame, 30 times in half a second. Index 14 is frame 15, halfway from
    // 2 to 4.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(seen[14], 3.0f, 1e-4);
    EXPECT_EQ(seen.back(), 4.0f);
}

// ---------------------------------------------------------------------------------- callbacks

TEST_F(TweenTest, CallbacksMayCreateTweensWhichStartNextFrame) {
    float first = 0;
    float second = 0;
    FrameList started;
    FrameList done;
    FloatTween(first, 1.0f, 0.5f).OnComplete([&] {
        FloatTween(second, 1.0f, 0.5f).OnStart(Record(started)).OnComplete(Record(done));
    });
    Frames(30);
    EXPECT_EQ(second, 0.0f);
    Frames(30);
    // Made while frame 30 is played, the second tween starts in frame 31, and its 30 frames end
    // with frame 60.
    EXPECT_EQ(started, (FrameList{31}));
    EXPECT_EQ(done, (FrameList{60}));
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOrOthers) {
    float self = 0;
    float other = 0;
    int selfUpdates = 0;
    int otherUpdates = 0;
    int kills = 0;
    int completes = 0;
    // Declared before the tween is made, because the callback captures the handle by reference. It
    // is assigned by the time a frame runs the callback.
    Tween selfKiller;
    selfKiller = FloatTween(self, 1.0f, 1.0f)
                     .OnUpdate([&] {
                         if (++selfUpdates == 5) {
                             selfKiller.Kill();
                         }
                     })
                     .OnKill([&] { ++kills; })
                     .OnComplete([&] { ++completes; });
    Tween victim = FloatTween(other, 1.0f, 1.0f).OnUpdate([&] { ++otherUpdates; });
    FloatTween(other, 1.0f, 0.05f).OnComplete([&] { victim.Kill(); });  // at frame 3, after the victim ran
    Frames(30);
    EXPECT_EQ(selfUpdates, 5);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    // The value is written before OnUpdate runs, so the fifth frame's 5/60 stays in place.
    EXPECT_NEAR(self, 5 / 60.0f, 1e-4);
    // The victim has its update in frame 3 before the later tween kills it, so three updates are
    // right and a fourth would be wrong.
    EXPECT_EQ(otherUpdates, 3);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenTest, ACallbackMayCompleteItsOwnTweenOrKillEverything) {
    float a = 0;
    float b = 0;
    int completes = 0;
    Tween self;
    self = FloatTween(a, 1.0f, 1.0f)
               .OnUpdate([&] {
                   // Passed shortly after frame 6. Completing from inside the update must not
                   // complete a second time once the update returns, hence the count of 1.
                   if (self.Elapsed() > 0.1f) {
                       self.Complete();
                   }
               })
               .OnComplete([&] { ++completes; });
    // The delay puts OnStart at 0.5 s. KillAll then ends the very tween whose callback is running,
    // before it writes a value, so b stays 0.
    FloatTween(b, 1.0f, 1.0f).SetDelay(0.5f).OnStart([] { tw::KillAll(); });
    Frames(60);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(tw::Tweens(engine()).ActiveCount(), 0u);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersRunOn) {
    float a = 0;
    float b = 0;
    FloatTween(a, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom in a tween"); });
    FloatTween(b, 1.0f, 0.5f);
    // The throw comes in frame 6; the other tween must still play to frame 30.
    Frames(30);
    EXPECT_TRUE(Logged(engine::LogType::Exception, "boom in a tween"));
    EXPECT_EQ(b, 1.0f);
}

TEST(TweenShutdown, AnEngineGoingAwayReleasesRunningTweensWithoutCallbacks) {
    int kills = 0;
    {
        // Runs its own engine in an inner scope, because the engine has to be destroyed while the
        // test can still look at the counter.
        engine::EngineOptions options;
        options.echoLogToConsole = false;
        engine::HeadlessRunner runner(options);
        auto& t = runner.engine().CreateGameObject("t").transform();
        Tween spin = tw::DOLocalRotate(t, {0, 0, 360}, 1.0f, tw::RotateMode::LocalAxisAdd).SetLoops(-1);
        spin.OnKill([&kills, spin] { ++kills; });  // a handle to itself holds nothing alive
        runner.StepFrames(5);
    }
    EXPECT_EQ(kills, 0);
}

// ---------------------------------------------------------------------------------- kinds

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360SpinsFully) {
    auto& fast = MakeTransform("fast");
    auto& full = MakeTransform("full");
    fast.SetLocalEulerAngles({0, 0, 180});
    // -270 is 90: from 180 the short way is down through 135.
    tw::DOLocalRotate(fast, {0, 0, -270}, 0.5f).SetEase(Ease::Linear);
    tw::DOLocalRotate(full, {0, 0, 720}, 1.0f, tw::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(fast.localEulerAngles().z, 135, 1e-2);
    // 720 degrees a second makes 180 after a quarter second; the short way would not have turned
    // at all.
    EXPECT_NEAR(full.localEulerAngles().z, 180, 1e-2);
    Frames(15);
    EXPECT_NEAR(fast.localEulerAngles().z, 90, 1e-2);
    Frames(15);
    EXPECT_NEAR(full.localEulerAngles().z, 180, 1e-2);  // 540
}

TEST_F(TweenTest, AnEndlessAdditiveSpinKeepsTurning) {
    auto& t = MakeTransform();
    t.SetLocalEulerAngles({0, 0, 30});
    tw::DOLocalRotate(t, {0, 0, 360}, 1.0f, tw::RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
    tw::DORotate(t, {0, 0, 10}, 0.5f, tw::RotateMode::WorldAxisAdd);  // blends in
    Frames(15);
    // The endless spin adds 90 in a quarter second. The second rotation uses the default OutQuad
    // and is at 0.75 of its 10 degrees, which is 7.5.
    EXPECT_NEAR(t.localEulerAngles().z, 30 + 90 + 7.5f, 1e-2);
    Frames(75);  // 1.5 s
    // After 1.5 s the spin has made 540 degrees, read as 180, and the finished second rotation
    // keeps its full 10.
    EXPECT_NEAR(t.localEulerAngles().z, 30 + 180 + 10, 1e-2);
}

TEST_F(TweenTest, PunchScaleSwingsBothWaysAndSettlesOnTheStart) {
    auto& t = MakeTransform();
    // 3 swings over 0.3 s, lasting 1/6, 2/6 and 3/6 of it: out by 0.3, back by 0.2, home.
    tw::DOPunchScale(t, {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1);
    Frames(3);
    ExpectNear(t.localScale(), {1.3f, 1.3f, 1.3f}, 1e-3f);
    Frames(6);
    // The second swing ends at 0.05 + 0.1 = 0.15 s, which is frame 9.
    ExpectNear(t.localScale(), {0.8f, 0.8f, 0.8f}, 1e-3f);
    Frames(9);
    // The third swing ends with frame 18, on exactly the starting scale.
    EXPECT_EQ(t.localScale(), Vector3::One());
}

TEST_F(TweenTest, PunchWithoutElasticityNeverSwingsBack) {
    auto& t = MakeTransform();
    // The last argument, 0, takes away the swing to the other side, so the scale may come back to
    // 1 but not go below it.
    tw::DOPunchScale(t, {0, 0.5f, 0}, 1.0f, 8, 0);
    float lowest = 1;
    float highest = 1;
    int turns = 0;
    float last = 1;
    float lastStep = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float y = t.localScale().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // Two steps of opposite sign have a negative product, which marks a turn. lastStep begins
        // at 0, so the first step is not counted.
        if ((y - last) * lastStep < 0) {
            ++turns;
        }
        // A frame without change keeps the last direction, so a flat spot at a peak does not hide
        // the turn.
        if (y != last) {
            lastStep = y - last;
        }
        last = y;
    }
    EXPECT_GE(lowest, 1.0f - 1e-6f);
    EXPECT_GT(highest, 1.3f);  // the first swing peaks at 1.5, between two frames
    EXPECT_LE(highest, 1.5f);
    EXPECT_GE(turns, 5);  // eight swings, decaying
    EXPECT_EQ(t.localScale().y, 1.0f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    // A fixed seed makes the shake the same in each run, so the bounds below are tested on the
    // same values.
    engine::Random::InitState(7);
    auto& t = MakeTransform();
    tw::DOShakeScale(t, 0.5f, 0.2f);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 d = t.localScale() - Vector3::One();
        widest = std::max({widest, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    }
    // The lower bound shows that it shakes at all. The upper one holds for each axis separately,
    // not for the length of the offset.
    EXPECT_GT(widest, 0.05f);
    EXPECT_LE(widest, 0.2f + 1e-5f);
    EXPECT_EQ(t.localScale(), Vector3::One());
}

TEST_F(TweenTest, LinearPathRunsAtConstantSpeedThroughItsPoints) {
    auto& t = MakeTransform();
    // The path begins at the object's position, so it is 2 units long and runs at 2 units a
    // second. The corner falls on frame 30.
    tw::DOLocalPath(t, {{1, 0, 0}, {1, 1, 0}}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    ExpectNear(t.localPosition(), {0.5f, 0, 0});
    Frames(15);
    ExpectNear(t.localPosition(), {1, 0, 0});
    Frames(15);
    ExpectNear(t.localPosition(), {1, 0.5f, 0});
    Frames(15);
    EXPECT_EQ(t.localPosition(), (Vector3{1, 1, 0}));
}

TEST_F(TweenTest, CatmullRomPathPassesEveryWaypointAtEvenSpeed) {
    auto& t = MakeTransform();
    // A start away from zero makes the relative path visible: each waypoint is expected 5 further
    // along x.
    t.SetPosition({5, 0, 0});
    const std::vector<Vector3> points{{1, 1, 0}, {2, -1, 0}, {3, 0, 0}};
    tw::DOPath(t, points, 3.0f, tw::PathType::CatmullRom).SetRelative().SetEase(Ease::Linear);
    std::vector<float> nearest(points.size(), 1e9f);
    float shortestStep = 1e9f;
    float longestStep = 0;
    Vector3 last = t.position();
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        const Vector3 p = t.position();
        for (std::size_t k = 0; k < points.size(); ++k) {
            nearest[k] = std::min(nearest[k], Vector3::Distance(p, points[k] + Vector3{5, 0, 0}));
        }
        const float step = Vector3::Distance(p, last);
        shortestStep = std::min(shortestStep, step);
        longestStep = std::max(longestStep, step);
        last = p;
    }
    for (float d : nearest) {
        // The straight lines between the points add up to about 5.06, so each of the 180 steps is
        // about 0.03 long. The closest frame can therefore miss a waypoint by roughly half a step.
        EXPECT_LT(d, 0.03f);
    }
    // Steps are measured as straight lines, which are a little short on bends, so the ratio needs
    // some room above 1.
    EXPECT_LT(longestStep / shortestStep, 1.05f);
    EXPECT_EQ(t.position(), (Vector3{8, 0, 0}));
}

}  // namespace
