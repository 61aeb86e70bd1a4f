#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace game {

// Shapes placed in the board's world and handed to the renderer in screen pixels, through the
// main camera: boxes with rounded corners and a vertical blend, discs, ellipses, rings, triangles
// and text. Sizes are world units; angles degrees counter-clockwise.
class BoardPainter {
  public:
    BoardPainter(const engine::Camera& camera, engine::DrawList& out) : camera_(camera), out_(out) {}

    struct Box {
        engine::Vector3 centre;
        engine::Vector2 size;
        engine::Color color;
        // Top of the box when blended; none: one colour.
        std::optional<engine::Color> top;
        // World units: bottom-left, bottom-right, top-right, top-left.
        std::array<float, 4> radii{};
        float rotation = 0;
        int order = 0;
    };
    void Draw(const Box& box);
    void Rect(engine::Vector3 centre, engine::Vector2 size, engine::Color color, int order, float radius = 0,
              float rotation = 0);
    void Ellipse(engine::Vector3 centre, engine::Vector2 size, engine::Color color, int order,
                 float rotation = 0);
    void Disc(engine::Vector3 centre, float diameter, engine::Color color, int order) {
        Ellipse(centre, {diameter, diameter}, color, order);
    }
    // A ring `thickness` wide inside the ellipse; `sweep` below 1 draws only that share of it,
    // from `origin` (0 bottom, 1 right, 2 top, 3 left) round the given way.
    void Ring(engine::Vector3 centre, engine::Vector2 size, float thickness, engine::Color color, int order,
              float rotation = 0, float sweep = 1, int origin = 0, bool clockwise = true);
    // A triangle with its tip at `apex`, pointing along `direction`, `length` long and `width`
    // wide at its base.
    void Triangle(engine::Vector3 apex, float width, float length, float direction, engine::Color color,
                  int order);
    // Bold text `height` tall centred on the point, over a soft shadow when one is given.
    void Text(engine::Vector3 centre, const std::string& text, float height, engine::Color color, int order,
              std::optional<engine::Color> shadow = std::nullopt);

    // Pixels per world unit at a point.
    [[nodiscard]] float Scale(engine::Vector3 at) const;
    [[nodiscard]] const engine::Camera& Camera() const { return camera_; }

  private:
    const engine::Camera& camera_;
    engine::DrawList& out_;
};

// Colours lighter or darker by a share, alpha kept.
engine::Color Lighter(engine::Color c, float t);
engine::Color Darker(engine::Color c, float t);
// A point turned about the origin.
engine::Vector3 Turned(engine::Vector3 v, float degrees);

}  // namespace game
