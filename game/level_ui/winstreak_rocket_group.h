#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class BoardController;
class BoardHolder;
class RocketEntity;

// Rockets launched at the board from outside it: the win streak's at the level's start, out of
// the streak badge, and the rockets skill's, out of the skill badge. Each launch is one board
// turn of rockets with fixed targets; the board flies them and resolves their hits.
class WinstreakRocketGroup final : public engine::GameBehaviour {
  public:
    // Sideways take-off offsets: two rockets take the inner pair, four all of them.
    static constexpr std::array<float, 4> xPos{-0.6f, -0.2f, 0.2f, 0.6f};
    static constexpr float kRise = 0.8f;
    static constexpr float kLaunchStep = 0.2f;
    static constexpr float kStartWait = 0.9f;
    static constexpr float kStartWaitWithTileRockets = 1.3f;
    static constexpr float kTileRocketFirstDelay = 0.75f;
    static constexpr float kTileRocketDelayStep = 0.25f;
    static constexpr float kTileRocketFlyIn = 0.4f;

    // After the level is loaded, before the interface: with a streak to show, the streak's
    // launch turn is opened on the board and held until Activate has sent the rockets off.
    void Init(BoardHolder& holder);
    // The streak's launch, once per level.
    void Activate();
    // The rockets skill's launch, `delay` seconds on (none when not positive). While another
    // turn holds the board, the launch waits for that turn's end.
    void ActivateSkillRockets(int rockets, float delay);
    // The rockets the board put on the first tray figures at the top of the streak come in from
    // the streak badge's icon, rocket i of a group after 0.75 + 0.25 i seconds.
    void FlyInTileRockets();

    void Update() override;

    [[nodiscard]] int RocketsCount() const { return rocketsCount_; }
    [[nodiscard]] int WinStreak() const { return winStreak_; }
    // The streak's turn is open and its rockets have not gone yet.
    [[nodiscard]] bool IsStreakLaunchPending() const { return streakTurnOpen_; }
    [[nodiscard]] bool IsSkillLaunchWaiting() const { return !waitingSkillLaunches_.empty(); }
    // The sideways offset of rocket `i` of `count` taking off from table place `first`: the
    // table's while it lasts, else the row centred at the table's spacing.
    [[nodiscard]] static float TakeOffOffset(int first, int i, int count);

  private:
    struct SkillLaunch {
        int rockets = 0;
        double due = 0;
    };

    [[nodiscard]] BoardController* Board() const;
    void StartSkillLaunch(const SkillLaunch& launch);
    engine::Routine StreakLaunchCo();
    engine::Routine SkillLaunchCo(int rockets, double wait);
    [[nodiscard]] std::vector<RocketEntity*> CreateRockets(BoardController& board, int count, bool forSkill,
                                                           engine::Vector3 at);
    static void PopWidgets(bool streak);

    engine::Handle<BoardHolder> holder_;
    // The rockets of the current launch, in creation order; the board owns them.
    std::vector<RocketEntity*> rocketEntities_;
    int rocketsCount_ = 0;
    int winStreak_ = 0;
    bool streakTurnOpen_ = false;
    bool streakLaunchStarted_ = false;
    std::vector<SkillLaunch> waitingSkillLaunches_;
};

}  // namespace game
