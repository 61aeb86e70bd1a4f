#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Colour multipliers of a selectable's target graphic per state, blended over `fadeDuration`.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Rgb(0xF5F5F5);
    Color pressedColor = Rgb(0xC8C8C8);
    Color selectedColor = Rgb(0xF5F5F5);
    Color disabledColor = Rgb(0xC8C8C8, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

// Base of interactive controls: tracks hover, press and selection and tints its target graphic.
// Not interactable while `interactable` is off or a canvas group above says so.
class Selectable : public GameBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Tinted by state; by default the graphic on the same object, found when first needed.
    Handle<Graphic> targetGraphic;

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    [[nodiscard]] bool IsInteractable() const;
    // Held down by the pointer and interactable.
    [[nodiscard]] bool IsPressed() const;
    [[nodiscard]] bool IsHighlighted() const { return pointerInside_; }
    [[nodiscard]] SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    // Brings the target's tint towards the colour of the current state.
    void EvaluateAndTransition(bool instant);

  private:
    [[nodiscard]] Color StateColor(SelectionState state) const;

    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool hasSelection_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
    float fadeLength_ = 0;
};

// A press-and-release control. A click is a down and an up on the same button.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it as a pointer would, when interactable.
    void Press();
};

// An on/off control; its `graphic` (a check mark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void Start() override;

  private:
    void Set(bool value, bool notify);
    bool isOn_ = true;
};

}  // namespace engine::ui
