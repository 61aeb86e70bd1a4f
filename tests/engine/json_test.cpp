/*
 * Checks how engine JSON text becomes C++ records and back, using small records declared with
 * BLOMP_JSON_RECORD. Reading starts from a record's default member values and overlays the keys
 * that are present; values of the wrong kind are skipped and gathered into one logged error.
 * ParseDocument sits below that and hands its reason for a refusal back to the caller, whereas
 * ParseJson logs it under the name it was given. A sink installed for each test records the log,
 * so tests can also assert silence.
 */
#include "engine/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log_sink.h"

namespace {

using engine::Json;
using engine::LogType;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Travels through JSON as its number, so the explicit values are part of the format: the tests
// read 0 as Top and write Hidden as 2.
enum class Placement { Top = 0, Bottom = 1, Hidden = 2 };

// The defaults are what a reader gets for absent or unusable keys, and the tests compare against
// these exact values.
struct AdsConfig {
    int interval = 30;
    double firstDelay = 1.5;
    bool enabled = true;
    Placement placement = Placement::Bottom;
    std::vector<std::string> zones = {"main", "reward"};
};
BLOMP_JSON_RECORD(AdsConfig, interval, firstDelay, enabled, placement, zones);

struct Level {
    std::string name = "unnamed";
    int target = 100;
};
BLOMP_JSON_RECORD(Level, name, target);

struct GameConfig {
    std::string title = "Blomp";
    std::int64_t seed = 7;
    float speed = 1.0f;
    AdsConfig ads;
    std::vector<Level> levels = {Level{"first", 10}, Level{"second", 20}};
    std::map<std::string, int> prices = {{"hint", 5}};
    std::optional<int> bonus;
    // Has a value by default, unlike bonus, so that an absent key, which keeps "welcome", can be
    // told from an explicit null, which clears it.
    std::optional<std::string> motd = "welcome";
};
BLOMP_JSON_RECORD(GameConfig, title, seed, speed, ads, levels, prices, bonus, motd);

// ElementsAre needs this to compare whole levels.
bool operator==(const Level& a, const Level& b) {
    return a.name == b.name && a.target == b.target;
}

// Collects what the log would print, for one test.
class CapturingSink final : public engine::detail::LogSink {
  public:
    struct Line {
        LogType type;
        std::string message;
    };
    // Registers its own address, which is why copying is deleted. The destructor sets the sink to
    // null rather than to an earlier one, so two of these must not overlap.
    CapturingSink() { engine::detail::SetLogSink(this); }
    ~CapturingSink() { engine::detail::SetLogSink(nullptr); }
    CapturingSink(const CapturingSink&) = delete;
    CapturingSink& operator=(const CapturingSink&) = delete;

    void Write(LogType type, std::string message, std::string /*stackTrace*/) override {
        lines.push_back({type, std::move(message)});
    }
    // Keeps only entries of type Error. Tests that expect complete silence look at lines instead,
    // which holds every type.
    [[nodiscard]] std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const Line& line : lines) {
            if (line.type == LogType::Error) {
                errors.push_back(line.message);
            }
        }
        return errors;
    }

    std::vector<Line> lines;
};

class JsonTest : public ::testing::Test {
  protected:
    CapturingSink log_;
};

TEST_F(JsonTest, EmptyObjectKeepsEveryDefault) {
    const auto config = engine::ParseJson<GameConfig>("{}", "config");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->title, "Blomp");
    EXPECT_EQ(config->seed, 7);
    EXPECT_EQ(config->ads.interval, 30);
    EXPECT_THAT(config->ads.zones, ElementsAre("main", "reward"));
    EXPECT_THAT(config->levels, ElementsAre(Level{"first", 10}, Level{"second", 20}));
    EXPECT_EQ(config->prices.at("hint"), 5);
    EXPECT_EQ(config->bonus, std::nullopt);
    EXPECT_EQ(config->motd, "welcome");
    EXPECT_THAT(log_.lines, IsEmpty());
}

