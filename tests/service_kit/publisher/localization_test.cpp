/*
 * Feeds a small text table and a simulated device language to the static QuendoLocalization and
 * checks the language chosen, the texts returned and the messages logged. A test sets the device
 * language, calls Setup with rows, and then asks for texts by code, sometimes after an override.
 * That state is static and outlives a test, so the fixture clears it and installs the platform
 * anew before and after each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "service_kit/publisher/quendo_localization.h"
#include "support/host_test_support.h"

namespace {

using kit::LocalizationData;
using kit::QuendoLanguages;
using kit::QuendoLocalization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest() {
        platform::Install({});
        QuendoLocalization::Reset();
    }
    ~LocalizationTest() override {
        QuendoLocalization::Reset();
        platform::Install({});
    }

    // Call it before Setup, since that is where the tests expect the language to be read.
    static void DeviceLanguage(std::string code) {
        platform::Current().publisherPlugin->SetLocaleLanguage(std::move(code));
    }

    // "play" lacks only some languages while "coins" has English alone, so on a Portuguese device
    // one row is translated and the other has to fall back.
    static std::vector<LocalizationData> Table() {
        LocalizationData play;
        play.code = "play";
        play.en = "Play";
        play.pt = "Jogar";
        play.zh = "玩";
        play.hi = "खेलें";
        LocalizationData coins;
        coins.code = "coins";
        coins.en = "{1} coins for {2}";  // no Portuguese text
        return {play, coins};
    }

    // As a member it is constructed before the fixture's constructor body and destroyed after the
    // destructor body, so it exists during both resets.
    host_test::LogCapture log_;
};

struct LanguageCase {
    const char* name;
    const char* code;
    QuendoLanguages language;
    const char* text;
    const char* warning;  // nullptr: none
};

class DeviceLanguageTest : public LocalizationTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DeviceLanguageTest, ChoosesTheTextsOfTheDevicesLanguageOrEnglish) {
    DeviceLanguage(GetParam().code);
    QuendoLocalization::Setup(Table());
    EXPECT_EQ(QuendoLocalization::CurrentLanguage(), GetParam().language);
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("play"), GetParam().text);
    // The whole list is compared, so a second warning fails a case just as a missing one does.
    const auto warnings = log_.Messages(engine::LogType::Warning);
    if (GetParam().warning != nullptr) {
        EXPECT_THAT(warnings, ElementsAre(GetParam().warning));
    } else {
        EXPECT_THAT(warnings, IsEmpty());
    }
}

// Polish and "xx" both end in English, but only Polish, a language with a name to report, brings a
// warning.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceLanguageTest,
    ::testing::Values(LanguageCase{"Portuguese", "pt", QuendoLanguages::Portuguese, "Jogar", nullptr},
                      LanguageCase{"Polish", "pl", QuendoLanguages::English, "Play",
                                   "Lanugage: Polish is not supported! Changing to English!"},
                      LanguageCase{"Hindi", "hi", QuendoLanguages::Hindi, "खेलें", nullptr},
                      LanguageCase{"Chinese", "zh", QuendoLanguages::Chinese, "玩", nullptr},
                      LanguageCase{"UnknownToThePlatform", "xx", QuendoLanguages::English, "Play", nullptr}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

TEST_F(LocalizationTest, EachSetupChecksTheLanguageAgainAndReplacesAnOverride) {
    DeviceLanguage("pl");
    QuendoLocalization::Setup(Table());
    QuendoLocalization::OverrideLanguage(QuendoLanguages::Portuguese);
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("play"), "Jogar");
    QuendoLocalization::Setup({});
    EXPECT_EQ(QuendoLocalization::CurrentLanguage(), QuendoLanguages::English);
    // One warning comes from each Setup, as the device still says "pl"; the override between them
    // adds none.
    EXPECT_EQ(log_.Messages(engine::LogType::Warning).size(), 2U);
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("play"), "Play");  // rows stay
}

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishAndValuesFillTheirPlaces) {
    DeviceLanguage("pt");
    QuendoLocalization::Setup(Table());
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("coins", "5"), "5 coins for {2}");
    // An inserted value is not filled in turn: the "{1}" put in the second place stays, and the
    // result is not "5 coins for 5".
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("coins", "5", "{1}"), "5 coins for {1}");
    // An absent value leaves its place as written and does not shift the next one, so "you" still
    // goes to {2}.
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("coins", std::nullopt, "you"), "{1} coins for you");
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("no such key", "5"), "");
}

// Rows are replaced whole and not merged by column; a merge would give "Jogar" in the last check.
TEST_F(LocalizationTest, ALaterRowWithTheSameCodeWins) {
    DeviceLanguage("en");
    auto rows = Table();
    LocalizationData again;
    again.code = "play";
    again.en = "Go";
    rows.push_back(again);
    QuendoLocalization::Setup(rows);
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("play"), "Go");
    QuendoLocalization::OverrideLanguage(QuendoLanguages::Portuguese);
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("play"), "Go");  // the old row's pt went with it
}

// A null column and one that is not there count alike: "hi" has a null German text and falls back
// to English, while "bye" has no English text and still answers in German.
TEST_F(LocalizationTest, RowsReadFromTheConfigurationTreatAbsentColumnsAsMissing) {
    DeviceLanguage("de");
    const auto rows = engine::ReadJson<std::vector<LocalizationData>>(
        engine::Json::parse(
            R"([{"code": "hi", "en": "Hello", "de": null}, {"code": "bye", "de": "Tschüss"}])"),
        "localization");
    QuendoLocalization::Setup(rows);
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("hi"), "Hello");
    EXPECT_EQ(QuendoLocalization::GetLocalizedText("bye"), "Tschüss");
}

// A failed locale read is logged as an error and does not stop Setup, which goes on in English.
TEST_F(LocalizationTest, AnUnreadableLocaleMeansEnglish) {
    platform::Current().publisherPlugin->SetLocaleFails(true);
    EXPECT_EQ(QuendoLocalization::GetNativeSystemLanguage(), "");
    QuendoLocalization::Setup(Table());
    EXPECT_EQ(QuendoLocalization::CurrentLanguage(), QuendoLanguages::English);
    EXPECT_FALSE(log_.Errors().empty());
}

}  // namespace
