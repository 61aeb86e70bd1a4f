/*
 * Boots the app headless from its loader scene and checks the log, crash keys, analytics events
 * and scene it ends up with. A launch builds an engine over a temporary data folder, steps it,
 * copies the results into the fixture and shuts everything down. The folder outlives a launch
 * while the kit's process-wide state is reset between launches, so a second launch in one test
 * acts as the same install started again. Anything placed in the folder beforehand is seen as left
 * by an earlier run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/headless_runner.h"
#include "game/flow/fade_manager.h"
#include "game/flow/scene_table.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo_state.h"
#include "support/host_test_support.h"

namespace {

// The app's boot: the scene table's loader, the shipped resources, a data folder of its own and
// no network, for 600 frames of 1/60 s.
class BootTest : public ::testing::Test {
  protected:
    // The kit's state is static and shared by the whole test process, so it is cleared both before
    // and after each test.
    BootTest() { Reset(); }
    ~BootTest() override { Reset(); }

    static void Reset() {
        platform::Shutdown();  // first: worker continuations use the kit's state
        kit::ZarnKit::ResetForTests();
        kit::QuendoState::Instance().Reset();
    }

    std::vector<std::string> Launch(int frames = 600) {
        std::vector<std::string> lines;
        {
            // The inner block destroys the runner before lines is returned, so the listener's
            // reference stays valid for as long as it can be called.
            engine::EngineOptions options;
            options.dataDir = data_.Path();
            options.echoLogToConsole = false;
            engine::HeadlessRunner runner(options);
            platform::Install({});  // stand-ins keep their records in this engine's data folder
            // Attached before the first scene loads, so the loader's earliest lines are caught.
            runner.engine().logMessageReceived.Add([&lines](const std::string& message, const std::string&,
                                                            engine::LogType) { lines.push_back(message); });
            runner.engine().SetBuildTable(game::BuildSceneTable());
            runner.engine().LoadScene(0);
            runner.StepFrames(frames);
            // These are read while the engine and platform are still up; after the shutdowns below
            // there is nothing left to ask.
            scene_ = runner.engine().activeScene().buildIndex;
            initialized_ = kit::ZarnKit::Initialized();
            configVersion_ = kit::QuendoState::Instance().configVersion();
            keys_ = platform::Current().crashReports->CustomKeys();
            runner.engine().Shutdown();
            platform::Shutdown();
        }
        return lines;
    }

    // Reads the event file in the data folder, which is kept between launches. Counts therefore
    // cover all launches of the test so far, not just the last.
    [[nodiscard]] std::vector<engine::Json> Firebase(const std::string& name) const {
        platform::FirebaseAnalytics firebase(data_.Path() / "firebase_analytics.jsonl");
        std::vector<engine::Json> found;
        for (auto& e : firebase.Events()) {
            if (e["event"] == name) {
                found.push_back(std::move(e));
            }
        }
        return found;
    }

    // Parameters are stored as name and value pairs. A missing name gives null, which fails a
    // comparison with a number.
    static engine::Json Param(const engine::Json& event, const std::string& name) {
        for (const auto& p : event["parameters"]) {
            if (p[0] == name) {
                return p[1];
            }
        }
        return nullptr;
    }

    host_test::TempDir data_;
    bool initialized_ = false;
    int scene_ = -1;
    std::string configVersion_;
    std::map<std::string, std::string> keys_;
};

// Returns the index of the first line holding the text, or lines.size() when there is none. A
// missing line thus sorts after all those found.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& part) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos) {
            return i;
        }
    }
    return lines.size();
}

TEST_F(BootTest, TwoLaunchesBootThroughEveryStepOnTheShippedConfig) {
    const auto lines = Launch();
    EXPECT_TRUE(initialized_);
    EXPECT_EQ(configVersion_, "shipped-" BLOMP_VERSION) << "no server here: the shipped copy is in force";

    // Boot lines in their order, with their timings; later ones are quiet off debug devices.
    const auto start = IndexOf(lines, "[ZarnKitBoot] ZarnKit init start @ ");
    const auto build = IndexOf(lines, "[ZarnKit] BuildInfoService ready");
    const auto settings = IndexOf(lines, "[ZarnKitSettings] App Registry Settings [v1] loaded");
    const auto adjust = IndexOf(lines, "[AnalyticsService] Adjust initialized @ ");
    // Together with the three comparisons below this proves that all four lines exist: a missing
    // one would have the index lines.size(), which can't be less than the next.
    ASSERT_LT(adjust, lines.size());
    EXPECT_LT(start, build);
    EXPECT_LT(build, settings);
    EXPECT_LT(settings, adjust);
    EXPECT_TRUE(keys_.contains("ZarnKit Init Start"));
    EXPECT_TRUE(keys_.contains("ZarnKit Init End"));
    // at throws when the key is missing, which fails the test too.
    EXPECT_EQ(keys_.at("Platform"), "Android");

    // Post-init fetched Remote Config and reported it.
    EXPECT_EQ(Firebase("frbs_init").size(), 1u);
    // An assert, since the code below indexes into the events and must not run on an empty list.
    ASSERT_EQ(Firebase("first_game_start").size(), 1u);
    auto starts = Firebase("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Param(starts[0], "session_id"), 1);

    // Clears the kit as a new process would, but leaves the data folder, so the next launch finds
    // the first one's saved session count and events.
    Reset();
    Launch();
    EXPECT_EQ(Firebase("first_game_start").size(), 1u) << "only the first launch is a first start";
    starts = Firebase("game_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(Param(starts[1], "session_id"), 2);
}

// The cached download of an earlier run is read at every start: a race week that starts on no day
// at all must neither stop the loader nor keep the game from its first scene.
TEST_F(BootTest, ACachedConfigWithAnUnusableRaceBootsWithTheRaceLocked) {
    // The cached copy has the same name as the shipped resource, but lies in the data folder and
    // has no .json extension.
    const std::string shipped = "GameConfig_blomp-vevor_" BLOMP_VERSION;
    auto document = engine::Json::parse(
        engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) + "/" + shipped + ".json").value());
    // Unlocks the race from level 1, so that a new player's level alone doesn't keep it out of
    // play.
    document["game_config"]["raceEventUnlockLevel"] = 1;
    // The largest 32-bit int, so any date computed from it as a day offset would leave the
    // calendar's range.
    document["game_config"]["raceEventConfig"] = {{"eventStart", {{"dayOfWeek", 2147483647}, {"hours", 12}}}};
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // launch reads the file.
    std::ofstream(data_.Path() / shipped) << document.dump();

    const auto lines = Launch();
    EXPECT_TRUE(initialized_);
    EXPECT_EQ(scene_, static_cast<int>(game::SceneType::Game)) << "a new player's first scene";
    const auto errors = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("raceEventConfig: eventStart.dayOfWeek 2147483647 is outside 0..6") !=
               std::string::npos;
    });
    // Exactly one: the bad value has to be reported, but not again each time the config is
    // consulted during the 600 frames.
    EXPECT_EQ(errors, 1);
    // An index equal to the size means no line mentions it, so the bad day never got as far as
    // date arithmetic.
    EXPECT_EQ(IndexOf(lines, "DateTime arithmetic"), lines.size());
}

}  // namespace
