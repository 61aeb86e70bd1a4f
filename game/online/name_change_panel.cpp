/*
 * Runs the name popup from opening to a taken name. Switching the object on in Show leads to
 * OnEnable, which remembers the stored name and the field's version of it; ConfirmClicked later
 * compares against that pair to tell an untouched field from an edited one. Both Show and Hide go
 * through Fade on the same CanvasGroup, so a new fade first kills the running one.
 */
#include "game/online/name_change_panel.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/audio_manager.h"
#include "game/online/online_seams.h"
#include "game/state/game_data.h"

namespace game {

namespace tw = engine::tween;

void NameChangePanel::Init() {
    if (engine::ui::InputField* input = NameInput.Get()) {
        input->characterLimit = CharacterLimit;
        input->contentType = engine::ui::InputField::ContentType::Alphanumeric;
        input->onValueChanged.Add([this](const std::string& text) { TextChanged(text); });
    }
    if (ConfirmButton) {
        ConfirmButton->onClick.Add([this] { ConfirmClicked(); });
    }
    gameObject().SetActive(false);
}

void NameChangePanel::OnEnable() {
    if (engine::ui::InputField* input = NameInput.Get()) {
        shownName_ = GameData::Inst().OnlineData().PlayerName();
        input->ShowStoredText(shownName_);
        shownText_ = input->text();
    }
}

void NameChangePanel::Fade(float to, std::function<void()> then) {
    engine::ui::CanvasGroup* fade = group.Get();
    if (fade == nullptr) {
        // Without a CanvasGroup the end step runs at once, so Hide still switches the popup off.
        if (then) {
            then();
        }
        return;
    }
    tw::DOKill(*fade);
    tw::Tween tween = tw::To(
                          *fade, [](engine::ui::CanvasGroup& g) { return g.alpha; },
                          [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, to, FadeDuration)
                          .SetUpdate(true);
    if (then) {
        tween.OnComplete(std::move(then));
    }
}

void NameChangePanel::Show() {
    // Over whichever popup asked for the name (the race's welcome page, the settings).
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    if (engine::ui::CanvasGroup* fade = group.Get()) {
        // A hide fade still running would otherwise end by switching the reopened popup off.
        tw::DOKill(*fade);
        fade->alpha = 0;
    }
    Fade(1, {});
}

void NameChangePanel::Hide() {
    engine::GameObject* object = &gameObject();
    Fade(0, [object] { object->SetActive(false); });
}

void NameChangePanel::TextChanged(const std::string& text) {
    // Text set from here may report a change again; that second pass finds no space and stops
    // here, so "my name" becomes "my_name" once.
    if (text.find(' ') == std::string::npos) {
        return;
    }
    std::string fixed = text;
    std::replace(fixed.begin(), fixed.end(), ' ', '_');
    if (engine::ui::InputField* input = NameInput.Get()) {
        input->SetText(fixed);
    }
}

void NameChangePanel::ConfirmClicked() {
    AudioManager::PlayClick();
    Hide();
    // Untouched, the field shows a cut of a longer stored name: that name stays whole.
    const std::string typed = !NameInput || NameInput->text() == shownText_ ? shownName_ : NameInput->text();
    // A stored "Player4821" has ten characters, two over CharacterLimit, so sending the field's
    // text without the check above would shorten it.
    const OnlineNames::NameCheck check = GameData::Inst().OnlineData().ChangeName(typed);
    if (!check.ok) {
        OnlineSeams::Get().showMessage(check.message);
        return;
    }
    GameData::Inst().RaceData().NameChanged();
    if (OnClose) {
        OnClose();
    }
}

}  // namespace game
