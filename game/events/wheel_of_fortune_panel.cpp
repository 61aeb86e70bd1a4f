/*
 * Runs the wheel popup: it fills the machine with physics balls, takes spins and plays out their
 * result. A button handler asks the wheel data for a spin, which already draws the sector and
 * credits the reward, and then GiveRandomReward() starts SpinRoutine(). That coroutine lets
 * CatchRoutine() find a ball of the drawn sector, carries it out and presents the prize, so
 * physics never decides what is won. balls_ mirrors the wheel's remaining balls between spins, and
 * spinRunning_ guards against overlapping spins and refills.
 */
#include "game/events/wheel_of_fortune_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/builders.h"
#include "game/events/event_info_panels.h"
#include "game/events/tutor_overlay_panel.h"
#include "game/events/wheel_of_fortune_ball.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

namespace {

WheelOfFortuneData& Wheel() {
    return GameData::Inst().GetWheelOfFortuneData();
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

// A carry that cannot get closer (the point moved off) ends after this long all the same.
constexpr float kCarryLimit = 3;

}  // namespace

void WheelOfFortunePanel::Init() {
    // A second pass would add the click listeners again, and one tap would then act twice.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    if (ui::Button* free = FreeSpinButton.Get()) {
        free->onClick.Add([this] { FreeSpinClicked(); });
    }
    if (ui::Button* token = TokenSpinButton.Get()) {
        token->onClick.Add([this] { TokenSpinClicked(); });
    }
    if (RewardedButtonHandler* rewarded = RewardedSpinButton.Get()) {
        rewarded->Init(RewardedPlacement, [this](bool success) { AdWatched(success); });
    }
    if (ui::Button* close = CloseButton.Get()) {
        close->onClick.Add([this] { Hide(); });
    }
    if (ui::Button* info = InfoButton.Get()) {
        info->onClick.Add([this] {
            if (WheelOfFortuneInfoPanel* panel = infoPanel.Get()) {
                panel->Show();
            }
            AudioManager::PlayClick();
        });
    }
    // The solver is tuned for shapes of about a metre: a ball is made one, whatever the screen.
    engine::PhysicsWorld2D& world = engine::PhysicsWorld2D::Of(engine());
    // The unit scale is set only while the world has no bodies, so this has to come before
    // FillBalls().
    if (world.bodyCount() == 0) {
        world.SetUnitsPerMeter(UnitsPerMeter * MachineScale());
    }
    // Refilled before the balls are made, since their number comes from the counters that a refill
    // resets.
    Wheel().RefillIfNeeded();
    FillBalls();
    look::HidePopup(popup);
}

// A popup that is closing counts as hidden at once, even while its root is still active.
bool WheelOfFortunePanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf() && !closing_;
}

std::vector<std::pair<WheelOfFortuneBall*, int>> WheelOfFortunePanel::Balls() const {
    std::vector<std::pair<WheelOfFortuneBall*, int>> balls;
    for (const MachineBall& entry : balls_) {
        if (WheelOfFortuneBall* ball = entry.ball.Get()) {
            balls.emplace_back(ball, entry.sector);
        }
    }
    return balls;
}

WheelOfFortuneBall& WheelOfFortunePanel::MakeBall(int sector, Vector2 localPosition) {
    engine::Transform* container = PhysicsContainer.Get();
    auto& ball = engine::InstantiateAs<WheelOfFortuneBall>(ballTemplate, container);
    const float scale = engine::Random::Range(MinBallScale, MaxBallScale);
    ball.transform().SetLocalScale({scale, scale, 1});
    ball.transform().SetLocalPosition({localPosition.x, localPosition.y, 0});
    // For an index outside the config the ball keeps the look of its template, but it is still
    // tracked under that sector.
    if (const WheelOfFortuneSector* config = Wheel().Sector(sector)) {
        ball.SetReward(config->reward);
        ball.Init(config->rarity);
    }
    balls_.push_back({&ball, sector});
    return ball;
}

void WheelOfFortunePanel::FillBalls() {
    if (!ballTemplate.IsValid() || PhysicsContainer.Get() == nullptr) {
        return;
    }
    const WheelOfFortuneData& wheel = Wheel();
    for (int sector = 0; sector < wheel.SectorsCount(); ++sector) {
        for (int i = wheel.GetBallsCount(sector); i > 0; --i) {
            // Scattered within 300 units of the point (0, 100), so heights run from -200 to 400 in
            // the container's space.
            MakeBall(sector, engine::Random::InsideUnitCircle() * 300 + Vector2{0, 100});
        }
    }
}

