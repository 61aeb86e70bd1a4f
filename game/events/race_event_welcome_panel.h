#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"

namespace game {

class RaceEventInfoPanel;

// The welcome page of the first race: it asks for a player name before the first start.
class RaceEventWelcomePanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> startButton;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Button> infoButton;
    engine::Handle<RaceEventInfoPanel> info;
    engine::Handle<engine::ui::CanvasGroup> group;
    engine::Handle<engine::ui::RectTransform> view;
    float fadeTime = 0.5f;
    // Opens the name popup, which calls the given action once a name was taken; none while the
    // lobby has no name popup.
    std::function<void(std::function<void()> onNameTaken)> openNamePanel;
    // Closes the intro that holds the pages (its queue callback runs).
    std::function<void()> closeIntro;

    void Init();
    void Show(std::function<void()> newCallback);
    void StartStage();
    void Hide();
    void Next();
    void ShowInfo();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }

  private:
    void SetButtonsEnabled(bool enabled);

    std::function<void()> callback_;
};

}  // namespace game
