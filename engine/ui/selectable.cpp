/*
 * Pointer and selection events set three flags, which together with interactability resolve to one
 * state, and that state to a tint for the target graphic. The handlers choose the goal of a fade,
 * and Update moves the tint there frame by frame, while enabling and disabling snap to it. Button
 * and Toggle act on a click only while enabled and interactable.
 */
#include "engine/ui/selectable.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

// ------------------------------------------------------------------------------- selectable

void Selectable::SetInteractable(bool value) {
    if (interactable_ != value) {
        interactable_ = value;
        EvaluateAndTransition(false);
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupStateOf(gameObject()).interactable;
}

bool Selectable::IsPressed() const {
    return isActiveAndEnabled() && IsInteractable() && pointerDown_;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a control both selected and hovered reports Selected, and a
    // disabled one reports Disabled even while held.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (pointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2
    // comes out as 1.
    const float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::EvaluateAndTransition(bool instant) {
    Graphic* target = targetGraphic.Get();
    if (transition != Transition::ColorTint || target == nullptr) {
        return;
    }
    const Color to = StateColor(currentSelectionState());
    // Update calls this each frame, so an unchanged goal must leave the running fade alone;
    // restarting it here would keep resetting the elapsed time and the tint would never arrive.
    if (!instant && to == fadeTo_) {
        return;
    }
    // A zero duration must snap, since Update divides by the fade length; length 0 means no fade
    // is running.
    if (instant || colors.fadeDuration <= 0) {
        target->SetTint(to);
        fadeFrom_ = fadeTo_ = to;
        fadeLength_ = 0;
        return;
    }
    // Starting from the tint now on show lets a fade interrupted halfway turn to its new goal
    // without a jump.
    fadeFrom_ = target->tint();
    fadeTo_ = to;
    fadeElapsed_ = 0;
    fadeLength_ = colors.fadeDuration;
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Flags left set would bring the control back pressed, hovered or selected when it is enabled
    // again.
    pointerDown_ = false;
    pointerInside_ = false;
    hasSelection_ = false;
    EvaluateAndTransition(true);
}

void Selectable::Update() {
    // Canvas groups change without telling: look again every frame.
    EvaluateAndTransition(false);
    if (fadeLength_ > 0) {
        Graphic* target = targetGraphic.Get();
        fadeElapsed_ += static_cast<float>(engine().time().unscaledDeltaTime);
        const float t = std::min(1.0f, fadeElapsed_ / fadeLength_);
        if (target != nullptr) {
            target->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
        }
        if (t >= 1) {
            fadeLength_ = 0;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable() && eventData.eventSystem != nullptr) {
        eventData.eventSystem->SetSelectedGameObject(&gameObject());
    }
    // Recorded even when not interactable: if the control becomes interactable while still held,
    // it shows as Pressed.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

// ------------------------------------------------------------------------------- button

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

// ------------------------------------------------------------------------------- toggle

void Toggle::Set(bool value, bool notify) {
    // Done before the equality test so that Start, which passes the current value, still brings
    // the graphic in line.
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(value);
    }
    if (isOn_ == value) {
        return;
    }
    // Stored before the event, so a listener that reads isOn() sees the new value.
    isOn_ = value;
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (isActiveAndEnabled() && IsInteractable()) {
        Set(!isOn_, true);
    }
}

void Toggle::Start() {
    Set(isOn_, false);
}

}  // namespace engine::ui
