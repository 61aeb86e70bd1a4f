#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

namespace game {

class BoosterPackOfferPlank;
class NoadsPackOfferPlank;

// The rotating offer of the fail panel and the booster popup: one pack at a time, in turn with
// the shop's promotion (both walk one shared counter), and a way on to the shop.
class PromotionOfferSelectorBlock final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> moreOffers;
    engine::Handle<BoosterPackOfferPlank> offerPlank;
    engine::Handle<BoosterPackOfferPlank> smallOfferPlank;
    engine::Handle<BoosterPackOfferPlank> mediumOfferPlank;
    engine::Handle<BoosterPackOfferPlank> bigOfferPlank;
    engine::Handle<NoadsPackOfferPlank> noadsOfferPlank;

    void Init();
    // Hidden while offer packs are locked (the counter stays); otherwise the next candidate.
    void ShowOffer();
    void OnMoreOffersClick();

    // The candidate shown by the last ShowOffer; none before.
    [[nodiscard]] engine::GameObject* ShownOffer() const { return shown_.Get(); }

  private:
    engine::Handle<engine::GameObject> shown_;
};

}  // namespace game
