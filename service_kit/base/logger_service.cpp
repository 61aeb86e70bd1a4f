#include "service_kit/base/logger_service.h"

#include <exception>

#include "engine/log.h"

namespace kit {

LoggerService::LoggerService(std::vector<std::shared_ptr<ILoggerOutput>> outputs)
    : outputs_(std::move(outputs)) {}

std::string LoggerService::FormatMessage(const std::string& origin, const std::string& message) {
    return "[" + origin + "] " + message;
}

std::vector<std::shared_ptr<ILoggerOutput>> LoggerService::Snapshot() const {
    const std::lock_guard lock(mutex_);
    return outputs_;
}

template <class F>
void LoggerService::ForEachOutput(F&& deliver) {
    // Delivered outside the lock: an output may log (the analytics output tracks an event that
    // can log again) and must not deadlock.
    for (const auto& output : Snapshot()) {
        try {
            deliver(*output);
        } catch (...) {
            // An output's failure must not stop the next output or reach the caller.
        }
    }
}

void LoggerService::Log(const std::string& origin, const std::string& message) {
    const auto line = FormatMessage(origin, message);
    ForEachOutput([&](ILoggerOutput& o) { o.Log(line); });
}

void LoggerService::LogWarning(const std::string& origin, const std::string& message) {
    const auto line = FormatMessage(origin, message);
    ForEachOutput([&](ILoggerOutput& o) { o.LogWarning(line); });
}

void LoggerService::LogError(const std::string& origin, const std::string& message,
                             std::exception_ptr exception) {
    const auto line = FormatMessage(origin, message);
    ForEachOutput([&](ILoggerOutput& o) { o.LogError(line, exception); });
}

void LoggerService::SetCustomKey(const std::string& key, const std::string& value) {
    {
        const std::lock_guard lock(mutex_);
        customKeys_[key] = value;
    }
    ForEachOutput([&](ILoggerOutput& o) { o.SetCustomKey(key, value); });
}

void LoggerService::AddOutput(std::shared_ptr<ILoggerOutput> output) {
    std::map<std::string, std::string> keys;
    {
        // Appended and the keys copied under one lock, so a key set meanwhile from a worker
        // reaches the new output either through the replay or directly, never neither.
        const std::lock_guard lock(mutex_);
        outputs_.push_back(output);
        keys = customKeys_;
    }
    try {
        for (const auto& [key, value] : keys) {
            output->SetCustomKey(key, value);
        }
    } catch (const std::exception& e) {
        LogError(LoggerServiceConfig::LoggerOrigin, std::string("Custom key replay failed: ") + e.what(),
                 std::current_exception());
    } catch (...) {
        LogError(LoggerServiceConfig::LoggerOrigin, "Custom key replay failed", std::current_exception());
    }
}

}  // namespace kit
