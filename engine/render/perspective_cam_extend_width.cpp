/*
 * Sets the sibling camera's vertical field of view each frame from a horizontal one and the
 * smaller of the designed and current aspect ratios.
 */
#include "engine/render/perspective_cam_extend_width.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace engine {

float PerspectiveCamExtendWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    const float halfAcross = std::tan(hFovInDeg * 0.5f * mathf::Deg2Rad);
    return 2 * std::atan(halfAcross / aspectRatio) * mathf::Rad2Deg;
}

void PerspectiveCamExtendWidth::Awake() {
    if (defaultResolution.x > 0 && defaultResolution.y > 0) {
        targetAspect_ = defaultResolution.x / defaultResolution.y;
    }
}

void PerspectiveCamExtendWidth::Update() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr || camera->aspect() <= 0) {
        return;
    }
    camera->fieldOfView = CalcVerticalFov(targetFov, std::min(targetAspect_, camera->aspect()));
}

}  // namespace engine
