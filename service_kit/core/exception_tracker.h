#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/event.h"
#include "engine/log.h"

namespace kit {

struct ExceptionStorageEntry {
    std::string Condition;
    std::string Stacktrace;
    engine::LogType Type = engine::LogType::Error;
    engine::DateTime Time;  // UTC, taken when the entry was made
};

// Log entries caught before the kit runs. Bounded: a kit that never starts must not grow it
// without end; the first entries are the ones kept.
class ExceptionStorage {
  public:
    static constexpr std::size_t kMaxEntries = 20;

    void AddEntry(std::string condition, std::string stacktrace, engine::LogType type);
    [[nodiscard]] bool HasEntries() const { return !entries_.empty(); }
    [[nodiscard]] std::size_t Count() const { return entries_.size(); }
    // Takes out the entries of that kind, in storage order; the others stay.
    std::vector<ExceptionStorageEntry> GetEntriesWithType(engine::LogType type);
    void Clear() { entries_.clear(); }

  private:
    std::vector<ExceptionStorageEntry> entries_;
};

class IExceptionReport {
  public:
    virtual ~IExceptionReport() = default;
    [[nodiscard]] virtual std::string Render() const = 0;
    [[nodiscard]] virtual std::vector<std::pair<std::string, std::string>> RenderToDictionary() const = 0;
};

class IExceptionHandler {
  public:
    virtual ~IExceptionHandler() = default;
    virtual void HandleError(const std::string& condition, const std::string& stackTrace,
                             engine::DateTime time) = 0;
};

template <class TReport>
class IReportBuilder {
  public:
    virtual ~IReportBuilder() = default;
    virtual TReport BuildReport(const std::string& condition, const std::string& stackTrace,
                                engine::DateTime time) = 0;
};

class IExceptionProcessor {
  public:
    virtual ~IExceptionProcessor() = default;
    virtual void ProcessReport(const IExceptionReport& report) = 0;
};

// One exception report; its JSON members are these fields in this order.
class FirebaseExceptionReport final : public IExceptionReport {
  public:
    std::string AppId;           // "app_id"
    std::string Platform;        // "platform"
    std::string AppVersion;      // "app_version"
    std::string ZarnKitVersion;  // "zarnkit_version"
    std::string Message;         // "message"
    std::string StackTrace;      // "stack_trace"
    std::string TimeStamp;       // "client_timestamp": whole Unix seconds, truncated toward zero
    std::string ClientId;        // "client_id"

    [[nodiscard]] std::string Render() const override;
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> RenderToDictionary() const override;
};

class FirebaseReportBuilder final : public IReportBuilder<FirebaseExceptionReport> {
  public:
    FirebaseExceptionReport BuildReport(const std::string& condition, const std::string& stackTrace,
                                        engine::DateTime time) override;
    // "android" and "ios" for those platforms, else the platform's name in lower case.
    static std::string PlatformName(const std::string& enginePlatform);
};

// Hands the report to the cloud function; the call's outcome is not waited for.
class FirebaseExceptionProcessor final : public IExceptionProcessor {
  public:
    static constexpr const char* CallableName = "exceptionReceiver";
    void ProcessReport(const IExceptionReport& report) override;
};

class FirebaseExceptionHandler final : public IExceptionHandler {
  public:
    void HandleError(const std::string& condition, const std::string& stackTrace,
                     engine::DateTime time) override;

  private:
    FirebaseReportBuilder builder_;
    FirebaseExceptionProcessor processor_;
};

// Watches the engine log and reports entries of the chosen kinds, at most one per `timeout`
// seconds once the kit runs. Entries before that are kept and reported once it runs.
class ZarnKitExceptionTracker final : public engine::GameBehaviour {
  public:
    // `logLevels` are log-kind numbers (error 0, assert 1, warning 2, log 3, exception 4).
    void Init(std::int32_t timeout, const std::vector<std::int32_t>& logLevels);
    // Stops listening, forgets what was stored and removes the component.
    void Disable();

    void ApplicationOnLogMessageReceived(const std::string& condition, const std::string& stacktrace,
                                         engine::LogType type);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    [[nodiscard]] const ExceptionStorage& storage() const { return storage_; }

  private:
    [[nodiscard]] bool IsTarget(engine::LogType type) const;
    void HandOver(const std::string& condition, const std::string& stacktrace, engine::DateTime time);
    void HandOverStored();
    void Subscribe();
    void Unsubscribe();

    std::int32_t timeout_ = 0;
    std::optional<double> lastEventTimestamp_;  // unscaled time of the last report; none yet
    ExceptionStorage storage_;
    std::unique_ptr<IExceptionHandler> exceptionHandler_;
    std::vector<std::int32_t> targetTypes_{0, 1, 4};
    std::optional<engine::LogEvent::Id> subscription_;
    bool disabled_ = false;
    bool reporting_ = false;  // a report's own failure line must not report again
};

}  // namespace kit
