#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/events/lobby_effects.h"
#include "game/meta/content_reward_panel.h"
#include "game/state/reward_remote_config.h"

// What the live events' lobby views share: their one-second timers, the way they hand a bundle
// to the lobby's reward panel, and the few shapes they are drawn from.
namespace game::event_views {

// Counts frame time down from one second and answers true once each time it runs out (then it
// starts again from one second), as the event views refresh their timers.
class SecondTicker {
  public:
    bool Tick(double deltaTime) {
        left_ -= deltaTime;
        if (left_ > 0) {
            return false;
        }
        left_ = 1;
        return true;
    }
    // The next Tick answers true.
    void Expire() { left_ = 0; }

  private:
    double left_ = 1;
};

// Shows an already credited bundle on the lobby's reward panel and calls the completion when
// the player has taken it. Set by the scene's builder; a view without one completes at once.
using PresentReward = std::function<void(const RewardRemoteConfig& reward, std::function<void()> onComplete)>;

// The running lobby's reward panel, showing the bundle with its claim button in `theme`; without a
// lobby the completion runs at once.
PresentReward LobbyRewardPanel(RewardPanelTheme theme);
// The reward panel's looks, as the event views name them.
using RewardTheme = RewardPanelTheme;

// Calls `listener` on each raise while `owner` lives; the first raise after it is gone removes it.
void ListenWhileAlive(engine::Event<>& event, const engine::Object& owner, std::function<void()> listener);

// A queue callback that runs at most once, however many roads end the view.
class OnceCallback {
  public:
    OnceCallback() = default;
    explicit OnceCallback(std::function<void()> callback) : callback_(std::move(callback)) {}
    void Run() {
        if (auto callback = std::exchange(callback_, {})) {
            callback();
        }
    }
    [[nodiscard]] bool IsSet() const { return static_cast<bool>(callback_); }

  private:
    std::function<void()> callback_;
};

// The label of a button made by look::MakeButton.
// A rounded plate that takes no touches, and a placed label: the event panels' building blocks.
engine::ui::Image& Plate(engine::Transform& parent, engine::Color color, engine::Vector2 size, float corner,
                         const std::string& name);
engine::ui::Text& Label(engine::Transform& parent, const std::string& text, engine::Vector2 size,
                        float fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 at,
                        bool bold = true);

engine::ui::Text* ButtonLabel(const engine::ui::Button& button);
// A round red close button on the top right corner of a card, with the back key behind it.
engine::ui::Button& CloseButton(engine::Transform& card, std::function<void()> onClick);
// A dark pill holding a clock and a timer text; answers the text.
engine::ui::Text& TimerPill(engine::Transform& parent, engine::Vector2 size,
                            const std::string& name = "Timer");
// A rounded track with a fill that grows from the left; answers the fill (fill amount 0..1).
engine::ui::Image& ProgressBar(engine::Transform& parent, engine::Vector2 size, engine::Color fill,
                               const std::string& name = "Progress");
// A full-screen root under `parent` with a canvas group, hidden.
engine::ui::RectTransform& PanelRoot(engine::Transform& parent, const std::string& name);
// A 50% black dimmer that takes every touch behind the popup.
engine::ui::Image& Dimmer(engine::Transform& parent);

// Scales from `from` to 1 (OutBack) in `duration`.
engine::tween::Tween ScaleIn(engine::Transform& transform, float from, float duration);
// The canvas group's alpha to `to` in `duration`.
engine::tween::Tween FadeGroup(engine::ui::CanvasGroup& group, float to, float duration);
// The canvas group on the object, added when missing.
engine::ui::CanvasGroup& GroupOf(engine::GameObject& object);

// The animator of a final gift, with the triggers "MoveToCenter" and "Open", and the receiver
// of its events: the opening raises event 0 as it starts and event 1 when the gift bursts,
// `burstAt` seconds in. The panel's tweens move the gift; the animator keeps the moments.
struct GiftAnimation {
    static constexpr const char* MoveToCenter = "MoveToCenter";
    static constexpr const char* Open = "Open";
    static constexpr int OpenStarted = 0;
    static constexpr int Burst = 1;

    engine::Animator& animator;
    engine::AnimationEventReceiver& receiver;
};
GiftAnimation AddGiftAnimation(engine::GameObject& gift, float burstAt);
// The particles play whenever the gift bursts; the opening's start needs nothing.
void PlayOnGiftBurst(engine::AnimationEventReceiver* receiver, engine::Handle<SparkleBurst> particles);
// Sets the trigger on the gift's animator, when it has one.
void TriggerGift(const engine::Handle<engine::Animator>& animator, const char* trigger);
// The little stars thrown from the middle of `parent` when something lands on a widget, or
// `count` stars of `size` as a gift bursts; hidden until played.
SparkleBurst& Sparkles(engine::Transform& parent, float radius, int count = 8, float size = 40,
                       const std::string& name = "Sparkles");

}  // namespace game::event_views
