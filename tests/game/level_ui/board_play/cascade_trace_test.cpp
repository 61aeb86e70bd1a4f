/*
 * Checks that board play repeats tick for tick, by hashing a trace of the board or of the drawn
 * frames and comparing the running hash with recorded values. A tick observer, or TracingRenderer
 * when the views draw, writes into a TraceRun's BoardTrace and then calls EndTick, which stores
 * the hash so far. One long cascade is run in three ways, jumping between due moments, stepped by
 * frames and drawn, and some shipped levels are played by a seeded bot. At the end ExpectRecorded
 * compares the hashes, or prints a new table when asked to record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/render/renderer.h"
#include "engine/text_resources.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/level_producer.h"
#include "support/board_trace.h"
#include "support/board_view_scene.h"
#include "support/cascade_level.h"
#include "tests/game/levels/levels_test_support.h"
#include "tests/support/level_playthrough.h"

namespace {

using test::BoardTrace;

// What a run is expected to hash to: its tick count, the running hash at every `every`-th tick,
// and at its last.
struct Recorded {
    // Counts the calls of EndTick, so it includes the closing result tick of the played levels.
    std::size_t ticks = 0;
    // Must not be 0: the recording loop advances by it and would not end.
    std::size_t every = 1;
    // Entry k is the hash at tick k * every, starting with tick 0. A run of 98 ticks with every =
    // 2 has 49 entries, for ticks 0 to 96.
    std::vector<std::uint64_t> checkpoints;
    // Covers the ticks after the last checkpoint, and equals that checkpoint when the run ends
    // exactly on one.
    std::uint64_t last = 0;
};

// A run's running hash after each of its ticks; with BLOMP_TRACE_DIR set, its whole trace goes
// there as text, to compare with another build's.
class TraceRun {
  public:
    // Members are initialised in the order of their declaration, so folder_ has to stay declared
    // before trace_, whose constructor argument depends on it.
    explicit TraceRun(std::string name)
        : name_(std::move(name)), folder_(std::getenv("BLOMP_TRACE_DIR")), trace_(folder_ != nullptr) {}
    // Writing in the destructor means the trace is also saved when an assertion has ended the test
    // early, which is when it is most useful. The folder must already exist, since the stream does
    // not create it.
    ~TraceRun() {
        if (folder_ != nullptr) {
            std::ofstream(std::filesystem::path(folder_) / (name_ + ".txt")) << trace_.Text();
        }
    }
    // A copy would write the same file a second time when destroyed.
    TraceRun(const TraceRun&) = delete;
    TraceRun& operator=(const TraceRun&) = delete;

    BoardTrace& Trace() { return trace_; }
    // The hash is not reset between ticks, so each stored value depends on everything traced
    // before it. Call this after the tick's state has been written.
    void EndTick() { hashes_.push_back(trace_.Hash()); }

    // With BLOMP_TRACE_RECORD set, prints what to record instead of testing.
    void ExpectRecorded(const Recorded& recorded) const {
        // Prints an initialiser in the form of Recorded, such as "cascade_jumping: {98, 2, {...},
        // 0x...ull}". The spacing comes from the existing table, so choose it there before
        // recording. Nothing is compared in this mode.
        if (std::getenv("BLOMP_TRACE_RECORD") != nullptr) {
            std::string table = fmt::format("{}: {{{}, {}, {{", name_, hashes_.size(), recorded.every);
            for (std::size_t i = 0; i < hashes_.size(); i += recorded.every) {
                table += fmt::format("{}0x{:016x}ull", i == 0 ? "" : ", ", hashes_[i]);
            }
            table += fmt::format("}}, 0x{:016x}ull}}\n", hashes_.empty() ? 0 : hashes_.back());
            std::fputs(table.c_str(), stdout);
            return;
        }
        // Stops at the first mismatch, because a running hash that has once differed goes on
        // differing. The message narrows the place down to one interval: with every = 25, a
        // mismatch at k = 3 but not at k = 2 lies in ticks 51 to 75.
        for (std::size_t k = 0; k < recorded.checkpoints.size(); ++k) {
            const std::size_t tick = k * recorded.every;
            // Checked before the hash is read, since a shorter run has no entry at this tick.
            ASSERT_LT(tick, hashes_.size()) << name_ << " ended early, after " << hashes_.size() << " ticks";
            ASSERT_EQ(hashes_[tick], recorded.checkpoints[k])
                << name_ << " first differs at a tick from " << (k == 0 ? 0 : tick - recorded.every + 1)
                << " to " << tick;
        }
        // Does not stop the function, so a wrong tick count and a wrong last hash are both
        // reported.
        EXPECT_EQ(hashes_.size(), recorded.ticks) << name_;
        // Calling back() on an empty vector is undefined, so this one has to stop.
        ASSERT_FALSE(hashes_.empty());
        EXPECT_EQ(hashes_.back(), recorded.last) << name_ << " differs near its end";
    }

  private:
    std::string name_;
    // Points into the process environment and is not owned; null means that no text is written.
    const char* folder_;
    BoardTrace trace_;
    std::vector<std::uint64_t> hashes_;
};

// Draws nothing, but traces every frame it is given.
class TracingRenderer final : public engine::Renderer {
  public:
    // The run is held by reference and must outlive the renderer.
    explicit TracingRenderer(TraceRun& run) : run_(run) {}

    [[nodiscard]] engine::RendererKind kind() const override { return engine::RendererKind::None; }
    [[nodiscard]] std::string name() const override { return "trace"; }
    [[nodiscard]] engine::OutputSize outputSize() const override { return inner_->outputSize(); }
    // One call is one tick of the run, so the tick count of a drawn run is its number of drawn
    // frames.
    void Draw(const engine::DrawList& frame, engine::Color background) override {
        run_.Trace().Label("frame");
        run_.Trace().Color(background);
        test::TraceFrame(run_.Trace(), frame);
        run_.EndTick();
    }
    void Present() override {}
    bool SaveScreenshot(const std::filesystem::path& /*file*/) override { return false; }
    [[nodiscard]] std::shared_ptr<const engine::TextMeasurer> textMeasurer() const override {
        return inner_->textMeasurer();
    }

  private:
    TraceRun& run_;
    // Answers the questions about output size and text measuring that the views may ask, while
    // nothing is drawn.
    std::unique_ptr<engine::Renderer> inner_ = engine::CreateNullRenderer();
};

