#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

// A rectangle in screen pixels, origin at the bottom left, y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] Vector2 center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x);
        const float y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width);
        const float y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
};

// The game ships no artwork: everything is drawn from these shapes.
enum class ShapeKind : std::uint8_t {
    Rect,     // box with per-corner radii (0: sharp); covers rounded rectangles and part blobs
    Ellipse,  // fills the box; a circle when square
    Ring,     // ellipse outline of `thickness`
    Text,
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

enum class TextAlign : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// One thing to draw, already in screen pixels.
struct DrawCommand {
    ShapeKind kind = ShapeKind::Rect;
    Vector2 center;                      // screen px
    Vector2 size;                        // screen px, before rotation
    float rotation = 0;                  // degrees, counter-clockwise on screen
    std::array<float, 4> cornerRadii{};  // px: bottom-left, bottom-right, top-right, top-left
    float thickness = 0;                 // Ring
    Color color = Color::White();
    // A vertical blend in the shape's own frame: `color` at the bottom of the box, this at its top.
    std::optional<Color> topColor;

    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
    int fillOrigin =
        0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, clockwise
    bool fillClockwise = true;  // Radial: the sweep's turn; origins 0 bottom, 1 right, 2 top, 3 left

    std::string text;     // Text: UTF-8, may hold "<color=#RRGGBBAA>…</color>" tags when richText
    float fontSize = 24;  // px
    TextAlign align = TextAlign::MiddleCenter;
    bool richText = true;
    bool wrap = false;  // wrap inside `size`

    std::optional<Rect> clip;  // scissor, screen px

    // Sorting: layer first (world 0 before screen-space UI 1), then order, then depth
    // (farther first), then submission order.
    int layer = 0;
    int sortingOrder = 0;
    float depth = 0;
    std::uint32_t sequence = 0;
};

class DrawList {
  public:
    void Add(DrawCommand command) {
        command.sequence = static_cast<std::uint32_t>(commands_.size());
        commands_.push_back(std::move(command));
    }
    void Clear() { commands_.clear(); }
    void Sort() {
        // Keys sort in a fraction of the time whole commands take to move about; each command
        // then moves once. The sequence makes the order total, so a plain sort is stable.
        keys_.clear();
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            const DrawCommand& c = commands_[i];
            keys_.push_back({c.layer, c.sortingOrder, c.depth, c.sequence, static_cast<std::uint32_t>(i)});
        }
        std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
            if (a.layer != b.layer) {
                return a.layer < b.layer;
            }
            if (a.sortingOrder != b.sortingOrder) {
                return a.sortingOrder < b.sortingOrder;
            }
            if (a.depth != b.depth) {
                return a.depth > b.depth;
            }
            return a.sequence < b.sequence;
        });
        bool inOrder = true;
        for (std::size_t i = 0; i < keys_.size() && inOrder; ++i) {
            inOrder = keys_[i].index == i;
        }
        if (inOrder) {
            return;
        }
        sorted_.clear();
        sorted_.reserve(commands_.size());
        for (const Key& k : keys_) {
            sorted_.push_back(std::move(commands_[k.index]));
        }
        commands_.swap(sorted_);
    }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return commands_; }

  private:
    struct Key {
        int layer;
        int sortingOrder;
        float depth;
        std::uint32_t sequence;
        std::uint32_t index;  // where the command is before sorting
    };
    std::vector<DrawCommand> commands_;
    std::vector<Key> keys_;
    std::vector<DrawCommand> sorted_;  // the last order, kept for its room
};

// Text size in pixels for layout, from the same font the renderer draws with. Rich-text colour
// tags take no room.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    [[nodiscard]] virtual Vector2 Measure(std::string_view text, float fontSize) const = 0;
    // The size when words wrap at `maxWidth`, as a command with `wrap` set draws it.
    [[nodiscard]] virtual Vector2 MeasureWrapped(std::string_view text, float fontSize,
                                                 float /*maxWidth*/) const {
        return Measure(text, fontSize);
    }
};

}  // namespace engine