TEST_F(JsonTest, PresentKeysOverlayNestedRecordsAndUnknownKeysAreIgnored) {
    // The seed is 2^53 + 1, which a double cannot hold: a parser going through double would return
    // 9007199254740992. The record inside ads is overlaid key by key as well, so firstDelay keeps
    // its 1.5 although ads itself is present.
    const auto config = engine::ParseJson<GameConfig>(
        R"({"title": "Night", "speed": 2.5, "ads": {"interval": 45, "placement": 0, "extra": [1, 2]},
            "seed": 9007199254740993, "bonus": 3, "motd": null, "unknown": {"deep": true}})",
        "config");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->title, "Night");
    EXPECT_EQ(config->speed, 2.5f);
    EXPECT_EQ(config->seed, 9007199254740993);
    EXPECT_EQ(config->ads.interval, 45);
    EXPECT_EQ(config->ads.placement, Placement::Top);
    EXPECT_EQ(config->ads.firstDelay, 1.5);  // absent inside the nested record
    EXPECT_TRUE(config->ads.enabled);
    EXPECT_EQ(config->bonus, 3);
    EXPECT_EQ(config->motd, std::nullopt);
    EXPECT_THAT(config->levels, ElementsAre(Level{"first", 10}, Level{"second", 20}));
    EXPECT_THAT(log_.lines, IsEmpty());
}

TEST_F(JsonTest, ArraysAndMapsReplaceTheDefaultWhole) {
    // Lists and maps are not merged: the two default levels become one, the empty zones list
    // clears both names, and the default price for hint is gone.
    const auto config = engine::ParseJson<GameConfig>(
        R"({"levels": [{"target": 5}], "ads": {"zones": []}, "prices": {"undo": 2, "skip": 9}})", "config");
    ASSERT_TRUE(config.has_value());
    // The element starts from the element type's defaults, not from the old first level.
    EXPECT_THAT(config->levels, ElementsAre(Level{"unnamed", 5}));
    EXPECT_THAT(config->ads.zones, IsEmpty());
    EXPECT_EQ(config->prices, (std::map<std::string, int>{{"skip", 9}, {"undo", 2}}));
}

TEST_F(JsonTest, WrongKindsKeepTheirDefaultsAndAreReportedOnce) {
    // Nearly every field gets a value of the wrong kind. Null counts as wrong for speed because
    // that field is not optional.
    const auto config = engine::ParseJson<GameConfig>(
        R"({"title": 12, "seed": "many", "speed": null, "bonus": "x",
            "ads": {"interval": "soon", "enabled": 1, "firstDelay": 2, "zones": ["a", 3, "c"]},
            "levels": [{"name": "ok", "target": 2.5}, "level"], "prices": {"hint": 3000000000}})",
        "config");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->title, "Blomp");
    EXPECT_EQ(config->seed, 7);
    EXPECT_EQ(config->speed, 1.0f);
    EXPECT_EQ(config->bonus, std::nullopt);
    EXPECT_EQ(config->ads.interval, 30);
    EXPECT_TRUE(config->ads.enabled);
    EXPECT_EQ(config->ads.firstDelay, 2.0);  // an integer is a fine number
    // A bad element keeps its place with the element type's default, so "c" stays at index 2.
    EXPECT_THAT(config->ads.zones, ElementsAre("a", "", "c"));
    EXPECT_THAT(config->levels, ElementsAre(Level{"ok", 100}, Level{"unnamed", 100}));
    // 3000000000 exceeds the int maximum of 2147483647. The entry falls to 0 and not to the
    // default 5, because the map was replaced as a whole.
    EXPECT_EQ(config->prices.at("hint"), 0);

    const auto errors = log_.Errors();
    // All ten problems share a single log entry, each with the full path to its value.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], AllOf(HasSubstr("config.title: expected string, got 12"),
                                 HasSubstr("config.seed: expected number, got string"),
                                 HasSubstr("config.speed: expected number, got null"),
                                 HasSubstr("config.bonus: expected number, got string"),
                                 HasSubstr("config.ads.interval: expected number, got string"),
                                 HasSubstr("config.ads.enabled: expected boolean, got 1"),
                                 HasSubstr("config.ads.zones[1]: expected string, got 3"),
                                 HasSubstr("config.levels[0].target: expected integer, got 2.5"),
                                 HasSubstr("config.levels[1]: expected object, got string"),
                                 HasSubstr("config.prices.hint: 3000000000 is out of range")));
    EXPECT_THAT(errors[0], Not(HasSubstr("firstDelay")));
}

TEST_F(JsonTest, AFloodOfProblemsIsCut) {
    std::string text = R"({"ads": {"zones": [)";
    // Fifty numbers where strings belong make fifty problems. The message lists the first twenty,
    // indices 0 to 19, and counts the other 30.
    for (int i = 0; i < 50; ++i) {
        text += i == 0 ? "0" : ",0";
    }
    text += "]}}";
    ASSERT_TRUE(engine::ParseJson<GameConfig>(text, "config").has_value());
    const auto errors = log_.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], AllOf(HasSubstr("zones[19]"), Not(HasSubstr("zones[20]")), HasSubstr("30 more")));
}

