/*
 * Shows a short text message that fades itself out, through a single registered panel. Init
 * registers the panel, ShowMessage finds it from anywhere and calls Show, and OnDestroy takes it
 * off again. A call made while no panel is registered logs an error and shows nothing.
 */
#include "game/ui/message_box_panel.h"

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

void MessageBoxPanel::ShowMessage(const std::string& text) {
    MessageBoxPanel* panel = Instance();
    if (panel == nullptr) {
        engine::Debug::LogError("MessageBoxPanel is not initialized");
        return;
    }
    panel->Show(text);
}

void MessageBoxPanel::Init() {
    if (Registered() && Registered().Get() != this) {
        engine::Debug::LogError("Two MessageBoxPanel");
        return;
    }
    Registered() = this;
}

void MessageBoxPanel::OnDestroy() {
    // A panel that Init turned away must not unregister the one in use.
    if (Registered().Get() == this) {
        Registered().Reset();
    }
}

void MessageBoxPanel::Show(const std::string& text) {
    namespace tw = engine::tween;
    if (messageText != nullptr) {
        messageText->SetText(text);
    }
    gameObject().SetActive(true);
    // An earlier message's sequence would otherwise go on and hide the panel in the middle of the
    // new one.
    lockedMessageSequence_.Kill();
    if (message == nullptr) {
        return;
    }
    auto& box = message->transform();
    auto* group = message;
    const auto alpha = [group](float a) { group->alpha = a; };
    box.SetLocalScale({0.6f, 0.6f, 1});
    group->alpha = 0.3f;
    // Takes 0.3 s to grow and fade in, 1 s at rest and 0.3 s to shrink and fade out, so the panel
    // is hidden after 1.6 s.
    auto sequence = tw::MakeSequence();
    sequence.Append(tw::DOScale(box, 1.0f, 0.3f).SetEase(tw::Ease::OutSine))
        .Join(tw::DOVirtualFloat(0.3f, 1.0f, 0.3f, alpha))
        .AppendInterval(1.0f)
        .Append(tw::DOVirtualFloat(1.0f, 0.0f, 0.3f, alpha).SetEase(tw::Ease::InQuad))
        .Join(tw::DOScale(box, 0.6f, 0.3f).SetEase(tw::Ease::InSine))
        .AppendCallback([this] { gameObject().SetActive(false); })
        .SetLink(*this);
    lockedMessageSequence_ = sequence;
}

}  // namespace game
