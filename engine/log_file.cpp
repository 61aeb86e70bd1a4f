/*
 * Stamps, cuts and appends log lines to a file that is rotated by size. Write builds the whole
 * line, then Append decides whether it still fits, calls Rotate if not, and flushes what it wrote.
 * The running size_ stands in for asking the file system on each line, so Open must set it and
 * Append must keep it up to date.
 */
#include "engine/log_file.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/files.h"
#include "engine/log_sink.h"

namespace engine {

namespace {

// "2025-06-01 14:03:22.123", local time.
std::string LocalTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03}", std::string_view(text, length), millis);
}

std::string_view Prefix(LogType type) {
    switch (type) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "Warning: ";
        default:
            return "Error: ";
    }
}

}  // namespace

LogFile::LogFile(std::filesystem::path file, Limits limits) : file_(std::move(file)), limits_(limits) {
    Open();
}

std::filesystem::path LogFile::Older(int n) const {
    return std::filesystem::path(file_.string() + "." + std::to_string(n));
}

void LogFile::Open() {
    if (!file_.has_parent_path() || files::EnsureDirectory(file_.parent_path())) {
        out_.reset(std::fopen(file_.c_str(), "ab"));
    }
    if (!out_) {
        detail::WriteToConsole(LogType::Warning, fmt::format("Could not open the log file {}: {}", file_,
                                                             std::generic_category().message(errno)));
        return;
    }
    std::error_code error;
    // What earlier runs left in the file counts towards maxBytes too.
    size_ = std::filesystem::file_size(file_, error);
    if (error) {
        size_ = 0;
    }
}

void LogFile::Rotate() {
    out_.reset();
    std::error_code error;
    if (limits_.keptFiles <= 0) {
        std::filesystem::remove(file_, error);
    } else {
        // Works from the oldest name down, so that no rename lands on a file still to be moved.
        // With keptFiles = 2: ".2" is removed, ".1" becomes ".2", the current file becomes ".1".
        // Errors are ignored because the older files need not exist yet.
        std::filesystem::remove(Older(limits_.keptFiles), error);
        for (int n = limits_.keptFiles - 1; n >= 1; --n) {
            std::filesystem::rename(Older(n), Older(n + 1), error);
        }
        std::filesystem::rename(file_, Older(1), error);
    }
    size_ = 0;
    Open();
}

void LogFile::Append(std::string_view text) {
    // An empty file takes a line of any length, since rotating would gain no room. With maxBytes =
    // 100 and 90 bytes written, a 10-byte line still fits and an 11-byte one rotates.
    if (size_ > 0 && size_ + text.size() > limits_.maxBytes) {
        Rotate();
    }
    // Rotate reopens the file, and that can fail.
    if (!out_) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), out_.get());
    std::fflush(out_.get());
    size_ += text.size();
}

void LogFile::Write(LogType type, std::string_view message) {
    if (!out_) {
        return;
    }
    std::string line = LocalTimestamp() + " " + std::string(Prefix(type));
    // The limit covers the message alone, not the timestamp and prefix. At 16384, a message of
    // 20000 bytes ends in " [3616 more bytes cut]".
    if (message.size() > limits_.maxLineBytes) {
        line += message.substr(0, limits_.maxLineBytes);
        line += fmt::format(" [{} more bytes cut]", message.size() - limits_.maxLineBytes);
    } else {
        line += message;
    }
    line += '\n';
    Append(line);
}

}  // namespace engine
