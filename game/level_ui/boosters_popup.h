#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/state/player_records.h"
#include "game/ui/look.h"

namespace game {

class BackgroundClickHandler;
class PromotionOfferSelectorBlock;
class RewardedButtonHandler;

// One pack of the booster popup: bought with coins, or for a rewarded ad when it costs nothing;
// the tutorial pack is free and shows what it would cost.
class BoosterPopupItem final : public engine::GameBehaviour {
  public:
    static constexpr const char* RewardedPlacement = "ad_rewarded_booster";

    // Set by the scene's builder.
    engine::Handle<engine::ui::RectTransform> icon;
    engine::Handle<engine::ui::Text> labelAmount;
    engine::Handle<engine::ui::Text> labelPrice;
    engine::Handle<engine::GameObject> groupTutorial;
    engine::Handle<engine::ui::Button> btnBuy;
    engine::Handle<RewardedButtonHandler> btnGetRewarded;

    void Init(std::function<void()> onReceived);
    void SetForBooster(BoostersData& data, BoosterType type, int amount, int cost);
    void SetForBoosterTutorial(BoostersData& data, BoosterType type, int amount, int cost);
    void OnBuyClick();

    [[nodiscard]] int Price() const { return price_; }
    [[nodiscard]] int Amount() const { return amount_; }

  private:
    void SetCommon(BoosterType type, int amount, int cost);
    void AdWatched(bool success);
    void GiveBoosters(bool forRewarded);

    int price_ = 0;
    int amount_ = 0;
    BoosterType type_ = BoosterType::Hammer;
    std::function<void()> onBoosterReceived_;
};

// Opens in the level when a booster button is pressed with none left: two packs of that booster
// and a promoted store pack. On the booster's tutorial level the second pack is a free tutorial
// pack, and the popup does not close until the player owns the booster.
class BoostersPopup final : public engine::GameBehaviour {
  public:
    static constexpr float ReceivedCloseDelay = 0.4f;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnExit;
    engine::Handle<BackgroundClickHandler> backgroundClickHandler;
    engine::Handle<BoosterPopupItem> boosterPopupItem1;
    engine::Handle<BoosterPopupItem> boosterPopupItem2;
    engine::Handle<PromotionOfferSelectorBlock> offerBlock;
    engine::Handle<engine::GameObject> tutorFinger;
    engine::Handle<engine::ui::Text> title;

    void Init();
    void Show(BoosterType type, bool tutorMode, std::function<void()> onClose);
    void OnExitClick();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] BoosterType Type() const { return boosterType_; }

  private:
    void OnBoosterReceived();
    void Close();

    BoostersData* boosterData_ = nullptr;
    BoosterType boosterType_ = BoosterType::Hammer;
    bool isTutorMode_ = false;
    bool closing_ = false;
    std::function<void()> onClose_;
};

}  // namespace game