// NestedArrays(3) gives [[[]]], which is three levels deep.
std::string NestedArrays(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// NestedObjects(2) gives {"a": {"a": 1}}. The innermost number adds no level, so the depth equals
// the argument.
std::string NestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += R"({"a": )";
    }
    return text + "1" + std::string(static_cast<std::size_t>(levels), '}');
}

// Wide but only two levels deep: a count of 3 gives [{},{},{}].
std::string ManyEmptyObjects(int count) {
    std::string text = "[{}";
    for (int i = 1; i < count; ++i) {
        text += ",{}";
    }
    return text + "]";
}

struct DocumentCase {
    const char* name;
    std::string text;
    // Otherwise a part of the expected reason, not the whole text.
    const char* error;  // nullptr: accepted
};

class ParseDocumentTest : public JsonTest, public ::testing::WithParamInterface<DocumentCase> {};

// The reason comes back in the result and nothing is logged, for accepted and refused documents
// alike.
TEST_P(ParseDocumentTest, RefusesWhatIsTooLargeOrTooDeepWithTheReason) {
    const DocumentCase& c = GetParam();
    const engine::ParsedJson parsed = engine::ParseDocument(c.text);
    if (c.error == nullptr) {
        EXPECT_TRUE(parsed.json.has_value()) << parsed.error;
        EXPECT_THAT(parsed.error, IsEmpty());
    } else {
        EXPECT_FALSE(parsed.json.has_value());
        EXPECT_THAT(parsed.error, HasSubstr(c.error));
    }
    EXPECT_THAT(log_.lines, IsEmpty()) << "the caller says what a refusal means";
}

