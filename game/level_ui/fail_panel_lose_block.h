#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace game {

// The fail panel's list of what a give-up costs: in the campaign one line per kind of progress at
// stake (win streak, lava chain, collected stars, skill, a life, race wins); in the challenge
// ladder one plain line.
class FailPanelLoseBlock final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::GameObject> NormalBlock;
    engine::Handle<engine::GameObject> ChallengeBlock;
    engine::Handle<engine::GameObject> WinstreakBlock;
    engine::Handle<engine::ui::Text> WinstreakAmountText;
    engine::Handle<engine::GameObject> LavaEventBlock;
    engine::Handle<engine::ui::Text> LavaEventAmountText;
    engine::Handle<engine::GameObject> CollectibleEventBlock;
    engine::Handle<engine::ui::Text> CollectibleEventAmountText;
    engine::Handle<engine::GameObject> SkillBlock;
    engine::Handle<engine::ui::Text> SkillLevelText;
    engine::Handle<engine::GameObject> LifeBlock;
    engine::Handle<engine::GameObject> RaceBlock;
    engine::Handle<engine::ui::Text> RaceProgressText;

    void Show(bool normalMode);
    void Hide();
};

}  // namespace game
