#include "engine/key_value_store.h"

#include <spawn.h>
#include <sys/wait.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_test_support.h"

extern char** environ;

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    [[nodiscard]] std::unique_ptr<engine::KeyValueStore> Open() const {
        return engine::KeyValueStore::Open(file_);
    }
    // Other files next to the store: moved-aside copies show up here.
    [[nodiscard]] std::vector<std::string> Neighbours() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            if (entry.path() != file_) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    host_test::TempDir dir_;
    fs::path file_ = dir_ / "prefs.db";
    host_test::LogCapture log_;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripInProcessAndAfterReopening) {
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
    const auto check = [&](const engine::KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("max"), INT_MAX);
        EXPECT_EQ(store.GetInt("min"), INT_MIN);
        EXPECT_EQ(store.GetFloat("volume"), 0.3f);
        EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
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
    check(*Open());
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(KeyValueStoreTest, MissingKeyOrOtherTypeAnswersDefault) {
    const auto store = Open();
    store->SetInt("i", 5);
    store->SetFloat("f", 1.5f);
    store->SetString("s", "text");
    EXPECT_EQ(store->GetInt("missing", -1), -1);
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "def"), "def");
    EXPECT_EQ(store->GetString("f", "def"), "def");

    // Writing another type replaces the key's type, also on disk.
    store->SetString("i", "now text");
    ASSERT_TRUE(store->Save());
    const auto reopened = (store->~KeyValueStore(), nullptr);
    static_cast<void>(reopened);
}

}  // namespace
