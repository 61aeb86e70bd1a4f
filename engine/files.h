#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Small file helpers for saves and caches. Failures are logged; none of them throws.
namespace engine::files {

// Replaces `file` so that a crash leaves either the old or the new content, never a mix: writes a
// temporary file next to it, flushes it to disk and renames it over. An existing file keeps its
// permissions. On failure answers false, logs an error and leaves the old file as it was.
bool WriteAtomically(const std::filesystem::path& file, std::string_view content);

// The whole file as bytes. A missing file answers nullopt quietly (callers often probe); any other
// failure, a file larger than `maxBytes` among them, is logged as well.
std::optional<std::string> ReadAll(const std::filesystem::path& file,
                                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Creates the folder and its parents as needed; true when it exists as a folder afterwards.
bool EnsureDirectory(const std::filesystem::path& folder);

}  // namespace engine::files