// The turn the board benchmark times: a 21-step cascade on a full 9 x 9 board.
class CascadeTraceTest : public ::testing::Test {
  protected:
    // Static, so it can run as the initialiser of level_ before the fixture is complete. The log
    // capture lasts just for the search for the level.
    static const test::CascadeLevel& Cascade() {
        const test::LogCapture quiet;
        return test::BestCascade();
    }

    // Has to be declared before info_, which parses this level's text.
    const test::CascadeLevel& level_ = Cascade();
    const game::LevelInfo info_ = test::BoardSession::Parse(level_.text);
};

// Recorded from the turn engine before its storage and ticks were reworked; a change in what the
// cascade does, at any moment, breaks them.
const Recorded kJumping{
    98,
    2,
    {0xc895b260d0def62full, 0x2decdc940fed64aaull, 0xfd311b6871ed27f6ull, 0x98e7725e5841a563ull,
     0xe12cb72a0d1c6992ull, 0x724521e81e9fa25eull, 0x9139cac8c6b36443ull, 0xde2e6fadb46f065aull,
     0xc1c25284bc1c2111ull, 0xf7c8825a6ff46151ull, 0x4b94c2ba7a2bf80eull, 0xc7fbf07931b41c16ull,
     0x24b0c7e0fb3bf4b8ull, 0x4376ed574b7fa438ull, 0x0e2bdb566a341d8dull, 0x487b0e5e9550c499ull,
     0xb65923816362d70dull, 0x7059b47af328e7a0ull, 0x0f1b174491d174aaull, 0xbb0fb45e497afe08ull,
     0xf04fce2cd456e6f5ull, 0xd98124a669f94723ull, 0xdad088eb2b9ae2d3ull, 0x8c2553b76d174b71ull,
     0x128c0878f90714a4ull, 0x5d172bca48d3011eull, 0xfe2951a0f644231eull, 0x5d5595c555faf31dull,
     0xdc9da124601227daull, 0xe40164f18490ccabull, 0xdfdbdaf35733f933ull, 0x674ab4fd179fb525ull,
     0x11f554c99356f355ull, 0xafcd46a90ef7491cull, 0x3af295a4a7d5f372ull, 0x6c987ca59148a810ull,
     0x13c0d4ab21467ddfull, 0x80ae259b6ba20ab4ull, 0x045ba38438202522ull, 0x004ee88e11031e99ull,
     0x9dcb0685c82c31ceull, 0xf5e2228994733a17ull, 0xb38daf7f4c6b8c0dull, 0xeb61980a6a02f8fdull,
     0x69d1b973c368ef96ull, 0xacdd080859dbe7c5ull, 0xd3828b2541fa4727ull, 0xb4ced7022b585cd6ull,
     0xce1ccc909b39978aull},
    0x2c424e18fd485f99ull};
