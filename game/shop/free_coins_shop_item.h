#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

// The shop's free coins, once per remote cooldown from freeCoinsFromLevel on. A tap grants at
// once; no ad is shown.
class FreeCoinsShopItem final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::Transform> itemHolder;
    engine::Handle<engine::ui::Text> txtCoinsAmount;
    engine::Handle<engine::ui::Button> getButton;
    engine::Handle<engine::ui::Button> lockedButton;
    engine::Handle<engine::ui::Text> txtTimer;

    // Hidden, and left unbound, while free coins are locked: for the whole scene.
    void Init();
    void AdWatched(bool success);
    // World position of the get button.
    [[nodiscard]] engine::Vector3 GetButtonPos() const;
    void ShowAnimForOpened();
    void ResetScale();
    void Update() override;

    [[nodiscard]] int CoinsAmount() const { return coinsAmount_; }

  private:
    void Refresh();

    int coinsAmount_ = 0;
    double timeToUpdate_ = 0;
};

}  // namespace game
