/*
 * Opens a board turn, creates rockets with fixed targets, sends them off and then lets the board
 * process the turn. The streak launch is opened in Init, started by Activate and finished by
 * StreakLaunchCo; streakTurnOpen_ spans that whole time and keeps skill launches waiting. Skill
 * launches start at once if the board is free, or queue until Update finds it free. The board can
 * vanish during any wait, so the coroutines fetch it again through Board() before touching it or a
 * rocket.
 */
#include "game/level_ui/winstreak_rocket_group.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "game/board/board_holder.h"
#include "game/board/rocket_entity.h"
#include "game/board/rocket_group.h"
#include "game/board/rocket_target_search_util.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/win_streak_util.h"
#include "game/level_ui/winstreak_widget.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

GamePanel* Panel() {
    GameManager* manager = GameManager::Instance();
    UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
    return ui != nullptr ? ui->GetGamePanel() : nullptr;
}

// Where a badge's rockets start; the board's top middle when the badge is missing.
engine::Vector3 StartPoint(bool streak, const BoardController& board) {
    // Each badge is asked for its position at the moment of the call, so a badge in flight gives
    // the place it has reached. The fallback uses z = -1.5, the same plane the streak widget
    // projects its icon onto.
    if (GamePanel* panel = Panel()) {
        if (streak && panel->GetWinstreakWidget() != nullptr) {
            return panel->GetWinstreakWidget()->GetIconWorldPosition();
        }
        if (!streak && panel->GetSkillDisplayWidget() != nullptr) {
            return panel->GetSkillDisplayWidget()->GetIconWorldPosition();
        }
    }
    const BoardEntity& entity = board.GetBoard();
    return {0, entity.GetOffset().y + static_cast<float>(entity.GetFieldHeight()), -1.5f};
}

}  // namespace

BoardController* WinstreakRocketGroup::Board() const {
    // Null both when the holder is gone and when it is not initialised, so callers need a single
    // check.
    BoardHolder* holder = holder_.Get();
    return holder != nullptr && holder->IsInitialized() ? &holder->GetBoardController() : nullptr;
}

