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

// Keeps a damaged SQLite file out of the way under its name + ".corrupt-" + the Unix time (and a
// count when that is taken), with its write-ahead log and journal, which would otherwise be
// replayed into a fresh file of the old name; the shared-memory index goes. Answers the new path,
// or nullopt when the file could not be moved.
std::optional<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& file);

// For a primary SQLite result code: whether the trouble lies outside the file (busy, locked, out of
// memory or disk, no permission), so that moving the file aside would only hide good data.
bool IsPassingDatabaseError(int primaryCode);

}  // namespace engine::files
