#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/json_lines_log.h"

namespace platform {

// Cloud functions called over HTTPS. The stand-in records every call's payload in
// "firebase_functions.jsonl" in the data folder and answers on a worker thread: success, or the
// error a test scripted.
class FirebaseFunctions {
  public:
    struct CallResult {
        bool success = true;
        std::string error;
    };

    FirebaseFunctions();
    explicit FirebaseFunctions(std::filesystem::path file);
    ~FirebaseFunctions();
    FirebaseFunctions(const FirebaseFunctions&) = delete;
    FirebaseFunctions& operator=(const FirebaseFunctions&) = delete;

    // Starts the callable `name` with `data`. Throws std::runtime_error when starting fails.
    std::shared_future<CallResult> Call(const std::string& name, const engine::Json& data);

    // From now on calls answer with this error; nullopt answers success again.
    void ScriptError(std::optional<std::string> error);
    // From now on starting a call throws.
    void ScriptStartFailure(bool fail);
    // Waits until every call made so far has been answered.
    void WaitIdle();

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }

  private:
    void Run();

    JsonLinesLog log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> work_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failToStart_ = false;
    std::optional<std::string> scriptedError_;
    std::thread worker_;
};

}  // namespace platform