float WinstreakRocketGroup::TakeOffOffset(int first, int i, int count) {
    constexpr float kSpacing = 0.4f;
    // Two rockets from place 1 take -0.2 and 0.2. Four from place 1 would run past the table (1 +
    // 4 > 4), so they form the centred row instead: (0 - 1.5) * 0.4 = -0.6 for the first, up to
    // 0.6. A first of -1 asks for the row directly; three rockets then stand at -0.4, 0 and 0.4.
    if (first >= 0 && first + count <= static_cast<int>(xPos.size())) {
        return xPos[static_cast<std::size_t>(first + i)];
    }
    return (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kSpacing;
}

void WinstreakRocketGroup::Init(BoardHolder& holder) {
    holder_ = &holder;
    rocketsCount_ = 0;
    winStreak_ = 0;
    streakTurnOpen_ = false;
    GameManager* manager = GameManager::Instance();
    BoardController* board = Board();
    // Each early return leaves streakTurnOpen_ false, which makes a later Activate do nothing.
    if (board == nullptr || manager == nullptr || !WinStreakUtil::IsWinStreakUnlocked() ||
        !manager->GetGameModeController().UseWinstreakLike()) {
        return;
    }
    winStreak_ = GameData::Inst().GetWinstreakData().GetWinStreakLevel();
    if (winStreak_ <= 0) {
        return;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const std::vector<std::int32_t> counts =
        config != nullptr ? config->winstreakRocketCounts : ZarnKitGameConfig{}.winstreakRocketCounts;
    if (static_cast<int>(counts.size()) < winStreak_) {
        // The launch still runs, to bring the tile rockets in, but sends nothing of its own.
        engine::Debug::LogError("winstreakRocketCounts has no entry for streak level " +
                                std::to_string(winStreak_) + "; no streak rockets");
    } else {
        // Level 1 reads entry 0. A negative configured count becomes zero rockets, and the turn is
        // still opened and processed.
        rocketsCount_ = std::max(0, counts[static_cast<std::size_t>(winStreak_ - 1)]);
    }
    // The board may refuse the turn by throwing. Combo suppression and streakTurnOpen_ are set
    // only after it accepts, so a refused launch leaves neither behind.
    try {
        board->RegisterRocketsLaunchTurn();
    } catch (const std::logic_error& error) {
        engine::Debug::LogError(std::string("Streak rockets skipped: ") + error.what());
        return;
    }
    board->GetSessionData().SuppressCombo = true;
    streakTurnOpen_ = true;
}

void WinstreakRocketGroup::Activate() {
    // The turn stays open while the coroutine runs, so the second flag is what stops a repeated
    // call from launching twice.
    if (!streakTurnOpen_ || streakLaunchStarted_) {
        return;
    }
    streakLaunchStarted_ = true;
    StartCoroutine(StreakLaunchCo());
}

void WinstreakRocketGroup::PopWidgets(bool streak) {
    GamePanel* panel = Panel();
    if (panel == nullptr) {
        return;
    }
    if (WinstreakWidget* widget = panel->GetWinstreakWidget(); streak && widget != nullptr) {
        widget->Pop();
    }
    // The skill badge pops for both kinds of launch, the streak badge only for the streak's own.
    if (SkillDisplayWidget* widget = panel->GetSkillDisplayWidget()) {
        widget->Pop();
    }
}

std::vector<RocketEntity*> WinstreakRocketGroup::CreateRockets(BoardController& board, int count,
                                                               bool forSkill, engine::Vector3 at) {
    rocketEntities_.clear();
    const std::vector<BlompEntity*> targets =
        forSkill ? RocketTargetSearchUtil::TryFindTargetsForSkillRocket(board, count)
                 : RocketTargetSearchUtil::TryFindTargetsForWinstreakRocket(board, count);
    // One rocket is made per target found, not per rocket asked for, so callers must use the size
    // of the returned list.
    const int found = static_cast<int>(targets.size());
    for (int i = 0; i < found; ++i) {
        auto rocket = std::make_unique<RocketEntity>();
        rocket->Init(board, *targets[static_cast<std::size_t>(i)]);
        // The skill's rockets leave the badge side by side; the streak's spread as they rise.
        rocket->SetWorldPosition(forSkill ? at + engine::Vector3{TakeOffOffset(-1, i, found), 0, 0} : at);
        if (forSkill) {
            rocket->SuppressLaunchEffect();
            rocket->LookAtTarget();
        }
        // Ownership passes to the board here; rocketEntities_ and the returned copy hold plain
        // pointers that are valid only while the board keeps the rockets.
        rocketEntities_.push_back(&board.Effects().KeepRocket(std::move(rocket)));
    }
    return rocketEntities_;
}

void WinstreakRocketGroup::FlyInTileRockets() {
    BoardController* board = Board();
    if (board == nullptr) {
        return;
    }
    for (const engine::Handle<RocketGroup>& handle :
         board->GetSessionData().GetRocketGroupsSpawnedOnTilesByWinStreak()) {
        RocketGroup* group = handle.Get();
        if (group == nullptr) {
            continue;
        }
        for (std::size_t i = 0; i < group->Count(); ++i) {
            // Rocket 0 leaves at 0.75 s and lands at 1.15 s; rocket 1 leaves at 1.0 s and lands at
            // 1.4 s.
            const float delay = kTileRocketFirstDelay + kTileRocketDelayStep * static_cast<float>(i);
            // Unseen until its turn; then it leaves the badge from wherever the badge has flown.
            group->GetRocket(i).FlyIn({}, std::numeric_limits<double>::infinity(), kTileRocketFlyIn);
            // The callbacks run later, so they carry the group's handle and the index and look the
            // rocket up again. The link ties the sequence to this object, which the first callback
            // uses through this.
            engine::tween::MakeSequence()
                .AppendInterval(delay)
                .AppendCallback([this, handle, i] {
                    BoardController* now = Board();
                    if (RocketGroup* flying = handle.Get(); flying != nullptr && now != nullptr) {
                        flying->GetRocket(i).FlyIn(StartPoint(true, *now), now->Now(), kTileRocketFlyIn);
                    }
                    PopWidgets(true);
                })
                .AppendInterval(kTileRocketFlyIn)
                .AppendCallback([] {
                    if (AudioManager* audio = AudioManager::Instance()) {
                        audio->PlayRocketSpawn();
                    }
                })
                .SetLink(gameObject());
        }
        // Shown only after each rocket has been parked by the endless fly-in above, so none
        // appears on its tile too early.
        group->ShowRockets();
    }
}

engine::Routine WinstreakRocketGroup::StreakLaunchCo() {
    if (winStreak_ >= WinStreakUtil::MaxWinStreakLevel) {
        FlyInTileRockets();
        co_await engine::WaitForSeconds(kStartWaitWithTileRockets);
    } else {
        co_await engine::WaitForSeconds(kStartWait);
    }
    BoardController* board = Board();
    if (board == nullptr) {
        co_return;
    }
    const std::vector<RocketEntity*> rockets =
        CreateRockets(*board, rocketsCount_, false, StartPoint(true, *board));
    // Streak level 1 starts at the inner places, so two rockets leave at -0.2 and 0.2. Higher
    // levels start at the left end: three rockets take -0.6, -0.2 and 0.2.
    const int first = winStreak_ <= 1 ? 1 : 0;
    const int count = static_cast<int>(rockets.size());
    for (int i = 0; i < count; ++i) {
        rockets[static_cast<std::size_t>(i)]->SetFlightState({TakeOffOffset(first, i, count), kRise, 0});
        PopWidgets(true);
        co_await engine::WaitForSeconds(kLaunchStep);
        // The board owns the rockets: they are reached only while it stands.
        board = Board();
        if (board == nullptr) {
            rocketEntities_.clear();
            co_return;
        }
    }
    // Ends the hold on skill launches. This point is reached even with no rockets to send, so the
    // turn opened in Init still gets processed.
    streakTurnOpen_ = false;
    // Once the turn runs the board may let them go: nothing here refers to them any more.
    rocketEntities_.clear();
    board->TryProcessRocketsLaunchTurn();
}

void WinstreakRocketGroup::ActivateSkillRockets(int rockets, float delay) {
    BoardController* board = Board();
    if (board == nullptr) {
        return;
    }
    // The due time is absolute, so time spent in the queue counts towards the delay. A delay of 2
    // asked for at board time 10 is due at 12: started at 11 it waits 1 more second, started at 15
    // it waits none.
    const SkillLaunch launch{rockets, board->Now() + std::max(delay, 0.0f)};
    if (board->HasFigureInProcess() || streakTurnOpen_) {
        waitingSkillLaunches_.push_back(launch);
        return;
    }
    StartSkillLaunch(launch);
}

void WinstreakRocketGroup::StartSkillLaunch(const SkillLaunch& launch) {
    BoardController* board = Board();
    if (board == nullptr) {
        return;
    }
    try {
        board->RegisterRocketsLaunchTurn();
    } catch (const std::logic_error& error) {
        engine::Debug::LogError(std::string("Skill rockets wait: ") + error.what());
        // Put at the front, so a launch that Update has just taken out keeps its place before the
        // later ones; Update tries it again.
        waitingSkillLaunches_.insert(waitingSkillLaunches_.begin(), launch);
        return;
    }
    board->GetSessionData().SuppressCombo = true;
    StartCoroutine(SkillLaunchCo(launch.rockets, std::max(launch.due - board->Now(), 0.0)));
}

void WinstreakRocketGroup::Update() {
    if (waitingSkillLaunches_.empty()) {
        return;
    }
    BoardController* board = Board();
    if (board == nullptr) {
        return;
    }
    const GameState state = board->GetSessionData().State;
    // A completed level drops the waiting launches. In other states than PlayerInput they stay
    // queued.
    if (state == GameState::LevelCompleted) {
        waitingSkillLaunches_.clear();
        return;
    }
    if (streakTurnOpen_ || board->HasFigureInProcess() || state != GameState::PlayerInput) {
        return;
    }
    const SkillLaunch next = waitingSkillLaunches_.front();
    // Removed before the start, because StartSkillLaunch may insert the launch at the front again,
    // and erasing afterwards would then delete the wrong entry. The copy above is needed since the
    // erase shifts the elements. At most one launch starts per update.
    waitingSkillLaunches_.erase(waitingSkillLaunches_.begin());
    StartSkillLaunch(next);
}

engine::Routine WinstreakRocketGroup::SkillLaunchCo(int rockets, double wait) {
    // At least a frame: a skill fired by a turn's end never runs inside that turn's end.
    co_await engine::WaitForSeconds(wait);
    BoardController* board = Board();
    if (board == nullptr) {
        co_return;
    }
    const std::vector<RocketEntity*> launched =
        CreateRockets(*board, rockets, true, StartPoint(false, *board));
    PopWidgets(false);
    AudioManager* audio = AudioManager::Instance();
    if (audio != nullptr) {
        audio->PlayWinstreakRocketComboSpawn();
    }
    // Unlike the streak's rockets, which leave 0.2 s apart, these all leave in the same frame,
    // with one start sound for the group.
    for (RocketEntity* rocket : launched) {
        rocket->SetFlightStateForSkill();
    }
    if (audio != nullptr) {
        audio->PlayRocketStart();
    }
    rocketEntities_.clear();
    board->TryProcessRocketsLaunchTurn();
}

}  // namespace game