void WheelOfFortunePanel::ClearBalls() {
    for (const MachineBall& entry : balls_) {
        if (WheelOfFortuneBall* ball = entry.ball.Get()) {
            // Out of the physics at once, gone at the end of the frame.
            ball->gameObject().SetActive(false);
            engine::Destroy(ball->gameObject());
        }
    }
    balls_.clear();
}

// Stops tracking a ball without destroying it. Its counter was spent when the spin began, so
// dropping the entry brings balls_ back in line with the data.
void WheelOfFortunePanel::Forget(const WheelOfFortuneBall& ball) {
    std::erase_if(balls_, [&ball](const MachineBall& entry) { return entry.ball.Get() == &ball; });
}

void WheelOfFortunePanel::Show() {
    closing_ = false;
    look::OpenPopup(popup);
    WheelOfFortuneData& wheel = Wheel();
    const bool refilled = wheel.RefillIfNeeded();
    // During a spin the data is already one ball ahead: of 40 balls, 39 are left while 40 entries
    // remain. Without the spinRunning_ test, reopening the popup would rebuild the machine under
    // the running catch.
    if (!spinRunning_ && (refilled || wheel.GetTotalBallsCount() != static_cast<int>(balls_.size()))) {
        engine::Debug::Log("REFILLING");
        ClearBalls();
        FillBalls();
    }
    if (ui::Text* tokens = SpinTokensText.Get()) {
        tokens->SetText(look::Bold(std::to_string(wheel.SpinTokensCount())));
    }
    windForce_ = WindForceIdle;
    ApplyForces();
    UpdateActiveButton();
    TutorOverlayPanel::HideCurrent();
    ZarnCustomAnalyticsEvents::Get().WheelOfFortuneOpened.Track();
    // The baseline for Update(), which takes a later rise in the time left as a sign of a refill.
    // The zeroed timer below makes the next Update() write the countdown at once.
    lastShownTime_ = wheel.GetTimeToRefill();
    timeToUpdateTimer_ = 0;
    // A spin whose ball was still running when the app ended: its reward was credited then.
    if (const int pending = wheel.PendingSpinSector(); pending >= 0 && !spinRunning_) {
        // Cleared before presenting, so the result is not shown again at the next opening. This
        // only displays the reward and adds nothing to the player's stock.
        wheel.ClearPendingSpin();
        if (const WheelOfFortuneSector* sector = wheel.Sector(pending)) {
            HideActiveButton();
            Present(sector->reward, [this] { UpdateActiveButton(); });
        }
    }
}

void WheelOfFortunePanel::Hide() {
    // A repeated call while closing neither clicks nor closes again.
    if (!IsShown()) {
        return;
    }
    AudioManager::PlayClick();
    closing_ = true;
    look::ClosePopup(popup);
}

// Shows exactly one of the empty notice and the three spin buttons. A free spin goes before
// tokens, and tokens before ads: with the free spin used and 2 tokens left, the token button
// appears. It also undoes HideActiveButton(), so each way out of a spin has to reach it.
void WheelOfFortunePanel::UpdateActiveButton() {
    const WheelOfFortuneData& wheel = Wheel();
    const bool anyBall = wheel.HasAnyBall();
    const bool free = wheel.FreeSpinAvailable();
    const bool token = wheel.SpinTokensCount() > 0;
    engine::SetActive(NoBallsBlock, !anyBall);
    engine::SetActive(FreeSpinButton, anyBall && free);
    engine::SetActive(TokenSpinButton, anyBall && !free && token);
    engine::SetActive(RewardedSpinButton, anyBall && !free && !token);
    engine::SetActive(ButtonCloserLabel, false);
    if (ui::Image* closer = ButtonCloser.Get()) {
        // The cover may still be dropping from HideActiveButton(); two tweens on one fillAmount
        // would fight.
        tw::DOKill(*closer);
        tw::To(
            *closer, [](ui::Image& i) { return i.fillAmount(); },
            [](ui::Image& i, float v) { i.SetFillAmount(v); }, 0.0f, 0.5f)
            .SetEase(tw::Ease::InOutSine);
    }
    for (ui::Button* button : {FreeSpinButton.Get(), TokenSpinButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(true);
        }
    }
    if (RewardedButtonHandler* rewarded = RewardedSpinButton.Get()) {
        rewarded->SetInteractable(true);
    }
    engine::SetActive(CloseButton, true);
}

