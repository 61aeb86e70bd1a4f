#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/platform_fixture.h"

namespace {

using engine::Json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which callers notice as a wrong line count.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline does not start another line: "a\nb\n" gives two lines, and empty text gives
// none. Blank lines in between are kept and counted.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class RecordingTest : public platform_test::PlatformTest {};

// One call to a stand-in made as the app makes it, and the record it must leave.
struct RecordCase {
    const char* name;
    // Relative to the test's data folder.
    const char* file;
    // The record must be on disk when this returns, because the test reads the file right after
    // it.
    std::function<void()> call;
    Json record;
};

constexpr const char* kToken = "tok-s3cr3t";

const RecordCase kRecordCases[] = {
    {"CrashReports",
     "crash_reports.jsonl",
     [] { platform::CrashReports().SetCustomKey("level", "3"); },
     {{"kind", "key"}, {"key", "level"}, {"value", "3"}}},
    {"Analytics",
     "firebase_analytics.jsonl",
     [] {
         platform::FirebaseAnalytics().LogEvent("level_start", {{"level", std::int64_t{3}}, {"ratio", 0.5}});
     },
     {{"event", "level_start"},
      {"parameters", Json::array({Json::array({"level", 3}), Json::array({"ratio", 0.5})})}}},
    {"PublisherPlugin",
     "publisher_plugin.jsonl",
     [] { platform::PublisherPlugin().Init(kToken, "g1"); },
     {{"call", "init"}, {"gameId", "g1"}, {"hasAppToken", true}}},
    {"Attribution",
     "adjust.jsonl",
     [] { platform::Adjust().Start(kToken, "sandbox", nullptr); },
     {{"call", "start"}, {"enabled", true}, {"environment", "sandbox"}}},
    {"Haptics", "haptics.jsonl", [] { platform::Haptics().HeavyImpact(); }, {{"haptic", "heavy"}}},
    {"CloudFunctions",
     "firebase_functions.jsonl",
     [] {
         (void)platform::FirebaseFunctions().Call("report", {{"token", 1}}).get();
     },
     {{"callable", "report"}, {"data", {{"token", 1}}}}},
};

TEST_F(RecordingTest, EachStandInRecordsInItsFileInTheDataFolderAndNeverTheToken) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        c.call();
        const std::string text = ReadText(data() / c.file);
        const auto lines = Lines(text);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(Json::parse(lines[0]), c.record);
        // Parsing would accept extra spaces or another key order, so the raw text is compared as
        // well.
        EXPECT_EQ(lines[0], c.record.dump()) << "one compact object per line";
        EXPECT_THAT(text, Not(HasSubstr(kToken)));
        // What a later process reads back.
        EXPECT_THAT(platform::JsonLinesLog(data() / c.file).ReadAll(), ElementsAre(c.record));
    }
}

TEST_F(RecordingTest, ARecordSurvivesTheProcessInItsOrder) {
    {
        // The inner block destroys the writer before the reader is made, so what the reader finds
        // must come from the file and not from shared memory.
        platform::JsonLinesLog writer(platform::JsonLinesLog::InDataFolder("calls.jsonl"));
        for (int i = 0; i < 3; ++i) {
            writer.Append({{"call", i}});
        }
    }
    platform::JsonLinesLog reader(data() / "calls.jsonl");
    EXPECT_THAT(reader.ReadAll(), ElementsAre(Json{{"call", 0}}, Json{{"call", 1}}, Json{{"call", 2}}));
    // Appending to a log that already has lines adds to them: 3 and 1 make 4.
    reader.Append({{"call", 3}});
    EXPECT_EQ(reader.ReadAll().size(), 4U);
}

TEST_F(RecordingTest, DamagedOrPlantedLinesAreSkippedAndTheRestRead) {
    const auto file = data() / "calls.jsonl";
    std::filesystem::create_directories(data());
    // Six lines, of which the first and last are good. Between them are an unterminated string, a
    // blank line, brackets nested 50,000 deep, and an array padded with kMaxJsonBytes spaces. The
    // last two are well-formed JSON, so they must be turned down for depth and for size.
    std::ofstream(file, std::ios::binary) << R"({"call": "first"})"
                                          << "\n"
                                          << R"({"call": "cut off by a cra)"
                                          << "\n"
                                          << "\n"
                                          << std::string(50'000, '[') + std::string(50'000, ']') << "\n"
                                          << "[" + std::string(engine::kMaxJsonBytes, ' ') + "1]\n"
                                          << R"({"call": "last"})"
                                          << "\n";
    EXPECT_THAT(platform::JsonLinesLog(file).ReadAll(),
                ElementsAre(Json{{"call", "first"}}, Json{{"call", "last"}}));
}

