#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/look.h"
#include "game/meta/lobby_open_queue.h"

namespace game {

class ChainOfferBlock;

// The lobby's chain offer: its blocks top down, the next one to take first, each taken in order
// for free or through the store; it opens by itself in the opening queue when the next block is
// free.
class ChainOfferPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    static constexpr const char* ClaimPreviousMessage = "Claim previous rewards to get this one!";
    // How far over the card's bottom edge the message about a locked step stands: under the list.
    static constexpr float ClaimPreviousHeight = 85;
    static constexpr const char* FlySource = "chain_offer";
    // More blocks than this and the hint that more follow shows.
    static constexpr int VisibleBlocks = 3;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Template blockTemplate;
    engine::Template arrowTemplate;
    engine::Handle<engine::ui::RectTransform> BlockContainer;
    engine::Handle<engine::GameObject> BlockNext;
    engine::Handle<engine::ui::Text> TimerText;
    engine::Handle<engine::ui::Button> CloseButton;

    // Once per lobby load: the blocks from the next one to take.
    void Init();
    // onClose is called once, when the panel closes (or its last block goes).
    void Show(std::function<void()> onClose);
    void Close();
    void FreeClicked(int index);
    void InAppClicked(int index);
    void OnPurchaseCompleted(const std::string& productId);

    // Not on the run's first lobby; else when the next block is free and not forced open lately.
    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override { return IsShown(); }

    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const std::vector<engine::Handle<ChainOfferBlock>>& Blocks() const { return blocks_; }
    [[nodiscard]] std::size_t ArrowCount() const { return arrows_.size(); }

  private:
    void PopFirstBlock();
    void ShowClaimPrevious();
    void HidePanel();
    void RefreshBlockNext();
    void Tick();
    engine::Routine FlyThenPop(engine::Handle<ChainOfferBlock> block);
    engine::Routine PopAfterRewardPanel();

    std::vector<engine::Handle<ChainOfferBlock>> blocks_;
    std::vector<engine::Handle<engine::Transform>> arrows_;
    std::function<void()> onClose_;
    std::optional<engine::Event<const std::string&>::Id> purchaseSubscription_;
    double untilTick_ = 0;
};

}  // namespace game
