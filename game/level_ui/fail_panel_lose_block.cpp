/*
 * Rebuilds the list of losses from the current game state each time it is shown, keeping no values
 * of its own between calls. The mode first picks one of two blocks. In normal mode the code then
 * goes through the kinds of progress one by one, switching each line on only when there is
 * something to lose and writing its amount.
 */
#include "game/level_ui/fail_panel_lose_block.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/game_object.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/win_streak_util.h"
#include "game/shop/lives_logic.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"
#include "game/ui/look.h"

namespace game {

namespace {

// An unset handle is skipped, so a scene without one of the lines still shows the rest.
void Line(const engine::Handle<engine::GameObject>& block, bool shown) {
    if (engine::GameObject* object = block.Get()) {
        object->SetActive(shown);
    }
}

void Write(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) {
        t->SetText(look::Bold(text));
    }
}

}  // namespace

void FailPanelLoseBlock::Show(bool normalMode) {
    gameObject().SetActive(true);
    Line(NormalBlock, normalMode);
    Line(ChallengeBlock, !normalMode);
    // The challenge block has no amounts, so the lines inside the normal block keep whatever state
    // they had.
    if (!normalMode) {
        return;
    }
    GameData& data = GameData::Inst();
    const int streak = WinStreakUtil::ObtainWinStreakLevelSmart();
    Line(WinstreakBlock, streak > 0);
    Write(WinstreakAmountText, fmt::format("{}/{}", streak, WinStreakUtil::MaxWinStreakLevel));

    const bool lava = LavaEventUtil::GetState() == LavaEventState::InProgress;
    Line(LavaEventBlock, lava);
    if (lava) {
        int levels = 0;
        LavaEventUtil::GetCurrentChain(levels);
        Write(LavaEventAmountText, fmt::format("{}/{}\n", data.GetLavaEventData().LevelsCompleted(), levels));
    }

    const int pending = data.GetCollectibleEventData().PendingItems;
    Line(CollectibleEventBlock, pending > 0);
    Write(CollectibleEventAmountText, std::to_string(pending));

    GameManager* manager = GameManager::Instance();
    const int skillLevel = data.GetSkillsData().GetSkillLevelUnclamped();
    // The null test must come before the selected skill is asked for; the text below relies on it
    // too, using the manager only when this is true.
    const bool skill = skillLevel > 0 && data.GetSkillsData().IsUnlocked() && manager != nullptr &&
                       manager->GetSelectedSkill() != nullptr;
    Line(SkillBlock, skill);
    if (skill) {
        // The shown level is capped at one below the level count: with a count of 6, skill level 9
        // reads "lvl5" and level 3 reads "lvl3".
        Write(SkillLevelText,
              "lvl" + std::to_string(std::min(skillLevel, manager->GetSelectedSkillLevelsCount() - 1)));
    }

    Line(LifeBlock, LivesLogic::IsEnabled() && !data.GetLivesData().HasInfiniteLives());

    RaceEventData& race = data.RaceData();
    int wins = 0;
    const bool racing = race.GetState() == RaceEventState::InProgress;
    if (racing) {
        for (const auto& racer : race.Team()) {
            if (racer.isPlayer) {
                wins = racer.wins;
            }
        }
    }
    // A running race without a win yet costs nothing, so its line stays hidden, though its text is
    // still written.
    Line(RaceBlock, racing && wins > 0);
    Write(RaceProgressText, fmt::format("{}/{}", wins, race.RaceConfig().wins));
}

void FailPanelLoseBlock::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
