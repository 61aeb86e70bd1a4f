#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/json.h"

namespace platform {

// Files of the data and cloud folders are small; one far larger than that is not ours.
inline constexpr std::size_t kMaxOutsideJsonBytes = 256 * 1024;

// Outside text as JSON within the engine's nesting limit and the size above; nullopt when refused.
// Never throws and never quotes the text.
std::optional<engine::Json> ParseOutsideJson(std::string_view text);

// A JSON file from the data or cloud folder, read no further than the size limit; nullopt when it
// is missing, too large or not JSON within the limits.
std::optional<engine::Json> ReadOutsideJsonFile(const std::filesystem::path& file);

}  // namespace platform
