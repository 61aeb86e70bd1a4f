/*
 * Runs the game's executable as a child process and judges it by its exit code, its two output
 * streams and the files it leaves in its data folder. The parameterised cases start it with one
 * set of arguments each and compare the streams. The boot test puts a loopback HTTP server and an
 * edited copy of the resources in front of the game, then reads the cached configuration and the
 * two event files once the process has ended.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/host_test_support.h"
#include "support/loopback_http.h"
#include "tests/app/game_process.h"

namespace {

using app_test::GameRun;
using app_test::ReadText;
using app_test::RunGame;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// One start of the game. `name` also becomes the test's name suffix, so it must be unique and
// purely alphanumeric, as GoogleTest demands.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    bool usageOnStandardOutput;  // else on standard error
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, HelpGoesToStandardOutputAndAWrongOptionFailsOnStandardError) {
    const CommandLineCase& c = GetParam();
    const GameRun run = RunGame(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // The usage text must open its stream, so a message printed ahead of it fails the case, and
    // the other stream must stay empty.
    const std::string& usage = c.usageOnStandardOutput ? run.out : run.err;
    const std::string& quiet = c.usageOnStandardOutput ? run.err : run.out;
    EXPECT_THAT(usage, StartsWith("Usage: blomp-vevor [--headless]"));
    EXPECT_THAT(usage, ::testing::HasSubstr("--help"));
    EXPECT_THAT(quiet, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, true}, CommandLineCase{"ShortHelp", {"-h"}, 0, true},
        CommandLineCase{"HelpAfterOtherOptions", {"--headless", "--frames", "5", "--help"}, 0, true},
        CommandLineCase{"UnknownOption", {"--bogus"}, 2, false},
        CommandLineCase{"MissingValue", {"--frames"}, 2, false},
        CommandLineCase{"NotANumber", {"--frames", "soon"}, 2, false},
        CommandLineCase{"ScreenshotWithoutFrames", {"--screenshot", "x.png"}, 2, false},
        CommandLineCase{"ConfigServerNotAnAddress", {"--config-server", "localhost:8787"}, 2, false}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// The shipped resources with the publisher's servers moved to a loopback port.
void CopyResourcesServedFrom(const std::filesystem::path& to, const std::string& serverUrl) {
    // Copies first and overwrites the settings afterwards; the other way round the copy would meet
    // an existing file.
    std::filesystem::copy(BLOMP_DEFAULT_RESOURCES_DIR, to, std::filesystem::copy_options::recursive);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the game starts.
    std::ofstream(to / "AppSettings.json", std::ios::trunc)
        << R"({"quendo": {"configServerUrl": ")" << serverUrl << R"(", "serverUrl": ")" << serverUrl
        << R"(", "appToken": "t"}})";
}

TEST(HeadlessBootTest, AppliesALiveServersConfigurationWithinTheFramesOfAWindowedBoot) {
    const host_test::TempDir dir;
    const std::string body = R"({"version": "served-42", "game_config": {}})";
    test::LoopbackHttp server;
    // The pattern accepts every configuration path; this test checks what the game does with the
    // answer, not which path it asks for. The handler refers to `body`, which is declared before
    // the server and so outlives it.
    server.server().Get(R"(/mobile/configs/.*)", [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    server.Start();
    CopyResourcesServedFrom(dir / "resources", server.Url());

    // Three seconds of a windowed boot: the answer comes over a real socket, and a loaded machine
    // may take a few of the frames' waits to deliver it.
    const GameRun run = RunGame({"--headless", "--frames", "180", "--data-dir", (dir / "data").string(),
                                 "--resources", (dir / "resources").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Cached as it came, and in force when the publisher announced the start.
    EXPECT_EQ(ReadText(dir / "data" / ("GameConfig_blomp-vevor_" BLOMP_VERSION)), body);
    EXPECT_THAT(ReadText(dir / "data" / "publisher_plugin.jsonl"),
                ::testing::HasSubstr(R"("appVersion":"served-42")"));
    EXPECT_THAT(ReadText(dir / "data" / "crash_reports.jsonl"), ::testing::HasSubstr("ZarnKit Init End"));
}

}  // namespace
