/*
 * Gives tests two scoped helpers, a temporary folder and a log recorder. Each takes effect in its
 * constructor and is undone in its destructor, so its lifetime bounds its effect. Log lines come
 * in through the sink interface and are read back as copies under one mutex, so other threads may
 * log while a test reads.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/log_sink.h"

namespace host_test {

// A fresh folder per test, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blomp-test-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the X's in this buffer, so pattern holds the
        // real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code error;
        // The error_code overload reports failure without throwing, which would end the process
        // from a destructor.
        std::filesystem::remove_all(path_, error);
    }

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

struct LogLine {
    engine::LogType type;
    std::string message;
};

// Collects Debug lines while alive instead of printing them.
class LogCapture final : public engine::detail::LogSink {
  public:
    LogCapture() { engine::detail::SetLogSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Sets null rather than the previous sink, so captures must not overlap.
    ~LogCapture() { engine::detail::SetLogSink(nullptr); }

    void Write(engine::LogType type, std::string message, std::string /*stackTrace*/) override {
        const std::lock_guard lock(mutex_);
        lines_.push_back({type, std::move(message)});
    }

    [[nodiscard]] std::vector<LogLine> Lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    [[nodiscard]] std::vector<std::string> Messages(engine::LogType type) const {
        std::vector<std::string> out;
        // Lines() locks and copies; holding mutex_ here as well would lock it twice.
        for (const auto& line : Lines()) {
            if (line.type == type) {
                out.push_back(line.message);
            }
        }
        return out;
    }
    [[nodiscard]] std::vector<std::string> Errors() const { return Messages(engine::LogType::Error); }

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace host_test
