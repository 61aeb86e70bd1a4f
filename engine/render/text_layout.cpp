/*
 * Turns a string, with or without colour and weight tags, into measured lines and places each line
 * in a box. Parsing yields runs of one style, which are cut into words, spaces and newlines; the
 * layout loop picks line breaks among these tokens, and each finished line is gathered back into
 * runs with x offsets. Placement then works from the stored line widths and block height. Tokens
 * are views into the runs, so the runs must outlive them.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Returns -1 for a character that is no hex digit, which makes the colour parser reject the whole
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative values other than EOF,
               // which a plain char above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

struct Tag {
    std::size_t length = 0;  // 0: no tag here
    bool closing = false;
    Color color;
    bool bold = false;  // a weight tag rather than a colour tag
};

// A colour or weight tag starting at text[at] == '<'.
Tag ReadTag(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('>', at);
    // Without a closing '>' the '<' is ordinary text.
    if (end == std::string_view::npos) {
        return {};
    }
    const std::string_view inner = text.substr(at + 1, end - at - 1);
    if (EqualsIgnoreCase(inner, "/color")) {
        return {end - at + 1, true, {}};
    }
    if (EqualsIgnoreCase(inner, "b") || EqualsIgnoreCase(inner, "/b")) {
        // Both spellings share this branch, so the length tells them apart: "/b" has two
        // characters and closes.
        return {end - at + 1, inner.size() == 2, {}, true};
    }
    if (!StartsWithIgnoreCase(inner, "color=")) {
        return {};
    }
    std::string_view value = inner.substr(6);
    // Quotes are optional but must match. The size check keeps a lone quote from counting as both
    // the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    const auto color = ParseHtmlColor(value);
    // An unknown colour makes the whole tag plain text, so it stays visible in the output.
    if (!color) {
        return {};
    }
    return {end - at + 1, false, *color};
}

// Extends the last run when the style is unchanged, so "a<b></b>b" gives the single run "ab": the
// empty piece between the tags is dropped and "b" joins "a".
void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color, bool bold) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().color == color && runs.back().bold == bold) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), color, bold});
    }
}

}  // namespace

// Accepts a listed name in any letter case, or '#' with 3, 4, 6 or 8 hex digits; anything else
// gives no value.
std::optional<Color> ParseHtmlColor(std::string_view value) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr std::array<Named, 8> kNames{{
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.627f, 0.125f, 0.941f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    }};
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() != '#') {
        for (const auto& named : kNames) {
            if (EqualsIgnoreCase(named.name, value)) {
                return named.color;
            }
        }
        return std::nullopt;
    }
    const std::string_view hex = value.substr(1);
    // Alpha starts at 255, so the forms with 3 or 6 digits, which never write it, come out opaque.
    std::array<int, 4> channel{0, 0, 0, 255};
    if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = HexDigit(hex[2 * i]);
            const int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            channel[i] = hi * 16 + lo;
        }
    } else if (hex.size() == 3 || hex.size() == 4) {
        for (std::size_t i = 0; i < hex.size(); ++i) {
            const int d = HexDigit(hex[i]);
            if (d < 0) {
                return std::nullopt;
            }
            // Multiplying by 17 doubles the digit: 8 becomes 136, the same as "88", and f becomes
            // 255.
            channel[i] = d * 17;
        }
    } else {
        return std::nullopt;
    }
    return Color{static_cast<float>(channel[0]) / 255.0f, static_cast<float>(channel[1]) / 255.0f,
                 static_cast<float>(channel[2]) / 255.0f, static_cast<float>(channel[3]) / 255.0f};
}

// Colours nest through a stack, so closing one restores the colour outside it; weight needs only a
// depth count. For "a<color=red>b</color>c" the result is three runs, with only "b" coloured.
std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    int boldDepth = 0;
    const auto current = [&stack]() -> std::optional<Color> {
        return stack.empty() ? std::nullopt : std::optional<Color>(stack.back());
    };
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const Tag tag = ReadTag(text, i);
        if (tag.length == 0) {
            // Stepping one character leaves the '<' in the pending text and lets a tag start right
            // after it: "<<b>x" gives a plain "<" and then a bold "x".
            ++i;
            continue;
        }
        // The pending text must be added before the tag changes the state, since it belongs to the
        // style in force until now.
        Append(runs, text.substr(plainStart, i - plainStart), current(), boldDepth > 0);
        if (tag.bold) {
            // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
            boldDepth = tag.closing ? std::max(boldDepth - 1, 0) : boldDepth + 1;
        } else if (tag.closing) {
            if (!stack.empty()) {
                stack.pop_back();
            }
        } else {
            stack.push_back(tag.color);
        }
        i += tag.length;
        plainStart = i;
    }
    // Adds the text after the last tag; a tag left open applies up to the end.
    Append(runs, text.substr(plainStart), current(), boldDepth > 0);
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text)) {
        out += run.text;
    }
    return out;
}

// Rounds to whole pixels within 1..512: 12.5 gives 13, and zero, negative or non-finite sizes give
// 1.
int FontPixelSize(float fontSize) {
    if (!std::isfinite(fontSize)) {
        return 1;
    }
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
}

namespace {

// A word or a run of spaces, in one colour.
struct Token {
    std::string_view text;
    std::optional<Color> color;
    bool space = false;
    bool newline = false;
    bool bold = false;
};

// A token never crosses a run, so a word whose style changes midway becomes two tokens. Only ' '
// counts as a space; a tab is part of a word.
std::vector<Token> Tokenise(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const auto& run : runs) {
        const std::string_view s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({s.substr(i, 1), run.color, false, true, run.bold});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) {
                ++j;
            }
            tokens.push_back({s.substr(i, j - i), run.color, space, false, run.bold});
            i = j;
        }
    }
    return tokens;
}

// Gathers the tokens of one line into runs of one colour, measured as they will be drawn.
LaidOutLine MakeLine(const std::vector<Token>& tokens, std::size_t begin, std::size_t end, int px,
                     const FontMetrics& metrics) {
    // Spaces at the end of a wrapped line take no room.
    while (end > begin && tokens[end - 1].space) {
        --end;
    }
    LaidOutLine line;
    for (std::size_t i = begin; i < end; ++i) {
        if (!line.runs.empty() && line.runs.back().color == tokens[i].color &&
            line.runs.back().bold == tokens[i].bold) {
            line.runs.back().text.append(tokens[i].text);
        } else {
            line.runs.push_back({std::string(tokens[i].text), tokens[i].color, 0, 0, tokens[i].bold});
        }
    }
    // Widths are measured after merging, on each run's full text, and each run starts where the
    // previous one ends.
    float x = 0;
    for (auto& run : line.runs) {
        run.x = x;
        run.width = metrics.StyledTextWidth(run.text, px, run.bold);
        x += run.width;
    }
    line.width = x;
    return line;
}

}  // namespace

// Always returns at least one line: empty text gives one line without runs, zero wide and one line
// height tall.
TextLayout LayoutText(std::string_view text, float fontSize, bool richText, std::optional<float> wrapWidth,
                      const FontMetrics& metrics) {
    TextLayout layout;
    layout.pixelSize = FontPixelSize(fontSize);
    layout.lineHeight = metrics.LineHeight(layout.pixelSize);
    const int px = layout.pixelSize;

    const std::vector<TextRun> runs =
        richText ? ParseRichText(text) : std::vector<TextRun>{{std::string(text), {}}};
    const std::vector<Token> tokens = Tokenise(runs);

    // A missing, zero or negative wrap width leaves newlines as the only breaks.
    const bool wrap = wrapWidth.has_value() && *wrapWidth > 0;
    std::size_t lineStart = 0;
    float lineWidth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.newline) {
            // The newline token is left out of both lines, so "a\n" gives "a" and an empty second
            // line.
            layout.lines.push_back(MakeLine(tokens, lineStart, i, px, metrics));
            lineStart = i + 1;
            lineWidth = 0;
            continue;
        }
        if (!wrap) {
            continue;
        }
        // A break goes before a word; the spaces before it end the last line and take no room.
        const float w = metrics.StyledTextWidth(t.text, px, t.bold);
        // With a wrap width of 50, words 30 wide and a space of 5, the second word would reach 65
        // and moves down. Requiring a token before it on the line keeps an overlong first word
        // from leaving an empty line above.
        if (!t.space && lineWidth + w > *wrapWidth && i > lineStart) {
            layout.lines.push_back(MakeLine(tokens, lineStart, i, px, metrics));
            lineStart = i;
            lineWidth = 0;
        }
        lineWidth += w;
    }
    layout.lines.push_back(MakeLine(tokens, lineStart, tokens.size(), px, metrics));

    float width = 0;
    for (const auto& line : layout.lines) {
        width = std::max(width, line.width);
    }
    layout.size = {width, layout.lineHeight * static_cast<float>(layout.lines.size())};
    return layout;
}

// Gives the line's top left corner with y up. The alignment value splits into column and row: 5 is
// column 2, row 1, so right and middle. A line index past the end counts as zero wide.
Vector2 LineTopLeft(const TextLayout& layout, std::size_t line, TextAlign align, Vector2 center,
                    Vector2 box) {
    const int a = static_cast<int>(align);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    const float left = center.x - box.x / 2;
    const float top = center.y + box.y / 2;
    const float lineWidth = line < layout.lines.size() ? layout.lines[line].width : 0;

    const float x = column == 0   ? left
                    : column == 1 ? left + (box.x - lineWidth) / 2
                                  : left + box.x - lineWidth;
    // For a middle row, a box 100 high centred on y = 0 with a block 40 high has its top at 50 and
    // the block's top at 50 - 30 = 20. A block taller than the box sticks out equally above and
    // below.
    const float blockTop = row == 0   ? top
                           : row == 1 ? top - (box.y - layout.size.y) / 2
                                      : top - box.y + layout.size.y;
    return {x, blockTop - layout.lineHeight * static_cast<float>(line)};
}

}  // namespace engine