// Here 1476 = 59 * 25 + 1, so the last tick, 1475, is itself a checkpoint and the final hash
// repeats the last entry.
const Recorded kStepped{
    1476,
    25,
    {0x47e79ceb5161022aull, 0x4bd957126bbcccc6ull, 0xba2f4d1f9bb81870ull, 0xbcd4c66a7fa60eadull,
     0x591a53f3e17a866full, 0x883d4758dd51efb1ull, 0xb900bb1922eede54ull, 0xa44e83df4686feadull,
     0xdc62f868de989744ull, 0xc9de19507ff19ab4ull, 0x46e05e62ae39c7f0ull, 0x83061ff484e35b89ull,
     0x1bac62398df5b98aull, 0x5c4d654c40e1d415ull, 0x8b55195460e99df5ull, 0xc4146ff7f5374700ull,
     0x28c32b62cccb7eccull, 0xaa54c5e1fb36e839ull, 0x55f2bfc7f43c5ffaull, 0xfc87267fcbbd63abull,
     0xb1095636ac993d3cull, 0x684761660f2fa6cbull, 0x07651696587cfe49ull, 0x5ee74d6a609a3475ull,
     0xfbcdf9c40c6e493full, 0xf62c5bfc7104347aull, 0x191565c8fd9ac1b2ull, 0xa643bdbc2b208299ull,
     0x630aba8c0d116283ull, 0x143aedcc16318261ull, 0x60f40bd67b609ce1ull, 0x8ae88cf50e66aeccull,
     0x6f0bd2fa34c8f6b7ull, 0x83d037465507842eull, 0xb8034c9d51e2b3d6ull, 0xc7ff5c2cc15c2c01ull,
     0x16acc644fc649ad5ull, 0xc9e4651b0e959ca0ull, 0xde1f609397ac2aadull, 0x16724306909fe60full,
     0xb5a0f9d09fc10254ull, 0x0fd6222709f44869ull, 0x19912732678f1774ull, 0x07b35080bc60ed1eull,
     0x81348ce609c6bc07ull, 0x9b7a2d2c08c813eaull, 0x603fee074aad4158ull, 0x844c64f65b7755bbull,
     0xd03a6f73a2d021faull, 0x56132537f2c85f2aull, 0x6ae33646012fe0e4ull, 0x9763b5bb6f1eb32cull,
     0x1cc486b923bb06a3ull, 0xc2a58b535714a994ull, 0xac9eebe3c7fe3a45ull, 0x5757b10cc23f89ebull,
     0xf1e0426e7fe095e9ull, 0x7ebd71784722fd0aull, 0xed2570922903e63cull, 0x971b364d571710a6ull},
    0x971b364d571710a6ull};