// Locks the panel for the length of a spin: the buttons go dead and the cover drops over them.
void WheelOfFortunePanel::HideActiveButton() {
    for (ui::Button* button : {FreeSpinButton.Get(), TokenSpinButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(false);
        }
    }
    if (RewardedButtonHandler* rewarded = RewardedSpinButton.Get()) {
        rewarded->SetInteractable(false);
    }
    if (ui::Image* closer = ButtonCloser.Get()) {
        tw::DOKill(*closer);
        // Once down it tells what is going on, rather than being a blank box.
        engine::Handle<engine::GameObject> label = ButtonCloserLabel;
        // The label's handle is captured by value, so this callback does not need the panel
        // itself.
        tw::To(
            *closer, [](ui::Image& i) { return i.fillAmount(); },
            [](ui::Image& i, float v) { i.SetFillAmount(v); }, 1.0f, 0.6f)
            .SetEase(tw::Ease::OutBounce)
            .OnComplete([label] { engine::SetActive(label, true); });
    }
    // Update() reads this button's active state as permission to close, so hiding it also keeps
    // the popup open when the refill period ends during a spin.
    engine::SetActive(CloseButton, false);
}

void WheelOfFortunePanel::FreeSpinClicked() {
    if (spinRunning_) {
        return;
    }
    const std::optional<int> sector = Wheel().StartSpin(WheelSpinType::Free);
    // The buttons were out of date, for instance because no ball is left, so they are refreshed
    // instead of starting a spin.
    if (!sector) {
        UpdateActiveButton();
        return;
    }
    HideActiveButton();
    GiveRandomReward(*sector);
}

void WheelOfFortunePanel::TokenSpinClicked() {
    if (spinRunning_) {
        return;
    }
    const std::optional<int> sector = Wheel().StartSpin(WheelSpinType::Token);
    if (!sector) {
        UpdateActiveButton();
        return;
    }
    // Set here and not left to GiveRandomReward(), because the token flies for 0.8 seconds first
    // and a second tap in that time would spend another token.
    spinRunning_ = true;
    if (ui::Text* tokens = SpinTokensText.Get()) {
        tokens->SetText(look::Bold(std::to_string(Wheel().SpinTokensCount())));
    }
    HideActiveButton();
    ui::RectTransform* icon = SpinTokenIcon.Get();
    ui::RectTransform* target = SpinTokenIconTarget.Get();
    // The token is already paid, so a missing icon or target skips the flight but not the spin.
    if (icon == nullptr || target == nullptr || icon->parent() == nullptr) {
        GiveRandomReward(*sector);
        return;
    }
    // A token flies from the counter into the machine, and the spin starts when it lands.
    ui::RectTransform& copy = icons::WheelSpin(*icon->parent(), icon->size().x);
    copy.SetPosition(icon->position());
    tw::DOMove(copy, target->position(), 0.8f).SetEase(FlyPositionCurve).SetLink(copy);
    const int drawn = *sector;
    engine::GameObject* flying = &copy.gameObject();
    // Both tweens last 0.8 seconds, but just this one carries the callback, so the spin starts
    // once.
    tw::DOScale(copy, 0.0f, 0.8f).SetEase(FlyScaleCurve).SetLink(copy).OnComplete([this, flying, drawn] {
        engine::Destroy(*flying);
        GiveRandomReward(drawn);
    });
}

// Grants the spin only after a successful ad; a failed one leaves the buttons as they were.
void WheelOfFortunePanel::AdWatched(bool success) {
    if (!success || spinRunning_ || popup.root == nullptr) {
        return;
    }
    const std::optional<int> sector = Wheel().StartSpin(WheelSpinType::Ad);
    if (!sector) {
        UpdateActiveButton();
        return;
    }
    HideActiveButton();
    GiveRandomReward(*sector);
}

void WheelOfFortunePanel::GiveRandomReward(int sector) {
    spinRunning_ = true;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWheelStarted();
    }
    StartCoroutine(SpinRoutine(sector));
}

// World units per canvas unit of the machine. The floor keeps it above zero for callers that scale
// forces by it.
float WheelOfFortunePanel::MachineScale() const {
    const ui::RectTransform* container = PhysicsContainer.Get();
    return container != nullptr ? std::max(container->lossyScale().x, 1e-4f) : 1.0f;
}

