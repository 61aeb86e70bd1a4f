#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

class LivesData;

// The lives counter of a scene's top bar: the count (or the maximum), the time to the next life
// or what is left of unlimited lives, an add button that opens the out-of-lives popup, and short
// heart animations for a life lost or won.
class LivesWidget final : public engine::GameBehaviour {
  public:
    static constexpr float ReducedAnimationSeconds = 1;
    static constexpr float RefillAnimationSeconds = 3;
    static constexpr const char* SourceLobby = "widgetLobby";
    static constexpr const char* SourceGame = "widgetGame";

    // Set by the scene's builder.
    engine::Handle<engine::ui::RectTransform> counterRoot;
    engine::Handle<engine::ui::Text> labelAmount;
    engine::Handle<engine::ui::Text> labelTimer;
    engine::Handle<engine::GameObject> infiniteLivesIcon;
    engine::Handle<engine::GameObject> timerHolder;
    // Stands in the timer's place while the timer is hidden.
    engine::Handle<engine::GameObject> fullHolder;
    engine::Handle<engine::GameObject> heartReducedAnim;
    engine::Handle<engine::GameObject> heartRefillAnim;
    engine::Handle<engine::ui::Text> heartRefillText;
    engine::Handle<engine::ui::Button> btnAddLives;

    // Follows the player's lives from now on; with lives off the widget hides and stays still.
    void Init();
    // Where flying lives rewards land.
    [[nodiscard]] engine::ui::RectTransform* GetFlyTarget() const { return counterRoot.Get(); }
    // The counter shows only while both are true.
    void SetCounterVisibleForGameplay(bool visible);
    void SetCounterVisibleForLayout(bool visible);
    void ShowReducedLiveAnimation();
    // Shows the maximum (isFull) or "+1" over the heart, with the refill sound.
    void ShowRefillLiveAnimation(bool isFull);
    // The running scene's out-of-lives popup: the level's, else the lobby's.
    static void OpenLivesPopup();

    [[nodiscard]] bool IsCounterVisibleForGameplay() const { return visibleForGameplay_; }
    [[nodiscard]] bool IsCounterVisibleForLayout() const { return visibleForLayout_; }

    void Update() override;
    void OnDestroy() override;

  private:
    void RefreshLivesAmount(int value);
    void RefreshInfiniteState(bool isInfinite);
    void RefreshTimer();
    void ApplyCounterVisibility();
    void SetTimerShown(bool shown);
    void RefreshAddButton();
    engine::Routine HideAfter(engine::Handle<engine::GameObject> object, float seconds);

    static LivesData& Lives();

    bool initialized_ = false;
    std::optional<engine::Event<int>::Id> amountSubscription_;
    std::optional<engine::Event<bool>::Id> infiniteSubscription_;
    int currentLivesAmount_ = 0;
    bool visibleForGameplay_ = true;
    bool visibleForLayout_ = true;
    engine::RoutineHandle reducedRoutine_;
    engine::RoutineHandle refillRoutine_;
};

}  // namespace game
