#pragma once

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

    // Follows the displayed balance from now on.
    void Init(GameVisualData& visualData);
    void SetAmount(int amount, bool playEffect);

    // Up to six coins fly from `source` to the counter (the last carries what the division
    // leaves); ends when the last has landed. The balance itself was credited before.
    engine::Routine TweenCollect(engine::Handle<engine::ui::RectTransform> source, int coinsAmount,
                                 float startScaleRate, float durationRate);

    [[nodiscard]] int CoinsInFlight() const { return inFlight_; }

  private:
    GameVisualData* visualData_ = nullptr;
    int inFlight_ = 0;
};

}  // namespace game
