/*
 * Follows text from tags to placed lines: rich text is parsed into runs of one style, the runs are
 * broken into lines, and the lines are anchored in a box. Most tests use made-up metrics with a
 * fixed width per byte, so widths and breaks can be worked out in the head. Only the last test
 * loads a real font, and it compares sizes with one another or with wide limits because exact
 * widths depend on the font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/render_world.h"
#include "engine/render/text_layout.h"

namespace {

using engine::Color;
using engine::TextAlign;
using engine::TextRun;
using engine::Vector2;

constexpr Color kRed{1, 0, 0, 1};
// In #FFFFFF20 the last two digits are the alpha, and 0x20 is 32 of 255.
constexpr Color kFaintWhite{1, 1, 1, 32.0f / 255};

TEST(RichTextTest, ParsesColourTags) {
    struct Case {
        const char* text;
        // A run gives text, colour and bold. An empty colour means that no tag has set one, and
        // bold is left out where it is false.
        std::vector<TextRun> runs;
    };
    const Color pink{0xE2 / 255.0f, 0x32 / 255.0f, 0xE7 / 255.0f, 1};
    const Color violet{0x76 / 255.0f, 0x49 / 255.0f, 0xB6 / 255.0f, 1};
    // Runs are split by style and not by tag, so a dropped closing tag leaves \"ab\" in one piece,
    // and tags around nothing give no run. A three-digit colour doubles its digits, F00 becoming
    // FF0000. A colour with a bad digit or five digits keeps its opening tag as text, yet the
    // closing tag after it is still dropped.
    const std::vector<Case> cases{
        {"plain", {{"plain", {}}}},
        {"", {}},
        {"a<color=#FF0000>b</color>c", {{"a", {}}, {"b", kRed}, {"c", {}}}},
        {"12 <color=#FFFFFF20>LVL", {{"12 ", {}}, {"LVL", kFaintWhite}}},
        {"<COLOR=#ff0000>b</Color>", {{"b", kRed}}},
        {"<color=#F00>b</color>", {{"b", kRed}}},
        {"<color=\"red\">b</color>", {{"b", kRed}}},
        // Nested: the inner colour ends, the outer one resumes.
        {"<color=#FF0000>a<color=#FFFFFF20>b</color>c</color>d",
         {{"a", kRed}, {"b", kFaintWhite}, {"c", kRed}, {"d", {}}}},
        // Tags need not close; a new one replaces the colour.
        {"<color=#E232E7>Get<color=#7649B6> to", {{"Get", pink}, {" to", violet}}},
        {"a</color>b", {{"ab", {}}}},
        // Not a colour tag: stays as text.
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x", {}}}},
        {"<color=#12345>x", {{"<color=#12345>x", {}}}},
        // Weight tags: bold runs, nesting with colours; a stray closing tag is dropped.
        {"<b>bold</b>", {{"bold", {}, true}}},
        {"a<b>b</b>c", {{"a", {}}, {"b", {}, true}, {"c", {}}}},
        {"<b>x<color=#FF0000>y</color></b>z", {{"x", {}, true}, {"y", kRed, true}, {"z", {}}}},
        {"<color=#FF0000><b>1</b>2</color>", {{"1", kRed, true}, {"2", kRed}}},
        {"a</b>b<b>c", {{"ab", {}}, {"c", {}, true}}},
        {"<bold>x</bold>", {{"<bold>x</bold>", {}}}},
        {"1 < 2 <color=#FF0000", {{"1 < 2 <color=#FF0000", {}}}},
        {"<color=#FF0000></color>", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ParseRichText(c.text), c.runs) << c.text;
    }
    // Stripping removes the tags and joins what is left, colour and weight tags alike.
    EXPECT_EQ(engine::StripRichText("a<color=#FF0000>b</color>c"), "abc");
    EXPECT_EQ(engine::StripRichText("<b>12</b> coins"), "12 coins");
}

// Every byte is 10 px wide, lines 20 px apart.
class FixedMetrics final : public engine::FontMetrics {
  public:
    [[nodiscard]] float TextWidth(std::string_view utf8, int /*pixelSize*/) const override {
        return 10.0f * static_cast<float>(utf8.size());
    }
    [[nodiscard]] float LineHeight(int /*pixelSize*/) const override { return 20; }
};

