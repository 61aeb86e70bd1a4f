/*
 * Checks how a slice of a part changes size, vanishes and sends a piece to its colour's counter.
 * Session builds a small board and MakeSlice hands a new slice to the board's effects, which own
 * it. ChangeTo and DestroyAnimation lay out their course from the current time, so scale,
 * highlight and position can be sampled at any moment, while callbacks, arrivals and removal need
 * the clock to be stepped. The piece has a life of its own: it can outlast the slice, and its
 * landing is recorded in the flow's targetPartsArrived.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/board/blomp_target_part.h"
#include "game/board/sliced_blomp_entity.h"
#include "support/board_levels.h"
#include "support/board_session.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::BlompTargetPart;
using game::SlicedBlompEntity;
using test::BoardLevelText;
using test::BoardSession;

constexpr Vector2 kCounter{0.5f, 6.0f};
// One step of the clock. Tests stop a frame short of a deadline to show that nothing has fired
// yet, then step across it, often twice so that an end falling between frames is passed.
constexpr double kFrame = 1.0 / 60;

// A mode won by clearing the board: nothing flies to a counter there.
class EmptyFieldMode final : public game::GameModeController {
  public:
    [[nodiscard]] bool AllowBoosters() const override { return true; }
    [[nodiscard]] bool UseWinstreakLike() const override { return false; }
    [[nodiscard]] bool SpawnCollectibleItems() const override { return false; }
    // The answer that matters here: it stops pieces from flying even when the slice's colour is a
    // target and its counter is on screen. The other overrides fill out the interface with neutral
    // values.
    [[nodiscard]] bool EmptyFieldWinCondition() const override { return true; }
    game::LevelInfo GetLevel(std::string& /*levelName*/) override { return {}; }
    [[nodiscard]] std::string GetLevelName() const override { return "empty"; }
    [[nodiscard]] int GetLevelNumber() const override { return 1; }
    [[nodiscard]] int GetLevelSeed() const override { return 0; }
    [[nodiscard]] bool ShouldConfirmExit() const override { return false; }
    [[nodiscard]] game::IWinPanel* GetWinPanel() const override { return nullptr; }
    void LevelStarted() override {}
    void LevelCompleted() override {}
    void LevelFailed(bool /*isRestartSource*/, bool /*isRestartNeeded*/) override {}
    void OnDebugNextLevelClick() override {}
    void OnDebugPrevLevelClick() override {}
};

// A 3x3 board with a lone 0 at (0, 0) and a 0 in the tray, so one drop at (1, 0) collects two 0s.
std::unique_ptr<BoardSession> Session(const std::string& targets, bool counterOnScreen = true) {
    BoardLevelText level;
    level.tiles = {{{0, 0}, "0"}, {{2, 2}, "3"}};
    level.forced = {"0", "4"};
    // One target per line as colour=count, with -1 standing for any colour: `0=2` followed by
    // `-1=9` asks for two 0s and nine parts of whatever colour.
    level.targets = targets;
    auto s = std::make_unique<BoardSession>(BoardSession::Parse(level.Text()));
    if (counterOnScreen) {
        // The finder gives the same point for every colour. Without a finder there is nowhere to
        // fly to, and that is how the case with no counter on screen is made.
        s->controller().SetTargetPointFinder(
            [](int /*colorId*/) { return std::optional<Vector2>(kCounter); });
    }
    return s;
}

