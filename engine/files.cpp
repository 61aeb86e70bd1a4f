/*
 * Writes, reads and sets aside files through POSIX and std::filesystem calls, reporting failure by
 * return value. A write fills a temporary file in the target's folder, renames it over the target
 * and then flushes the folder, in that order. UniqueFd closes the descriptors on early returns
 * too. The database helpers work on names and result codes alone and never open the SQLite file.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/log.h"

namespace engine::files {

namespace {

// Sole owner of a descriptor. It cannot be copied, because two owners would close the same number
// twice, and by then it might belong to another file.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Close(); }

    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool Valid() const { return fd_ >= 0; }
    // Answers whether close succeeded: on some file systems a failed write only shows here.
    bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

  private:
    // Negative means nothing to close. Close() sets it to -1 before calling close, so the
    // destructor does not close again after an explicit Close().
    int fd_;
};

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// One write may take only part of the content: if 4 of 10 bytes are taken, the loop goes on with
// the other 6. A call interrupted by a signal is repeated. On false, errno still holds the reason
// for the caller.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; without it a power cut may bring the old name back.
void SyncFolder(const std::filesystem::path& folder) {
    // A folder can only be opened for reading, which is enough for fsync. Failure is just a
    // warning, since the rename has already happened.
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid() || ::fsync(fd.Get()) != 0) {
        Debug::LogWarning(fmt::format("Could not flush folder {}: {}", folder, ErrnoText(errno)));
    }
}

}  // namespace

bool WriteAtomically(const std::filesystem::path& file, std::string_view content) {
    // A bare name such as "save.dat" has an empty parent path, so "." stands in. The temporary
    // file must share the target's folder because rename cannot cross file systems.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string tempName = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
    // Replaces the six X in tempName with a unique ending, in place; from here on tempName is the
    // real name to rename or unlink.
    UniqueFd fd(::mkostemp(tempName.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        Debug::LogError(fmt::format("Could not write {}: {}", file, ErrnoText(errno)));
        return false;
    }

    // Takes the error number as an argument because close and unlink may overwrite errno before it
    // is logged.
    const auto fail = [&](int error) {
        fd.Close();
        ::unlink(tempName.c_str());
        Debug::LogError(fmt::format("Could not write {}: {}", file, ErrnoText(error)));
        return false;
    };

    // mkstemp makes the file private; a replaced file keeps its mode, a new one gets the usual.
    struct stat old {};
    // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640.
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The chain stops at the first failing step, so errno belongs to that step. The data must be
    // flushed before the rename, or a crash could leave the new name on incomplete content.
    if (::fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), content) || ::fsync(fd.Get()) != 0 ||
        !fd.Close()) {
        return fail(errno);
    }
    if (::rename(tempName.c_str(), file.c_str()) != 0) {
        return fail(errno);
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadAll(const std::filesystem::path& file, std::size_t maxBytes) {
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        // Must be looked at before any other call that could change errno.
        if (errno != ENOENT) {
            Debug::LogError(fmt::format("Could not read {}: {}", file, ErrnoText(errno)));
        }
        return std::nullopt;
    }
    struct stat info {};
    // Folders, pipes and devices are turned away, as their reported size says nothing about how
    // much can be read.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Debug::LogError(fmt::format("Could not read {}: not a regular file", file));
        return std::nullopt;
    }

    const auto tooLarge = [&] {
        Debug::LogError(fmt::format("Could not read {}: larger than {} bytes", file, maxBytes));
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }

    std::string content;
    // Only saves reallocations; the loop reads to the end of the file whatever the size said.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) {
            return content;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Debug::LogError(fmt::format("Could not read {}: {}", file, ErrnoText(errno)));
            return std::nullopt;
        }
        // The file may have grown since it was measured.
        if (static_cast<std::size_t>(got) > maxBytes - content.size()) {
            return tooLarge();
        }
        // Reached only when the piece fits, so content.size() never passes maxBytes and the
        // subtraction above cannot wrap. With maxBytes 100000, a first read of 65536 leaves room
        // for 34464.
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

bool EnsureDirectory(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Judged by what exists now, not by the error code, so a folder that was already there counts
    // as success.
    if (std::filesystem::is_directory(folder)) {
        return true;
    }
    Debug::LogError(fmt::format("Could not create folder {}: {}", folder,
                                error ? error.message() : std::string("a file is in the way")));
    return false;
}

namespace {

// Appends to the full name instead of replacing the extension: "a.db" with "-wal" gives
// "a.db-wal", the name SQLite itself uses.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

std::filesystem::path AsidePath(const std::filesystem::path& file) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::string base = fmt::format(".corrupt-{}", now.count());
    // The "-wal" name is checked too, so that moving the log along does not overwrite one kept
    // earlier. If ".corrupt-500" is taken, ".corrupt-500-1" is tried next.
    const auto taken = [](const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::exists(path, error) ||
               std::filesystem::exists(WithSuffix(path, "-wal"), error);
    };
    std::filesystem::path aside = WithSuffix(file, base);
    for (int n = 1; taken(aside); ++n) {
        aside = WithSuffix(file, fmt::format("{}-{}", base, n));
    }
    return aside;
}

}  // namespace

// Pass the primary code, the low 8 bits of an extended one: SQLITE_IOERR_READ is 266 and would
// fall to the default, while 266 & 0xff is 10, SQLITE_IOERR.
bool IsPassingDatabaseError(int primaryCode) {
    switch (primaryCode) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

std::optional<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = AsidePath(file);
    std::error_code error;
    // The main file goes first; if that fails, nothing has moved and the database still has its
    // sidecars.
    std::filesystem::rename(file, aside, error);
    if (error) {
        return std::nullopt;
    }
    // SQLite finds these by the database's name, so they take the new base name and the set can
    // still be opened together.
    for (const std::string_view sidecar : {"-wal", "-journal"}) {
        if (std::filesystem::exists(WithSuffix(file, sidecar), error)) {
            std::filesystem::rename(WithSuffix(file, sidecar), WithSuffix(aside, sidecar), error);
        }
    }
    // Holds no data of its own; SQLite rebuilds it from the write-ahead log.
    std::filesystem::remove(WithSuffix(file, "-shm"), error);
    return aside;
}

}  // namespace engine::files
