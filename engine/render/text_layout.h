#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// A stretch of text in one colour and weight; no colour means the label's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits "<color=#RRGGBB>", "<color=#RRGGBBAA>" (also #RGB, #RGBA, a quoted value and a few colour
// names) ... "</color>" and "<b>" ... "</b>" into runs. Tags nest; an unclosed tag lasts to the end,
// a stray closing tag is dropped, and anything that is not a well-formed tag stays as text.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its colour tags.
std::string StripRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name.
std::optional<Color> ParseHtmlColor(std::string_view value);

// Widths of the font the text is drawn with.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    [[nodiscard]] virtual float TextWidth(std::string_view utf8, int pixelSize) const = 0;
    // In the bold face when `bold`; fonts without one measure the regular face.
    [[nodiscard]] virtual float StyledTextWidth(std::string_view utf8, int pixelSize, bool /*bold*/) const {
        return TextWidth(utf8, pixelSize);
    }
    [[nodiscard]] virtual float LineHeight(int pixelSize) const = 0;
};

// Font size in px as the fonts are opened: whole pixels, within sane bounds.
int FontPixelSize(float fontSize);

struct LaidOutRun {
    std::string text;
    std::optional<Color> color;
    float x = 0;  // from the line's left
    float width = 0;
    bool bold = false;
};

struct LaidOutLine {
    std::vector<LaidOutRun> runs;
    float width = 0;
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    int pixelSize = 0;
    float lineHeight = 0;
    Vector2 size;  // of the whole block
};

// Breaks the text into lines at '\n' and, with a wrap width, between words (a word longer than
// the width keeps a line of its own).
TextLayout LayoutText(std::string_view text, float fontSize, bool richText, std::optional<float> wrapWidth,
                      const FontMetrics& metrics);

// Top-left corner (screen px, y up) of a line when the block is aligned inside the box around
// `center`; a box of size zero anchors the block at the point.
Vector2 LineTopLeft(const TextLayout& layout, std::size_t line, TextAlign align, Vector2 center, Vector2 box);

}  // namespace engine