SlicedBlompEntity& MakeSlice(BoardSession& s, int id, int sliceIndex, float size,
                             game::GridPos cell = {2, 2}) {
    // The slice is handed over before Init and the returned reference is not an owner: it dangles
    // once the effects drop the slice, so tests that run past that point watch an engine::Handle.
    // The cell must hold a tile, but the id need not be one of its colours; the default cell holds
    // a 3 while several tests pass 0 or 1.
    auto& slice = s.controller().Effects().KeepSlice(std::make_unique<SlicedBlompEntity>(s.controller()));
    slice.Init(*s.State(cell.x, cell.y).GetTile(), id, sliceIndex, size);
    return slice;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SlicedBlompTest, ASliceSitsOnItsTileAtTheDepthOfItsIndexUntilTheTileLeaves) {
    // Each index adds a tenth to the depth, starting from 1, so index 3 gives 1.3. Size has no
    // part in it: below, a slice of size 0.6 and index 2 still has depth 1.2.
    for (const auto& [index, depth] : std::vector<std::pair<int, float>>{{0, 1}, {1, 1.1f}, {3, 1.3f}}) {
        EXPECT_NEAR(SlicedBlompEntity::EvalScaleZ(index), depth, 1e-6f) << index;
    }
    auto s = Session("0=5");
    SlicedBlompEntity& slice = MakeSlice(*s, 0, 2, 0.6f, {0, 0});
    game::TileEntity* tile = s->State(0, 0).GetTile();
    EXPECT_EQ(slice.GetParentTile(), tile);
    EXPECT_EQ(slice.GetId(), 0);
    EXPECT_FLOAT_EQ(slice.GetSize(), 0.6f);
    ExpectNear(slice.ScaleAt(s->Now()), {0.6f, 0.6f, 1.2f}, "scale");
    const Vector3 cell = s->board().CellWorldPos({0, 0});
    ExpectNear(slice.WorldCentreAt(s->Now()), cell, "centre");
    // Its tile merges away and goes back to the board's spares: the slice keeps its last place.
    s->Drop(0, {1, 0});
    ASSERT_TRUE(s->State(0, 0).IsFree());
    EXPECT_EQ(slice.GetParentTile(), nullptr);
    ExpectNear(slice.WorldCentreAt(s->Now()), cell, "left behind");
}

TEST(SlicedBlompTest, AChangeReachesItsScaleAfterDelayAndDurationAndTellsItsListenerOnce) {
    struct Case {
        float delay;
        float duration;
    };
    // Covers a delay with a tween, a tween that starts at once, and a delay followed by a jump.
    for (const Case c : {Case{0.2f, 0.3f}, Case{0, 0.25f}, Case{0.3f, 0}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration);
        auto s = Session("0=5");
        SlicedBlompEntity& slice = MakeSlice(*s, 1, 0, 1);
        int heard = 0;
        const double t0 = s->Now();
        slice.ChangeTo(2, 0.5f, c.delay, c.duration, [&] { ++heard; });
        // The size reports the new value straight away, while the visible scale gets there only
        // when the tween ends.
        EXPECT_FLOAT_EQ(slice.GetSize(), 0.5f);
        const double end = t0 + c.delay + c.duration;
        // With no duration there is nothing between the old and the new scale to sample.
        if (c.duration > 0) {
            ExpectNear(slice.ScaleAt(t0 + c.delay), {1, 1, 1}, "still before its delay ends");
            EXPECT_LT(slice.ScaleAt(end - 0.02).x, 1);
            EXPECT_GT(slice.ScaleAt(end - 0.02).x, 0.5f);
        }
        // For the first case the end is at 0.2 + 0.3 = 0.5 s, and this stops one frame earlier,
        // where the listener must still be silent. The extra half second at the bottom shows that
        // it is not called again.
        s->StepFor(end - t0 - kFrame);
        EXPECT_EQ(heard, 0);
        s->RunUntilIdle(1);
        EXPECT_EQ(heard, 1);
        ExpectNear(slice.ScaleAt(s->Now()), {0.5f, 0.5f, 1.2f}, "at the end");
        s->StepFor(0.5);
        EXPECT_EQ(heard, 1);
    }
}

