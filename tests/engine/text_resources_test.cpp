/*
 * Checks the lookup of text files by name below a root folder, the listing of a folder, and the
 * refusal of names or links that lead out of it. The fixture writes a small tree into a temporary
 * folder and captures the log, because how a failure is reported is part of what is tested. A
 * resource that is not there gives a warning and a refused one an error; Load returns nullopt and
 * List an empty result in both cases.
 */
#include "engine/text_resources.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/host_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace fs = std::filesystem;

class TextResourcesTest : public ::testing::Test {
  protected:
    TextResourcesTest() {
        Put("Levels/1.txt", "level one");
        Put("Levels/2.json", "{\"n\": 2}");
        Put("Levels/3.bytes", "three");
        Put("Levels/10.txt", "ten");
        Put("Levels/Big/x.txt", "nested");
        Put("Levels.txt", "the file, not the folder");
        Put("Order/plain", "exact");
        Put("Order/plain.txt", "txt");
        Put("Order/json.json", "json");
        Put("Order/json.bytes", "bytes");
        Put("Order/json.txt", "txt wins");
        // A byte order mark at both ends: the leading one is dropped on load, the other is content
        // and stays.
        Put("Bom.txt", "\xEF\xBB\xBFhello \xEF\xBB\xBF");
        Put("v1..2.txt", "dots in a name");
        Put("Levels/.hidden.txt", "editor litter");
        // Lands beside the root, so that a name or link leading out would find a real file.
        Put("../outside.txt", "secret");
    }

    void Put(const std::string& relative, const std::string& content) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // Binary mode keeps the bytes exactly as given on any platform.
        std::ofstream(path, std::ios::binary) << content;
    }

    // Declared before root_, whose initializer uses it.
    host_test::TempDir dir_;
    fs::path root_ = dir_ / "resources";
    host_test::LogCapture log_;
};

struct LoadCase {
    const char* name;
    const char* expected;
};

TEST_F(TextResourcesTest, LoadFindsNameThenExtensionsInOrder) {
    const engine::TextResources resources(root_);
    // An exact file name wins over added extensions, and .txt wins over .json and .bytes. "Levels"
    // as it stands is a folder, so the search moves on to Levels.txt. The dots in "v1..2" are part
    // of a name and not a step to the parent folder.
    const LoadCase cases[] = {
        {"Levels/1", "level one"},
        {"Levels/2", "{\"n\": 2}"},
        {"Levels/3", "three"},
        {"Levels/1.txt", "level one"},
        {"Levels", "the file, not the folder"},
        {"Order/plain", "exact"},
        {"Order/json", "txt wins"},
        {"Bom", "hello \xEF\xBB\xBF"},
        {"v1..2", "dots in a name"},
        {"./Levels/1", "level one"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resources.Load(c.name), c.expected) << c.name;
    }
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(TextResourcesTest, RootGivenWithTrailingSlashWorksAlike) {
    const engine::TextResources resources(root_.string() + "/");
    EXPECT_EQ(resources.Load("Levels/1"), "level one");
    // Only the last extension is removed, so "v1..2.txt" keeps its inner dots. The folders beside
    // these files are not listed.
    EXPECT_THAT(resources.List(""), ElementsAre("Bom", "Levels", "v1..2"));
}

TEST_F(TextResourcesTest, MissingResourceIsNulloptWithWarning) {
    const engine::TextResources resources(root_);
    EXPECT_EQ(resources.Load("Levels/99"), std::nullopt);
    EXPECT_THAT(log_.Messages(engine::LogType::Warning), ElementsAre(HasSubstr("Levels/99")));
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

TEST_F(TextResourcesTest, RefusesNamesThatCouldLeaveTheRoot) {
    const engine::TextResources resources(root_);
    // "Levels/../Levels/1" would stay inside the root but is refused for its "..". An absolute
    // name matters because joining it to a path with / discards the root. The last string needs
    // its length of 13, or it would end at the zero byte and become the valid "Levels/1".
    const std::string names[] = {
        "",
        "../outside",
        "Levels/../../outside",
        "Levels/../Levels/1",
        "..",
        (dir_ / "outside").string(),
        "/Levels/1",
        "Levels\\1",
        std::string("Levels/1\0.txt", 13),
    };
    for (const auto& name : names) {
        const std::size_t errorsBefore = log_.Errors().size();
        EXPECT_EQ(resources.Load(name), std::nullopt) << name;
        // Exactly one error per name, so a refusal is neither silent nor reported twice.
        EXPECT_EQ(log_.Errors().size(), errorsBefore + 1) << name;
    }
}

TEST_F(TextResourcesTest, RefusesLinksThatLeadOutside) {
    // These names contain no "..", so checking the text is not enough; the place a link leads to
    // has to be checked as well.
    fs::create_symlink(dir_ / "outside.txt", root_ / "Levels" / "link.txt");
    fs::create_directory_symlink(dir_.Path(), root_ / "Up");
    const engine::TextResources resources(root_);
    EXPECT_EQ(resources.Load("Levels/link"), std::nullopt);
    EXPECT_EQ(resources.Load("Up/outside"), std::nullopt);
    EXPECT_THAT(resources.List("Up"), IsEmpty());
    // One for each of the two loads and one for the listing.
    EXPECT_THAT(log_.Errors(), SizeIs(3));
}

TEST_F(TextResourcesTest, LinksInsideTheRootAreFollowed) {
    fs::create_symlink(root_ / "Levels" / "1.txt", root_ / "Levels" / "alias.txt");
    const engine::TextResources resources(root_);
    EXPECT_EQ(resources.Load("Levels/alias"), "level one");
}

TEST_F(TextResourcesTest, ListNamesDirectFilesSortedWithoutExtension) {
    const engine::TextResources resources(root_);
    // Sorted as text, so "10" comes before "2". The names keep their folder and can be passed
    // straight to Load. The hidden file and the nested folder are left out.
    EXPECT_THAT(resources.List("Levels"), ElementsAre("Levels/1", "Levels/10", "Levels/2", "Levels/3"));
    EXPECT_THAT(resources.List("Levels/"), ElementsAre("Levels/1", "Levels/10", "Levels/2", "Levels/3"));
    // Three files share the name json and two share plain, yet each name appears once.
    EXPECT_THAT(resources.List("Order"), ElementsAre("Order/json", "Order/plain"));
    EXPECT_THAT(resources.List("Levels/Big"), ElementsAre("Levels/Big/x"));
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(TextResourcesTest, ListOfMissingOrRefusedFolderIsEmpty) {
    const engine::TextResources resources(root_);
    EXPECT_THAT(resources.List("Nope"), IsEmpty());
    // It exists but is a file, and is reported like a folder that is not there.
    EXPECT_THAT(resources.List("Levels.txt"), IsEmpty());
    EXPECT_THAT(log_.Messages(engine::LogType::Warning), SizeIs(2));
    EXPECT_THAT(resources.List(".."), IsEmpty());
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

}  // namespace
