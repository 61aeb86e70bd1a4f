/*
 * Stores entries as lines of a file, or in memory_ when the path is empty, with mutex_ guarding
 * both. A missing file reads as an empty list.
 */
#include "platform/json_lines_log.h"

#include <fstream>

#include "engine/engine.h"
#include "engine/log.h"

namespace platform {

void JsonLinesLog::Append(const engine::Json& entry) {
    const std::lock_guard lock(mutex_);
    if (file_.empty()) {
        memory_.push_back(entry);
        return;
    }
    std::ofstream out(file_, std::ios::app);
    if (!out) {
        engine::Debug::LogError("Cannot append to " + file_.string());
        return;
    }
    // Indent -1 keeps an entry on one line, which ReadAll's line-by-line parsing needs. The
    // replace handler substitutes invalid UTF-8 instead of throwing.
    out << entry.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
}

std::vector<engine::Json> JsonLinesLog::ReadAll() const {
    const std::lock_guard lock(mutex_);
    if (file_.empty()) {
        return memory_;
    }
    std::vector<engine::Json> entries;
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        // A line damaged by a crash mid-write, or planted, is skipped.
        if (auto parsed = engine::ParseDocument(line).json) {
            entries.push_back(std::move(*parsed));
        }
    }
    return entries;
}

std::filesystem::path JsonLinesLog::InDataFolder(const std::string& fileName) {
    auto* engine = engine::Engine::TryCurrent();
    if (engine == nullptr || engine->options().dataDir.empty()) {
        return {};
    }
    std::error_code ec;
    // A failure here is not reported; it shows up later, when Append cannot open the file.
    std::filesystem::create_directories(engine->options().dataDir, ec);
    return engine->options().dataDir / fileName;
}

}  // namespace platform
