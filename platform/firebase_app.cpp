#include "platform/firebase_app.h"

#include "engine/files.h"
#include "engine/json.h"
#include "platform/json_lines_log.h"

namespace platform {

void WorkerThreads::Run(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    threads_.emplace_back(std::move(work));
}

void WorkerThreads::JoinAll() {
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    for (auto& t : threads) {
        if (t.joinable()) {
            t.join();
        }
    }
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    const auto status = status_;
    workers_.Run([continuation = std::move(continuation), status] { continuation(status); });
}

FirebaseRemoteConfig::FirebaseRemoteConfig()
    : FirebaseRemoteConfig(JsonLinesLog::InDataFolder("firebase_remote_config.json")) {}
FirebaseRemoteConfig::FirebaseRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

void FirebaseRemoteConfig::FetchAndActivateAsync(std::function<void(const FetchResult&)> continuation) {
    workers_.Run([this, continuation = std::move(continuation)] {
        FetchResult result;
        std::map<std::string, std::string> fetched;
        if (!file_.empty() && std::filesystem::exists(file_)) {
            const auto text = engine::files::ReadAll(file_, engine::kMaxJsonBytes);
            const engine::ParsedJson parsed =
                text ? engine::ParseDocument(*text) : engine::ParsedJson{std::nullopt, "it cannot be read"};
            if (!parsed.json || !parsed.json->is_object()) {
                result.ok = false;
                result.error = "remote config file is not a JSON object" +
                               (parsed.json ? std::string() : " (" + parsed.error + ")");
                continuation(result);
                return;
            }
            for (const auto& [key, value] : parsed.json->items()) {
                fetched[key] = value.is_string() ? value.get<std::string>() : value.dump();
            }
        }
        {
            const std::lock_guard lock(mutex_);
            result.activated = fetched != active_;
            active_ = std::move(fetched);
        }
        continuation(result);
    });
}

std::size_t FirebaseRemoteConfig::KeyCount() const {
    const std::lock_guard lock(mutex_);
    return active_.size();
}

std::map<std::string, std::string> FirebaseRemoteConfig::Values() const {
    const std::lock_guard lock(mutex_);
    return active_;
}

}  // namespace platform