// These hashes cover draw lists, not board state, so they cannot be compared with those of
// kStepped. The checkpoints end at tick 1450 and the last hash covers ticks 1451 to 1474.
const Recorded kDrawn{
    1475,
    25,
    {0x42f8e46ab25d863dull, 0xead8e62bba631771ull, 0xc8f56964ac313ef1ull, 0x69ebbda71b430c86ull,
     0xafb5da151a9f918eull, 0x63a9bd5c8c961084ull, 0xfd047d879e1e8412ull, 0x6b74a8e329365093ull,
     0x620f72df03cfa471ull, 0x09bf28db50962918ull, 0x7dd9106cf0aeb4dcull, 0xc788c73edcec1f89ull,
     0x6eaf307fca80ff95ull, 0xe97a3a587584ffa0ull, 0x5fed54d8c247c55bull, 0x8e42a1d231d5ec71ull,
     0xc7ef44e04779d276ull, 0x038611f3fbbf8b8eull, 0xb3245c3f013beca7ull, 0x7f725beb56ac0fb0ull,
     0xcbfa60e84f9bb2d2ull, 0xc1d457e34e15b9e6ull, 0x9e6c6dacfc4c6bbdull, 0xa8dbb7ba315dc24full,
     0x06b40841a248f26dull, 0xa8f5fec20564c7ebull, 0x4fab8a504144897cull, 0x4050223083b457e5ull,
     0xd220a40cdb25fdb3ull, 0xea802cece3eb2a3aull, 0x64294bcaa4248bb5ull, 0xd9a7152aefd43728ull,
     0x2cd2164059dcebf4ull, 0xcee2963f5decfeb1ull, 0xe60c417bbce686eaull, 0xc61a6783a222c2a2ull,
     0xce28dd74105b2ac1ull, 0x7845e3e18d84c401ull, 0xf33973da34cb9ef1ull, 0x450402706d6a78fdull,
     0xd51c9a47a299c4c9ull, 0xa0c7dd5879cb9f67ull, 0xec29033c561ab2d4ull, 0xca33623f12a22a4eull,
     0x6040f4dc4e324c11ull, 0xf79663d01f6d12d9ull, 0x85d5ffc818019346ull, 0xfd35a21435a9bc22ull,
     0x0851b7ac05c1314aull, 0xbf9d553b75a2d3d9ull, 0x806508423e7fc5c1ull, 0xa3a4bb8bf9ea13f3ull,
     0xf0f7a4596cf8a69eull, 0x400d3937bd9183aaull, 0x40452552e33e6aafull, 0xf1ea6a7f9dbef08aull,
     0x24752fb48972d85eull, 0x6c77c9b2d228cc4bull, 0x9c3d4867a0e93b1cull},
    0x223330bfbed17546ull};

TEST_F(CascadeTraceTest, JumpingFromOneDueMomentToTheNextRepeatsEveryTick) {
    TraceRun run("cascade_jumping");
    test::ModelTurn turn(info_, level_.trigger);
    test::BoardSession& session = turn.session;
    // Events are traced as they happen, between the board states, so the hashes also pin their
    // order and the running count of collected parts. Adding or removing a label changes the
    // recorded values.
    session.session().BlompCollected.Add([&](game::BlompEntity& part, int collected) {
        run.Trace().Label("collected");
        run.Trace().Int(part.GetId());
        run.Trace().Int(collected);
    });
    session.session().MergePhaseStarted.Add([&](int index) {
        run.Trace().Label("step");
        run.Trace().Int(index);
    });
    // Closes the tick after the board is traced, so events raised since the previous tick count
    // towards this one.
    session.SetTickObserver([&] {
        test::TraceBoard(run.Trace(), session.board(), session.controller());
        run.EndTick();
    });
    turn.Run();
    // Tells a changed cascade apart from a changed trace: if the step count is wrong too, the turn
    // itself went differently.
    EXPECT_EQ(turn.steps, 21);
    run.ExpectRecorded(kJumping);
}

TEST_F(CascadeTraceTest, SteppedFrameByFrameRepeatsEveryFrame) {
    TraceRun run("cascade_stepped");
    test::ModelTurn turn(info_, level_.trigger);
    test::BoardSession& session = turn.session;
    session.SetTickObserver([&] {
        test::TraceBoard(run.Trace(), session.board(), session.controller());
        run.EndTick();
    });
    // The observer has to be set before this call, so that the trace misses nothing from the start
    // of the turn.
    session.controller().OnFigurePlaced(turn.placement);
    // The turn is over when nothing is due any more. The limit of 6000 frames, about four times
    // the recorded length, ends a turn that would not finish.
    for (int frame = 0; frame < 6000 && session.controller().NextDueTime(); ++frame) {
        session.Step();
    }
    EXPECT_EQ(turn.steps, 21);
    run.ExpectRecorded(kStepped);
}

