/*
 * Fits the camera to a field measured in cells and keeps a chosen board point at a fixed height on
 * the screen. A level or a zoom step gives a field size, which becomes half-extents, then an
 * orthographic size, and then a camera position. The position depends on the size, so each resize
 * places the camera again. Until a focus is set, the camera's position is left alone.
 */
#include "game/board/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace game {

// Takes the larger of the two needs. With 4 across, 6 up and an aspect of 0.5, the width needs 4
// and the height 3, so the result is 4. An aspect of zero or less falls back to the target one.
float CameraControllerBase::FitSize(float horSize, float vertSize, float aspect) {
    const float used = std::min(aspect > 0 ? aspect : TargetAspect, TargetAspect);
    return std::max(horSize * 0.5f / used, vertSize * 0.5f);
}

// Looks the camera up again whenever the handle is empty, preferring one on this object to the
// main camera. The result may still be null, so callers check it.
engine::Camera* CameraControllerBase::Cam() {
    if (cam_.Get() == nullptr) {
        engine::Camera* own = gameObject().GetComponent<engine::Camera>();
        cam_ = own != nullptr ? own : engine::Camera::main();
    }
    return cam_.Get();
}

void CameraControllerBase::SetSize(float horSize, float vertSize) {
    engine::Camera* camera = Cam();
    if (camera == nullptr) {
        return;
    }
    camera->orthographic = true;
    camera->orthographicSize = FitSize(horSize, vertSize, camera->aspect()) * fieldUnit;
    PlaceCamera();
}

void CameraControllerBase::SetFocus(engine::Vector2 world, float screenShare) {
    focus_ = world;
    focusShare_ = screenShare;
    PlaceCamera();
}

void CameraControllerBase::PlaceCamera() {
    engine::Camera* camera = Cam();
    if (camera == nullptr || !focus_) {
        return;
    }
    // The view is twice this tall. With size 10 and share 0.6 the camera sits 2 below the focus,
    // which puts the focus 12 of 20 units up.
    const float size = camera->orthographicSize;
    const engine::Vector3 at = camera->transform().position();
    // Far enough in front of the board to see pieces lifted towards it.
    camera->transform().SetPosition(
        {focus_->x, focus_->y + (0.5f - focusShare_) * 2 * size, std::min(at.z, -10.0f)});
}

void CameraController::SetSettingsFrom(const CameraControllerBase& origin) {
    // Settings from the other kind of controller are ignored.
    if (const auto* same = dynamic_cast<const CameraController*>(&origin)) {
        minHorSize = same->minHorSize;
        fieldUnit = same->fieldUnit;
    }
}

void CameraController::SetCamSize(float targetFieldW, float targetFieldH) {
    // A 6 by 6 field with no minimum gives 3.15 across and 6.25 up; the constants are room around
    // the cells.
    SetSize(std::max(minHorSize, targetFieldW * 0.5f + 0.15f), (targetFieldH + 2.5f + 4) * 0.5f);
}

void CameraController::PrepareForLevel(const LevelInfo& level) {
    // Smaller levels are framed as if they had the default size, so their cells don't grow to fill
    // the screen.
    targetFieldW_ = std::max(level.FieldWidth, DefaultTargetFieldW);
    targetFieldH_ = std::max(level.FieldHeight, DefaultTargetFieldH);
    zoomOutFieldW_ = targetFieldW_ + DefaultZoomDiff;
    zoomOutFieldH_ = targetFieldH_ + DefaultZoomDiff;
    zooming_ = false;
    SetCamSize(static_cast<float>(targetFieldW_), static_cast<float>(targetFieldH_));
}

void CameraController::StartZoom(engine::Vector2 from, engine::Vector2 to) {
    // A zoom still running ends where it was going first.
    if (zooming_) {
        SetCamSize(zoomTo_.x, zoomTo_.y);
    }
    zooming_ = true;
    zoomFrom_ = from;
    zoomTo_ = to;
    zoomStart_ = engine().time().time;
}

void CameraController::ZoomOut() {
    StartZoom(TargetField(), ZoomOutField());
}

void CameraController::RestoreView() {
    StartZoom(ZoomOutField(), TargetField());
}

void CameraController::Update() {
    const engine::Vector2 screen{static_cast<float>(engine().screen().width),
                                 static_cast<float>(engine().screen().height)};
    // The first update also enters here, because no size is stored yet, so listeners get one call
    // at the start.
    if (!lastScreenSize_ || *lastScreenSize_ != screen) {
        lastScreenSize_ = screen;
        SetCamSize(static_cast<float>(targetFieldW_), static_cast<float>(targetFieldH_));
        OnScreenResolutionChanged.Invoke();
    }
    if (!zooming_) {
        return;
    }
    const auto t = static_cast<float>((engine().time().time - zoomStart_) / kZoomDuration);
    // OutBack goes past 1 before settling, so the field briefly overshoots its goal. Clamping the
    // time makes the last step land exactly on it.
    const float r = engine::tween::EvaluateEase(engine::tween::Ease::OutBack, std::clamp(t, 0.0f, 1.0f));
    const engine::Vector2 field = zoomFrom_ + (zoomTo_ - zoomFrom_) * r;
    SetCamSize(field.x, field.y);
    if (t >= 1) {
        zooming_ = false;
    }
}

void CameraControllerIsometric::SetSettingsFrom(const CameraControllerBase& origin) {
    if (const auto* same = dynamic_cast<const CameraControllerIsometric*>(&origin)) {
        minHorSize = same->minHorSize;
        fieldUnit = same->fieldUnit;
    }
}

void CameraControllerIsometric::PrepareForLevel(const LevelInfo& level) {
    constexpr float kSqrt2 = 1.4142135f;
    const auto w = static_cast<float>(level.FieldWidth);
    const auto h = static_cast<float>(level.FieldHeight);
    SetSize(std::max(minHorSize, (w * 0.5f + 0.5f) * kSqrt2), (0.5f * h + 0.35f * h) * kSqrt2);
}

}  // namespace game
