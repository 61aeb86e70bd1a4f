/*
 * Puts unusable files where the cloud database belongs and checks that the service recovers from
 * them. Each case writes its file first, then signs a device in, saves and loads an item, and
 * looks at the folder and the error log. The damaged file must survive unchanged under another
 * name, with one error that gives both paths, and a second start must leave the replacement alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "platform/cloud_database.h"
#include "platform/cloud_service.h"
#include "support/damaged_files.h"
#include "tests/platform/cloud_test_support.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

namespace fs = std::filesystem;

using host_test::BadFile;
using host_test::WriteBytes;

// A real cloud database whose table pages are then overwritten.
void WriteDamagedPages(const fs::path& file) {
    {
        // The inner block lets go of the database before its file is overwritten, so a late write
        // cannot repair the damage.
        const auto db = platform::CloudDatabase::Open(file.parent_path());
        platform::CloudWrites writes;
        // Two hundred values of 40 bytes make 8000 bytes before the keys are counted, so the file
        // holds table data beyond its first 4096 bytes.
        for (int i = 0; i < 200; ++i) {
            writes["key" + std::to_string(i)] = platform::CloudWrite::Unlocked(std::string(40, 'v'));
        }
        db->SaveItems(db->AccountFor("anonymous", "someone", {}), writes);
    }
    host_test::Scribble(file, 4096, 8192);
}

// Another program's database under our name: its items table has other columns.
void WriteForeignSchema(const fs::path& file) {
    host_test::WriteForeignDatabase(file, "CREATE TABLE items (name TEXT, data BLOB)");
}

// Three different ways to be unusable: no database at all, a database with broken contents, and a
// sound database with the wrong columns. The last one shows only when the schema is looked at.
const BadFile kBadFiles[] = {
    {"Garbage", [](const fs::path& f) { WriteBytes(f, std::string(8192, '\x7F')); }},
    {"DamagedPages", WriteDamagedPages},
    {"ForeignSchema", WriteForeignSchema},
};

class CloudDatabaseDamageTest : public cloud_test::CloudTest, public ::testing::WithParamInterface<BadFile> {
  protected:
    // Listens from the constructor on, before a test opens the service, so an error logged while
    // the database opens is caught.
    CloudDatabaseDamageTest() {
        runner_.engine().logMessageReceived.Add(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error && message.find("cloud database") != std::string::npos) {
                    errors_.push_back(message);
                }
            });
    }
    [[nodiscard]] fs::path Folder() const { return dir_ / platform::CloudService::DefaultFolderName; }
    [[nodiscard]] std::vector<std::string> Asides() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            // The dot after the file name leaves out the live database and its own side files. The
            // two endings are those of SQLite's side files, which may follow a file that was moved
            // and would otherwise count twice.
            if (name.starts_with(std::string(platform::CloudDatabase::FileName) + ".") &&
                !name.ends_with("-wal") && !name.ends_with("-shm")) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::vector<std::string> errors_;  // about the cloud database
};

// Left in place, a damaged file would keep the online features off at every start.
TEST_P(CloudDatabaseDamageTest, IsMovedAsideWithTheTimeAndAFreshOneServes) {
    // No service has run yet, so the folder has to be made by hand.
    fs::create_directories(Folder());
    const fs::path file = Folder() / platform::CloudDatabase::FileName;
    GetParam().write(file);
    // Read before the service starts, to compare with the file that was moved aside.
    const auto original = engine::files::ReadAll(file);
    ASSERT_TRUE(original.has_value());

    auto device = SignedInAnonymously("deviceA");
    ASSERT_TRUE(Await<platform::CloudLocks>([&](auto done) {
                    device->SaveItems({{"LevelIndex", platform::CloudWrite::Unlocked("4")}}, std::move(done));
                }).ok());
    const auto loaded = Await<platform::CloudItems>([&](auto done) { device->LoadItems(std::move(done)); });
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value.at("LevelIndex").value, "4");

    const auto asides = Asides();
    ASSERT_THAT(asides, SizeIs(1));
    EXPECT_THAT(asides[0], StartsWith("cloud.sqlite.corrupt-"));
    // Compared inside EXPECT_TRUE, so a mismatch prints the message and not thousands of bytes.
    EXPECT_TRUE(engine::files::ReadAll(Folder() / asides[0]) == original) << "the damaged file was altered";
    ASSERT_THAT(errors_, SizeIs(1));
    EXPECT_THAT(errors_[0], AllOf(HasSubstr(file.string()), HasSubstr((Folder() / asides[0]).string())));

    // The next start finds the fresh file sound and keeps it.
    auto later = SignedInAnonymously("deviceB");
    // The counts are the same as before the second device signed in: nothing more was moved and
    // nothing more was logged.
    EXPECT_THAT(Asides(), SizeIs(1));
    EXPECT_THAT(errors_, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Files, CloudDatabaseDamageTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
