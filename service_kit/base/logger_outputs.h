#pragma once

#include "service_kit/base/logger_service.h"

namespace kit {

// The engine console: information and warnings only during start-up or on debug devices;
// errors always.
class ConsoleLoggerOutput final : public ILoggerOutput {
  public:
    void Log(const std::string& message) override;
    void LogWarning(const std::string& message) override;
    void LogError(const std::string& message, std::exception_ptr exception) override;
    void SetCustomKey(const std::string&, const std::string&) override {}
};

// Crash reports: errors (as recorded exceptions or log lines) and custom keys.
class CrashlyticsLoggerOutput final : public ILoggerOutput {
  public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string& message, std::exception_ptr exception) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
};

// Analytics: each error becomes an exception event once the kit runs.
class AnalyticsLoggerOutput final : public ILoggerOutput {
  public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string& message, std::exception_ptr exception) override;
    void SetCustomKey(const std::string&, const std::string&) override {}
};

// "Type: message" of an error, or just the message when it is no standard exception.
std::string DescribeException(std::exception_ptr exception, std::string* typeName = nullptr);

}  // namespace kit
