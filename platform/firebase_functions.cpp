#include "platform/firebase_functions.h"

#include <memory>
#include <stdexcept>

namespace platform {

FirebaseFunctions::FirebaseFunctions()
    : FirebaseFunctions(JsonLinesLog::InDataFolder("firebase_functions.jsonl")) {}
FirebaseFunctions::FirebaseFunctions(std::filesystem::path file) : log_(std::move(file)) {}

FirebaseFunctions::~FirebaseFunctions() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::shared_future<FirebaseFunctions::CallResult> FirebaseFunctions::Call(const std::string& name,
                                                                          const engine::Json& data) {
    auto promise = std::make_shared<std::promise<CallResult>>();
    std::shared_future<CallResult> answer = promise->get_future().share();
    {
        const std::lock_guard lock(mutex_);
        if (failToStart_) {
            throw std::runtime_error("Functions instance is not available");
        }
        CallResult result;
        if (scriptedError_) {
            result.success = false;
            result.error = *scriptedError_;
        }
        work_.emplace_back([promise, result] { promise->set_value(result); });
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { Run(); });
        }
    }
    log_.Append({{"callable", name}, {"data", data}});
    wake_.notify_one();
    return answer;
}

void FirebaseFunctions::ScriptError(std::optional<std::string> error) {
    const std::lock_guard lock(mutex_);
    scriptedError_ = std::move(error);
}

void FirebaseFunctions::ScriptStartFailure(bool fail) {
    const std::lock_guard lock(mutex_);
    failToStart_ = fail;
}

void FirebaseFunctions::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return work_.empty() && !busy_; });
}

void FirebaseFunctions::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty()) {
            return;  // stopping with nothing left to answer
        }
        auto next = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        lock.unlock();
        next();
        lock.lock();
        busy_ = false;
        if (work_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace platform
