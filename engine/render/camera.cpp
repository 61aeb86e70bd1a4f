/*
 * Converts points between world, viewport and screen space and turns screen points into rays.
 * Everything goes through viewport space, and both world conversions scale by HalfHeightAt, which
 * keeps them inverse to each other. Enabled cameras register with the render world, where main()
 * looks them up.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/transform.h"

namespace engine {

// Solves Dot(normal, origin + direction * enter) + distance = 0. For the plane y = 0 and a ray
// from y = 3 straight down, vdot is -1 and ndot -3, so enter is 3. An origin on the plane gives 0
// and returns false.
bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float vdot = Vector3::Dot(ray.direction, normal);
    const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    // Parallel only when the dot is zero to within rounding of itself.
    if (std::abs(vdot) < std::max(1e-6f * std::abs(vdot), 8 * std::numeric_limits<float>::denorm_min())) {
        enter = 0;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0;
}

Camera* Camera::main() {
    return Engine::Current().renderWorld().mainCamera();
}

float Camera::aspect() const {
    if (aspectOverride_) {
        return *aspectOverride_;
    }
    const auto& screen = engine().screen();
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

int Camera::pixelWidth() const {
    return engine().screen().width;
}
int Camera::pixelHeight() const {
    return engine().screen().height;
}

// In perspective a negative distance gives a negative half height, so points behind the camera
// come out mirrored about the centre of the view. At 60 degrees and distance 10 the result is
// about 5.77.
float Camera::HalfHeightAt(float distance) const {
    if (orthographic) {
        return orthographicSize;
    }
    return distance * std::tan(fieldOfView * 0.5f * mathf::Deg2Rad);
}

float Camera::WorldUnitsPerPixel(float distance) const {
    const int h = pixelHeight();
    // An orthographic size of 5 on a screen 1000 pixels high gives 0.01.
    return h > 0 ? 2 * HalfHeightAt(distance) / static_cast<float>(h) : 0;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = t.rotation().Inverse() * (world - t.position());
    float depth = local.z;
    if (!orthographic && std::abs(depth) < 1e-7f) {
        // Keeps the division below finite for a point level with the camera, on the side it was
        // on. The returned z is still the true depth.
        depth = std::copysign(1e-7f, depth);
    }
    const float halfH = HalfHeightAt(depth);
    const float halfW = halfH * aspect();
    return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfH = HalfHeightAt(viewport.z);
    const float halfW = halfH * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    // At least 1, so a screen without size does not divide by zero.
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) {
        return Ray(onNear, transform().rotation() * Vector3::Forward());
    }
    // Perspective rays fan out from the camera's position, so nearClipPlane must not be 0, where
    // both points coincide and leave no direction. Distances along the ray count from the near
    // plane.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    engine().renderWorld().RegisterCamera(*this);
}
void Camera::OnDisable() {
    engine().renderWorld().UnregisterCamera(*this);
}

}  // namespace engine
