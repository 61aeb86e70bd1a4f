#pragma once

#include <optional>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

namespace engine {

// Where a rectangle of a transform's local xy plane lands on screen.
struct ScreenQuad {
    Vector2 center;         // px
    Vector2 size;           // px, before rotation
    float rotation = 0;     // degrees, counter-clockwise
    float depth = 0;        // in front of the camera, world units
    Vector2 pixelsPerUnit;  // px per local unit along the local x and y axes
    bool mirrored = false;  // a negative scale turned it over
};

// The local rectangle of `size` centred on the transform; nothing when it lies outside the
// camera's near and far planes or collapses to a line. A tilted view is taken as a rectangle.
std::optional<ScreenQuad> ProjectQuad(const Camera& camera, const Transform& transform, Vector2 size);

// A world point and a world length at it, in px; nothing outside the near and far planes.
struct ScreenDot {
    Vector2 center;
    float diameter = 0;
    float depth = 0;
};
std::optional<ScreenDot> ProjectDot(const Camera& camera, Vector3 world, float diameter);

}  // namespace engine
