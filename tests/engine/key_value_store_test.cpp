/*
 * Exercises the SQLite-backed key-value store through its public calls: typed round trips,
 * deletes, saving, damaged files and a location that cannot be written. The tests share a fixture
 * with a fresh folder, one store path and a log capture. Many open the store in an inner scope, so
 * that its destructor has written pending changes before the same path is opened again. The damage
 * tests alter the file behind the store's back between two opens, then check both the surviving
 * values and what was logged.
 */
#include "engine/key_value_store.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/files.h"
#include "support/damaged_files.h"
#include "support/host_test_support.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so the helper runs
// with the environment of the test.
extern char** environ;

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    // Opens the same path on each call, so a test sees what reached the disk once the previous
    // store is destroyed.
    [[nodiscard]] std::unique_ptr<engine::KeyValueStore> Open() const {
        return engine::KeyValueStore::Open(file_);
    }
    // Other files next to the store: moved-aside copies show up here.
    [[nodiscard]] std::vector<std::string> Neighbours() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            // Leaves out the store's own path alone. The names come in directory order, which is
            // unspecified, so callers must not rely on it.
            if (entry.path() != file_) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    host_test::TempDir dir_;
    // Must stay below dir_: members are initialised in declaration order and this path is built
    // from it.
    fs::path file_ = dir_ / "prefs.db";
    host_test::LogCapture log_;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripInProcessAndAfterReopening) {
    // The explicit length keeps the embedded NUL. Built from the bare literal, the string would
    // stop at "a".
    const std::string withNul("a\0b", 3);
    const auto write = [&](engine::KeyValueStore& store) {
        store.SetInt("max", INT_MAX);
        store.SetInt("min", INT_MIN);
        store.SetFloat("volume", 0.3f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("name", "Blömp \xF0\x9F\x8E\xA8");
        store.SetString("nul", withNul);
        store.SetString("empty", "");
        store.SetString("", "empty key");
    };
    // Run twice: on the store that just took the writes, before Save(), and on one reopened from
    // the file.
    const auto check = [&](const engine::KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("max"), INT_MAX);
        EXPECT_EQ(store.GetInt("min"), INT_MIN);
        EXPECT_EQ(store.GetFloat("volume"), 0.3f);
        EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
        // NaN equals nothing, itself included, hence isnan. The default of 1.0f makes an absent
        // key fail here. SQLite stores a NaN bound as a double as NULL, so this value is easily
        // lost on the way through the file.
        EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
        EXPECT_EQ(store.GetString("name"), "Blömp \xF0\x9F\x8E\xA8");
        EXPECT_EQ(store.GetString("nul"), withNul);
        EXPECT_EQ(store.GetString("empty", "default"), "");
        EXPECT_EQ(store.GetString(""), "empty key");
    };
    {
        const auto store = Open();
        write(*store);
        check(*store);
        EXPECT_TRUE(store->Save());
    }
    // The temporary store lives until the end of the full expression, so the reference stays valid
    // throughout check.
    check(*Open());
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(KeyValueStoreTest, MissingKeyOrOtherTypeAnswersDefault) {
    {
        const auto store = Open();
        store->SetInt("i", 5);
        store->SetFloat("f", 1.5f);
        store->SetString("s", "text");
        EXPECT_EQ(store->GetInt("missing", -1), -1);
        // No conversion between types: the stored 1.5f must not come back as 1.
        EXPECT_EQ(store->GetInt("f", -1), -1);
        EXPECT_EQ(store->GetInt("s", -1), -1);
        EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store->GetString("i", "def"), "def");
        EXPECT_EQ(store->GetString("f", "def"), "def");
        // Writing another type replaces the key's type.
        store->SetString("i", "now text");
        EXPECT_EQ(store->GetInt("i", -1), -1);
    }
    // The type change has to hold in the file as well, with no older integer left under "i".
    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("i", -1), -1);
    EXPECT_EQ(reopened->GetString("i"), "now text");
    EXPECT_EQ(reopened->GetInt("s", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletesAreSeenAtOnceAndPersist) {
    {
        const auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        // Saved first, so that the deletes below hit keys already in the file and not just pending
        // writes.
        ASSERT_TRUE(store->Save());

        store->DeleteKey("a");
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
        ASSERT_TRUE(store->Save());
    }
    {
        const auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);

        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_FALSE(store->HasKey("c"));
        // Written after DeleteAll() but before the Save(), so the clearing must not swallow it:
        // the last reopening expects 4.
        store->SetInt("after", 4);
        ASSERT_TRUE(store->Save());
    }
    const auto store = Open();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 4);
}

