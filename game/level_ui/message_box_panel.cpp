/*
 * Plays short messages on one registered panel. Init stores the panel in a shared handle, and the
 * static ShowMessage reaches it through that handle. Show sets the text, fits the box and starts a
 * sequence that ends by deactivating the object. OnDestroy frees the handle for another panel.
 */
#include "game/level_ui/message_box_panel.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"

namespace game {

namespace {
engine::Handle<MessageBoxPanel>& Registered() {
    static engine::Handle<MessageBoxPanel> panel;
    return panel;
}
}  // namespace

MessageBoxPanel* MessageBoxPanel::Instance() {
    return Registered().Get();
}

void MessageBoxPanel::ShowMessage(const std::string& text, std::optional<engine::Vector2> at) {
    MessageBoxPanel* panel = Instance();
    if (panel == nullptr) {
        engine::Debug::LogError("MessageBoxPanel is not initialized");
        return;
    }
    panel->Show(text, at);
}

void MessageBoxPanel::Init() {
    // Calling Init again on the registered panel is harmless; only a different one is refused.
    if (Registered() && Registered().Get() != this) {
        engine::Debug::LogError("Two MessageBoxPanel");
        return;
    }
    Registered() = this;
}

void MessageBoxPanel::OnDestroy() {
    // A refused second panel must not clear the first one's registration when it is destroyed.
    if (Registered().Get() == this) {
        Registered().Reset();
    }
}

void MessageBoxPanel::Show(const std::string& text, std::optional<engine::Vector2> at) {
    namespace tw = engine::tween;
    if (messageText != nullptr) {
        messageText->SetText(text);
        FitBox();
    }
    gameObject().SetActive(true);
    // Stops the previous run, whose last callback would otherwise hide the object in the middle of
    // the new message.
    lockedMessageSequence_.Kill();
    if (message == nullptr) {
        return;
    }
    auto& box = message->transform();
    // Stored once, before `at` first moves the box; reading it on each show would take a moved
    // position for the usual one.
    if (!home_) {
        home_ = box.localPosition();
    }
    box.SetLocalPosition(*home_);
    if (at) {
        box.SetPosition({at->x, at->y, box.position().z});
    }
    auto* group = message;
    const auto alpha = [group](float a) { group->alpha = a; };
    box.SetLocalScale({0.6f, 0.6f, 1});
    group->alpha = 0.3f;
    auto sequence = tw::MakeSequence();
    // Grows and fades in until 0.3 s, holds until 1.3 s, shrinks and fades out until 1.6 s, then
    // turns the object off.
    sequence.Append(tw::DOScale(box, 1.0f, 0.3f).SetEase(tw::Ease::OutSine))
        .Join(tw::DOVirtualFloat(0.3f, 1.0f, 0.3f, alpha))
        .AppendInterval(1.0f)
        .Append(tw::DOVirtualFloat(1.0f, 0.0f, 0.3f, alpha).SetEase(tw::Ease::InQuad))
        .Join(tw::DOScale(box, 0.6f, 0.3f).SetEase(tw::Ease::InSine))
        .AppendCallback([this] { gameObject().SetActive(false); })
        .SetLink(*this);
    lockedMessageSequence_ = sequence;
}

void MessageBoxPanel::FitBox() {
    // As tall as its lines need: a one-line message covers no more than one line's height.
    engine::ui::RectTransform* box = message != nullptr ? engine::ui::RectOf(*message) : nullptr;
    engine::ui::RectTransform* label = engine::ui::RectOf(*messageText);
    if (box == nullptr || label == nullptr) {
        return;
    }
    // Measured at the full allowed height, not at the one left by the last message. A measured 50
    // gives a label of 80 and a box of 110; 300 is clamped to 140 and gives 170 and 200.
    label->SetSizeDelta({label->sizeDelta().x, MaxTextHeight});
    const float used = std::clamp(messageText->Measure().y, 0.0f, MaxTextHeight);
    label->SetSizeDelta({label->sizeDelta().x, used + TextPadding});
    box->SetSizeDelta({box->sizeDelta().x, used + 2 * TextPadding});
}

}  // namespace game
