/*
 * Checks the atomic write, the bounded read and the directory creation of engine::files against
 * the real file system. Each test gets a fresh temporary folder and a log capture, so it can
 * compare the returned value, the folder's entries and the errors logged. The listing matters
 * after good and failed writes alike, because a return value cannot reveal a leftover temporary.
 */
#include "engine/files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/host_test_support.h"

namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    void WriteRaw(const fs::path& path, const std::string& content) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the code under test opens it.
        std::ofstream(path, std::ios::binary) << content;
    }
    // Everything in the folder: a stray temporary file shows up here.
    [[nodiscard]] std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives no fixed order, so the names are sorted to compare with a
        // literal vector.
        std::sort(names.begin(), names.end());
        return names;
    }

    host_test::TempDir dir_;
    host_test::LogCapture log_;
};

TEST_F(FilesTest, WriteThenReadRoundTripsBytes) {
    // The explicit length of 12 keeps the NUL and what follows it; built from the literal alone,
    // the string would stop after 6 bytes.
    const std::string binary("line\r\n\0\xFF end", 12);
    // The empty string comes last: it must replace longer content and read back as an empty
    // string, not as nullopt.
    for (const std::string& content : {std::string("first"), binary, std::string()}) {
        ASSERT_TRUE(engine::files::WriteAtomically(dir_ / "save.dat", content));
        EXPECT_EQ(engine::files::ReadAll(dir_ / "save.dat"), content);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(FilesTest, ReplacedFileKeepsItsPermissions) {
    const fs::path file = dir_ / "token";
    WriteRaw(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(engine::files::WriteAtomically(file, "new"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsAndLogs) {
    // A path below a regular file cannot be opened even by root, whom folder permissions would not
    // stop.
    WriteRaw(dir_ / "blocker", "a file, not a folder");
    EXPECT_FALSE(engine::files::WriteAtomically(dir_ / "blocker" / "save.dat", "x"));
    EXPECT_THAT(log_.Errors(), SizeIs(1));
    EXPECT_EQ(Entries(), std::vector<std::string>{"blocker"});
}

// Restores the file size limit and SIGXFSZ; a write past the limit then fails with EFBIG.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    // SIGXFSZ is ignored before the limit takes effect, because its default action ends the
    // process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    sighandler_t oldHandler_{};
};

TEST_F(FilesTest, FailedWriteLeavesOldFileIntactAndNoTemporary) {
    const fs::path file = dir_ / "save.dat";
    WriteRaw(file, "old content");
    {
        // 64 KiB against a limit of 1 KiB makes the write fail. The inner scope lifts the limit
        // again before the checks.
        const FileSizeLimit limit(1024);
        EXPECT_FALSE(engine::files::WriteAtomically(file, std::string(64 * 1024, 'n')));
    }
    EXPECT_EQ(engine::files::ReadAll(file), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

TEST_F(FilesTest, ReadAllMissingIsQuietOtherFailuresLog) {
    EXPECT_EQ(engine::files::ReadAll(dir_ / "missing"), std::nullopt);
    EXPECT_THAT(log_.Lines(), IsEmpty());

    fs::create_directory(dir_ / "folder");
    EXPECT_EQ(engine::files::ReadAll(dir_ / "folder"), std::nullopt);
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

TEST_F(FilesTest, ReadAllRefusesAFileLargerThanItsLimit) {
    WriteRaw(dir_ / "answer.json", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    EXPECT_EQ(engine::files::ReadAll(dir_ / "answer.json", 100), std::string(100, 'x'));
    EXPECT_THAT(log_.Lines(), IsEmpty());
    EXPECT_EQ(engine::files::ReadAll(dir_ / "answer.json", 99), std::nullopt);
    ASSERT_THAT(log_.Errors(), SizeIs(1));
    EXPECT_THAT(log_.Errors()[0], ::testing::HasSubstr("larger than 99 bytes"));
    // A file whose measured size says nothing of what it holds is still cut off while it is read.
    EXPECT_EQ(engine::files::ReadAll("/proc/self/status", 16), std::nullopt);
    EXPECT_THAT(log_.Errors(), SizeIs(2));
}

TEST_F(FilesTest, EnsureDirectoryCreatesParentsAndAcceptsExisting) {
    const fs::path nested = dir_ / "a" / "b" / "c";
    EXPECT_TRUE(engine::files::EnsureDirectory(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(engine::files::EnsureDirectory(nested));
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(FilesTest, EnsureDirectoryFailsWhereAFileIsInTheWay) {
    WriteRaw(dir_ / "file", "x");
    EXPECT_FALSE(engine::files::EnsureDirectory(dir_ / "file"));
    EXPECT_FALSE(engine::files::EnsureDirectory(dir_ / "file" / "sub"));
    EXPECT_THAT(log_.Errors(), SizeIs(2));
}

}  // namespace
