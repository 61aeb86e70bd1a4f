#pragma once

#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

// Where content sits in its box; the same nine places as text alignment, in the same order.
using TextAnchor = TextAlign;

enum class Axis { Horizontal = 0, Vertical = 1 };

// Padding inside a layout group, in canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    [[nodiscard]] float horizontal() const { return left + right; }
    [[nodiscard]] float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Component `axis` (0: x, 1: y) of a vector.
constexpr float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
constexpr void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

constexpr Vector2 Scale2(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A colour from 0xRRGGBB or 0xRRGGBBAA written as in a design tool.
constexpr Color Rgb(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// UTF-8 <-> code points; malformed bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

// The text without the rich-text tags the renderer understands (<color=…>, <b>, <i>, <size=…>).
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
