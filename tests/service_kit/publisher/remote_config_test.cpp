/*
 * Runs the remote configuration routine against a loopback server and real files, and checks which
 * document ends up applied: the server's answer, the cached copy, the shipped copy or none. A test
 * first lays out files and the server's answer, then Run starts the coroutine and steps frames
 * until QuendoRemoteConfig says it is initialized. The results are read from the static
 * QuendoRemoteConfig, the shared QuendoState, the log and the cache file. The server time tests at
 * the end call GetServerTime directly and need no frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "service_kit/publisher/quendo_localization.h"
#include "service_kit/publisher/quendo_remote_config.h"
#include "service_kit/publisher/quendo_state.h"
#include "support/kit_fixture.h"
#include "tests/service_kit/publisher/publisher_test_support.h"

namespace {

using kit::QuendoRemoteConfig;
using kit::QuendoState;
using ::testing::HasSubstr;
using namespace publisher_test;

// Differs from kDownloaded in the version, the marker, the session gap and the "hello" text, so a
// document applied only in part shows up as a mix of the two.
constexpr const char* kLocal =
    R"({"game_config": {"sessionTracking": {"minimalGapBetweenSessions": 60}, "marker": "local"},
        "version": "local-1", "localization": [{"code": "hello", "en": "Hello local"}]})";
// Also carries sections that kLocal lacks. The two values in game_settings are distinctive strings
// that the tests search the log for.
constexpr const char* kDownloaded =
    R"({"game_config": {"sessionTracking": {"minimalGapBetweenSessions": 30}, "marker": "server"},
        "debug": true, "mediation_debugger": true, "version": "server-2",
        "game_settings": {"ga_key": "key-123", "ga_secret": "s3cr3t-value"},
        "ad_config": {"between_interstitial": 50},
        "localization": [{"code": "hello", "en": "Hello server"}]})";

// A server answer that would be good but for its nesting: 50,000 arrays inside the game's object.
std::string DeeplyNested() {
    // The brackets balance, so depth is the only reason to refuse this text. It goes far past the
    // 64 levels named in the expected messages, deep enough to exhaust the stack of a parser that
    // recursed once per level.
    constexpr int kLevels = 50'000;
    return R"({"version": "server-2", "game_config": {"deep": )" + std::string(kLevels, '[') +
           std::string(kLevels, ']') + "}}";
}

// A good answer padded past the size limit.
std::string Oversized() {
    // The padding alone is as long as the limit, so the text around it takes the whole past the
    // limit, whatever value kMaxJsonBytes has.
    return R"({"version": "server-2", "padding": ")" + std::string(engine::kMaxJsonBytes, 'x') + R"("})";
}

// A host object for the routine, the kit's data and resources folders, and a loopback server.
class RemoteConfigTest : public test::KitTest {
  protected:
    // Adds no behaviour; it exists because StartCoroutine is called on a component.
    struct Host final : engine::GameBehaviour {};

    // The request and the file names both take the version from here; if they differed, the
    // routine would look for other files than the test wrote.
    std::string Version() { return engine().options().version; }
    // The name comes from the code under test, and "g1" must stay the same as the game id in
    // Request.
    std::filesystem::path CacheFile(const std::string& version) {
        return env_.data() / QuendoRemoteConfig::CacheName("g1", version);
    }
    // A shipped copy has the cache's name plus ".json"; the cache file itself has no extension.
    void ShipResource(const std::string& version, const std::string& text) {
        env_.Write(QuendoRemoteConfig::CacheName("g1", version) + ".json", text);
    }

    // A complete request with fixed ids; tests change single fields before they pass it to Run.
    kit::QuendoConfigRequest Request(std::string serverUrl) {
        kit::QuendoConfigRequest request;
        request.serverUrl = std::move(serverUrl);
        request.appToken = "tok";
        request.gameId = "g1";
        request.appVersion = Version();
        request.deviceIdfa = "idfa-1";
        request.deviceId = "device-1";
        return request;
    }

    // Runs the routine to its end.
    void Run(kit::QuendoConfigRequest request) {
        auto& host = engine().CreateGameObject("host").AddComponent<Host>();
        host.StartCoroutine(QuendoRemoteConfig::RemoteConfigRoutine(std::move(request)));
        // A fatal assertion leaves only this method, so after a time-out the calling test still
        // goes on to its own checks. StepUntil gives up after 3 seconds by default.
        ASSERT_TRUE(StepUntil(runner(), [] { return QuendoRemoteConfig::initialized(); }));
    }

    [[nodiscard]] std::string Marker() const {
        const auto json = QuendoState::Instance().remoteConfigJson();
        return json ? engine::Json::parse(*json).value("marker", "") : "<none>";
    }

    // Looks through lines of every log type, since the tests use it to show that a string was not
    // logged at all.
    [[nodiscard]] bool AnyLogContains(const std::string& part) const {
        for (const auto& line : log_) {
            if (line.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Being a member of the derived class, it is destroyed before the KitTest base, so the server
    // has stopped by the time the base is torn down.
    LoopbackServer server_;
};

// How one download ends, with a cache from an earlier launch in place.
struct Outcome {
    const char* name;
    int status;
    // Owns its text because some bodies are built at run time.
    std::string body;
    bool slow;
    // Sends the request to a port that refuses connections, so the server's status and body play
    // no part.
    bool refused;
    // Expected:
    const char* version;
    // Also decides the other expectations: "server-2" means the answer was applied, and any other
    // version means the cached copy stayed.
    engine::LogType logType;
    const char* logged;
};

class DownloadOutcomeTest : public RemoteConfigTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(DownloadOutcomeTest, AppliesOnlyAGoodAnswerAndAlwaysFinishes) {
    const Outcome& outcome = GetParam();
    // The earlier cache gives each failure something to fall back on and something it could
    // wrongly overwrite.
    WriteFile(CacheFile(Version()), kLocal);
    server_.AnswerConfig({outcome.status, outcome.body, outcome.slow});
    const test::RefusingPort refusing;
    auto request = Request(outcome.refused ? refusing.Url() : server_.Url());
    // Only the slow answer is meant to hit the limit; a 4 MiB answer on a loaded machine must not.
    request.timeout = outcome.slow ? 300ms : 10s;

    Run(request);

    EXPECT_EQ(QuendoRemoteConfig::version(), outcome.version);
    EXPECT_TRUE(Logged(outcome.logType, outcome.logged)) << outcome.logged;
    // One flag drives the checks below, so version, marker, gap, debug flag, text and cache file
    // must all come from the same document: with "server-2" the gap is 30, otherwise 60.
    const bool applied = std::string(outcome.version) == "server-2";
    EXPECT_EQ(Marker(), applied ? "server" : "local");
    EXPECT_EQ(QuendoState::Instance().remoteConfig()->sessionTracking.minimalGapBetweenSessions,
              applied ? 30 : 60);
    // kLocal has no "debug" key, so the flag is expected to be false when the cached copy stays.
    EXPECT_EQ(QuendoState::Instance().debugDevice.load(), applied);
    EXPECT_EQ(kit::QuendoLocalization::GetLocalizedText("hello"), applied ? "Hello server" : "Hello local");
    // The cache holds the last good answer exactly as it came.
    EXPECT_EQ(ReadFile(CacheFile(Version())), applied ? kDownloaded : kLocal);
    EXPECT_FALSE(AnyLogContains("s3cr3t-value"));
    EXPECT_FALSE(AnyLogContains("key-123"));
}

// A 404 is logged as an ordinary response with its size, and "no such config" is 14 bytes. A 200
// with an unusable body is an error instead, and "<html>" already fails at byte 1. The slow server
// holds its answer for up to 5 seconds, so the request's 300 ms run out first; that and a refused
// connection are logged as plain "Error: " lines.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DownloadOutcomeTest,
    ::testing::Values(
        Outcome{"Ok", 200, kDownloaded, false, false, "server-2", engine::LogType::Log,
                "Configuration response: "},
        Outcome{"NotFound", 404, "no such config", false, false, "local-1", engine::LogType::Log,
                "Configuration response: 14 bytes"},
        Outcome{"OkButNotJson", 200, "<html>busy</html>", false, false, "local-1", engine::LogType::Error,
                "Configuration document refused (a syntax error at byte 1)"},
        Outcome{"OkButTruncated", 200, R"({"version": "server-2", "game_config": {)", false, false, "local-1",
                engine::LogType::Error, "Configuration document refused"},
        Outcome{"OkButNotAnObject", 200, R"(["version", "server-2"])", false, false, "local-1",
                engine::LogType::Error, "not a JSON object"},
        Outcome{"OkButNestedTooDeep", 200, DeeplyNested(), false, false, "local-1", engine::LogType::Error,
                "Configuration document refused (nested deeper than 64 levels)"},
        Outcome{"OkButTooLarge", 200, Oversized(), false, false, "local-1", engine::LogType::Error,
                "the answer is larger than 4194304 bytes"},
        Outcome{"Slow", 200, kDownloaded, true, false, "local-1", engine::LogType::Log, "Error: "},
        Outcome{"Refused", 200, kDownloaded, false, true, "local-1", engine::LogType::Log, "Error: "}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return info.param.name; });

TEST_F(RemoteConfigTest, FirstLaunchWithoutNetworkAppliesTheShippedCopyAndCachesNothing) {
    ShipResource(Version(), kLocal);
    const test::RefusingPort refusing;
    Run(Request(refusing.Url()));
    EXPECT_EQ(QuendoRemoteConfig::version(), "local-1");
    EXPECT_EQ(Marker(), "local");
    // Only server answers go into the cache; a shipped copy that was applied is not written there.
    EXPECT_FALSE(std::filesystem::exists(CacheFile(Version())));
}

TEST_F(RemoteConfigTest, TheCacheWinsOverTheShippedCopy) {
    // Its version differs from the one in kLocal, so the version alone tells which copy was used.
    ShipResource(Version(), R"({"version": "shipped"})");
    WriteFile(CacheFile(Version()), kLocal);
    const test::RefusingPort refusing;
    Run(Request(refusing.Url()));
    EXPECT_EQ(QuendoRemoteConfig::version(), "local-1");
}

struct DamagedCache {
    const char* name;
    std::string text;
    const char* logged;
};

class DamagedCacheTest : public RemoteConfigTest, public ::testing::WithParamInterface<DamagedCache> {};

// A cache that can't be used is reported as an error and then passed over, so it does not keep the
// shipped copy from being applied.
TEST_P(DamagedCacheTest, FallsBackToTheShippedCopy) {
    ShipResource(Version(), kLocal);
    WriteFile(CacheFile(Version()), GetParam().text);
    const test::RefusingPort refusing;
    Run(Request(refusing.Url()));
    EXPECT_EQ(QuendoRemoteConfig::version(), "local-1");
    EXPECT_EQ(Marker(), "local");
    EXPECT_TRUE(Logged(engine::LogType::Error, GetParam().logged)) << GetParam().logged;
}

// The three texts fail for different reasons: JSON that breaks off, too many levels, and too many
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Caches, DamagedCacheTest,
    ::testing::Values(DamagedCache{"Truncated", "{\"version\": \"cache", "is damaged"},
                      DamagedCache{"NestedTooDeep", DeeplyNested(), "nested deeper than"},
                      DamagedCache{"TooLarge", Oversized(), "larger than 4194304 bytes"}),
    [](const ::testing::TestParamInfo<DamagedCache>& info) { return info.param.name; });

TEST_F(RemoteConfigTest, AnAppUpdateIgnoresTheOldVersionsCacheAndCachesUnderTheNewOne) {
    // Stands for a cache left by an earlier app version, so the engine's own version must not be
    // 0.0.9 here.
    WriteFile(CacheFile("0.0.9"), R"({"version": "old-app"})");
    ShipResource(Version(), kLocal);
    server_.AnswerConfig({200, kDownloaded, false});
    auto& host = engine().CreateGameObject("host").AddComponent<Host>();

    // Loading the local copy on its own, before any request, shows that the old cache is not
    // picked up; after the download the version would no longer tell.
    QuendoRemoteConfig::LoadLocalGameConfig("g1", Version());
    EXPECT_EQ(QuendoRemoteConfig::version(), "local-1");

    host.StartCoroutine(QuendoRemoteConfig::RemoteConfigRoutine(Request(server_.Url())));
    ASSERT_TRUE(StepUntil(runner(), [] { return QuendoRemoteConfig::initialized(); }));
    EXPECT_EQ(ReadFile(CacheFile(Version())), kDownloaded);
    // The old file is neither overwritten nor removed.
    EXPECT_EQ(ReadFile(CacheFile("0.0.9")), R"({"version": "old-app"})");
}

TEST_F(RemoteConfigTest, NoCopyAndNoAnswerLeaveTheDefaults) {
    const test::RefusingPort refusing;
    Run(Request(refusing.Url()));
    EXPECT_EQ(QuendoRemoteConfig::version(), "");
    EXPECT_FALSE(QuendoState::Instance().remoteConfigJson().has_value());
    // 120 is the default gap, unlike the 60 of kLocal and the 30 of kDownloaded.
    EXPECT_EQ(QuendoState::Instance().remoteConfig()->sessionTracking.minimalGapBetweenSessions, 120);
}

// The two halves of the configuration part ways here: the marker stays "local" from the cache,
// while the session gap goes from 60 to the default 120 and does not keep the cached value.
TEST_F(RemoteConfigTest, ADocumentWithoutGameConfigKeepsTheGameObjectText) {
    WriteFile(CacheFile(Version()), kLocal);
    server_.AnswerConfig({200, R"({"version": "v3", "ad_config": {"test_ads": true}})", false});
    Run(Request(server_.Url()));
    EXPECT_EQ(QuendoRemoteConfig::version(), "v3");
    EXPECT_EQ(Marker(), "local");
    EXPECT_TRUE(QuendoRemoteConfig::adsConfig().test_ads);
    // The kit's record is the document's (absent: defaults), the game's text stays.
    EXPECT_EQ(QuendoState::Instance().remoteConfig()->sessionTracking.minimalGapBetweenSessions, 120);
}

TEST_F(RemoteConfigTest, AFirstDownloadIsAppliedWithItsSectionsAndCached) {
    server_.AnswerConfig({200, kDownloaded, false});
    Run(Request(server_.Url()));
    EXPECT_EQ(ReadFile(CacheFile(Version())), kDownloaded);
    EXPECT_EQ(QuendoRemoteConfig::gameSettings().ga_key, "key-123");
    EXPECT_FLOAT_EQ(QuendoRemoteConfig::adsConfig().between_interstitial, 50.0F);
    // The document's ad_config sets only between_interstitial, so this field must keep its default
    // beside the 50 that was read.
    EXPECT_FLOAT_EQ(QuendoRemoteConfig::adsConfig().after_rewarded, 45.0F);
    // No section for these settings is in the document, so this is a default too.
    EXPECT_TRUE(QuendoRemoteConfig::gameInternalSettings().banner_enabled);
    EXPECT_TRUE(QuendoState::Instance().mediationDebugger.load());
    EXPECT_EQ(QuendoRemoteConfig::remoteJsonConfig().version, "server-2");
}

TEST_F(RemoteConfigTest, TheRequestCarriesItsEncodedQueryAndTheBearerToken) {
    server_.AnswerConfig({404, "", false});
    // The extra slash must not double in the path, which is compared in full below.
    auto request = Request(server_.Url() + "/");
    request.deviceIdfa = "a&b=c";
    request.deviceId = "id with space/+";
    Run(request);

    const auto seen = server_.Seen();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->path, "/mobile/configs/g1/" + Version());
    // The raw target is checked as well as the decoded parameters: "&" and "=" must leave as %26
    // and %3D, or "a&b=c" would split into a second parameter.
    EXPECT_THAT(seen->target, HasSubstr("&device_idfa=a%26b%3Dc&device_id=id%20with%20space%2F%2B"));
    ASSERT_EQ(seen->params.count("request_id"), 1U);
    const int requestId = std::stoi(seen->params.find("request_id")->second);
    // The id has nine digits; the lower bound is included and the upper one is not.
    EXPECT_GE(requestId, 100000000);
    EXPECT_LT(requestId, 900000000);
    EXPECT_EQ(seen->params.find("device_idfa")->second, "a&b=c");
    EXPECT_EQ(seen->params.find("device_id")->second, "id with space/+");
    EXPECT_EQ(seen->authorization, "Bearer tok");
    EXPECT_FALSE(AnyLogContains("tok\""));
}

// With an empty token the header is left out altogether, not sent as "Bearer" with nothing after
// it.
TEST_F(RemoteConfigTest, AnEmptyTokenSendsNoAuthorizationHeader) {
    server_.AnswerConfig({404, "", false});
    auto request = Request(server_.Url());
    request.appToken.clear();
    Run(request);
    ASSERT_TRUE(server_.Seen().has_value());
    EXPECT_FALSE(server_.Seen()->authorization.has_value());
}

// Which local copy is there when no server is set, and what the game says about it.
struct Serverless {
    const char* name;
    bool cached;
    bool shipped;
    const char* version;
    engine::LogType logType;
    // A part of the expected message that names the copy in use.
    const char* said;
};

class ServerlessTest : public RemoteConfigTest, public ::testing::WithParamInterface<Serverless> {};

TEST_P(ServerlessTest, WithoutAServerTheLocalCopyStaysAndTheGameSaysOnceWhichItIs) {
    const Serverless& c = GetParam();
    if (c.cached) {
        WriteFile(CacheFile(Version()), kLocal);
    }
    if (c.shipped) {
        ShipResource(Version(), R"({"version": "shipped-1"})");
    }
    Run(Request(""));
    EXPECT_EQ(QuendoRemoteConfig::version(), c.version);
    // An empty server address must lead to no request at all; the loopback server runs only to
    // show this.
    EXPECT_EQ(server_.Requests(), 0);
    int said = 0;
    for (const auto& line : log_) {
        // Where the expected type is Log, any warning or error fails the case, so running on a
        // local copy without a server counts as normal.
        EXPECT_TRUE(line.type == engine::LogType::Log || line.type == c.logType) << line.message;
        said += line.message.starts_with("No configuration server is set") ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(Logged(c.logType, c.said)) << c.said;
}

// The cached case ships a copy too, so it also shows that the cache comes first. Only the case
// with neither copy warns, and its version stays empty.
INSTANTIATE_TEST_SUITE_P(
    LocalCopies, ServerlessTest,
    ::testing::Values(Serverless{"Shipped", false, true, "shipped-1", engine::LogType::Log,
                                 "the game runs on its shipped configuration"},
                      Serverless{"Cached", true, true, "local-1", engine::LogType::Log,
                                 "the game runs on the configuration its last server answer left"},
                      Serverless{"Neither", false, false, "", engine::LogType::Warning,
                                 "no configuration of this version was found"}),
    [](const ::testing::TestParamInfo<Serverless>& info) { return info.param.name; });

// Only the caching is refused: the downloaded document is still applied, and the refusal is logged
// as an error.
TEST_F(RemoteConfigTest, ACacheNameThatWouldLeaveTheDataFolderIsRefused) {
    server_.AnswerConfig({200, kDownloaded, false});
    auto request = Request(server_.Url());
    request.gameId = "../evil";
    Run(request);
    EXPECT_EQ(QuendoRemoteConfig::version(), "server-2");
    EXPECT_TRUE(Logged(engine::LogType::Error, "Configuration cache name refused"));
    // This is where "../evil" would lead from the data folder, one level up.
    EXPECT_FALSE(std::filesystem::exists(env_.data().parent_path() / ("evil_" + Version())));
}

struct ServerTimeCase {
    const char* name;
    int status;
    std::string body;
    int expected;
    const char* error;  // nullptr: none
};

class ServerTimeTest : public RemoteConfigTest, public ::testing::WithParamInterface<ServerTimeCase> {};

TEST_P(ServerTimeTest, AnswersTheServersSecondsOrMinusOne) {
    const auto& c = GetParam();
    server_.AnswerInfo({c.status, c.body, false});
    // The result comes back from the call itself, with no coroutine and no frames stepped; the
    // loopback server answers meanwhile.
    EXPECT_EQ(kit::QuendoServerManager::GetServerTime(server_.Url(), "tok"), c.expected);
    EXPECT_EQ(server_.Seen()->path, "/info");
    EXPECT_EQ(server_.Seen()->authorization, "Bearer tok");
    if (c.error != nullptr) {
        EXPECT_TRUE(Logged(engine::LogType::Error, c.error));
    }
}

// The 404 body holds a usable "ts_int" of 5 and still gives -1, so the status counts before the
// content. The deeply nested body holds one too, and a refused document yields none of its fields.
INSTANTIATE_TEST_SUITE_P(
    Answers, ServerTimeTest,
    ::testing::Values(ServerTimeCase{"Ok", 200, R"({"ts_int": 1767225600})", 1767225600, nullptr},
                      ServerTimeCase{"NoField", 200, R"({"other": 1})", -1, nullptr},
                      ServerTimeCase{"NotFound", 404, R"({"ts_int": 5})", -1, nullptr},
                      ServerTimeCase{"NotJson", 200, "busy", -1, "Error parsing server response"},
                      ServerTimeCase{"NestedTooDeep", 200,
                                     R"({"ts_int": 5, "x": )" + std::string(50'000, '[') +
                                         std::string(50'000, ']') + "}",
                                     -1, "Error parsing server response: nested deeper than 64 levels"},
                      ServerTimeCase{"TooLarge", 200, Oversized(), -1, "larger than 4194304 bytes"}),
    [](const ::testing::TestParamInfo<ServerTimeCase>& info) { return info.param.name; });

// A refused connection and an empty address give the same -1 as a bad answer, so a caller has one
// value to check for an unknown time.
TEST_F(RemoteConfigTest, ServerTimeWithoutAServerIsUnknown) {
    const test::RefusingPort refusing;
    EXPECT_EQ(kit::QuendoServerManager::GetServerTime(refusing.Url(), ""), -1);
    EXPECT_EQ(kit::QuendoServerManager::GetServerTime("", ""), -1);
}

}  // namespace
