/*
 * Shows the player's skill level as a badge in the lobby and opens the skills' popup when the
 * badge is tapped. Init picks the entry for the level, switches the blocks and keeps the icon's
 * name; the tap handler gives that name to the popup before showing it. Init can run again to
 * refresh the badge.
 */
#include "game/events/lobby_skill_widget.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"

namespace game {

void SkillInfoPanel::SetSkillIcon(const std::string& icon) {
    if (engine::ui::RectTransform* holder = SkillIcon.Get()) {
        SkillDisplayWidget::ReplaceIcon(*holder, icon);
    }
}

void SkillInfoPanel::Show() {
    EventInfoPanel::Show();
    TutorOverlayPanel::HideCurrent();
}

void LobbySkillWidget::Init() {
    const SkillsData& skills = GameData::Inst().GetSkillsData();
    const int count = static_cast<int>(selectedSkillLevels.size());
    // Index 0 stands for no skill, so a list of 4 entries shows levels 1 to 3; a stored level of 7
    // is cut to 3 and shown as the max.
    const int level = count > 0 ? std::min(skills.GetSkillLevelUnclamped(), count - 1) : 0;
    // No asset list (a broken settings file) hides the badge, as there is nothing to show.
    if (!skills.IsUnlocked() || level <= 0) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // bound_ keeps a repeated Init from adding a second handler, which would open the popup twice
    // per tap. The handler reads icon_ when tapped, so it passes on the icon of the latest Init.
    if (!bound_) {
        if (engine::ui::Button* b = button.Get()) {
            b->onClick.Add([self = engine::Handle<LobbySkillWidget>(this)] {
                AudioManager::PlayClick();
                LobbyManager* lobby = LobbyManager::Instance();
                if (SkillInfoPanel* panel =
                        lobby != nullptr ? lobby->GetUiManager().Find<SkillInfoPanel>() : nullptr) {
                    if (const LobbySkillWidget* widget = self.Get()) {
                        panel->SetSkillIcon(widget->icon_);
                    }
                    panel->Show();
                }
            });
            bound_ = true;
        }
    }
    const bool max = level == count - 1;
    if (engine::ui::Text* text = LevelText.Get()) {
        text->SetText(look::Bold("lvl " + std::to_string(level)));
    }
    engine::SetActive(LevelBlock, !max);
    engine::SetActive(BgNonMax, !max);
    engine::SetActive(MaxLevelBlock, max);
    engine::SetActive(BgMax, max);
    icon_ = selectedSkillLevels[static_cast<std::size_t>(level)]->WidgetIcon;
    if (engine::ui::RectTransform* holder = SkillIcon.Get()) {
        SkillDisplayWidget::ReplaceIcon(*holder, icon_);
    }
}

}  // namespace game
