#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/level_ui/event_info_panels.h"
#include "game/level_ui/skill.h"

namespace game {

// The skills' popup; it puts the lobby's pointing hand away when it opens.
class SkillInfoPanel final : public EventInfoPanel {
  public:
    // Set by the scene's builder: where the skill's picture goes.
    engine::Handle<engine::ui::RectTransform> SkillIcon;

    void Show() override;
    // The picture of the player's current skill, by its icon name.
    void SetSkillIcon(const std::string& icon);
};

// The lobby's skill badge on the level widget: the selected skill's icon and its level, or a
// max block at the last one. Hidden while skills are locked or at skill level 0. A tap opens
// the skills' popup.
class LobbySkillWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::GameObject> BgNonMax;
    engine::Handle<engine::GameObject> BgMax;
    engine::Handle<engine::ui::RectTransform> SkillIcon;
    engine::Handle<engine::ui::Text> LevelText;
    engine::Handle<engine::GameObject> LevelBlock;
    engine::Handle<engine::GameObject> MaxLevelBlock;
    engine::Handle<engine::ui::Button> button;
    // The same assets as the level scene's list, one per skill level.
    std::vector<std::unique_ptr<Skill>> selectedSkillLevels;

    void Init();

  private:
    bool bound_ = false;
    // The icon name of the skill shown, for the popup.
    std::string icon_;
};

}  // namespace game
