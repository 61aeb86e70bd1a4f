#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {

// The rules popup of a live event: its exit button and a click beside the card close it.
class EventInfoPanel : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnExit;
    engine::Handle<engine::ui::Text> description;

    // Wires the exit and the background and hides the popup.
    void Init();
    virtual void Show();
    // With the click sound.
    void Hide();
    [[nodiscard]] bool IsShown() const;
};

class WheelOfFortuneInfoPanel final : public EventInfoPanel {};

// Says how many campaign wins earn a ticket.
class ChallengeInfoPanel final : public EventInfoPanel {
  public:
    static constexpr const char* DescriptionFormat =
        "<color=#E232E7>Get tickets<color=#7649B6> to challenge mode for <color=#E232E7> every {0} levels";
    void Show() override;
};

// Opened by the lobby's finger tutorial too, which it puts away.
class CollectibleEventInfoPanel final : public EventInfoPanel {
  public:
    void Show() override;
};

}  // namespace game
