/*
 * Decides when the win streak applies and stages the flight of its bonus rocket from the streak
 * badge into a rocket group. The checks build on each other: enabled, then unlocked by level, then
 * doubled rockets at the top streak. DoubleRocketSpawned hands the motion to the rocket and runs a
 * parallel tween sequence for badge, sound and trail, timed by the same two constants.
 */
#include "game/level_ui/win_streak_util.h"

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween/tweens.h"
#include "game/board/board_controller.h"
#include "game/board/rocket_group.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/winstreak_widget.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/state_rules.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

bool WinStreakUtil::IsWinStreakEnabled() {
    return ZarnKitConfigWrapper::GameConfig()->winstreakEnabled;
}

bool WinStreakUtil::IsWinStreakUnlocked() {
    // The unlock level itself counts: with an unlock level of 10, level 10 already qualifies.
    return IsWinStreakEnabled() && GameData::Inst().GetCurrentLevelNumber() >=
                                       ZarnKitConfigWrapper::GameConfig()->winstreakUnlockLevel;
}

int WinStreakUtil::ObtainWinStreakLevelSmart() {
    return state_rules::ObtainWinStreakLevelSmart();
}

bool WinStreakUtil::DoubleRocketsEnabled() {
    // Only the highest streak level doubles rockets; any lower one gives none.
    return IsWinStreakUnlocked() &&
           GameData::Inst().GetWinstreakData().GetWinStreakLevel() == MaxWinStreakLevel;
}

void WinStreakUtil::DoubleRocketSpawned(RocketGroup& activeRocketGroup, bool withSpawnAnimation) {
    // The empty check also protects the unsigned Count() - 1 below, which would wrap round to a
    // huge index.
    if (!withSpawnAnimation || activeRocketGroup.Count() == 0) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    BoardController* board = manager != nullptr ? manager->Board() : nullptr;
    UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
    GamePanel* panel = ui != nullptr ? ui->GetGamePanel() : nullptr;
    WinstreakWidget* widget = panel != nullptr ? panel->GetWinstreakWidget() : nullptr;
    // A hidden badge has no place to send the rocket from: it simply stays in its group.
    if (board == nullptr || widget == nullptr || !widget->gameObject().activeInHierarchy()) {
        return;
    }
    // The last rocket in the group is taken as the bonus one, so this must be called after it has
    // been added.
    const std::size_t last = activeRocketGroup.Count() - 1;
    // Take-off is set on the board's clock, one delay from now. The sequence below waits the same
    // delay and then the same flight time, so its callbacks fall on take-off and landing; change
    // the constants, not one side.
    activeRocketGroup.GetRocket(last).FlyIn(widget->GetIconWorldPosition(),
                                            board->Now() + kDoubleRocketFlyInDelay, kDoubleRocketFlyIn);
    widget->MakeScaleShake();
    // The part may be collected or dropped before the rocket lands.
    const engine::Handle<RocketGroup> group(activeRocketGroup);
    const engine::Handle<WinstreakWidget> badge(widget);
    // Run at take-off and again at landing. It looks the group up each time and does nothing once
    // that is gone.
    const auto trail = [group, last] {
        if (RocketGroup* g = group.Get()) {
            g->GetRocket(last).SetComboTrailEnabled();
        }
    };
    // The first callback pops the badge as the rocket leaves, the second plays the arrival sounds.
    // Each checks its objects when it fires, not when the sequence is built.
    engine::tween::MakeSequence()
        .AppendInterval(kDoubleRocketFlyInDelay)
        .AppendCallback([badge, trail] {
            if (WinstreakWidget* w = badge.Get()) {
                w->Pop();
            }
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayWinstreakWidgetScalePump();
            }
            trail();
        })
        .AppendInterval(kDoubleRocketFlyIn)
        .AppendCallback([trail] {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayRocketSpawn();
                audio->PlayWinstreakRocketComboSpawn();
            }
            trail();
        })
        .SetLink(widget->gameObject());
}

}  // namespace game