// The string cases check that brackets count only outside strings. After an escaped quote the
// string goes on, so the 100 brackets there are plain text. After an escaped backslash the next
// quote does close the string, so the 64 arrays that follow lie inside the outer one and reach
// level 65. The size cases add two quotes to the x's: limit - 2 lands exactly on 4194304 bytes,
// limit - 1 is one over.
INSTANTIATE_TEST_SUITE_P(
    Documents, ParseDocumentTest,
    ::testing::Values(
        DocumentCase{"ArraysAtTheDepthLimit", NestedArrays(engine::kMaxJsonDepth), nullptr},
        DocumentCase{"ArraysOneLevelTooDeep", NestedArrays(engine::kMaxJsonDepth + 1),
                     "nested deeper than 64"},
        DocumentCase{"FiftyThousandArrays", NestedArrays(50'000), "nested deeper than 64 levels"},
        DocumentCase{"ObjectsAtTheDepthLimit", NestedObjects(engine::kMaxJsonDepth), nullptr},
        DocumentCase{"ObjectsOneLevelTooDeep", NestedObjects(engine::kMaxJsonDepth + 1), "nested deeper"},
        DocumentCase{"TooDeepAndTruncated", std::string(50'000, '['), "syntax error"},
        DocumentCase{"BracketsInsideAString", "[\"" + std::string(50'000, '[') + "\"]", nullptr},
        DocumentCase{"BracketsAfterAnEscapedQuote", "[\"\\\"" + std::string(100, '[') + "\"]", nullptr},
        DocumentCase{"TooDeepAfterAnEscapedBackslash",
                     "[\"\\\\\", " + NestedArrays(engine::kMaxJsonDepth) + "]", "nested deeper"},
        // Watching the depth once made the parse quadratic in the width of a document.
        DocumentCase{"HundredThousandEmptyObjects", ManyEmptyObjects(100'000), nullptr},
        DocumentCase{"AtTheSizeLimit", "\"" + std::string(engine::kMaxJsonBytes - 2, 'x') + "\"", nullptr},
        DocumentCase{"OneByteOverTheSizeLimit", "\"" + std::string(engine::kMaxJsonBytes - 1, 'x') + "\"",
                     "4194305 bytes, more than the 4194304 allowed"},
        DocumentCase{"Blank", " \r\n\t", "the text is empty"}),
    [](const ::testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

TEST_F(JsonTest, WithheldQuotingKeepsTheTextOutOfTheReason) {
    // \q is no valid JSON escape, so parsing stops at the q, the 19th byte counted from one. By
    // default the reason quotes the text around it; with Withheld it gives only the position, so a
    // secret in the text does not reach a log.
    const std::string text = R"({"token": "s3cr3t\q"})";
    EXPECT_THAT(engine::ParseDocument(text).error, HasSubstr("s3cr3t"));
    const engine::ParsedJson withheld = engine::ParseDocument(text, engine::JsonQuoting::Withheld);
    EXPECT_FALSE(withheld.json.has_value());
    EXPECT_EQ(withheld.error, "a syntax error at byte 19");
}

TEST_F(JsonTest, MalformedEmptyOrNonObjectTextGivesNothing) {
    // Mixes broken syntax, blank text, well-formed JSON that is not an object, and nesting that is
    // too deep. ParseJson gives nullopt for all of them, never a record of defaults, so a caller
    // can tell a bad document from an empty one.
    const std::vector<std::string> texts = {R"({"title": "x",})",
                                            R"({"title": )",
                                            "",
                                            "  \n",
                                            "[1, 2]",
                                            "42",
                                            "null",
                                            R"({"a": 1} trailing)",
                                            R"({"ads": )" + NestedArrays(50'000) + "}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The sink lives for the whole test, so it is emptied per text to keep the count of one
        // error exact.
        log_.lines.clear();
        EXPECT_EQ(engine::ParseJson<GameConfig>(text, "save.json"), std::nullopt);
        const auto errors = log_.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("save.json"));
    }
}

TEST_F(JsonTest, ReadJsonOfANonObjectLogsAndGivesDefaults) {
    // ReadJson returns a plain record instead of an optional, so here the log is the only sign
    // that the input was unusable.
    const auto ads = engine::ReadJson<AdsConfig>(Json::array({1, 2}), "ads");
    EXPECT_EQ(ads.interval, 30);
    const auto errors = log_.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("ads: expected object, got array"));
}

TEST_F(JsonTest, WrittenTextReadsBackEqual) {
    // The fields set below differ from their defaults. Otherwise a field that was never written
    // could pass by falling back to its default on reading.
    GameConfig config;
    config.title = "Tür \"quoted\"";
    config.seed = -9'000'000'000'000;
    config.speed = 0.1f;
    config.ads.placement = Placement::Hidden;
    config.ads.zones = {};
    config.levels = {Level{"only", 1}};
    config.prices = {};
    config.bonus = 11;
    // An empty optional has to be written as null: if the key were left out, reading would bring
    // back "welcome".
    config.motd = std::nullopt;

    const std::string text = engine::WriteJson(config);
    // 0.1f widened to double would print as 0.10000000149011612; the short form still reads back
    // as the same float.
    EXPECT_THAT(text, HasSubstr(R"("speed":0.1,)"));
    EXPECT_THAT(text, HasSubstr(R"("placement":2)"));
    EXPECT_THAT(text, HasSubstr(R"("motd":null)"));
    const auto back = engine::ParseJson<GameConfig>(text, "round trip");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, config.title);
    EXPECT_EQ(back->seed, config.seed);
    EXPECT_EQ(back->speed, config.speed);
    EXPECT_EQ(back->ads.placement, Placement::Hidden);
    EXPECT_THAT(back->ads.zones, IsEmpty());
    EXPECT_THAT(back->levels, ElementsAre(Level{"only", 1}));
    EXPECT_THAT(back->prices, IsEmpty());
    EXPECT_EQ(back->bonus, 11);
    EXPECT_EQ(back->motd, std::nullopt);
    EXPECT_THAT(log_.lines, IsEmpty());
}

TEST_F(JsonTest, WritingNeverThrowsOnBadUtf8) {
    Level level;
    // A lone 0xFF is never valid UTF-8, and nlohmann's dump throws on it by default. Here it is
    // replaced by U+FFFD, the bytes EF BF BD, and the rest of the text survives.
    level.name = "bad \xff byte";
    EXPECT_THAT(engine::WriteJson(level), HasSubstr("bad \xEF\xBF\xBD byte"));
}

TEST_F(JsonTest, PlainNlohmannConversionsUseTheSameRules) {
    const Json json = Json::parse(R"({"interval": "x", "enabled": false})");
    // No document name can be passed this way, so the reported path starts with the type's name.
    // The rules for defaults and the single error stay the same.
    const auto ads = json.get<AdsConfig>();
    EXPECT_EQ(ads.interval, 30);
    EXPECT_FALSE(ads.enabled);
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_THAT(log_.Errors()[0], HasSubstr("AdsConfig.interval: expected number, got string"));

    const Json written = Level{"x", 3};
    EXPECT_EQ(written, Json::parse(R"({"name": "x", "target": 3})"));
}

}  // namespace
