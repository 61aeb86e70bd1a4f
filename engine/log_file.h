#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/log.h"

namespace engine {

// The log as a file a player can attach to a bug report: the same lines as the terminal, each
// with the local time, written through at once so that a crash loses none. Runs append to one
// file; once it would pass `maxBytes` it becomes "<name>.1" (the older one "<name>.2", and so
// on up to `keptFiles`) and a new file starts, so the log never takes more than
// (keptFiles + 1) * maxBytes. Not thread-safe: the engine writes it from the main thread.
class LogFile {
  public:
    struct Limits {
        std::uintmax_t maxBytes = 1024 * 1024;
        int keptFiles = 2;
        // A longer message is cut: one runaway line must not push the whole log out.
        std::size_t maxLineBytes = 16 * 1024;
    };

    // Opens (or creates) `file`, and its folder. When that fails the log says so on the terminal
    // and the file stays closed.
    explicit LogFile(std::filesystem::path file, Limits limits);
    explicit LogFile(std::filesystem::path file) : LogFile(std::move(file), Limits{}) {}

    void Write(LogType type, std::string_view message);
    [[nodiscard]] const std::filesystem::path& path() const { return file_; }
    [[nodiscard]] bool IsOpen() const { return out_ != nullptr; }

    // The name of the n-th older file ("<name>.n").
    [[nodiscard]] std::filesystem::path Older(int n) const;

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    void Open();
    void Rotate();
    void Append(std::string_view text);

    std::filesystem::path file_;
    Limits limits_;
    std::unique_ptr<std::FILE, Closer> out_;
    std::uintmax_t size_ = 0;
};

}  // namespace engine
