/*
 * Runs a looping hand animation on the canvas: fade in, press, slide along the path, lift, fade
 * out. ShowTutorPath converts the board points to screen points once, then builds an endless
 * sequence that calls ShowClick and ShowIdle to swap the two hand objects. seq_ holds the running
 * loop, which has to be killed before another is built or the hand is put away.
 */
#include "game/level_ui/tutor_arm.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "game/level_ui/booster_props.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {

ui::CanvasGroup& GroupOf(engine::GameObject& object) {
    if (auto* group = object.GetComponent<ui::CanvasGroup>()) {
        return *group;
    }
    return object.AddComponent<ui::CanvasGroup>();
}

tw::Tween FadeTo(ui::CanvasGroup& group, float alpha, float duration) {
    return tw::To(
               group, [](ui::CanvasGroup& g) { return g.alpha; },
               [](ui::CanvasGroup& g, float a) { g.alpha = a; }, alpha, duration)
        .SetEase(tw::Ease::InSine);
}

}  // namespace

// Reads without adding a group, so a hand that has never been faded reports 1, fully opaque.
float TutorArm::Alpha() const {
    const auto* group = gameObject().GetComponent<ui::CanvasGroup>();
    return group != nullptr ? group->alpha : 1;
}

void TutorArm::ShowIdle() {
    clicking_ = false;
    tw::DOScale(transform(), 1.0f, 0.2f);
    if (engine::GameObject* idle = handIdle.Get()) {
        idle->SetActive(true);
    }
    if (engine::GameObject* click = handClick.Get()) {
        click->SetActive(false);
    }
}

void TutorArm::ShowClick() {
    // The press tips the hand towards the screen: drawn flat, it shrinks a little.
    clicking_ = true;
    tw::DOScale(transform(), ClickScale, 0.2f);
    if (engine::GameObject* idle = handIdle.Get()) {
        idle->SetActive(false);
    }
    if (engine::GameObject* click = handClick.Get()) {
        click->SetActive(true);
    }
}

void TutorArm::ShowTutorPath(const std::vector<engine::Vector3>& points, float delay) {
    ShowIdle();
    // The old loop never ends by itself; left running, it would fight the new one over position
    // and alpha.
    seq_.Kill();
    if (points.empty()) {
        Hide();
        return;
    }
    std::vector<engine::Vector3> path;
    path.reserve(points.size());
    for (const engine::Vector3& point : points) {
        const engine::Vector2 at = BoardPointOnScreen(point);
        path.push_back({at.x, at.y, 0});
    }
    gameObject().SetActive(true);
    transform().SetPosition(path.front());
    ui::CanvasGroup& group = GroupOf(gameObject());
    // Transparent from the start, so the hand stays unseen until the first fade-in; taps pass
    // through it to what lies beneath.
    group.alpha = 0;
    group.blocksRaycasts = false;
    engine::Handle<TutorArm> self(this);
    const auto call = [self](void (TutorArm::*step)()) {
        return [self, step] {
            if (TutorArm* arm = self.Get()) {
                (arm->*step)();
            }
        };
    };
    const engine::Vector3 start = path.front();
    // The hand already stands on the first point, so it slides through the later ones only. With a
    // single point rest is empty and a one-second pause replaces the slide, so a round lasts 1.8
    // seconds either way, the delay aside.
    std::vector<engine::Vector3> rest(path.begin() + 1, path.end());
    auto loop = tw::MakeSequence();
    loop.AppendCallback([self, start] {
            if (TutorArm* arm = self.Get()) {
                arm->transform().SetPosition(start);
            }
        })
        .Append(FadeTo(group, 1, 0.1f))
        .AppendInterval(0.1f)
        .AppendCallback(call(&TutorArm::ShowClick))
        .AppendInterval(0.2f);
    if (!rest.empty()) {
        loop.Append(tw::DOPath(transform(), rest, 1).SetEase(tw::Ease::OutSine));
    } else {
        loop.AppendInterval(1);
    }
    loop.AppendCallback(call(&TutorArm::ShowIdle))
        .AppendInterval(0.1f)
        .Append(FadeTo(group, 0, 0.2f))
        .AppendInterval(0.1f)
        .SetDelay(delay)
        .SetLoops(-1)
        .SetLink(gameObject());
    seq_ = loop;
}

void TutorArm::Hide() {
    seq_.Kill();
    gameObject().SetActive(false);
}

}  // namespace game
