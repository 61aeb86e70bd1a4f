/*
 * Queues work on the running engine and keeps call records both in memory and in a file set up at
 * the first append.
 */
#include "platform/answer_later.h"

#include "engine/engine.h"

namespace platform {

void Later(std::function<void()> work) {
    if (auto* engine = engine::Engine::TryCurrent()) {
        engine->Post(std::move(work));
    }
}

JsonLinesLog& DataFolderLog::Log() const {
    const std::lock_guard lock(mutex_);
    if (!log_) {
        log_ = std::make_unique<JsonLinesLog>(JsonLinesLog::InDataFolder(fileName_));
    }
    return *log_;
}

void DataFolderLog::Append(const engine::Json& entry) {
    // Log locks and releases mutex_ itself, so it must be called before the lock below; std::mutex
    // cannot be locked twice by one thread.
    Log().Append(entry);
    const std::lock_guard lock(mutex_);
    lines_.push_back(entry);
}

std::vector<engine::Json> DataFolderLog::ReadAll() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

void DataFolderLog::Record(const std::string& call, engine::Json details) {
    details["call"] = call;
    Append(details);
}

std::vector<engine::Json> DataFolderLog::Named(const std::string& call) const {
    std::vector<engine::Json> found;
    // ReadAll returns a copy, so entries can be moved out.
    for (auto& entry : ReadAll()) {
        if (entry.value("call", "") == call) {
            found.push_back(std::move(entry));
        }
    }
    return found;
}

}  // namespace platform
