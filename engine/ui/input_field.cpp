/*
 * Turns key presses and typed characters into an edited string and shows it, with a bar for the
 * caret, in a label. ActivateInputField starts an edit by remembering the current text, Update
 * carries it on, and DeactivateInputField closes it and raises onEndEdit. The text is stored as
 * UTF-8 but decoded to code points for each change, because the caret and the limit count code
 * points. Insert and Backspace change it silently; Update compares before and after and raises
 * onValueChanged.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

namespace {
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
// Letters beyond ASCII are taken as letters; the game only needs Latin names.
bool IsLetter(char32_t c) {
    // The two code points left out are the multiplication and division signs, which sit among the
    // accented Latin letters.
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}
}  // namespace

char32_t InputField::Validate(const std::u32string& text, std::size_t index, char32_t c) const {
    if (IsControl(c)) {
        return 0;
    }
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return c;
        case ContentType::Pin:
            return IsDigit(c) ? c : 0;
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            // Nothing may go in front of a leading minus: a 5 typed at the start of "-12" would
            // give "5-12".
            const bool beforeDash = index == 0 && !text.empty() && text[0] == U'-';
            if (beforeDash) {
                return 0;
            }
            if (IsDigit(c)) {
                return c;
            }
            if (c == U'-' && index == 0) {
                return c;
            }
            if (c == U'.' && contentType == ContentType::DecimalNumber &&
                text.find(U'.') == std::u32string::npos) {
                return c;
            }
            return 0;
        }
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case ContentType::Name: {
            // The start of the text counts as following a space, so the first letter is raised
            // too: "anna MARIA" becomes "Anna Maria". After an apostrophe the case is kept as
            // typed, so both "O'Neil" and "O'neil" can be entered.
            const char32_t last = index > 0 ? text[index - 1] : U' ';
            if (IsLetter(c)) {
                // Words start upper case and go on lower case.
                if (c >= U'a' && c <= U'z' && last == U' ') {
                    return c - U'a' + U'A';
                }
                if (c >= U'A' && c <= U'Z' && last != U' ' && last != U'\'') {
                    return c - U'A' + U'a';
                }
                return c;
            }
            if (c == U'\'') {
                // An apostrophe must follow a letter, and the whole text may hold just one.
                return index > 0 && last != U' ' && last != U'\'' && text.find(U'\'') == std::u32string::npos
                           ? c
                           : 0;
            }
            if (c == U' ') {
                return index > 0 && last != U' ' && last != U'\'' ? c : 0;
            }
            return 0;
        }
    }
    return 0;
}

void InputField::Assign(std::string_view value, bool notify, bool limited) {
    const int limit = limited ? characterLimit : 0;
    std::u32string in = DecodeUtf8(value);
    std::erase_if(in, [](char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t' || c == 0; });
    std::u32string out;
    if (onValidateInput || (contentType != ContentType::Standard && contentType != ContentType::Password)) {
        // As if typed: dropped characters leave room for later ones.
        for (const char32_t added : in) {
            if (limit > 0 && out.size() >= static_cast<std::size_t>(limit)) {
                break;
            }
            // The filter sees the text accepted so far, not the raw input, so rules on the
            // previous character or a second decimal point work as in typing: "1.2.3" as a decimal
            // number becomes "1.23".
            const char32_t c =
                onValidateInput ? onValidateInput(out, out.size(), added) : Validate(out, out.size(), added);
            if (c != 0) {
                out.push_back(c);
            }
        }
    } else {
        out = limit > 0 && in.size() > static_cast<std::size_t>(limit)
                  ? in.substr(0, static_cast<std::size_t>(limit))
                  : in;
    }
    caret_ = out.size();
    selectAll_ = false;
    std::string encoded = EncodeUtf8(out);
    // The caret and selection were reset above, so the label is redrawn even when the text is the
    // same; only the event is skipped.
    if (encoded == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(encoded);
    if (notify) {
        onValueChanged.Invoke(text_);
    }
    UpdateLabel();
}

void InputField::SetText(std::string_view value) {
    Assign(value, true, true);
}
void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(value, false, true);
}
void InputField::ShowStoredText(std::string_view value) {
    Assign(value, false, false);
}

// With everything selected, the character is tried against an empty text at index 0, so a full
// field can still be overtyped. If it is refused, the function returns before touching any member,
// and the old text and selection stay.
void InputField::Insert(char32_t c) {
    std::u32string current = selectAll_ ? std::u32string{} : DecodeUtf8(text_);
    const std::size_t at = selectAll_ ? 0 : std::min(caret_, current.size());
    if (characterLimit > 0 && current.size() >= static_cast<std::size_t>(characterLimit)) {
        return;
    }
    const char32_t accepted = onValidateInput ? onValidateInput(current, at, c) : Validate(current, at, c);
    if (accepted == 0) {
        return;
    }
    current.insert(at, 1, accepted);
    caret_ = at + 1;
    selectAll_ = false;
    text_ = EncodeUtf8(current);
}

void InputField::Backspace() {
    if (selectAll_) {
        text_.clear();
        caret_ = 0;
        selectAll_ = false;
        return;
    }
    // Erasing in the decoded text removes a whole code point, never part of a multi-byte sequence.
    std::u32string current = DecodeUtf8(text_);
    caret_ = std::min(caret_, current.size());
    if (caret_ == 0) {
        return;
    }
    current.erase(caret_ - 1, 1);
    --caret_;
    text_ = EncodeUtf8(current);
}

void InputField::ActivateInputField() {
    // A click and a selection can both arrive here. The second call must not overwrite original_,
    // or Escape would restore a half-edited text.
    if (focused_ || !IsInteractable()) {
        return;
    }
    focused_ = true;
    original_ = text_;
    caret_ = DecodeUtf8(text_).size();
    selectAll_ = onFocusSelectAll;
    blinkClock_ = 0;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a handler that deactivates the field again returns early, and
    // onEndEdit is raised once per edit however many of Return, deselection and disabling follow.
    focused_ = false;
    selectAll_ = false;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) {
        return;
    }
    // Losing interactability in mid-edit ends the edit but keeps what was typed, unlike Escape.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const InputState& input = engine().input();
    if (input.GetKeyDown(Key::Escape)) {
        // Listeners hear of the restored text first, then get it again through onEndEdit.
        if (text_ != original_) {
            text_ = original_;
            onValueChanged.Invoke(text_);
        }
        DeactivateInputField();
        return;
    }
    // Compared after all keys are handled, so several characters in one update raise a single
    // onValueChanged, and a change that cancels out raises none.
    const std::string before = text_;
    if (input.GetKeyDown(Key::Backspace)) {
        Backspace();
    }
    if (input.GetKeyDown(Key::Left)) {
        // With everything selected, Left drops the selection and goes to the start, Right to the
        // end.
        caret_ = selectAll_ ? 0 : (caret_ > 0 ? caret_ - 1 : 0);
        selectAll_ = false;
    }
    if (input.GetKeyDown(Key::Right)) {
        const std::size_t length = DecodeUtf8(text_).size();
        caret_ = selectAll_ ? length : std::min(caret_ + 1, length);
        selectAll_ = false;
    }
    for (const char32_t c : input.typedText()) {
        if (!IsControl(c)) {
            Insert(c);
        }
    }
    if (text_ != before) {
        onValueChanged.Invoke(text_);
    }
    blinkClock_ += static_cast<float>(engine().time().unscaledDeltaTime);
    UpdateLabel();
    // Checked last, so characters typed in the same update are already in the text that onEndEdit
    // receives.
    if (input.GetKeyDown(Key::Return)) {
        DeactivateInputField();
    }
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        std::u32string shown = DecodeUtf8(text_);
        if (contentType == ContentType::Password) {
            // One star per code point keeps caret_ valid as an index into the masked text.
            shown.assign(shown.size(), U'*');
        }
        bool caretOn = focused_;
        if (caretOn && caretBlinkRate > 0) {
            // The caret shows in the first half of each period: a rate of 2 gives 0.5 seconds, of
            // which 0.25 are visible. A clock reset on activation therefore starts with the caret
            // shown.
            const float period = 1 / caretBlinkRate;
            caretOn = std::fmod(blinkClock_, period) < period / 2;
        }
        if (caretOn) {
            shown.insert(std::min(caret_, shown.size()), 1, U'|');
        }
        label->SetText(EncodeUtf8(shown));
    }
    if (Graphic* p = placeholder.Get()) {
        p->SetEnabled(text_.empty());
    }
}

}  // namespace engine::ui
