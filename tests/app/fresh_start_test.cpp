#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/json.h"
#include "support/host_test_support.h"
#include "tests/app/game_process.h"

namespace {

using app_test::GameProcess;
using app_test::LinesWith;
using app_test::ReadText;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Long enough for the loader, the silent sign-in, the online profile and the first level.
const std::vector<std::string> kBoot{"--headless", "--frames", "600"};

std::vector<std::string> BootIn(const std::filesystem::path& data) {
    std::vector<std::string> args = kBoot;
    args.insert(args.end(), {"--data-dir", data.string()});
    return args;
}

// The seconds of the boot's first milestone, "ZarnKit init start @ 0.18s"; -1 without one.
double InitStart(const std::string& out) {
    static const std::regex kLine(R"(ZarnKit init start @ (\d+\.\d\d)s)");
    std::smatch match;
    return std::regex_search(out, match, kLine) ? std::stod(match[1]) : -1;
}

TEST(FreshStartTest, SaysNothingWrongAndCountsItsTimesFromItsOwnStart) {
    const host_test::TempDir dir;
    // A launcher shell that is already running while the other game boots, and only then execs
    // this one: its process is older than the game by that whole boot.
    GameProcess late(BootIn(dir / "late"), /*held=*/true);

    const auto started = std::chrono::steady_clock::now();
    const auto run = GameProcess(BootIn(dir / "data")).Wait();
    const double firstBoot =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty()) << "no error and no warning on an ordinary start";
    EXPECT_EQ(LinesWith(run.out, "No configuration server is set").size(), 1U);
    EXPECT_THAT(run.out,
                HasSubstr("No configuration server is set: the game runs on its shipped configuration"));
    EXPECT_THAT(run.out, HasSubstr("GoogleSignIn not signed in"));

    // The log file holds what the terminal showed, and nothing of the app's token.
    const std::string log = ReadText(dir / "data" / "blomp-vevor.log");
    for (const auto& line : LinesWith(run.out, "")) {
        EXPECT_THAT(log, HasSubstr(line));
    }
    EXPECT_THAT(log, Not(HasSubstr("Warning: ")));
    EXPECT_THAT(log, Not(HasSubstr("Error: ")));
    const auto settings =
        engine::Json::parse(ReadText(std::string(BLOMP_DEFAULT_RESOURCES_DIR) + "/AppSettings.json"));
    const std::string token = settings["quendo"].value("appToken", "");
    ASSERT_FALSE(token.empty());
    EXPECT_THAT(log, Not(HasSubstr(token.substr(token.size() - 20))));

    const auto late_run = late.Wait();
    ASSERT_EQ(late_run.exitCode, 0) << late_run.err;
    const double lateStart = InitStart(late_run.out);
    ASSERT_GE(lateStart, 0) << late_run.out;
    EXPECT_LT(lateStart, firstBoot) << "counted from the game's start, not from its process's";
}

}  // namespace
