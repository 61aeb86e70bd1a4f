/*
 * Checks that the logger formats a line once as "[tag] message" and passes it to its outputs in
 * order, and that custom keys are remembered for outputs added later. The LoggerServiceTest cases
 * use a recording output that can be told to throw. The ConsoleOutputTest cases start the whole
 * kit and look at the engine log and the crash reports, where start-up and the debugDevice flag
 * decide what is let through.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>

#include "service_kit/base/logger_outputs.h"
#include "service_kit/base/logger_service.h"
#include "support/kit_fixture.h"

namespace {

using kit::ILoggerOutput;
using kit::LoggerService;

struct Recorded {
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> keys;
};

class RecordingOutput : public ILoggerOutput {
  public:
    explicit RecordingOutput(bool throws = false) : throws_(throws) {}
    void Log(const std::string& m) override { Note("log " + m); }
    void LogWarning(const std::string& m) override { Note("warning " + m); }
    // The prefix shows whether an exception came along, so a test can tell the two kinds of error
    // apart by text alone.
    void LogError(const std::string& m, std::exception_ptr e) override {
        Note(std::string(e ? "error+ex " : "error ") + m);
    }
    void SetCustomKey(const std::string& k, const std::string& v) override {
        record.keys.emplace_back(k, v);
        if (throws_) {
            throw std::runtime_error("key output broke");
        }
    }
    Recorded record;

  private:
    // Records first and throws afterwards, so that a failing output still shows which lines
    // reached it.
    void Note(std::string line) {
        record.lines.push_back(std::move(line));
        if (throws_) {
            throw std::runtime_error("output broke");
        }
    }
    bool throws_;
};

TEST(LoggerServiceTest, EveryOutputGetsTheFormattedLineInOrderAndAFailingOneIsIsolated) {
    auto broken = std::make_shared<RecordingOutput>(true);
    auto healthy = std::make_shared<RecordingOutput>();
    // The failing output stands first on purpose: if its exception escaped the loop, the healthy
    // one behind it would get nothing.
    LoggerService logger({broken, healthy});
    logger.Log("ZarnKit", "abc");
    logger.LogWarning("Watchdog", "slow");
    logger.LogError("IAPService", "bad", std::make_exception_ptr(std::runtime_error("x")));
    logger.LogError("IAPService", "plain");
    EXPECT_EQ(healthy->record.lines,
              (std::vector<std::string>{"log [ZarnKit] abc", "warning [Watchdog] slow",
                                        "error+ex [IAPService] bad", "error [IAPService] plain"}));
    EXPECT_EQ(broken->record.lines.size(), 4u);
}

TEST(LoggerServiceTest, CustomKeysSetEarlyAreReplayedOnceWithTheirLastValue) {
    LoggerService logger({});
    logger.SetCustomKey("ZarnKit Init Start", "0.10");
    logger.SetCustomKey("ZarnKit Init Start", "0.25");
    logger.SetCustomKey("Platform", "Android");
    auto late = std::make_shared<RecordingOutput>();
    logger.AddOutput(late);
    // The replay goes by key, not by the order of the calls: "Platform" was set last and comes
    // first. The key that was set twice arrives once, with 0.25.
    EXPECT_EQ(late->record.keys, (std::vector<std::pair<std::string, std::string>>{
                                     {"Platform", "Android"}, {"ZarnKit Init Start", "0.25"}}));
    logger.SetCustomKey("Country", "DE");
    EXPECT_EQ(late->record.keys.back(), (std::pair<std::string, std::string>{"Country", "DE"}));
}

TEST(LoggerServiceTest, AFailingReplayIsLoggedAndTheOutputStays) {
    auto watcher = std::make_shared<RecordingOutput>();
    LoggerService logger({watcher});
    logger.SetCustomKey("a", "1");
    // This output throws on the replayed key. AddOutput has to swallow that, report it to the
    // outputs already present and keep the new one, which the line logged afterwards proves.
    auto throwing = std::make_shared<RecordingOutput>(true);
    EXPECT_NO_THROW(logger.AddOutput(throwing));
    ASSERT_FALSE(watcher->record.lines.empty());
    EXPECT_NE(watcher->record.lines.back().find("[LoggerService] Custom key replay failed"),
              std::string::npos);
    logger.Log("X", "after");
    EXPECT_EQ(throwing->record.lines.back(), "log [X] after");
}

TEST(LoggerServiceTest, KeysFromAWorkerWhileAnOutputIsAddedAreNeverLost) {
    LoggerService logger({});
    auto output = std::make_shared<RecordingOutput>();
    // The worker's keys fall on both sides of AddOutput: earlier ones reach the output by replay,
    // later ones directly. A key lost between the two would leave fewer than 200 names.
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            logger.SetCustomKey("k" + std::to_string(i), "v");
        }
    });
    logger.AddOutput(output);
    worker.join();
    // A set, so the check is about missing keys and not about how often or in what order they
    // came.
    std::set<std::string> seen;
    for (const auto& [k, v] : output->record.keys) {
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 200u);
}

class ConsoleOutputTest : public test::KitTest {};

TEST_F(ConsoleOutputTest, QuietAfterStartUpExceptForErrorsUnlessDebugDevice) {
    kit::ZarnKit::Logger().Log("ZarnKit", "before start-up");
    ASSERT_TRUE(Boot());
    kit::ZarnKit::Logger().Log("ZarnKit", "info after");
    kit::ZarnKit::Logger().LogWarning("ZarnKit", "warning after");
    kit::ZarnKit::Logger().LogError("ZarnKit", "error after");
    EXPECT_TRUE(Logged(engine::LogType::Log, "[ZarnKit] before start-up"));
    EXPECT_FALSE(Logged(engine::LogType::Log, "info after"));
    EXPECT_FALSE(Logged(engine::LogType::Warning, "warning after"));
    EXPECT_TRUE(Logged(engine::LogType::Error, "[ZarnKit] error after"));
    // The flag is read at the time of logging, so setting it after start-up brings the info lines
    // back.
    kit::QuendoState::Instance().debugDevice = true;
    kit::ZarnKit::Logger().Log("ZarnKit", "debug device");
    EXPECT_TRUE(Logged(engine::LogType::Log, "debug device"));
}

TEST_F(ConsoleOutputTest, CrashReportsGetKeysSetBeforeStartUpAndErrorsAfter) {
    // Set before Boot(), when the crash reports are not yet attached, so this key has to get there
    // by replay.
    kit::ZarnKit::Logger().SetCustomKey("Environment", "Debug");
    ASSERT_TRUE(Boot());
    runner().Step();
    const auto keys = platform::Current().crashReports->CustomKeys();
    EXPECT_EQ(keys.at("Environment"), "Debug");
    EXPECT_EQ(keys.at("ZarnKit"), "1.2.17");
    EXPECT_TRUE(keys.contains("ZarnKit Init Start"));
    EXPECT_TRUE(keys.contains("ZarnKit Init End"));

    kit::ZarnKit::Logger().LogError("IAPService", "no exception");
    kit::ZarnKit::Logger().LogError("IAPService", "with",
                                    std::make_exception_ptr(std::invalid_argument("why")));
    const auto entries = platform::Current().crashReports->Entries();
    bool logLine = false;
    bool exception = false;
    // The two errors are recorded differently: without an exception as a "log" entry with the tag
    // in its message, with one as an "exception" entry holding the what() text and the type name.
    for (const auto& e : entries) {
        logLine |= e["kind"] == "log" && e["message"] == "[IAPService] no exception";
        exception |=
            e["kind"] == "exception" && e["message"] == "why" && e["type"] == "std::invalid_argument";
    }
    EXPECT_TRUE(logLine);
    EXPECT_TRUE(exception);
}

}  // namespace
