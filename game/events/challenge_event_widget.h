#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class ChallengeEventPanel;
class SparkleBurst;

// The challenge ladder's lobby button with the tickets held; shown once the event is unlocked.
class ChallengeEventWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> openButton;
    engine::Handle<engine::ui::Text> TokensCount;
    engine::Handle<SparkleBurst> starsParticles;
    engine::Handle<ChallengeEventPanel> panel;

    void Init();
    // Tickets landed on it.
    void Pop();
    void OpenPanel();

  private:
    void RefreshCount();
};

}  // namespace game
