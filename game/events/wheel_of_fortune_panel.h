#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "engine/physics/area_effector2d.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/events/event_view_parts.h"
#include "game/events/wheel_of_fortune_data.h"
#include "game/level_ui/look.h"

namespace game {

class RewardedButtonHandler;
class WheelOfFortuneBall;
class WheelOfFortuneInfoPanel;

// The wheel of fortune: a glass machine of reward balls, one for each ball its sectors have left.
// A spin blows them about; the ball of the drawn sector is caught at the suction point (pushed
// there when it does not come by itself within 2 s), carried out and presented, and the reward,
// already credited when the spin started, is shown on the reward panel.
class WheelOfFortunePanel final : public engine::GameBehaviour {
  public:
    static constexpr const char* RewardedPlacement = "ad_rewarded_wheel_of_fortune";
    // Balls sit on this physics layer: the forces push only them and the catch asks only them.
    static constexpr int BallLayer = 8;
    // Canvas units per second squared that hold the balls at the machine's floor.
    static constexpr float BallGravity = 1800;
    // The forced catch: the side push grows by this per second, the lift is this per second.
    static constexpr float ForcedPush = 1000;
    static constexpr float ForcedLift = 2000;
    // Canvas units the physics takes for one of its metres.
    static constexpr float UnitsPerMeter = 100;
    // A forced catch that has not locked or arrived in this long is finished by hand.
    static constexpr float ForcedStepLimit = 3;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> FreeSpinButton;
    engine::Handle<engine::ui::Button> TokenSpinButton;
    engine::Handle<RewardedButtonHandler> RewardedSpinButton;
    engine::Handle<engine::ui::Image> ButtonCloser;
    // Shown on the closer while it covers the buttons.
    engine::Handle<engine::GameObject> ButtonCloserLabel;
    engine::Handle<engine::GameObject> NoBallsBlock;
    engine::Handle<engine::ui::Button> CloseButton;
    engine::Handle<engine::ui::Button> InfoButton;
    engine::Handle<engine::ui::Text> TimerText;
    engine::Handle<engine::ui::Text> SpinTokensText;
    engine::Handle<engine::ui::Image> fadePanel;
    engine::Handle<engine::GameObject> frontParticles;
    engine::Handle<engine::GameObject> backParticles;
    engine::Handle<engine::ui::RectTransform> SpinTokenIcon;
    engine::Handle<engine::ui::RectTransform> SpinTokenIconTarget;
    engine::tween::Ease FlyPositionCurve = engine::tween::Ease::InOutQuad;
    engine::tween::Ease FlyScaleCurve = engine::tween::Ease::InQuad;
    engine::Handle<engine::ui::RectTransform> PhysicsContainer;
    engine::Handle<engine::AreaEffector2D> Wind;
    engine::Handle<engine::AreaEffector2D> Gravity;
    // Turns while the machine blows.
    engine::Handle<engine::ui::RectTransform> SpinMachine;
    engine::Handle<engine::ui::RectTransform> SuckPoint;
    engine::Handle<engine::ui::RectTransform> RewardPoint;
    engine::Handle<engine::ui::RectTransform> RewardEndPoint;
    engine::Handle<engine::ui::RectTransform> RewardBallParent;
    engine::Template ballTemplate;
    engine::Handle<WheelOfFortuneInfoPanel> infoPanel;
    // Shows the prize, credited when the spin started; without it the presentation ends at once.
    event_views::PresentReward presentReward;
    float MinBallScale = 1;
    float MaxBallScale = 1;
    float WindForceIdle = 1000;
    float WindForceActive = 9000;

    void Init();
    void Show();
    void Hide();
    void UpdateActiveButton();

    void FreeSpinClicked();
    void TokenSpinClicked();
    void AdWatched(bool success);

    [[nodiscard]] bool IsShown() const;
    // From the paid click to the reward's presentation.
    [[nodiscard]] bool IsSpinning() const { return spinRunning_; }
    // While the ball is blown about and caught ("Spinning" of the machine).
    [[nodiscard]] bool IsMachineSpinning() const { return machineSpinning_; }
    // The balls in the machine with their sectors, in the order they were made.
    [[nodiscard]] std::vector<std::pair<WheelOfFortuneBall*, int>> Balls() const;
    // The ball caught by the running spin, once it is caught.
    [[nodiscard]] WheelOfFortuneBall* CaughtBall() const { return caught_.Get(); }
    [[nodiscard]] bool LastCatchWasForced() const { return lastCatchForced_; }

    void Update() override;

  private:
    struct MachineBall {
        engine::Handle<WheelOfFortuneBall> ball;
        int sector = 0;
    };

    void FillBalls();
    void ClearBalls();
    void HideActiveButton();
    void GiveRandomReward(int sector);
    // The world units of one canvas unit of the machine.
    [[nodiscard]] float MachineScale() const;
    void ApplyForces();
    [[nodiscard]] WheelOfFortuneBall* BallAtSuckPoint(int sector) const;
    [[nodiscard]] WheelOfFortuneBall* FirstBallOf(int sector) const;
    WheelOfFortuneBall& MakeBall(int sector, engine::Vector2 localPosition);
    void Forget(const WheelOfFortuneBall& ball);
    void Present(const RewardRemoteConfig& reward, std::function<void()> onComplete);
    engine::Routine SpinRoutine(int sector);
    engine::Routine CatchRoutine(int sector);

    std::vector<MachineBall> balls_;
    engine::Handle<WheelOfFortuneBall> caught_;
    float timeToUpdateTimer_ = 0;
    engine::TimeSpan lastShownTime_;
    float windForce_ = 0;
    bool spinRunning_ = false;
    bool machineSpinning_ = false;
    bool lastCatchForced_ = false;
    bool closing_ = false;
    bool initialized_ = false;
};

}  // namespace game