// Joins the runs of a line, so tests can compare where lines break without regard to how styles
// divide them.
std::vector<std::string> Lines(const engine::TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string text;
        for (const auto& run : line.runs) {
            text += run.text;
        }
        out.push_back(text);
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(TextLayoutTest, BreaksAtNewlinesAndBetweenWords) {
    const FixedMetrics metrics;
    struct Case {
        const char* text;
        std::optional<float> wrap;
        Strings lines;
    };
    // \"one two\" is 7 bytes or 70 px: it fits a wrap of exactly 70 but not 60. The space at a
    // break goes to neither line. A word of 120 px is not cut at a wrap of 50 but gets a line to
    // itself. A final newline opens an empty line, and empty text still has one line.
    const std::vector<Case> cases{
        {"one two three", std::nullopt, {"one two three"}},
        {"one\ntwo", std::nullopt, {"one", "two"}},
        {"one two three", 80.0f, {"one two", "three"}},
        {"one two three", 70.0f, {"one two", "three"}},
        {"one two three", 60.0f, {"one", "two", "three"}},
        {"a verylongword b", 50.0f, {"a", "verylongword", "b"}},
        {"end\n", std::nullopt, {"end", ""}},
        {"", std::nullopt, {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(engine::LayoutText(c.text, 24, true, c.wrap, metrics)), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, RunsKeepTheirColourAndPlaceAcrossAWrap) {
    const FixedMetrics metrics;
    // The wrap falls inside the red run: \"ab cd\" takes 50 of 55 px and \"ab cd ef\" would take
    // 80. The run is therefore split, and both halves must stay red. The size 24.4 is rounded to
    // whole pixels.
    const auto layout = engine::LayoutText("ab <color=#FF0000>cd ef</color> g", 24.4f, true, 55.0f, metrics);
    EXPECT_EQ(layout.pixelSize, 24);
    ASSERT_EQ(Lines(layout), (Strings{"ab cd", "ef g"}));
    const auto& first = layout.lines[0].runs;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].text, "cd");
    EXPECT_EQ(first[1].color, kRed);
    // The run starts after \"ab \", three bytes of 10 px, so the space before a coloured word
    // counts towards its position.
    EXPECT_FLOAT_EQ(first[1].x, 30);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 50);
    const auto& second = layout.lines[1].runs;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].color, kRed);
    EXPECT_EQ(second[1].text, " g");
    // The block is as wide as its widest line, 50 px against 40, and two lines of 20 px high.
    EXPECT_EQ(layout.size, (Vector2{50, 40}));

    // With rich text off, the tag is ordinary text and must come through untouched.
    const auto raw = engine::LayoutText("<color=#FF0000>x", 24, false, std::nullopt, metrics);
    EXPECT_EQ(Lines(raw), (Strings{"<color=#FF0000>x"}));
}

// Bold bytes are 12 px wide: a font with a wider bold face.
class BoldWiderMetrics final : public engine::FontMetrics {
  public:
    [[nodiscard]] float TextWidth(std::string_view utf8, int /*pixelSize*/) const override {
        return 10.0f * static_cast<float>(utf8.size());
    }
    [[nodiscard]] float StyledTextWidth(std::string_view utf8, int pixelSize, bool bold) const override {
        return bold ? 12.0f * static_cast<float>(utf8.size()) : TextWidth(utf8, pixelSize);
    }
    [[nodiscard]] float LineHeight(int /*pixelSize*/) const override { return 20; }
};

TEST(TextLayoutTest, BoldRunsAreMeasuredAndWrappedInTheBoldFace) {
    const BoldWiderMetrics metrics;
    const auto layout = engine::LayoutText("ab <b>cd</b>", 24, true, std::nullopt, metrics);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    // \"ab \" is regular at 3 * 10 = 30 px and \"cd\" is bold at 2 * 12 = 24 px, 54 px together.
    EXPECT_FLOAT_EQ(runs[1].x, 30);
    EXPECT_FLOAT_EQ(runs[1].width, 24);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 54);
    // 50 px hold "ab cd" in the regular face but not in bold.
    EXPECT_EQ(Lines(engine::LayoutText("ab cd", 24, true, 50.0f, metrics)), (Strings{"ab cd"}));
    EXPECT_EQ(Lines(engine::LayoutText("ab <b>cd</b>", 24, true, 50.0f, metrics)), (Strings{"ab", "cd"}));
}

