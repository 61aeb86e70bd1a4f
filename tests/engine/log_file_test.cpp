/*
 * Runs the log file in a temporary folder and reads back what landed on disk. One test goes
 * through the whole engine, where Debug calls reach the file named in the engine's options; others
 * drive a LogFile directly with small limits. Lines reads a file and Said takes off the time
 * stamps, so that expectations hold whatever the clock shows. Writers are closed by leaving their
 * scope before their lines are read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log_file.h"
#include "support/host_test_support.h"

namespace {

using engine::LogFile;
using engine::LogType;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// What a line says after its time stamp.
std::string Said(const std::string& line) {
    static const std::regex kStamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
    // The stamp is 23 characters and a space, hence 24. A line without one gets a marker in front,
    // so a comparison fails with a readable reason.
    return std::regex_search(line, kStamp) ? line.substr(24) : "<no time stamp> " + line;
}

std::vector<std::string> Said(const std::vector<std::string>& lines) {
    std::vector<std::string> said;
    for (const auto& line : lines) {
        said.push_back(Said(line));
    }
    return said;
}

class LogFileTest : public ::testing::Test {
  protected:
    engine::EngineOptions Options() const {
        engine::EngineOptions options;
        options.echoLogToConsole = false;
        options.version = "9.8.7";
        options.logFile = file_;
        return options;
    }

    host_test::TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path file_ = dir_ / "logs" / "game.log";
};

TEST_F(LogFileTest, TheEnginesLinesGoToTheFileAsToTheTerminalAndRunsAppend) {
    for (int run = 0; run < 2; ++run) {
        engine::HeadlessRunner runner(Options());
        engine::Debug::Log("plain");
        engine::Debug::LogWarning("careful");
        engine::Debug::LogError("broken");
        std::thread worker([] { engine::Debug::Log("from a worker"); });
        worker.join();
        runner.Step();
    }
    const std::vector<std::string> run{"----- start of version 9.8.7 -----", "plain", "Warning: careful",
                                       "Error: broken", "from a worker"};
    std::vector<std::string> twice = run;
    twice.insert(twice.end(), run.begin(), run.end());
    EXPECT_EQ(Said(Lines(file_)), twice);
}

TEST_F(LogFileTest, PastItsLimitTheFileMovesOnAndOnlyTheNewestFilesStay) {
    const LogFile::Limits limits{.maxBytes = 400, .keptFiles = 2, .maxLineBytes = 100};
    {
        LogFile log(file_, limits);
        for (int i = 0; i < 60; ++i) {
            log.Write(LogType::Log, "line " + std::to_string(i));
        }
    }
    const LogFile names(file_, limits);
    std::vector<std::string> kept;
    // Oldest first, so that kept ends up in the order of writing.
    for (const auto& file : {names.Older(2), names.Older(1), file_}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_LE(std::filesystem::file_size(file), limits.maxBytes) << file;
        for (const auto& said : Said(Lines(file))) {
            kept.push_back(said);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(names.Older(3)));
    ASSERT_GT(kept.size(), 20U);
    EXPECT_LT(kept.size(), 60U) << "the oldest lines are gone";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], "line " + std::to_string(60 - kept.size() + i)) << "in order, none lost between";
    }
}

TEST_F(LogFileTest, ARunawayLineIsCut) {
    {
        LogFile log(file_, {.maxBytes = 4096, .keptFiles = 1, .maxLineBytes = 50});
        // The limit covers the message alone: 50 of its 500 bytes stay, the other 450 are counted,
        // and the prefix comes on top.
        log.Write(LogType::Error, std::string(500, 'x'));
    }
    const auto lines = Lines(file_);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(Said(lines[0]), "Error: " + std::string(50, 'x') + " [450 more bytes cut]");
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLeavesTheGameRunning) {
    // A plain file takes the name of the log's folder, so the folder cannot be made.
    std::ofstream(dir_ / "logs") << "a file where the folder should be";
    LogFile log(file_);
    EXPECT_FALSE(log.IsOpen());
    log.Write(LogType::Log, "nowhere to go");
    engine::HeadlessRunner runner(Options());
    engine::Debug::Log("still running");
    runner.Step();
    EXPECT_FALSE(std::filesystem::exists(file_));
}

}  // namespace