// Forces are set in canvas units and scaled to the world, so the balls behave alike on different
// screens. Update() repeats this each frame, which picks up a changed scale as well as a new
// windForce_.
void WheelOfFortunePanel::ApplyForces() {
    const float scale = MachineScale();
    if (engine::AreaEffector2D* wind = Wind.Get()) {
        wind->SetForceMagnitude(windForce_ * scale);
    }
    if (engine::AreaEffector2D* gravity = Gravity.Get()) {
        gravity->SetForceMagnitude(BallGravity * scale);
    }
}

WheelOfFortuneBall* WheelOfFortunePanel::BallAtSuckPoint(int sector) const {
    const ui::RectTransform* suck = SuckPoint.Get();
    if (suck == nullptr) {
        return nullptr;
    }
    // The mask limits the query to the ball layer, so the machine's other shapes on other layers
    // cannot hide a ball.
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(Flat(suck->position()), 1 << BallLayer);
    if (hit == nullptr) {
        return nullptr;
    }
    for (const MachineBall& entry : balls_) {
        WheelOfFortuneBall* ball = entry.ball.Get();
        // A ball of another sector at the point does not count; the catch has to match the sector
        // already drawn.
        if (ball != nullptr && entry.sector == sector && &ball->gameObject() == &hit->gameObject()) {
            return ball;
        }
    }
    return nullptr;
}

WheelOfFortuneBall* WheelOfFortunePanel::FirstBallOf(int sector) const {
    for (const MachineBall& entry : balls_) {
        if (entry.sector == sector && entry.ball.Get() != nullptr) {
            return entry.ball.Get();
        }
    }
    return nullptr;
}

void WheelOfFortunePanel::Present(const RewardRemoteConfig& reward, std::function<void()> onComplete) {
    if (presentReward) {
        presentReward(reward, std::move(onComplete));
    } else if (onComplete) {
        // With no presenter set the follow-up still runs, otherwise spinRunning_ would stay set
        // after a spin.
        onComplete();
    }
}

