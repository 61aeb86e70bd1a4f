#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/board/camera_controller.h"
#include "game/board/color_scheme.h"
#include "game/records/prefs/player_prefs_values.h"

namespace game {

// The level scene's provider of the board's look: it holds the schemes, keeps which one the
// player chose ("ColorSchemeIndex"), answers every request for a material, colour or template
// from the current scheme, and puts the scheme's own camera controller on the level camera when
// it has one.
class ColorsManager final : public engine::Behaviour {
  public:
    static constexpr const char* kIndexKey = "ColorSchemeIndex";

    // The running level scene's manager; none outside it.
    static ColorsManager* Instance();

    // Set before the manager wakes; an empty list takes the shipped schemes.
    std::vector<ColorScheme> colorSchemes;
    engine::Color cellBackFailColor{0.64f, 0.19f, 0.29f, 1};

    // Reads the stored index (kept in range) and sets the camera up.
    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] const ColorScheme& GetCurrentScheme() const;
    [[nodiscard]] int GetCurrentIndex() const { return index_; }
    // Steps the stored index round the schemes; the look changes on the next scene load.
    void ChangeColorSchemeIndex(int amount);
    [[nodiscard]] CameraControllerBase* GetCamController() const { return camController_.Get(); }
    [[nodiscard]] engine::Color GetCellBackFailColor() const { return cellBackFailColor; }

    // Per colour id, wrapping round the scheme's lists; the any-colour id has no part material.
    [[nodiscard]] const engine::Material& ObtainBlompMaterial(int colorId) const;
    [[nodiscard]] const engine::Material& ObtainBlompHighlightMaterial(int colorId) const;
    [[nodiscard]] const engine::Material* ObtainBlompMergeParticleMaterials(int colorId) const;
    [[nodiscard]] engine::Color ObtainBlompTargetSprite(int colorId) const;
    [[nodiscard]] const engine::Material& ObtainRocketTopMaterial(int colorId) const {
        return ObtainBlompMaterial(colorId);
    }

    // The stored index kept in range of `count` schemes: a stored 5 of three is 2.
    [[nodiscard]] static int Wrap(int index, int count);

  private:
    void SetUpCamera();

    int index_ = 0;
    std::unique_ptr<prefs::PlayerPrefsNonNegativeIntValue> stored_;
    engine::Handle<CameraControllerBase> camController_;
};

// The lookups above on any scheme, for views drawn without a manager.
[[nodiscard]] const engine::Material& SchemePart(const ColorScheme& scheme, int colorId);

}  // namespace game
