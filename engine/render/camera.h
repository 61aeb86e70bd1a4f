#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// A half-line; the direction is kept at unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0; the normal is kept at unit length.
struct Plane {
    Vector3 normal;
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Through three points, the normal by the left-hand rule (clockwise when seen from its side).
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

    [[nodiscard]] float GetDistanceToPoint(Vector3 point) const {
        return Vector3::Dot(normal, point) + distance;
    }
    [[nodiscard]] bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0; }
    [[nodiscard]] Vector3 ClosestPointOnPlane(Vector3 point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    [[nodiscard]] Plane flipped() const { return Plane(-normal, -distance); }

    // Distance along the ray to the plane in `enter`. False when the ray is parallel (enter 0) or
    // the plane lies behind its origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const;
};

// Looks along its transform's forward (+z), y up, left-handed. The visible height is
// 2 * orthographicSize world units, or fieldOfView degrees (vertical) in perspective; the width
// follows the screen's aspect. Screen points are pixels from the bottom left, y up; viewport
// points run 0..1; in both, z is the distance in front of the camera in world units.
class Camera : public Behaviour {
  public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{24.0f / 255, 26.0f / 255, 38.0f / 255, 1};
    // The camera Camera::main() prefers.
    bool taggedMain = false;

    // The first enabled camera tagged main, else the first enabled camera; null when none is.
    static Camera* main();

    // Width over height: the screen's unless set.
    [[nodiscard]] float aspect() const;
    void SetAspect(float value) { aspectOverride_ = value; }
    void ResetAspect() { aspectOverride_.reset(); }
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (its z is ignored).
    [[nodiscard]] Ray ScreenPointToRay(Vector3 screen) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector3 viewport) const;

    // World units per pixel at a distance in front of the camera.
    [[nodiscard]] float WorldUnitsPerPixel(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] float HalfHeightAt(float distance) const;
    std::optional<float> aspectOverride_;
};

}  // namespace engine
