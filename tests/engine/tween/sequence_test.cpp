/*
 * Checks how sequences place tweens, intervals, callbacks and other sequences on one timeline and
 * then play, loop, ease, complete or kill them as a unit. Most tests build a sequence, step a
 * known number of frames and compare either values or the frames in which callbacks ran. At 60
 * frames a second an item at 0.5 s is due in frame 30. A sequence has to be put together before it
 * starts, and once a tween is inside one, the sequence drives it; the last tests hold both rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace {

namespace tw = engine::tween;
using test::ExpectNear;
using test::FrameList;
using tw::Ease;
using tw::LoopType;
using tw::Sequence;
using tw::Tween;

class SequenceTest : public test::TweenTest {
  protected:
    // A linear tween recording the frames it starts and completes in.
    Tween Timed(float& value, float duration, FrameList& started, FrameList& completed) {
        // Record keeps references to the lists and FloatTween one to the value, so all of them
        // must outlive the tween.
        return FloatTween(value, 1.0f, duration).OnStart(Record(started)).OnComplete(Record(completed));
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    FrameList aStart, aEnd, bStart, bEnd, cStart, cEnd, dStart, dEnd, called, done;
    Sequence s = tw::MakeSequence()
                     .Append(Timed(a, 0.5f, aStart, aEnd))         // 0 .. 0.5
                     .Join(Timed(b, 0.25f, bStart, bEnd))          // 0 .. 0.25, with a
                     .Append(Timed(c, 0.5f, cStart, cEnd))         // 0.5 .. 1
                     .Insert(0.25f, Timed(d, 0.5f, dStart, dEnd))  // 0.25 .. 0.75
                     .AppendInterval(0.5f)                         // to 1.5
                     .AppendCallback(Record(called));
    s.OnComplete(Record(done));
    // c ends at 1 and the interval adds 0.5. The inserted d ends at 0.75 and so does not lengthen
    // the timeline.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(120);
    EXPECT_EQ(aStart, (FrameList{1}));
    EXPECT_EQ(aEnd, (FrameList{30}));
    EXPECT_EQ(bStart, (FrameList{1}));
    EXPECT_EQ(bEnd, (FrameList{15}));
    // c starts in the very frame that completes a, because both fall on 0.5 s.
    EXPECT_EQ(cStart, (FrameList{30}));
    EXPECT_EQ(cEnd, (FrameList{60}));
    EXPECT_EQ(dStart, (FrameList{15}));
    EXPECT_EQ(dEnd, (FrameList{45}));
    EXPECT_EQ(called, (FrameList{90}));
    EXPECT_EQ(done, (FrameList{90}));
    // Exact equality holds because each tween ends on exactly 1.
    EXPECT_EQ(a + b + c + d, 4.0f);
}

TEST_F(SequenceTest, PrependMovesEverythingLaterAndCallbacksFireAtTheirTimes) {
    float a = 0, b = 0;
    FrameList aStart, aEnd, bStart, bEnd, at0, at25;
    // The order of calls matters. Prepend shifts a from 0 .. 0.5 to 0.25 .. 0.75, and the callback
    // inserted afterwards at 0.25 refers to the shifted timeline. The prepended callback takes no
    // time, so it moves nothing.
    tw::MakeSequence()
        .Append(Timed(a, 0.5f, aStart, aEnd))
        .Prepend(Timed(b, 0.25f, bStart, bEnd))
        .InsertCallback(0.25f, Record(at25))
        .PrependCallback(Record(at0));
    Frames(60);
    EXPECT_EQ(bStart, (FrameList{1}));
    EXPECT_EQ(bEnd, (FrameList{15}));
    EXPECT_EQ(aStart, (FrameList{15}));
    EXPECT_EQ(aEnd, (FrameList{45}));
    EXPECT_EQ(at0, (FrameList{1}));
    EXPECT_EQ(at25, (FrameList{15}));
}

TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesLeftTheValue) {
    auto& t = MakeTransform();
    tw::MakeSequence()
        .Append(tw::DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .Append(tw::DOLocalMoveX(t, 3, 0.5f).SetEase(Ease::Linear))
        .Join(tw::DOScale(t, 2.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear));  // 0.75 .. 1.25
    Frames(15);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);
    Frames(30);
    // At 0.75 s the second move is halfway from 1 to 3. Had it taken its start when the sequence
    // was built, it would run from 0 and show 1.5.
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4);
    Frames(15);
    ExpectNear(t.localPosition(), {3, 0, 0});
    // The delayed scale has run for 0.25 of its 0.5 s, halfway from 1 to 2.
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4);
    Frames(15);
    ExpectNear(t.localScale(), {2, 2, 2});
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    float a = 0, b = 0;
    FrameList aStart, aEnd, bStart, bEnd, inner;
    // Within the child b runs from 0.25 to 0.5. The parent places the child at 0.25, so b plays
    // from 0.5 to 0.75, which is frames 30 to 45.
    Sequence child = tw::MakeSequence().AppendInterval(0.25f).Append(Timed(b, 0.25f, bStart, bEnd));
    child.AppendCallback(Record(inner));
    tw::MakeSequence().Append(Timed(a, 0.25f, aStart, aEnd)).Append(child);
    Frames(60);
    EXPECT_EQ(aEnd, (FrameList{15}));
    EXPECT_EQ(bStart, (FrameList{30}));
    EXPECT_EQ(bEnd, (FrameList{45}));
    EXPECT_EQ(inner, (FrameList{45}));
}

TEST_F(SequenceTest, ASequencesEaseBendsItsWholeTimeline) {
    auto& t = MakeTransform();
    FrameList halfway;
    tw::MakeSequence()
        .Append(tw::DOBlendableScaleBy(t, {0.2f, 0.2f, 0}, 0.6f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Record(halfway))
        .Append(tw::DOBlendableScaleBy(t, {-0.1f, -0.1f, 0}, 0.4f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Frames(30);  // half the time, a quarter of the timeline
    // InQuad turns 0.5 into 0.25, so the first scale has played 0.25 of its 0.6 s and added about
    // 0.083.
    EXPECT_NEAR(t.localScale().x, 1 + 0.2f * 0.25f / 0.6f, 1e-4);
    Frames(13);  // at sqrt(0.5) of the time the eased timeline passes its middle
    // Frame 42 gives 0.7 squared, 0.49, and frame 43 gives about 0.514, so the middle is passed in
    // frame 43.
    EXPECT_EQ(halfway, (FrameList{43}));
    Frames(17);
    ExpectNear(t.localScale(), {1.1f, 1.1f, 1});
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndRepeatTheCallbacks) {
    auto& t = MakeTransform();
    int atStart = 0;
    int atEnd = 0;
    tw::MakeSequence()
        .AppendCallback([&] { ++atStart; })
        .Append(tw::DOLocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(tw::DOScale(t, 0.0f, 0.0f))  // at once
        .Append(tw::DOLocalMoveX(t, 2, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(3);
    Frames(30);
    // Frame 30 falls exactly on the loop's end and still shows the end, not the start of the next
    // loop.
    EXPECT_NEAR(t.localPosition().x, 2, 1e-4);
    EXPECT_EQ(t.localScale(), engine::Vector3::Zero());
    Frames(6);  // 0.1 s into the second loop: everything back to its start
    // 0.1 s of the 0.25 s move gives 0.4, and the instant scale must be undone as well.
    EXPECT_NEAR(t.localPosition().x, 0.4f, 1e-4);
    EXPECT_EQ(t.localScale(), engine::Vector3::One());
    // Runs well past the 90 frames that three loops take, so a surplus callback would be counted.
    Frames(100);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-4);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    auto& t = MakeTransform();
    int middle = 0;
    tw::MakeSequence()
        .Append(tw::DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++middle; })
        .Append(tw::DOLocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(45);
    // 0.75 s in, the second move is halfway from 1 to 2.
    EXPECT_NEAR(t.localPosition().x, 1.5f, 1e-4);
    Frames(30);  // 0.25 s back from the end
    EXPECT_NEAR(t.localPosition().x, 1.5f, 1e-4);
    Frames(30);
    // Frame 105 is 1.75 s, or 0.25 s from the start on the way back, so the first move stands at
    // its half.
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);
    Frames(15);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_EQ(middle, 2);  // passed once each way
}

TEST_F(SequenceTest, CompleteJumpsToTheEndAndSkipsInnerCallbacksUnlessAsked) {
    for (const bool withCallbacks : {false, true}) {
        auto& t = MakeTransform();
        int inner = 0;
        int childCompletes = 0;
        int completes = 0;
        Sequence s = tw::MakeSequence()
                         .Append(tw::DOLocalMoveX(t, 1, 0.5f).OnComplete([&] { ++childCompletes; }))
                         .AppendCallback([&] { ++inner; })
                         .Append(tw::DOLocalMoveY(t, 1, 0.5f));
        s.OnComplete([&] { ++completes; });
        // Stops in the first move, so Complete must also carry the second one, which has not
        // begun, to its end.
        Frames(10);
        s.Complete(withCallbacks);
        ExpectNear(t.localPosition(), {1, 1, 0});
        EXPECT_EQ(inner, withCallbacks ? 1 : 0);
        // The flag covers the callbacks placed on the timeline; a child's own OnComplete runs
        // either way.
        EXPECT_EQ(childCompletes, 1);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, KillStopsEveryChildAndChildrenIgnoreTheirOwnHandles) {
    auto& t = MakeTransform();
    Tween move = tw::DOLocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    Sequence s = tw::MakeSequence().Append(move);
    Frames(15);
    move.Kill();  // only the sequence drives it
    EXPECT_TRUE(Logged(engine::LogType::Warning, "inside a sequence"));
    Frames(15);
    // x has gone on from 0.25 to 0.5, so the refused Kill did not stop the move.
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);
    s.Kill();
    Frames(30);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, ASequenceLinkedToAnOwnerStopsWhenItIsDestroyed) {
    auto& owner = engine().CreateGameObject("owner");
    int calls = 0;
    // OnKill counts too, so zero calls shows that the owner's end runs neither callback.
    tw::MakeSequence().AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetLink(owner).OnKill([&] {
        ++calls;
    });
    Frames(10);
    engine().DestroyImmediate(owner);
    Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, ChangesAfterTheStartOrOfStartedTweensAreRefused) {
    float a = 0, b = 0;
    Tween running = FloatTween(a, 1.0f, 1.0f);
    Sequence s = tw::MakeSequence().AppendInterval(1.0f);
    // Both the tween and the sequence must have started before the refused calls below are made.
    Frames(2);
    Sequence late = tw::MakeSequence().Append(running);
    EXPECT_TRUE(Logged(engine::LogType::Error, "has started"));
    s.Append(FloatTween(b, 1.0f, 0.5f));
    EXPECT_TRUE(Logged(engine::LogType::Error, "cannot change once it has started"));
    // The refused half second must not lengthen the sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(running.IsPlaying());  // still the manager's
    Frames(60);
    EXPECT_EQ(a, 1.0f);
}

}  // namespace
