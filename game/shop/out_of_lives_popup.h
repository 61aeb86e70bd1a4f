#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {

class BackgroundClickHandler;
class LivesData;
class RewardedButtonHandler;

// The popup that sells lives: one life for a rewarded ad, or all of them for coins. It closes by
// itself once lives are full or unlimited.
class OutOfLivesPopup final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<RewardedButtonHandler> btnGainRewarded;
    engine::Handle<engine::ui::Button> btnGainSoft;
    engine::Handle<engine::ui::Text> labelSoftPrice;
    engine::Handle<engine::ui::Text> labelLivesAmount;
    engine::Handle<engine::ui::Text> labelNextLiveIn;
    engine::Handle<engine::ui::Text> labelRefillLivesAmount;
    engine::Handle<engine::ui::Button> btnExit;
    engine::Handle<BackgroundClickHandler> backClickHandler;
    engine::Handle<engine::ui::RectTransform> heart;

    void Init();
    // `source` names the opener for the analytics: "outoflives", "widgetLobby", "widgetGame".
    void Show(const std::string& source);
    void Hide();
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] int SoftRestorePrice() const { return softRestorePrice_; }

    void Update() override;
    void OnDestroy() override;

  private:
    void SetLivesAmount(int amount);
    void OnRewardedResult(bool success);
    void OnSoftClick();
    void Unsubscribe();

    int softRestorePrice_ = 0;
    std::optional<engine::Event<int>::Id> amountSubscription_;
};

}  // namespace game