TEST_F(RecordingTest, AppendsFromManyThreadsStayWholeLines) {
    platform::JsonLinesLog log(data() / "calls.jsonl");
    std::filesystem::create_directories(data());
    constexpr int kThreads = 8;
    constexpr int kEach = 100;
    const std::string payload(2000, 'p');  // longer than one write of a stream buffer
    {
        // The threads join when this vector is destroyed at the end of the block, so the reading
        // below starts after the last append.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&log, &payload, t] {
                for (int i = 0; i < kEach; ++i) {
                    log.Append({{"thread", t}, {"i", i}, {"payload", payload}});
                }
            });
        }
    }
    // The two counts work together. 800 distinct pairs (8 threads times 100) show that no record
    // was lost or torn, and 800 raw lines show that none was written twice or split, which the set
    // alone would hide.
    std::set<std::pair<int, int>> seen;
    for (const Json& entry : log.ReadAll()) {
        EXPECT_EQ(entry["payload"], payload);
        seen.emplace(entry["thread"].get<int>(), entry["i"].get<int>());
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(Lines(ReadText(data() / "calls.jsonl")).size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(RecordingTest, BadUtf8IsReplacedRatherThanLosingTheRecord) {
    platform::JsonLinesLog log(data() / "calls.jsonl");
    std::filesystem::create_directories(data());
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's dump throws on it by
    // default. The expected text holds EF BF BD, the UTF-8 form of the replacement character
    // U+FFFD.
    log.Append({{"name", "bad \xff byte"}});
    const auto entries = log.ReadAll();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0]["name"], "bad \xEF\xBF\xBD byte");
}

TEST(CrashReportLogTest, AnExceptionReportNamesTheGamesLogFileButNotItsPath) {
    const host_test::TempDir dir;
    engine::EngineOptions options;
    options.echoLogToConsole = false;
    options.dataDir = dir / "data";
    options.logFile = dir / "data" / "game.log";
    // Declared before the reports, so it is running when they are made and outlives them.
    const engine::Engine engine(options);
    platform::CrashReports reports;
    reports.RecordException("std::runtime_error", "boom");
    reports.RecordException("Outer", "wrapped", "std::logic_error", "inner");
    reports.SetCustomKey("level", "3");
    const auto entries = reports.Entries();
    ASSERT_EQ(entries.size(), 3U);
    // The fallback value turns a missing key into a failed comparison instead of an exception.
    EXPECT_EQ(entries[0].value("log", ""), "game.log");
    EXPECT_EQ(entries[1].value("log", ""), "game.log");
    EXPECT_FALSE(entries[2].contains("log")) << "a custom key is no report";
    // The whole file is searched, so the folder may not slip in through some other field either.
    EXPECT_THAT(ReadText(dir / "data" / "crash_reports.jsonl"), Not(HasSubstr(dir.Path().string())));
}

// Uses no fixture, so no engine supplies a data folder and the path comes back empty. The records
// then belong to the one log object: a newly made log starts with none.
TEST(JsonLinesLogWithoutADataFolderTest, KeepsItsRecordInMemory) {
    EXPECT_TRUE(platform::JsonLinesLog::InDataFolder("calls.jsonl").empty()) << "no engine runs";
    platform::JsonLinesLog log(platform::JsonLinesLog::InDataFolder("calls.jsonl"));
    log.Append({{"call", "a"}});
    log.Append({{"call", "b"}});
    EXPECT_THAT(log.ReadAll(), ElementsAre(Json{{"call", "a"}}, Json{{"call", "b"}}));
    EXPECT_THAT(platform::JsonLinesLog().ReadAll(), IsEmpty());
}

}  // namespace
