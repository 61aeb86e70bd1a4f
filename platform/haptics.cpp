/*
 * Reads the haptic log back as plain strings; an object entry without a "haptic" key yields an
 * empty string.
 */
#include "platform/haptics.h"

namespace platform {

Haptics::Haptics() : Haptics(JsonLinesLog::InDataFolder("haptics.jsonl")) {}
Haptics::Haptics(std::filesystem::path file) : log_(std::move(file)) {}

std::vector<std::string> Haptics::Calls() const {
    std::vector<std::string> kinds;
    for (const auto& entry : log_.ReadAll()) {
        kinds.push_back(entry.value("haptic", ""));
    }
    return kinds;
}

}  // namespace platform
