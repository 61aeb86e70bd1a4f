#pragma once

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kit {

// One destination of the kit's log lines. Each receives the line already formatted.
class ILoggerOutput {
  public:
    virtual ~ILoggerOutput() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void LogWarning(const std::string& message) = 0;
    virtual void LogError(const std::string& message, std::exception_ptr exception) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

class ILoggerService {
  public:
    virtual ~ILoggerService() = default;
    virtual void Log(const std::string& origin, const std::string& message) = 0;
    virtual void LogWarning(const std::string& origin, const std::string& message) = 0;
    virtual void LogError(const std::string& origin, const std::string& message,
                          std::exception_ptr exception = nullptr) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void AddOutput(std::shared_ptr<ILoggerOutput> output) = 0;
};

struct LoggerServiceConfig {
    static constexpr const char* LoggerOrigin = "LoggerService";
};

// Formats "[origin] message" once and hands it to every output in the order they were added.
// Safe to call from worker threads: the output list and the custom keys are guarded.
class LoggerService final : public ILoggerService {
  public:
    explicit LoggerService(std::vector<std::shared_ptr<ILoggerOutput>> outputs);

    void Log(const std::string& origin, const std::string& message) override;
    void LogWarning(const std::string& origin, const std::string& message) override;
    void LogError(const std::string& origin, const std::string& message,
                  std::exception_ptr exception = nullptr) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    // Replays every stored custom key to the new output. A replay error is logged as an error
    // and does not reach the caller, so the start-up step that adds it goes on.
    void AddOutput(std::shared_ptr<ILoggerOutput> output) override;

    static std::string FormatMessage(const std::string& origin, const std::string& message);

  private:
    template <class F>
    void ForEachOutput(F&& deliver);
    [[nodiscard]] std::vector<std::shared_ptr<ILoggerOutput>> Snapshot() const;

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<ILoggerOutput>> outputs_;
    std::map<std::string, std::string> customKeys_;
};

}  // namespace kit