TEST_F(KeyValueStoreTest, DestructorSavesPendingWrites) {
    // The temporary is destroyed at the semicolon, so its destructor has finished before the next
    // line opens the file.
    Open()->SetString("pending", "kept");
    EXPECT_EQ(Open()->GetString("pending"), "kept");
}

// Runs the helper, which saves some keys, changes more without saving and kills itself.
int RunHelperAndReturnSignal(const fs::path& file) {
    std::string exe = BLOMP_TEST_HELPER_EXE;
    std::string mode = "kv-write-and-die";
    std::string path = file.string();
    // posix_spawn takes pointers to non-const char, hence the local strings, and needs the closing
    // null pointer.
    char* argv[] = {exe.data(), mode.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // Keeps the outcomes apart: a signal gives its positive number, a normal exit gives -100 minus
    // its code (0 becomes -100, 3 becomes -103), and -1 is left for a failed spawn or wait.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status) - 100;
}

TEST_F(KeyValueStoreTest, KilledProcessLosesNothingSaved) {
    // SIGKILL cannot be caught, so no destructor in the helper had a chance to save. A helper that
    // exits normally yields -100 or less and stops the test here.
    ASSERT_EQ(RunHelperAndReturnSignal(file_), SIGKILL);

    const auto store = Open();
    EXPECT_EQ(store->GetInt("level"), 8);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Blomp");
    EXPECT_FALSE(store->HasKey("gone"));
    // Durable only at Save(): what came after the last one is gone.
    EXPECT_FALSE(store->HasKey("unsaved"));
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// Rows edited by hand or left half-written: a value of another kind than the row's type column says
// is not read as some number, but as an absent key, with a warning naming it; the other rows load.
TEST_F(KeyValueStoreTest, RowsWhoseValueIsOfAnotherKindReadAsAbsentWithAWarning) {
    {
        const auto store = Open();
        // All five rows start as the integer 3 and are written when the scope ends, before the raw
        // connection edits them.
        for (const char* key : {"int", "float", "text", "intr", "kept"}) {
            store->SetInt(key, 3);
        }
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // SQLite lets a column hold a value of another type unless the table is STRICT, which is how
    // such rows can exist. As used here, type 1 goes with real_value and type 2 with text_value.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE prefs SET int_value = 'lots' WHERE key = 'int';"
                           "UPDATE prefs SET type = 1, real_value = 'half' WHERE key = 'float';"
                           "UPDATE prefs SET type = 2, text_value = NULL WHERE key = 'text';"
                           "UPDATE prefs SET int_value = 2.5 WHERE key = 'intr';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const auto store = Open();
    EXPECT_EQ(store->GetInt("kept"), 3);
    for (const char* key : {"int", "float", "text", "intr"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    const auto warnings = log_.Messages(engine::LogType::Warning);
    ASSERT_THAT(warnings, SizeIs(4));
    // The quotes are part of the search text: a bare int would also match the warning about 'intr'
    // and be counted twice.
    for (const char* key : {"'int'", "'float'", "'text'", "'intr'"}) {
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string& line) { return line.find(key) != std::string::npos; }),
                  1)
            << key;
    }
}

using host_test::BadFile;
using host_test::WriteBytes;

// A real store whose table page is then overwritten.
void WriteDamagedStore(const fs::path& file) {
    {
        // 200 values of 40 characters make 8000 bytes, more than one 4096-byte page can hold, so
        // the table spreads beyond the start of the file. The store is closed before the damage is
        // done.
        const auto store = engine::KeyValueStore::Open(file);
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
    }
    host_test::Scribble(file, 4096, 4096);
}

// A sound SQLite database whose table has the expected name but other columns, so finding a table
// called prefs is not proof enough.
void WriteForeignDatabase(const fs::path& file) {
    host_test::WriteForeignDatabase(file, "CREATE TABLE prefs (name TEXT, data BLOB)");
}

// A foreign database caught mid-life: its last commits are still in the write-ahead log. Left
// behind, that log would be replayed into the fresh store.
void WriteForeignDatabaseWithLog(const fs::path& file) {
    // Built under another name and copied while the connection is open, because closing the last
    // connection moves the log into the database and deletes it.
    const fs::path live = file.string() + ".live";
    sqlite3* db = nullptr;
    sqlite3_open(live.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                 "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 'b');",
                 nullptr, nullptr, nullptr);
    fs::copy_file(live, file);
    fs::copy_file(live.string() + "-wal", file.string() + "-wal");
    sqlite3_close(db);
    fs::remove(live);
}

const BadFile kBadFiles[] = {
    {"ShortGarbage", [](const fs::path& f) { WriteBytes(f, "garbage"); }},
    {"LongGarbage", [](const fs::path& f) { WriteBytes(f, std::string(8192, '\x7F')); }},
    {"DamagedPages", WriteDamagedStore},
    {"ForeignSchema", WriteForeignDatabase},
    {"ForeignSchemaWithLog", WriteForeignDatabaseWithLog},
};

// Adds the parameter to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base.
class KeyValueStoreBadFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(KeyValueStoreBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().write(file_);
    const auto original = engine::files::ReadAll(file_);
    ASSERT_TRUE(original.has_value());
    // Counted after the bad file is written, since some writers open a store themselves. Only
    // errors logged from here on matter.
    const std::size_t errorsBefore = log_.Errors().size();
    {
        const auto store = Open();
        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("fresh", 1);
    }
    EXPECT_EQ(Open()->GetInt("fresh"), 1);

    std::vector<std::string> asides;
    for (const auto& name : Neighbours()) {
        EXPECT_THAT(name, StartsWith("prefs.db.corrupt-"));
        // A write-ahead log moved along with its database carries the same prefix, so it is not
        // counted as a second copy.
        if (!name.ends_with("-wal")) {
            asides.push_back(name);
        }
    }
    ASSERT_THAT(asides, SizeIs(1));
    // Compared as a flag: printing two binary files helps nobody.
    EXPECT_TRUE(engine::files::ReadAll(dir_ / asides[0]) == original) << "the moved-aside file was altered";

    const auto errors = log_.Errors();
    // One error for the two openings above: the second finds a good store and has nothing to
    // report.
    ASSERT_EQ(errors.size(), errorsBefore + 1);
    EXPECT_THAT(errors.back(), AllOf(HasSubstr(file_.string()), HasSubstr((dir_ / asides[0]).string())));
}

INSTANTIATE_TEST_SUITE_P(Files, KeyValueStoreBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

TEST_F(KeyValueStoreTest, UnwritableLocationFallsBackToMemory) {
    // A regular file in place of the folder stops creation even for root, whom missing permissions
    // would not hold back.
    WriteBytes(dir_ / "blocker", "a file, not a folder");
    const auto store = engine::KeyValueStore::Open(dir_ / "blocker" / "prefs.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("works", 1);
    EXPECT_EQ(store->GetInt("works"), 1);
    // Save() reports success although nothing reaches the disk, so callers cannot tell the
    // fallback from its result.
    EXPECT_TRUE(store->Save());
    EXPECT_THAT(log_.Errors(), ElementsAre(HasSubstr("in memory")));
    EXPECT_EQ(engine::files::ReadAll(dir_ / "blocker"), "a file, not a folder");
}

}  // namespace
