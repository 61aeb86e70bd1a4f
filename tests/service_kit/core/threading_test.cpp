#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "service_kit/base/threading_service.h"
#include "support/kit_fixture.h"

namespace {

class ThreadingTest : public test::EngineTest {
  protected:
    ThreadingTest()
        : dispatcher(engine().CreateGameObject("kit").AddComponent<kit::MainThreadDispatcher>()),
          threading(dispatcher, dispatcher) {
        runner().Step();
    }
    kit::MainThreadDispatcher& dispatcher;
    kit::ThreadingService threading;
};

TEST_F(ThreadingTest, WorkerActionRunsOnTheMainThreadInTheNextFrame) {
    std::thread::id ranOn;
    std::int64_t frame = -1;
    std::thread worker([&] {
        threading.ExecuteOnMainThread([&] {
            ranOn = std::this_thread::get_id();
            frame = engine::Time::frameCount();
        });
    });
    worker.join();
    EXPECT_EQ(frame, -1);
    runner().Step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(frame, 2);
}

TEST_F(ThreadingTest, ActionQueuedDuringTheDrainRunsInTheSameFrameAndAThrowDoesNotStopTheNext) {
    std::vector<std::string> ran;
    threading.ExecuteOnMainThread([&] {
        ran.push_back("first@" + std::to_string(engine::Time::frameCount()));
        threading.ExecuteOnMainThread(
            [&] { ran.push_back("nested@" + std::to_string(engine::Time::frameCount())); });
    });
    threading.ExecuteOnMainThread([] { throw std::runtime_error("queued action failed"); });
    threading.ExecuteOnMainThread([&] { ran.push_back("after throw"); });
    runner().Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first@2", "after throw", "nested@2"}));
    EXPECT_TRUE(Logged(engine::LogType::Exception, "queued action failed"));
}

TEST_F(ThreadingTest, AsyncTaskCompletesAfterTheActionOrCarriesItsError) {
    auto ok = threading.ExecuteOnMainThreadAsync([] {});
    auto failed = threading.ExecuteOnMainThreadAsync([] { throw std::invalid_argument("bad"); });
    EXPECT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    runner().Step();
    EXPECT_TRUE(ok.get());
    EXPECT_THROW(failed.get(), std::invalid_argument);
}

TEST_F(ThreadingTest, QueuedRoutineStartsOnTheDispatcher) {
    int steps = 0;
    threading.ExecuteOnMainThread([](int& s) -> engine::Routine {
        ++s;
        co_await engine::NextFrame{};
        ++s;
    }(steps));
    runner().Step();
    EXPECT_EQ(steps, 1);
    runner().Step();
    EXPECT_EQ(steps, 2);
}

}  // namespace
