#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/json.h"

namespace platform {

// Limits on what comes from outside the process (files in the data and cloud folders, network
// answers). One function each, so that every reader shares one rule.

inline constexpr std::size_t kMaxOutsideJsonBytes = 256 * 1024;
inline constexpr int kMaxOutsideJsonDepth = 32;

// Outside text as JSON; nullopt when it is larger or deeper than the limits above or malformed.
// Never throws and never quotes the text.
std::optional<engine::Json> ParseOutsideJson(std::string_view text);

// A JSON file from the data or cloud folder, read no further than the size limit; nullopt when it
// is missing, too large or not JSON within the limits.
std::optional<engine::Json> ReadOutsideJsonFile(const std::filesystem::path& file);

// Seconds on a monotonic wall clock. Limits on answers from outside count this, headless too,
// so a virtual-time frame loop cannot use a limit up before the answer had a real chance.
double WallSeconds();
// Replaces the wall clock (null puts the real one back); tests step it by hand.
void SetWallClockForTests(std::function<double()> clock);

}  // namespace platform