TEST(SlicedBlompTest, AChangeOverAChangeFinishesTheFirstAndOneAtOnceAnswersAtOnce) {
    auto s = Session("0=5");
    SlicedBlompEntity& slice = MakeSlice(*s, 1, 0, 1);
    std::vector<std::string> heard;
    slice.ChangeTo(1, 0.5f, 0.1f, 0.4f, [&] { heard.push_back("first"); });
    s->StepFor(0.2);
    // At 0.2 s the first change is a quarter of the way through its 0.4 s tween. The new call
    // completes it on the spot, with its listener called and its scale set to 0.5, and the second
    // tween then starts from there.
    slice.ChangeTo(0, 0.8f, 0, 0.2f, [&] { heard.push_back("second"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    EXPECT_NEAR(slice.ScaleAt(s->Now()).x, 0.5f, 1e-5f);
    s->RunUntilIdle(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    ExpectNear(slice.ScaleAt(s->Now()), {0.8f, 0.8f, 1}, "second's end");

    // With neither delay nor duration the listener runs inside the call, so the result is checked
    // without a step.
    slice.ChangeTo(3, 0.4f, 0, 0, [&] { heard.push_back("now"); });
    EXPECT_EQ(heard.back(), "now");
    ExpectNear(slice.ScaleAt(s->Now()), {0.4f, 0.4f, 1.3f}, "at once");

    // A vanishing slice keeps vanishing; the caller still hears.
    engine::Object link;
    slice.DestroyAnimation(0.4f, 0, link);
    // The listener is called at once despite the 0.1 s delay, so a caller waiting for it is never
    // stuck on a slice that is already going. The requested size 1 is ignored and the scale still
    // runs down to 0.
    slice.ChangeTo(0, 1, 0.1f, 0.1f, [&] { heard.push_back("vanishing"); });
    EXPECT_EQ(heard.back(), "vanishing");
    EXPECT_NEAR(slice.ScaleAt(s->Now() + 0.4).x, 0, 1e-5f);
}

TEST(SlicedBlompTest, TheVanishingPuffsShrinksBrightensAndEndsWithTheSliceDestroyed) {
    struct Case {
        float destroyDelay;
        bool highlight;
        double lastsFor;  // the highlight inserted late stretches the sequence
    };
    // The shrink ends at 0.2 + 0.4 = 0.6 s. A highlight takes 0.1 s from the slice's own destroy
    // delay, so at 0.1 it fits inside, at 1.0 it prolongs the sequence to 1.1 s, and switched off
    // it adds nothing.
    for (const Case c : {Case{0.1f, true, 0.6}, Case{1.0f, true, 1.1}, Case{1.0f, false, 0.6}}) {
        SCOPED_TRACE(testing::Message()
                     << "destroy delay " << c.destroyDelay << " highlight " << c.highlight);
        BoardLevelText level;
        level.tiles = {{{2, 2}, "3"}};
        level.forced = {"4"};
        level.targets = "3=5";
        BoardSession::Options options;
        options.settings.mergeLook.enableHighlight = c.highlight;
        BoardSession s(BoardSession::Parse(level.Text()), options);
        s.controller().SetTargetPointFinder([](int) { return std::optional<Vector2>(kCounter); });
        auto& slice = MakeSlice(s, 3, 2, 0.8f);
        // The slice destroys itself at the end, after which the reference must not be touched; the
        // handle turns null instead.
        const engine::Handle<SlicedBlompEntity> handle(slice);
        slice.SetGroupDestroyMaxDelay(0.2f);
        slice.SetDestroyDelay(c.destroyDelay);
        engine::Object link;
        const double t0 = s.Now();
        slice.DestroyAnimation(0.4f, 0.1f, link);
        // Mixing ratio 0.5: a puff over 0.2 s after the group's delay, then the shrink over 0.2 s.
        ExpectNear(slice.ScaleAt(t0 + 0.2), {0.8f, 0.8f, 1.2f}, "after the group's delay");
        ExpectNear(slice.ScaleAt(t0 + 0.4), {1.2f, 1.2f, 1.2f}, "puffed");
        ExpectNear(slice.ScaleAt(t0 + 0.6), {0.1f, 0.1f, 1.2f}, "shrunk");
        ASSERT_TRUE(slice.BurstStartsAt().has_value());
        EXPECT_NEAR(*slice.BurstStartsAt() - t0, 0.2, 1e-6);
        // The highlight counts from the slice's own delay, unlike the puff and the burst, which
        // wait for the group's longest delay.
        const double lit = t0 + c.destroyDelay;
        EXPECT_NEAR(slice.HighlightAt(lit), 0, 1e-6f);
        EXPECT_NEAR(slice.HighlightAt(lit + 0.1), c.highlight ? 1 : 0, 1e-6f);
        // The piece leaves at the peak of the puff: 0.2 s of group delay plus half of the 0.4 s
        // duration.
        EXPECT_NEAR(slice.GetTargetPart().StartsAt() - t0, 0.4, 1e-6);

        s.StepFor(c.lastsFor - kFrame);
        ASSERT_NE(handle, nullptr);
        s.Step();
        s.Step();
        EXPECT_EQ(handle, nullptr);
        EXPECT_TRUE(s.controller().Effects().Slices().empty());
        // The piece flies for 0.8 s from 0.4 s on, landing at 1.2 s, after the slice is gone in
        // all three cases. Its arrival must still be reported, and once.
        s.RunUntilIdle(2);
        EXPECT_EQ(s.flow().targetPartsArrived, std::vector<int>{3});
    }
}

TEST(SlicedBlompTest, TheSliceGoesWithItsLinkObjectAndItsPieceStillLands) {
    // The piece sets off at 0.2 + 0.2 = 0.4 s and the slice would end at 0.6 s. The link therefore
    // goes once before the piece has left and once while it is in the air.
    for (const double linkGoesAfter : {0.1, 0.5}) {
        SCOPED_TRACE(testing::Message() << "link goes after " << linkGoesAfter);
        auto s = Session("0=5");
        auto& slice = MakeSlice(*s, 0, 1, 1);
        const engine::Handle<SlicedBlompEntity> handle(slice);
        // A weak pointer shows when the last owner lets go without prolonging the piece's life: it
        // must outlive the slice and be released after landing.
        const std::weak_ptr<const BlompTargetPart> piece = slice.TargetPart();
        slice.SetGroupDestroyMaxDelay(0.2f);
        auto link = std::make_unique<engine::Object>();
        slice.DestroyAnimation(0.4f, 0, *link);
        s->StepFor(linkGoesAfter);
        ASSERT_NE(handle, nullptr);
        link.reset();
        s->Step();
        EXPECT_EQ(handle, nullptr);
        EXPECT_TRUE(s->controller().Effects().Slices().empty());
        ASSERT_FALSE(piece.expired());
        s->RunUntilIdle(3);
        EXPECT_EQ(s->flow().targetPartsArrived, std::vector<int>{0});
        EXPECT_TRUE(piece.expired());
    }
}

TEST(SlicedBlompTest, ThePieceFliesOnlyWhileTheLevelStillCountsItsColour) {
    struct Case {
        const char* name;
        std::string targets;
        int colour;
        bool completeOwnTargetFirst;
        bool emptyFieldMode;
        bool counterOnScreen;
        bool flies;
    };
    const std::vector<Case> cases = {
        {"its colour counted", "0=5", 0, false, false, true, true},
        {"the any-colour target", "-1=4", 2, false, false, true, true},
        {"another colour only", "1=5", 0, false, false, true, false},
        {"its target complete", "0=2\n1=5", 0, true, false, true, false},
        {"its target complete, any colour left", "0=2\n-1=9", 0, true, false, true, true},
        {"a mode won by an empty field", "0=5", 0, false, true, true, false},
        {"no counter on screen", "0=5", 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Session(c.targets, c.counterOnScreen);
        EmptyFieldMode emptyField;
        if (c.emptyFieldMode) {
            s->flow().mode = &emptyField;
        }
        // The drop collects two 0s and so meets `0=2`. The second target in these cases keeps the
        // level from being won by it.
        if (c.completeOwnTargetFirst) {
            s->Drop(0, {1, 0});
            ASSERT_FALSE(s->controller().GetLevelCompletionWatcher().GetRemainingTargetsInfo().contains(0));
        }
        auto& slice = MakeSlice(*s, c.colour, 0, 1);
        const std::weak_ptr<const BlompTargetPart> piece = slice.TargetPart();
        engine::Object link;
        const double t0 = s->Now();
        slice.DestroyAnimation(0.4f, 0, link);
        EXPECT_EQ(piece.lock()->IsSent(), c.flies);
        EXPECT_EQ(s->controller().Effects().TargetParts().size(), c.flies ? 1u : 0u);
        bool everSeen = false;
        // Samples two seconds ahead without moving the clock. The flight would run from 0.2 to 1.0
        // s, so a piece that was wrongly sent could not slip past.
        for (double t = t0; t < t0 + 2; t += 0.05) {
            everSeen |= piece.lock()->IsActiveAt(t);
        }
        EXPECT_EQ(everSeen, c.flies);
        s->RunUntilIdle(3);
        EXPECT_EQ(s->flow().targetPartsArrived, c.flies ? std::vector<int>{c.colour} : std::vector<int>{});
        // A piece that was never sent is released too, along with its slice.
        EXPECT_TRUE(piece.expired());
    }
}

TEST(SlicedBlompTest, ThePieceTurnsLiftsAndLandsOnItsCounterAtTheWrittenTimes) {
    auto s = Session("0=5");
    auto& slice = MakeSlice(*s, 0, 0, 0.8f);
    // Locked into a shared pointer here, unlike in the tests above, so that the piece can still be
    // questioned after it has landed and the board has let it go.
    const std::shared_ptr<const BlompTargetPart> piece = slice.TargetPart().lock();
    slice.SetGroupDestroyMaxDelay(0.3f);
    engine::Object link;
    const Vector3 from = slice.WorldCentreAt(s->Now());
    const double t0 = s->Now();
    slice.DestroyAnimation(0.4f, 0, link);
    // It sets off once the slice has puffed: the group's delay and half the duration.
    const double go = t0 + 0.3 + 0.2;
    EXPECT_NEAR(piece->StartsAt(), go, 1e-6);
    EXPECT_NEAR(piece->LandsAt(), go + 0.8, 1e-6);
    EXPECT_FALSE(piece->IsActiveAt(go - 0.01));
    EXPECT_TRUE(piece->IsActiveAt(go));
    EXPECT_NEAR(piece->ScaleAt(go), 0, 1e-6f);
    const float rest = SlicedBlompEntity::kTargetPartShare * 0.8f;
    EXPECT_NEAR(piece->ScaleAt(go + 0.35), rest, 1e-5f);
    ExpectNear(piece->PositionAt(go), from, "leaves from the slice");
    EXPECT_NEAR(piece->PositionAt(go + 0.3).z, BlompTargetPart::kLiftZ, 1e-5f);
    // The lift is temporary: the piece rises to kLiftZ on the way and comes back to the slice's
    // own depth at the counter.
    ExpectNear(piece->PositionAt(go + 0.8), {kCounter.x, kCounter.y, from.z}, "on the counter");
    // Half way there in time, the in-sine curve has covered less than half the way.
    const float halfway = (piece->PositionAt(go + 0.4).y - from.y) / (kCounter.y - from.y);
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.5f);
    // The turn counts from the DestroyAnimation call, not from take-off. It would be complete at
    // 1.5 s, while the piece lands at 1.3 s, so it arrives still turning.
    ExpectNear(piece->RotationAt(t0 + 1.5), BlompTargetPart::kTurn, "turned");
    ExpectNear(piece->RotationAt(t0 + 0.75), BlompTargetPart::kTurn * 0.5f, "half turned");

    s->StepFor(go + 0.8 - t0 - kFrame);
    EXPECT_TRUE(s->flow().targetPartsArrived.empty());
    s->Step();
    s->Step();
    EXPECT_EQ(s->flow().targetPartsArrived, std::vector<int>{0});
    EXPECT_TRUE(piece->IsArrived());
    EXPECT_FALSE(piece->IsActiveAt(s->Now()));
    // Runs on to show that the landing is reported a single time.
    s->RunUntilIdle(2);
    EXPECT_EQ(s->flow().targetPartsArrived, std::vector<int>{0});
}

}  // namespace
