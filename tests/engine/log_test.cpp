/*
 * Checks what log listeners receive: the numeric type values, the order and type of lines logged
 * on the main thread, and the delay of lines from other threads, which wait for the next step. The
 * fixture collects received lines in log_, and Logged searches them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogType;

class LogTest : public test::EngineTest {};

TEST_F(LogTest, TypesCarryTheHostEngineValues) {
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
}

TEST_F(LogTest, MainThreadLinesArriveAtOnceWithTheirType) {
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("careful");
    engine::Debug::LogError("broken");
    engine::Debug::LogException(std::runtime_error("thrown"));
    ASSERT_EQ(log_.size(), 4u);
    EXPECT_EQ(log_[0].type, LogType::Log);
    EXPECT_EQ(log_[1].type, LogType::Warning);
    EXPECT_EQ(log_[2].type, LogType::Error);
    EXPECT_EQ(log_[3].type, LogType::Exception);
    EXPECT_EQ(log_[3].message, "thrown");
}

TEST_F(LogTest, WorkerThreadLinesReachListenersOnTheMainThreadNextFrame) {
    std::thread::id seenOn;
    engine().logMessageReceived.Add(
        [&](const std::string&, const std::string&, LogType) { seenOn = std::this_thread::get_id(); });
    std::thread worker([] { engine::Debug::LogError("from worker"); });
    // Joined first, so the line has certainly been logged when the next check finds it not yet
    // delivered.
    worker.join();
    EXPECT_FALSE(Logged(LogType::Error, "from worker"));
    runner().Step();
    EXPECT_TRUE(Logged(LogType::Error, "from worker"));
    EXPECT_EQ(seenOn, std::this_thread::get_id());
}

TEST_F(LogTest, AListenerThatLogsDoesNotRecurseForever) {
    int calls = 0;
    engine().logMessageReceived.Add([&](const std::string&, const std::string&, LogType) {
        ++calls;
        engine::Debug::Log("again");
    });
    engine::Debug::Log("first");
    // The listener's own line may come back to it a few times; the bound rules out endless nesting
    // without fixing a number.
    EXPECT_LT(calls, 10);
}

}  // namespace
