#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Runs work on threads of its own and joins them when it goes, so no continuation outlives
// the stand-in that started it.
class WorkerThreads {
  public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { JoinAll(); }

    void Run(std::function<void()> work);
    void JoinAll();

  private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// The app's start: the dependency check answers on a worker thread, as the real one does.
class FirebaseApp {
  public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    void SetDependencyStatus(DependencyStatus status) { status_ = status; }  // tests
    void WaitForWorkers() { workers_.JoinAll(); }

  private:
    DependencyStatus status_ = DependencyStatus::Available;
    WorkerThreads workers_;
};

// Remote Config over a local JSON object file ("firebase_remote_config.json" in the data
// folder); fetch-and-activate runs on a worker thread.
class FirebaseRemoteConfig {
  public:
    struct FetchResult {
        bool ok = true;
        std::string error;
        bool activated = false;
    };

    FirebaseRemoteConfig();
    explicit FirebaseRemoteConfig(std::filesystem::path file);

    void FetchAndActivateAsync(std::function<void(const FetchResult&)> continuation);
    [[nodiscard]] std::size_t KeyCount() const;
    [[nodiscard]] std::map<std::string, std::string> Values() const;
    void WaitForWorkers() { workers_.JoinAll(); }

  private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> active_;
    WorkerThreads workers_;
};

}  // namespace platform
