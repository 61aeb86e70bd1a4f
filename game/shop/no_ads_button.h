#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

namespace game {

// A button of either scene that opens the scene's ad-removal popup; shown while ads are on and
// the level rule lets it (or always, when the scene says so).
class NoAdsButton final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> button;
    bool alwaysShow = false;

    // Ads on, and alwaysShow or a level of the noAdsButtonStartLevel / noAdsButtonLevelInterval
    // rule (an interval of 0: the start level only).
    [[nodiscard]] static bool ShouldShow(bool alwaysShow);

    void Start() override;
    void OnDestroy() override;
    void OnClick();

  private:
    std::optional<engine::Event<bool>::Id> noAdsSubscription_;
};

}  // namespace game
