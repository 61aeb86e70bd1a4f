/*
 * Supplies the shapes, tweens and callbacks that the event views are assembled from. The shape
 * builders create objects under a given parent and answer the part a caller will go on changing,
 * such as a fill or a text, and not always the outermost one. The callback helpers hold handles,
 * life tokens or a lookup made at call time, so they cope with a view or panel that has gone. The
 * gift helpers work as a set: one adds the animator and its event receiver, one fires its triggers
 * and one plays particles at the burst.
 */
#include "game/events/event_view_parts.h"

#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/scene_lookup.h"

namespace game::event_views {

namespace ui = engine::ui;
namespace tw = engine::tween;
using engine::Color;
using engine::Vector2;

// With raycastTarget off, touches pass through the plate to whatever lies behind it.
ui::Image& Plate(engine::Transform& parent, Color color, Vector2 size, float corner,
                 const std::string& name) {
    ui::Image& image = ui::MakeImage(parent, color, size, name);
    image.SetCornerRadius(corner);
    image.raycastTarget = false;
    return image;
}

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize, Color color,
                Vector2 anchor, Vector2 at, bool bold) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold);
    ui::Place(label, anchor, at);
    return label;
}

// The panel is looked up each time the callback runs, not when it is made, so a builder may create
// the callback before the panel exists.
PresentReward LobbyRewardPanel(RewardPanelTheme theme) {
    return [theme](const RewardRemoteConfig& reward, std::function<void()> onComplete) {
        ContentRewardPanel* panel = SceneLookup::RewardPanel();
        if (panel == nullptr) {
            // No reward panel in this scene: whoever waits for it goes on at once.
            if (onComplete) {
                onComplete();
            }
            return;
        }
        panel->DisplayReward(reward, false, true, std::move(onComplete), theme);
    };
}

void ListenWhileAlive(engine::Event<>& event, const engine::Object& owner, std::function<void()> listener) {
    // The listener needs its own id to remove itself, but Add returns that id only after the
    // listener has been built. The shared box is captured first and filled afterwards.
    auto id = std::make_shared<engine::Event<>::Id>(0);
    *id = event.Add([&event, id, life = owner.LifeToken(), listener = std::move(listener)] {
        // The life token can still be read after the owner is destroyed, so the owner itself is
        // never touched. The listener returns right after Remove, which may destroy this closure.
        // The event is held by reference.
        if (!life->alive) {
            event.Remove(*id);
            return;
        }
        listener();
    });
}

// The path has to match the object names inside the button; a button built differently answers
// null.
ui::Text* ButtonLabel(const ui::Button& button) {
    engine::Transform* label = button.transform().Find("Plate/Content/Label");
    return label != nullptr ? label->gameObject().GetComponent<ui::Text>() : nullptr;
}

ui::Button& CloseButton(engine::Transform& card, std::function<void()> onClick) {
    ui::Button& close = look::MakeRoundButton(
        card, 104, look::kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, look::kTextLight); },
        std::move(onClick), "Close");
    // Moved 24 units out from the corner on both axes, so the button overlaps the card's edge.
    ui::Place(close, {1, 1}, {24, 24});
    close.gameObject().AddComponent<BackButtonHandler>().button = &close;
    return close;
}

// All measures follow from the size: a pill of 200 by 60 gets corners of 30, a clock of 42 set 12
// from the left, and a text area of 134 by 48 with a font size of 33. The text starts empty for
// the caller to fill.
ui::Text& TimerPill(engine::Transform& parent, Vector2 size, const std::string& name) {
    ui::Image& pill = ui::MakeImage(parent, look::kTextDark.WithAlpha(0.85f), size, name);
    pill.SetCornerRadius(size.y / 2);
    pill.raycastTarget = false;
    ui::RectTransform& clock = icons::Clock(pill.transform(), size.y * 0.7f, look::kTextLight);
    ui::Place(clock, {0, 0.5f}, {size.y * 0.2f, 0});
    ui::Text& text = look::MakeLabel(pill.transform(), "", {size.x - size.y * 1.1f, size.y * 0.8f},
                                     size.y * 0.55f, look::kTextLight);
    ui::Place(text, {1, 0.5f}, {-size.y * 0.3f, 0});
    return text;
}

// The fill is 8 units smaller than the track in both directions, a margin of 4 on each side: 370
// by 60 holds a fill of 362 by 52 with corners of 26. To move the whole bar, place the parent of
// the answered image.
ui::Image& ProgressBar(engine::Transform& parent, Vector2 size, engine::Color fill, const std::string& name) {
    ui::Image& track = ui::MakeImage(parent, engine::Color{0, 0, 0, 0.3f}, size, name);
    track.SetCornerRadius(size.y / 2);
    track.raycastTarget = false;
    ui::Image& bar = ui::MakeImage(track.transform(), fill, {size.x - 8, size.y - 8}, "Fill");
    bar.SetCornerRadius((size.y - 8) / 2);
    bar.raycastTarget = false;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    return bar;
}

