/*
 * Keeps the chosen scheme index and answers colour lookups from the scheme it selects. Awake
 * registers the instance, fills an empty scheme list, wraps the stored index into range and only
 * then sets up the camera, which already reads the current scheme. Colour ids wrap round the
 * scheme's lists, so ids beyond the end repeat earlier entries.
 */
#include "game/board/colors_manager.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/template.h"

namespace game {

namespace {

engine::Handle<ColorsManager>& TheInstance() {
    static engine::Handle<ColorsManager> instance;
    return instance;
}

// The second remainder is needed because % keeps the sign of the dividend: with 10 entries, id -1
// gives -1, then 9. The list must not be empty, since its size is the divisor.
template <class T>
const T& Pick(const std::vector<T>& list, int colorId) {
    const int n = static_cast<int>(list.size());
    return list[static_cast<std::size_t>(((colorId % n) + n) % n)];
}

}  // namespace

const engine::Material& SchemePart(const ColorScheme& scheme, int colorId) {
    return Pick(scheme.blompMaterials, colorId);
}

ColorsManager* ColorsManager::Instance() {
    return TheInstance().Get();
}

int ColorsManager::Wrap(int index, int count) {
    // Guards the division below. For a valid count negatives wrap too, so stepping back from 0 of
    // 3 gives 2.
    if (count <= 0) {
        return 0;
    }
    return ((index % count) + count) % count;
}

void ColorsManager::Awake() {
    TheInstance() = this;
    if (colorSchemes.empty()) {
        colorSchemes = BuildColorSchemes();
    }
    stored_ = std::make_unique<prefs::PlayerPrefsNonNegativeIntValue>(kIndexKey, 0);
    index_ = Wrap(stored_->GetValue(), static_cast<int>(colorSchemes.size()));
    // Writing back replaces an out-of-range preference, so the stored value and index_ agree from
    // here on.
    stored_->SetValue(index_);
    SetUpCamera();
}

void ColorsManager::OnDestroy() {
    // Another manager may have registered itself since, and its entry must then stay.
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

void ColorsManager::SetUpCamera() {
    engine::Camera* main = engine::Camera::main();
    if (main == nullptr) {
        return;
    }
    const ColorScheme& scheme = GetCurrentScheme();
    if (!scheme.camSettingsOverride) {
        camController_ = main->gameObject().GetComponent<CameraControllerBase>();
        return;
    }
    // The scheme's camera lends its settings and the kind of its controller, then goes.
    engine::GameObject& model = engine::Instantiate(*scheme.camSettingsOverride);
    const engine::Camera* source = model.GetComponent<engine::Camera>();
    const CameraControllerBase* sourceController = model.GetComponent<CameraControllerBase>();
    if (source != nullptr) {
        main->orthographic = source->orthographic;
        main->orthographicSize = source->orthographicSize;
        main->fieldOfView = source->fieldOfView;
        main->nearClipPlane = source->nearClipPlane;
        main->farClipPlane = source->farClipPlane;
        main->backgroundColor = source->backgroundColor;
    }
    if (CameraControllerBase* old = main->gameObject().GetComponent<CameraControllerBase>()) {
        engine::Destroy(*old);
    }
    CameraControllerBase* made = nullptr;
    // dynamic_cast on a null pointer gives null, so a model without a controller also leads to the
    // plain CameraController, which then keeps its own settings.
    if (dynamic_cast<const CameraControllerIsometric*>(sourceController) != nullptr) {
        made = &main->gameObject().AddComponent<CameraControllerIsometric>();
    } else {
        made = &main->gameObject().AddComponent<CameraController>();
    }
    if (sourceController != nullptr) {
        made->SetSettingsFrom(*sourceController);
    }
    camController_ = made;
    // The model goes last, since source and sourceController point into it.
    engine::Destroy(model);
}

const ColorScheme& ColorsManager::GetCurrentScheme() const {
    if (colorSchemes.empty()) {
        return DefaultColorScheme();
    }
    return colorSchemes[static_cast<std::size_t>(Wrap(index_, static_cast<int>(colorSchemes.size())))];
}

void ColorsManager::ChangeColorSchemeIndex(int amount) {
    // An empty list counts as one scheme, the default that GetCurrentScheme falls back to, so the
    // index becomes 0.
    const int count = static_cast<int>(colorSchemes.empty() ? 1 : colorSchemes.size());
    const int next = Wrap(index_ + amount, count);
    if (stored_ != nullptr) {
        stored_->SetValue(next);
    }
    index_ = next;
}

const engine::Material& ColorsManager::ObtainBlompMaterial(int colorId) const {
    return Pick(GetCurrentScheme().blompMaterials, colorId);
}

const engine::Material& ColorsManager::ObtainBlompHighlightMaterial(int colorId) const {
    return Pick(GetCurrentScheme().blompHighlightMaterials, colorId);
}

const engine::Material* ColorsManager::ObtainBlompMergeParticleMaterials(int colorId) const {
    if (colorId < 0) {
        return nullptr;
    }
    return &Pick(GetCurrentScheme().blompMergeParticleMaterials, colorId);
}

engine::Color ColorsManager::ObtainBlompTargetSprite(int colorId) const {
    // A negative id means any colour here; without this test Pick would wrap -1 to the last entry.
    if (colorId < 0) {
        return GetCurrentScheme().multiColorBlompTarget;
    }
    return Pick(GetCurrentScheme().blompTargets, colorId);
}

}  // namespace game