TEST(TextLayoutTest, NineAnchorsPlaceTheBlockInTheBox) {
    const FixedMetrics metrics;
    // Two lines: "abcd" (40 px) and "ab" (20 px), 40 px high, in a 100x100 box around (200, 300).
    const auto layout = engine::LayoutText("abcd\nab", 24, true, std::nullopt, metrics);
    struct Case {
        TextAlign align;
        Vector2 first;   // top-left of line 0
        Vector2 second;  // top-left of line 1
    };
    // The box spans x 150..250 and y 250..350, with y growing upwards. The block is placed
    // vertically as a whole: in the middle its top is at 300 + 20 = 320, and the second line is 20
    // lower. Sideways each line is placed by its own width, so centred lines start at 200 - 20 =
    // 180 and 200 - 10 = 190.
    const std::vector<Case> cases{
        {TextAlign::UpperLeft, {150, 350}, {150, 330}},    {TextAlign::UpperCenter, {180, 350}, {190, 330}},
        {TextAlign::UpperRight, {210, 350}, {230, 330}},   {TextAlign::MiddleLeft, {150, 320}, {150, 300}},
        {TextAlign::MiddleCenter, {180, 320}, {190, 300}}, {TextAlign::MiddleRight, {210, 320}, {230, 300}},
        {TextAlign::LowerLeft, {150, 290}, {150, 270}},    {TextAlign::LowerCenter, {180, 290}, {190, 270}},
        {TextAlign::LowerRight, {210, 290}, {230, 270}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::LineTopLeft(layout, 0, c.align, {200, 300}, {100, 100}), c.first)
            << static_cast<int>(c.align);
        EXPECT_EQ(engine::LineTopLeft(layout, 1, c.align, {200, 300}, {100, 100}), c.second)
            << static_cast<int>(c.align);
    }
    // Without a box the anchor is the point itself.
    EXPECT_EQ(engine::LineTopLeft(layout, 0, TextAlign::LowerRight, {200, 300}, {0, 0}), (Vector2{160, 340}));
}

TEST(FontMeasurerTest, MeasuresWithTheRealFontAndIgnoresTags) {
    // The font comes from the machine, so the test is skipped where it is not installed instead of
    // failing.
    if (!std::filesystem::exists(engine::kDefaultFontPath)) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    const auto measurer = engine::CreateFontTextMeasurer();
    // CreateFontTextMeasurer can return the estimate instead of failing, so the type is checked
    // before any size is trusted to come from the font.
    ASSERT_EQ(dynamic_cast<const engine::ApproximateTextMeasurer*>(measurer.get()), nullptr);
    const Vector2 word = measurer->Measure("Level", 40);
    EXPECT_GT(word.x, 60);
    EXPECT_LT(word.x, 160);
    EXPECT_GE(word.y, 40);
    EXPECT_EQ(measurer->Measure("<color=#FF0000>Level</color>", 40), word);
    EXPECT_LT(measurer->Measure("i", 40).x, measurer->Measure("W", 40).x) << "a proportional font";
    const Vector2 two = measurer->Measure("Level\nLevel", 40);
    EXPECT_FLOAT_EQ(two.x, word.x);
    EXPECT_FLOAT_EQ(two.y, 2 * word.y);
    // One and a half words of width hold one word but not two, so the three words take three
    // lines.
    const Vector2 wrapped = measurer->MeasureWrapped("Level Level Level", 40, word.x * 1.5f);
    EXPECT_FLOAT_EQ(wrapped.y, 3 * word.y);

    // A missing font falls back to the estimate.
    const auto fallback = engine::CreateFontTextMeasurer("/nonexistent/font.ttf");
    EXPECT_NE(dynamic_cast<const engine::ApproximateTextMeasurer*>(fallback.get()), nullptr);
}

}  // namespace