// Plays one spin from start to finish for a sector that has already been drawn and credited. The
// stages are two seconds of mixing, the catch, the carry to the reward point, the enlarged showing
// and the handover to Present(). The ball is held by a handle and tested again after waits, as it
// may be destroyed in between.
engine::Routine WheelOfFortunePanel::SpinRoutine(int sector) {
    // CatchRoutine() reports its result through caught_, so a ball from the previous spin must not
    // linger there.
    caught_.Reset();
    lastCatchForced_ = false;
    windForce_ = WindForceActive;
    ApplyForces();
    machineSpinning_ = true;
    co_await engine::WaitForSeconds(2);

    co_await CatchRoutine(sector);
    engine::Handle<WheelOfFortuneBall> ball = caught_;
    windForce_ = WindForceIdle;
    ApplyForces();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWheelOver();
        audio->PlayWheelCatchTheBall();
    }
    machineSpinning_ = false;
    auto* body = ball ? ball->GetComponent<engine::Rigidbody2D>() : nullptr;
    const ui::RectTransform* rewardPoint = RewardPoint.Get();
    // Nothing to carry: the buttons come back, and the pending sector stays stored, so the next
    // Show() can still present the reward unless another spin replaces it first.
    if (body == nullptr || rewardPoint == nullptr) {
        spinRunning_ = false;
        UpdateActiveButton();
        co_return;
    }

    // Out of the machine: carried by hand from here on.
    Vector2 velocity = body->velocity();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetConstraints(engine::kFreezeNone);
    if (auto* collider = ball->GetComponent<engine::Collider2D>()) {
        // With its collider off the ball passes through the other balls and the glass on its way
        // out.
        collider->SetEnabled(false);
    }
    // The old velocity was copied above and feeds SmoothDamp below, so the carry begins at the
    // speed the ball had.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    const float startAngle = body->rotation();
    tw::DOScale(ball->transform(), 1.6f, 0.3f).SetEase(tw::Ease::InOutSine).SetLink(*ball);

    const Vector2 suck = SuckPoint ? Flat(SuckPoint->position()) : body->position();
    // The floor avoids a division by zero when both points coincide.
    const float span = std::max(Vector2::Distance(suck, Flat(rewardPoint->position())), 1e-3f);
    // Finds the shortest turn to upright, between -180 and 180. From 250 degrees, -250 becomes
    // 110, ending at 360; from 90, -90 becomes 270 and then -90, ending at 0.
    float turn = std::fmod(-startAngle, 360.0f);
    turn = turn < 0 ? turn + 360 : turn;
    turn = turn > 180 ? turn - 360 : turn;
    for (float carried = 0; ball && RewardPoint && carried < kCarryLimit;) {
        const Vector2 to = Flat(RewardPoint->position());
        const float distance = Vector2::Distance(body->position(), to);
        if (distance <= 1) {
            break;
        }
        const auto dt = static_cast<float>(engine::Time::deltaTime());
        body->SetPosition(engine::mathf::SmoothDamp(body->position(), to, velocity, 0.1f, dt));
        // Rotation follows the distance covered, not the time, so the ball is nearly upright as it
        // arrives. The clamp holds it steady if the ball is at first farther off than the span.
        const float progress = engine::mathf::Clamp01(1 - Vector2::Distance(body->position(), to) / span);
        body->SetRotation(startAngle + progress * turn);
        carried += dt;
        co_await engine::NextFrame();
    }
    if (!ball) {
        co_return;
    }

    // Presented in front of the darkened panel.
    engine::SetActive(backParticles, true);
    // The tweens below move the transform, so the body is taken out of the simulation first.
    body->SetEnabled(false);
    if (ui::RectTransform* parent = RewardBallParent.Get()) {
        ball->transform().SetParent(parent, true);
    }
    co_await engine::WaitForSeconds(1.2);
    if (ui::Image* fade = fadePanel.Get()) {
        tw::To(
            *fade, [](ui::Image& i) { return i.color().a; }, [](ui::Image& i, float a) { i.SetAlpha(a); },
            1.0f, 0.5f);
    }
    if (const ui::RectTransform* end = RewardEndPoint.Get()) {
        tw::DOMove(ball->transform(), end->position(), 0.8f)
            .SetEase(tw::Ease::InOutSine)
            .SetLink(*ball)
            .OnComplete([this] {
                if (AudioManager* audio = AudioManager::Instance()) {
                    audio->PlayWheelReward();
                }
                engine::SetActive(frontParticles, true);
            });
    }
    const tw::Tween grow =
        tw::DOScale(ball->transform(), 3.0f, 1.0f).SetEase(tw::Ease::OutSine).SetLink(*ball);
    // Growing takes 1 second and the move 0.8, so waiting for the growth covers both.
    co_await tw::WaitForCompletion(grow);
    co_await engine::WaitForSeconds(1);

    const WheelOfFortuneSector* won = Wheel().Sector(sector);
    // Kept until just before the handover: if the app ends earlier in the animation, the next
    // Show() finds the sector and presents its reward.
    Wheel().ClearPendingSpin();
    if (ball) {
        // From here a refill's ClearBalls() no longer reaches this ball, which is still shrinking
        // and is destroyed by the tween below.
        Forget(*ball);
    }
    Present(won != nullptr ? won->reward : RewardRemoteConfig::Empty(), [this] {
        // A new spin becomes possible when the presentation completes, not when the ball
        // disappears.
        spinRunning_ = false;
        UpdateActiveButton();
    });
    if (!ball) {
        co_return;
    }
    engine::GameObject* presented = &ball->gameObject();
    // Clears the ball, the fade and the particles 0.8 seconds later (0.5 delay plus 0.3
    // shrinking), whether or not the presentation has finished.
    tw::DOScale(ball->transform(), 0.0f, 0.3f)
        .SetDelay(0.5f)
        .SetEase(tw::Ease::OutSine)
        .SetLink(*presented)
        .OnComplete([this, presented] {
            if (ui::Image* fade = fadePanel.Get()) {
                fade->SetAlpha(0);
            }
            engine::SetActive(frontParticles, false);
            engine::SetActive(backParticles, false);
            engine::Destroy(*presented);
        });
}

