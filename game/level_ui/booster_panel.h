#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/level_start_queue_element.h"
#include "game/state/player_records.h"

namespace game {

class BoosterButton;
class HammerBoosterUiController;
class ShuffleBoosterUiController;

// What a booster's targeting control reports back to the bar: the booster took effect (once),
// its prop handed its work to the board, or the player gave up.
class BoosterControllerContext {
  public:
    virtual void OnBoosterUsed() = 0;
    virtual void OnBoosterAnimationFinished() = 0;
    virtual void OnBoosterCanceled() = 0;

  protected:
    ~BoosterControllerContext() = default;
};

// A booster's targeting control, handed the bar when its booster is activated.
class BoosterUiController {
  public:
    // The bar, by a handle: it and the control are objects of their own.
    virtual void Activate(engine::Handle<BoosterControllerContext> ctx) = 0;

  protected:
    ~BoosterUiController() = default;
};

// The level's booster bar: the hammer on the left, the shuffle on the right. It shows the unlocked
// boosters, slides them away while one is in use, runs a booster's tutorial on the level it
// unlocks at, opens the purchase popup when the player has none, and hands an activated booster
// to its targeting control while the game is in the booster state.
class BoosterPanel final : public engine::GameBehaviour,
                           public ILevelStartQueueElement,
                           public BoosterControllerContext {
  public:
    static constexpr float HiddenOffset = 250;
    static constexpr float SmoothTime = 0.2f;
    static constexpr float TutorDelay = 1.3f;

    // Set by the scene's builder.
    engine::Handle<BoosterButton> btnHammer;
    engine::Handle<BoosterButton> btnShuffle;
    engine::Handle<engine::ui::RectTransform> leftPanel;
    engine::Handle<engine::ui::RectTransform> rightPanel;
    engine::Handle<engine::GameObject> bottomFade;
    engine::Handle<HammerBoosterUiController> hammerBoosterController;
    engine::Handle<ShuffleBoosterUiController> shuffleBoosterController;
    // Kept at the height of the tray, whatever the screen.
    std::vector<engine::Handle<engine::ui::RectTransform>> transformsToAlign;

    // A booster is in use, or the level is over: the buttons stay away and clicks are ignored.
    bool PanelHidden = false;
    // The game mode allows boosters.
    bool BoostersEnabled = false;

    void Init();
    void Process(std::function<void()> onComplete) override;
    void ProcessActiveBoosterClick(BoosterData& boosterData);
    void Update() override;
    // Puts the aligned rectangles at the tray's height on screen; false before the level is laid out.
    bool UpdatePositionToWorldAttachment();

    void OnBoosterUsed() override;
    void OnBoosterAnimationFinished() override;
    void OnBoosterCanceled() override;

    [[nodiscard]] bool IsHammerTutorMode() const { return hammerTutorMode_; }
    [[nodiscard]] bool IsShuffleTutorMode() const { return shuffleTutorMode_; }
    [[nodiscard]] const BoosterData* SelectedBooster() const { return selectedBoosterData_; }

  private:
    void LeaveBoosterState(bool cancelled);
    void ShowTutorFinger();

    BoosterData* selectedBoosterData_ = nullptr;
    BoosterUiController* activeBoosterController_ = nullptr;
    int alignedWidth_ = 0;
    int alignedHeight_ = 0;
    float leftVelocityX_ = 0;
    float rightVelocityX_ = 0;
    bool hammerTutorMode_ = false;
    bool shuffleTutorMode_ = false;
};

}  // namespace game
