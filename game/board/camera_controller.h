#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "game/board/timed_value.h"
#include "game/levels/level_info.h"

namespace game {

// Sizes the level's orthographic camera so that the board and the room around it fit the screen
// held upright, whatever the board and the screen. Sizes are worked out in the units of the
// designed fit (a cell is a fraction of one) and then taken into the board's own units, where a
// cell is one.
class CameraControllerBase : public engine::Behaviour {
  public:
    static constexpr float TargetAspect = 0.5625f;
    // Board units per unit of the designed fit: how big a cell is next to the fit's room.
    static constexpr float kDefaultFieldUnit = 2.65f;

    engine::Event<> OnScreenResolutionChanged;
    float fieldUnit = kDefaultFieldUnit;

    virtual void SetSettingsFrom(const CameraControllerBase& origin) = 0;
    virtual void PrepareForLevel(const LevelInfo& level) = 0;
    virtual void ZoomOut() {}
    virtual void RestoreView() {}

    // Half the visible height that shows at least `horSize` across and `vertSize` up; screens
    // wider than 9:16 are fitted as if they were 9:16.
    [[nodiscard]] static float FitSize(float horSize, float vertSize, float aspect);
    void SetSize(float horSize, float vertSize);
    // Keeps the board point `world` at `screenShare` of the screen's height from the bottom.
    void SetFocus(engine::Vector2 world, float screenShare);
    [[nodiscard]] engine::Camera* Cam();

  protected:
    void PlaceCamera();

  private:
    engine::Handle<engine::Camera> cam_;
    std::optional<engine::Vector2> focus_;
    float focusShare_ = 0.5f;
};

class CameraController final : public CameraControllerBase {
  public:
    static constexpr int DefaultTargetFieldW = 6;
    static constexpr int DefaultTargetFieldH = 6;
    static constexpr int DefaultZoomDiff = 2;
    static constexpr float kZoomDuration = 1;

    float minHorSize = 0;

    void SetSettingsFrom(const CameraControllerBase& origin) override;
    void PrepareForLevel(const LevelInfo& level) override;
    void ZoomOut() override;
    void RestoreView() override;
    // The fit for any field: `w` cells across, `h` up, with the room around it.
    void SetCamSize(float targetFieldW, float targetFieldH);

    void Update() override;

    [[nodiscard]] engine::Vector2 TargetField() const {
        return {static_cast<float>(targetFieldW_), static_cast<float>(targetFieldH_)};
    }
    [[nodiscard]] engine::Vector2 ZoomOutField() const {
        return {static_cast<float>(zoomOutFieldW_), static_cast<float>(zoomOutFieldH_)};
    }

  private:
    void StartZoom(engine::Vector2 from, engine::Vector2 to);

    int targetFieldW_ = DefaultTargetFieldW;
    int targetFieldH_ = DefaultTargetFieldH;
    int zoomOutFieldW_ = DefaultTargetFieldW + DefaultZoomDiff;
    int zoomOutFieldH_ = DefaultTargetFieldH + DefaultZoomDiff;
    std::optional<engine::Vector2> lastScreenSize_;
    // The running zoom: from one field to another, r from 0 to 1 on the game clock.
    bool zooming_ = false;
    engine::Vector2 zoomFrom_;
    engine::Vector2 zoomTo_;
    double zoomStart_ = 0;
};

// The fit of a board seen at an angle: no minimum field, no zoom, no watch of the screen.
class CameraControllerIsometric final : public CameraControllerBase {
  public:
    float minHorSize = 0;

    void SetSettingsFrom(const CameraControllerBase& origin) override;
    void PrepareForLevel(const LevelInfo& level) override;
};

}  // namespace game