TEST_F(CascadeTraceTest, TheViewsDrawEveryFrameAsBefore) {
    TraceRun run("cascade_drawn");
    // Declared after run, so the scene and the renderer it was given are destroyed first, while
    // the run they write to still exists.
    test::BoardViewScene scene(info_, true, std::make_unique<TracingRenderer>(run));
    const game::Placement placement = test::QueueTrigger(scene.holder().GetBoard(), level_.trigger);
    game::BoardController& controller = scene.holder().GetBoardController();
    controller.OnFigurePlaced(placement);
    // There is no observer here: stepping the scene leads to TracingRenderer::Draw, which ends the
    // tick.
    for (int frame = 0; frame < 6000 && controller.NextDueTime(); ++frame) {
        scene.runner().Step();
    }
    EXPECT_EQ(scene.steps(), 21);
    run.ExpectRecorded(kDrawn);
}

// Shipped levels with ice, chains, locks and rewarded cells, played to their end by the greedy
// player: the tray, the figures' flights, the covers and the win all go through the trace.
struct PlayedLevel {
    // Used in three places: "23" gives the trace name played_23, the resource path "Levels/Level
    // 23" and the test name Level23.
    const char* name;
    Recorded recorded;
};

class PlayedLevelTraceTest : public ::testing::TestWithParam<PlayedLevel> {};

TEST_P(PlayedLevelTraceTest, RepeatsEveryTick) {
    const PlayedLevel& played = GetParam();
    const test::LogCapture quiet;
    TraceRun run(fmt::format("played_{}", played.name));
    test::PlayOptions options;
    // A fixed seed makes the bot choose the same moves in each run, without which no hash could be
    // recorded.
    options.botSeed = 1;
    options.onTick = [&](test::BoardSession& session) {
        test::TraceBoard(run.Trace(), session.board(), session.controller());
        run.EndTick();
    };
    const engine::TextResources resources(BLOMP_DEFAULT_RESOURCES_DIR);
    const std::string path = fmt::format("Levels/Level {}", played.name);
    const auto text = resources.Load(path);
    // Stops the test here, because the text is dereferenced below.
    ASSERT_TRUE(text.has_value()) << path;
    const game::LevelInfo level =
        game::LevelInfoParser::ParseLevelInfo({game::LevelProducer::ResourceName(path), *text}, 1);
    const test::PlayResult result = test::PlayLevel(level, options);
    // The outcome goes in as one extra tick, so the last hash also covers the win, the moves and
    // the remaining targets. For level 23 the 285 ticks are 284 from play and this one.
    run.Trace().Label("result");
    run.Trace().Bool(result.won);
    run.Trace().Int(result.moves);
    run.Trace().Int(result.partsCollected);
    run.Trace().Double(result.targetsLeft);
    run.EndTick();
    run.ExpectRecorded(played.recorded);
}

