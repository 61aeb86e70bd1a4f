#pragma once

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// A one-line text entry. A click selects it and starts editing; typed characters (filtered
// by the content type, up to the character limit) go in at the caret, Backspace removes the
// one before it, Left and Right move it, Return ends the edit and Escape ends it restoring the
// text it had. Selecting something else also ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Pin, Password };

    Handle<Text> textComponent;   // shows the text
    Handle<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;       // code points; 0: none
    ContentType contentType = ContentType::Standard;
    bool onFocusSelectAll = true;  // the first key replaces the whole text
    float caretBlinkRate = 0;      // blinks per second; 0: steady (centred text would jitter)
    // Replaces the content type's filter: answers the character to insert, or 0 to drop it.
    std::function<char32_t(const std::u32string& text, std::size_t index, char32_t added)> onValidateInput;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Filters and limits like typing does, then raises onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    // As SetTextWithoutNotify, but a text longer than characterLimit shows whole: a stored value
    // that typing could not make stays as it is; typing on keeps to the limit.
    void ShowStoredText(std::string_view value);

    [[nodiscard]] bool isFocused() const { return focused_; }
    [[nodiscard]] std::size_t caretPosition() const { return caret_; }
    [[nodiscard]] bool hasSelection() const { return selectAll_ && !text_.empty(); }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

  private:
    [[nodiscard]] char32_t Validate(const std::u32string& text, std::size_t index, char32_t c) const;
    void Assign(std::string_view value, bool notify, bool limited);
    void Insert(char32_t c);
    void Backspace();
    void UpdateLabel();

    std::string text_;
    std::string original_;
    std::size_t caret_ = 0;  // code points
    bool focused_ = false;
    bool selectAll_ = false;
    float blinkClock_ = 0;
};

}  // namespace engine::ui