ui::RectTransform& PanelRoot(engine::Transform& parent, const std::string& name) {
    ui::RectTransform& root = ui::MakeStretched(parent, name);
    // The group is added now, so later fades find it in place.
    GroupOf(root.gameObject());
    root.gameObject().SetActive(false);
    return root;
}

ui::Image& Dimmer(engine::Transform& parent) {
    return ui::MakeBlocker(parent, engine::Color{0, 0, 0, 0.5f}, "Dimmer");
}

// An earlier tween on the transform is stopped first, or both would write the scale. The starting
// scale is set at once, not on the tween's first step, and OutBack swings a little past 1 before
// it settles.
tw::Tween ScaleIn(engine::Transform& transform, float from, float duration) {
    tw::DOKill(transform);
    transform.SetLocalScale({from, from, 1});
    return tw::DOScale(transform, 1.0f, duration).SetEase(tw::Ease::OutBack);
}

// Starts from the alpha the group has now. Unlike ScaleIn it stops no earlier tween, so that is
// left to the caller.
tw::Tween FadeGroup(ui::CanvasGroup& group, float to, float duration) {
    return tw::To(
        group, [](ui::CanvasGroup& g) { return g.alpha; }, [](ui::CanvasGroup& g, float a) { g.alpha = a; },
        to, duration);
}

ui::CanvasGroup& GroupOf(engine::GameObject& object) {
    if (auto* group = object.GetComponent<ui::CanvasGroup>()) {
        return *group;
    }
    return object.AddComponent<ui::CanvasGroup>();
}

GiftAnimation AddGiftAnimation(engine::GameObject& gift, float burstAt) {
    auto& receiver = gift.AddComponent<engine::AnimationEventReceiver>();
    // One slot for each event number, OpenStarted at 0 and Burst at 1.
    receiver.onTriggered.resize(2);
    constexpr float kAfterBurst = 0.5f;
    // Event times are fractions of the clip, and the clip runs on for half a second after the
    // burst. With burstAt at 1 the length is 1.5 and the burst sits at about 0.67.
    const float length = burstAt + kAfterBurst;
    auto open = std::make_shared<engine::AnimationClip>("GiftOpen", length);
    open->AddEvent(0, engine::AnimationEventReceiver::kMethod, GiftAnimation::OpenStarted)
        .AddEvent(burstAt / length, engine::AnimationEventReceiver::kMethod, GiftAnimation::Burst);
    engine::AnimatorController controller;
    controller.AddTrigger(GiftAnimation::MoveToCenter).AddTrigger(GiftAnimation::Open);
    controller.AddState("Idle");
    controller.AddState(GiftAnimation::MoveToCenter,
                        std::make_shared<engine::AnimationClip>("GiftMove", 0.5f));
    controller.AddState(GiftAnimation::Open, std::move(open));
    // Both states can be entered from any other but not from themselves, so setting Open again
    // during the opening does not restart the clip and raise its events twice.
    controller.AddAnyStateTransition(GiftAnimation::MoveToCenter)
        .If(GiftAnimation::MoveToCenter)
        .CanTransitionToSelf(false);
    controller.AddAnyStateTransition(GiftAnimation::Open).If(GiftAnimation::Open).CanTransitionToSelf(false);
    auto& animator = gift.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    // The answered references point to components on the gift and are valid only as long as it
    // lives.
    return {animator, receiver};
}

// A missing receiver is accepted and nothing is registered. The particles are looked up at the
// moment of the burst, so they may be destroyed before the gift.
void PlayOnGiftBurst(engine::AnimationEventReceiver* receiver, engine::Handle<SparkleBurst> particles) {
    if (receiver == nullptr) {
        return;
    }
    receiver->RegisterListener(GiftAnimation::Burst, [particles] {
        if (SparkleBurst* burst = particles.Get()) {
            burst->Play();
        }
    });
}

void TriggerGift(const engine::Handle<engine::Animator>& animator, const char* trigger) {
    if (engine::Animator* gift = animator.Get()) {
        gift->SetTrigger(trigger);
    }
}

// All stars are created on the same spot, each in its own holder; the radius is only handed to the
// component. The object is switched off last, once it is complete.
SparkleBurst& Sparkles(engine::Transform& parent, float radius, int count, float size,
                       const std::string& name) {
    ui::RectTransform& burst = ui::MakeRect(parent, name, {10, 10});
    for (int i = 0; i < count; ++i) {
        ui::RectTransform& holder = ui::MakeRect(burst, "Spark", {size, size});
        icons::Star(holder, size);
    }
    auto& sparkles = burst.gameObject().AddComponent<SparkleBurst>();
    sparkles.radius = radius;
    burst.gameObject().SetActive(false);
    return sparkles;
}

}  // namespace game::event_views
