#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class GameVisualData;

// The coin counter of a scene's top bar: it shows the scene's displayed balance, and coins fly
// into it from where they were won, each adding its worth to the display as it lands.
class CurrencyCounter final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> labelAmount;
    engine::Handle<engine::ui::RectTransform> coinIcon;
    // The lobby's mark that free coins wait in the shop; refreshed with the amount.
    engine::Handle<engine::GameObject> freeCoinsBadge;

    // Follows the displayed balance from now on.
    void Init(GameVisualData& visualData);
    void SetAmount(int amount, bool playEffect);

    // Up to six coins fly from `source` to the counter (the last carries what the division
    // leaves); ends when the last has landed. The balance itself was credited before, so a coin
    // never takes the display past it, and once no coin is left in the air (landed, or cut short)
    // the display is the stored balance.
    engine::Routine TweenCollect(engine::Handle<engine::ui::RectTransform> source, int coinsAmount,
                                 float startScaleRate, float durationRate);

    [[nodiscard]] int CoinsInFlight() const { return static_cast<int>(flying_.size()); }

    void LateUpdate() override;

  private:
    void Land(const engine::GameObject* coin, int worth);
    // The coin is no longer in the air; the last one gone brings the display to the balance.
    void Forget(const engine::GameObject* coin);

    GameVisualData* visualData_ = nullptr;
    std::vector<engine::Handle<engine::GameObject>> flying_;
};

}  // namespace game