// The hashes depend on the level texts and on the bot's choices as well as on the board, so a
// change to any of these calls for recording them again.
const PlayedLevel kPlayedLevels[] = {
    {"23",
     {285,
      10,
      {0x6269527c4d0b47adull, 0x6eaa570505c1b078ull, 0x3440696fc8b46202ull, 0x0cc698de46059a7dull,
       0x05ba55303dd93a85ull, 0xdf63348bb16c826dull, 0x0dc783e5e1994943ull, 0x6704b60a4f7aa6a8ull,
       0x029848cd3ae7e8bfull, 0xa8cd1b4aea120d87ull, 0xaea6103b273d6842ull, 0xcbcbc1cda952dec0ull,
       0x67a43b91836cb3daull, 0x876ec96929a7ee3dull, 0x122ae67480ed1c56ull, 0xa84a79104c77b348ull,
       0xeda899d13b5ceeccull, 0xdfafee40acd8a219ull, 0x254127466550bc57ull, 0x57f2dc5830dc18aeull,
       0x1132fc8ecfd8b634ull, 0x15c417c31d54750bull, 0xce9f61461f564400ull, 0xbe03de33119b0868ull,
       0x150ed859ff98b6c0ull, 0x31fe87dbe8b238fbull, 0x3a9557b07715c6efull, 0x06e8f00ed02df0a9ull,
       0x089bc6598709778cull},
      0xd5b646774d4fedefull}},
    {"35",
     {440,
      10,
      {0x03736eb66a4eaf58ull, 0xff48ccf1eb77ea90ull, 0x16b61488acb54d71ull, 0xfcfe249f4aa7c11cull,
       0xd43c018a8da4d461ull, 0xd19bbe44abe34586ull, 0x7fd5506db45c823eull, 0xe7315fa2b29ed4e9ull,
       0xf709181a8e449529ull, 0xd2260f41f54c3885ull, 0x79e22d9933e72b5bull, 0x3dcda3a9f503eeaeull,
       0x34d88e286aa26080ull, 0x9654c6d7e6a966fbull, 0x7823f6b51a5a2538ull, 0x27cb8b6dc89b2a1eull,
       0x2771f5b7ccd557f6ull, 0x90dd574da1a6f922ull, 0xcc7ee1c61aed8d0dull, 0x96f8d4b20e2dc177ull,
       0x64a26ece308f3a2dull, 0x1ace138dcf5c924bull, 0xea587f47670da665ull, 0xe5e3b9678cbb8ca9ull,
       0x90292ce5ca1af273ull, 0x0e48fc6fddf8a30full, 0xd44167113883a5caull, 0x537ca199f1bb87adull,
       0x552d110372a8f351ull, 0x15ff738c7982a494ull, 0xd3af0640598877baull, 0xe2921806ce1d3cb1ull,
       0xb87a30e4d56b1d16ull, 0x060514039e500e7cull, 0x87e4c0a03aef5f06ull, 0xe9e36c32ca5406e2ull,
       0x4084a0c59a25a772ull, 0xdb6cba6dfbf78a95ull, 0x5ea15f0fff4ac1b3ull, 0x1361d11e201efad0ull,
       0x8ceb5f1856d40f3dull, 0x6e2b8b5aa423a3f5ull, 0x5ca53d52381fd445ull, 0xda8d07e161d35c3aull},
      0xe1c6783dac44b994ull}},
    {"38",
     {431,
      10,
      {0xb440cc1b33051076ull, 0x3642fa798e17da24ull, 0xb508b2a3f513cba2ull, 0x62b22a40edb64e37ull,
       0x4dbaf3d82b1ee36dull, 0xfbc7adc59f142ef4ull, 0x0772d7a31d3500beull, 0x34e468ed2ba9b100ull,
       0x62f1c8ea1ac689ebull, 0xb5d58b5ba65a5b05ull, 0x6395a426939fa47aull, 0x7080cce2a922ee3eull,
       0x7f8512e13dd28aedull, 0x1122b21c6c28bb4dull, 0x378235b24bc9ad71ull, 0x3eb34b7d94111f53ull,
       0xba478e373285ba64ull, 0x22ae7eef2b865a49ull, 0x5f297557e84041e0ull, 0xa06ee38b91c7384eull,
       0x6e6bc7dce1d23cd3ull, 0x223f6d1797c00c5dull, 0x71f02b8e1685afc1ull, 0x793e7b57762488caull,
       0xe7ea453bc5bbcd5eull, 0x32f0dbd91634267cull, 0x3c652c6d0edc5bf4ull, 0x2f9781e1184d9716ull,
       0x25a841013b6e888full, 0x2e259f2c69af7395ull, 0x3fcc0c27cc986f95ull, 0xb91c4743e226d461ull,
       0x8737f4f5d6388161ull, 0xdcf736f45474ad0dull, 0x77e6bdb49074267eull, 0x540807745a1a2f97ull,
       0x06d9fd3baf06bce8ull, 0xaeb7ba6f4b4e39f2ull, 0x7f519d613a5d3b2dull, 0xa3c6b6368200241eull,
       0x42f99dc7e2722686ull, 0x2226c9e5d58ccdcbull, 0x0a076ca25b845ab5ull, 0xbab30433ac412d1dull},
      0xbab30433ac412d1dull}},
};

// Test names may not contain spaces, so the level's name is joined directly to the prefix.
INSTANTIATE_TEST_SUITE_P(Levels, PlayedLevelTraceTest, ::testing::ValuesIn(kPlayedLevels),
                         [](const auto& info) { return std::string("Level") + info.param.name; });

}  // namespace
