#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/look.h"

namespace game {

class CellEntity;
class FailOfferPack;
class FailPanelLoseBlock;
class LevelTargetsWidget;
class PromotionOfferSelectorBlock;

enum class FailPhase : std::int32_t { First = 0, Lose = 1, Final = 2 };

// The level's popup for two moments. Fail mode: the board ran out of space; it offers a continue
// that clears a few cells, for coins or through the fail offer, and otherwise walks the player
// through what a give-up costs before the level restarts or the lobby opens. Exit-confirm mode:
// the restart or home button of the heads-up display; it asks first when leaving would lose
// progress, else leaves at once.
class FailPanel final : public engine::GameBehaviour {
  public:
    static constexpr const char* HeaderOutOfSpace = "out of space";
    static constexpr const char* HeaderRestart = "restart?";
    static constexpr const char* HeaderLeave = "leave?";
    static constexpr const char* TryAgainText = "try again";
    static constexpr const char* HomeText = "home";
    static constexpr const char* CoinSource = "out_of_space_continue";
    // The card is as tall as what each phase shows, this much room between its parts.
    static constexpr float CardSpacing = 60;
    static constexpr float CardMinHeight = 700;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnContinueSoft;
    engine::Handle<engine::ui::Text> labelContinueSoftPrice;
    engine::Handle<engine::ui::Button> btnTryAgain;
    engine::Handle<engine::GameObject> tryAgainGlowAnimation;
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::GameObject> finalPhaseTitleGroup;
    engine::Handle<engine::ui::Text> labelLevelNumber;
    engine::Handle<FailOfferPack> failOffer;
    engine::Handle<PromotionOfferSelectorBlock> offerBlock;
    engine::Handle<engine::GameObject> firstPhaseBlock;
    engine::Handle<FailPanelLoseBlock> loseBlock;
    engine::Handle<engine::GameObject> finalPhaseBlock;
    engine::Handle<LevelTargetsWidget> targetsWidget;
    engine::Handle<engine::ui::Text> header;
    engine::Handle<engine::ui::Text> tryAgainButtonText;
    // Where the heads-up display's targets strip waits while the panel shows.
    engine::Handle<engine::ui::RectTransform> hudTargetsHolder;

    // The continue's price after `revivesUsed` continues in this level: reviveCostBase, then
    // multiplied by reviveCostMultiplier for each, rounded half to even.
    [[nodiscard]] static int ResolveRevivePrice(int revivesUsed);

    // Binds the buttons and listens to the store's completed purchases.
    void Init();
    void OnDestroy() override;

    void ShowFail(std::vector<CellEntity*> cells);
    // From the heads-up display: true for restart, false for home.
    void ProcessExitClick(bool isRestartNotLobby);
    void OnContinueSoftClick();
    void OnTryAgainClick();
    void OnCloseClick();
    void OnOnPurchaseCompleted(const std::string& productId);

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] bool IsFailure() const { return isFailure_; }
    [[nodiscard]] FailPhase Phase() const { return failPhase_; }
    [[nodiscard]] int Price() const { return price_; }
    [[nodiscard]] const std::vector<CellEntity*>& PotentialCells() const { return potentialCells_; }

  private:
    void FitCard();
    void SetPhase(FailPhase phase);
    void ShowPanel();
    void HidePanel();
    // The panel's own continue: only while it is open in fail mode and the board is still out of
    // space, on the cells that are still filled.
    bool CanRevive() const;
    void Revive();
    void LogNoRevive();
    void ReturnToLobbyFromHud();
    void GoHome();
    void ResetCandidates();
    void AnimateCandidates();
    void MoveHudTargets(bool underPanel);
    void PlayLifeLostIfNeeded();
    engine::Routine ReviveAfterPurchase();

    std::vector<CellEntity*> potentialCells_;
    int price_ = 0;
    bool isFailure_ = false;
    FailPhase failPhase_ = FailPhase::First;
    std::optional<engine::Event<const std::string&>::Id> purchaseSubscription_;
    engine::Handle<engine::Transform> hudTargetsHome_;
};

}  // namespace game