// Leaves a ball of the sector in caught_, or null if none could be had. It waits two seconds for
// one to drift past the suction point, then steers a chosen ball there: sideways to the machine's
// axis first, then straight up. Both steering phases have a time limit, so a blocked ball cannot
// hold up the spin.
engine::Routine WheelOfFortunePanel::CatchRoutine(int sector) {
    engine::PhysicsWorld2D& world = engine::PhysicsWorld2D::Of(engine());
    // Caught by itself when a ball of the sector comes by the suction point.
    WheelOfFortuneBall* selected = nullptr;
    for (float timer = 0; timer < 2;) {
        selected = BallAtSuckPoint(sector);
        if (selected != nullptr) {
            caught_ = selected;
            co_return;
        }
        const std::int64_t steps = co_await engine::WaitForFixedStep(world);
        // Counts simulated time: 3 steps of 0.02 seconds add 0.06.
        timer += static_cast<float>(steps) * world.fixedDeltaTime;
    }

    engine::Debug::Log("Forcing");
    lastCatchForced_ = true;
    engine::Handle<WheelOfFortuneBall> forced = FirstBallOf(sector);
    if (!forced && SuckPoint && PhysicsContainer) {
        // Cannot happen while the machine mirrors the wheel: a ball of the sector appears there.
        const Vector3 local = PhysicsContainer->InverseTransformPoint(SuckPoint->position());
        forced = &MakeBall(sector, {local.x, local.y});
        forced->gameObject().SetActive(true);
    }
    if (!forced) {
        co_return;
    }
    auto* body = forced->GetComponent<engine::Rigidbody2D>();
    // Remembers the starting side, so that a change of sign in x tells that the ball has crossed
    // the axis.
    const bool startedRight = forced->transform().localPosition().x > 0;
    bool locked = false;
    float pushed = 0;
    float lifted = 0;
    for (;;) {
        selected = BallAtSuckPoint(sector);
        if (selected != nullptr || !forced || body == nullptr) {
            break;
        }
        const float dt = world.fixedDeltaTime;
        const float scale = MachineScale();
        if (locked) {
            body->AddForce({0, ForcedLift * dt * scale}, engine::ForceMode2D::Impulse);
            lifted += dt;
            if (lifted > ForcedStepLimit) {
                // Held off the point (balls wedged above it): taken as caught.
                selected = forced.Get();
                break;
            }
        } else {
            const float x = forced->transform().localPosition().x;
            // Pushes towards x = 0, with a force that grows the longer the ball has been pushed.
            body->AddForce({pushed * (x > 0 ? -ForcedPush : ForcedPush) * dt * scale, 0});
            pushed += dt;
            // Crossing the axis or running out of time both end the sideways phase, and the ball
            // is then placed on the axis at its current height.
            if ((x > 0) != startedRight || pushed > ForcedStepLimit) {
                const Vector3 y0 = forced->transform().localPosition();
                const Vector3 onAxis = PhysicsContainer ? PhysicsContainer->TransformPoint({0, y0.y, 0})
                                                        : forced->transform().position();
                body->SetPosition(Flat(onAxis));
                // Sideways speed is dropped and vertical speed kept; with x frozen next, the lift
                // cannot drift off the axis.
                body->SetVelocity({0, body->velocity().y});
                body->SetConstraints(engine::kFreezePositionX);
                engine::Debug::Log("Locked");
                locked = true;
            }
        }
        static_cast<void>(co_await engine::WaitForFixedStep(world));
    }
    // Null if the forced ball was destroyed or has no body; SpinRoutine() then ends the spin
    // without a ball.
    caught_ = selected;
}

void WheelOfFortunePanel::Update() {
    ApplyForces();
    if (ui::RectTransform* machine = SpinMachine.Get(); machine != nullptr && machineSpinning_) {
        const Vector3 angles = machine->localEulerAngles();
        // 540 degrees a second is one and a half turns, or 9 degrees per frame at 60 frames a
        // second.
        machine->SetLocalEulerAngles({0, 0, angles.z - 540 * static_cast<float>(engine::Time::deltaTime())});
    }
    timeToUpdateTimer_ -= static_cast<float>(engine::Time::deltaTime());
    if (timeToUpdateTimer_ > 0) {
        return;
    }
    const engine::TimeSpan left = Wheel().GetTimeToRefill();
    // The countdown only falls between refills, so a value above the last one shown means that the
    // refill time moved.
    if (left < engine::TimeSpan::Zero || left > lastShownTime_) {
        // The period is over, or a refill came meanwhile: closed, unless a spin is running.
        const ui::Button* close = CloseButton.Get();
        if (close != nullptr && close->gameObject().activeSelf()) {
            Hide();
        }
        // The timer is not rearmed here, so the check repeats every frame and the popup closes
        // once the spin has brought the close button back.
        return;
    }
    if (ui::Text* timer = TimerText.Get()) {
        timer->SetText(look::Bold(FormattingUtils::FormatTimeTwoNumbersWithLetters(left)));
    }
    timeToUpdateTimer_ = 1;
    lastShownTime_ = left;
}

}  // namespace game
