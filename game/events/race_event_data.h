#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/json.h"
#include "game/state/feature_configs.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

enum class RaceEventState : std::int32_t { Locked = 0, TimedOut = 1, AvailableToStart = 2, InProgress = 3 };

struct RacerData {
    std::string name;
    bool isPlayer = false;
    std::int32_t wins = 0;  // the current streak of won levels
    std::int32_t oldWins = 0;
    std::int32_t totalLoses = 0;
    std::int32_t totalWins = 0;
    float difficulty = 0;
};
BLOMP_JSON_RECORD(RacerData, name, isPlayer, wins, oldWins, totalLoses, totalWins, difficulty);

struct RaceTeamData {
    std::vector<RacerData> team;

    // {"team":[{"name":...,"isPlayer":...,...}]} with the keys in field order.
    [[nodiscard]] std::string ToJsonText() const;
};
BLOMP_JSON_RECORD(RaceTeamData, team);

// The weekly race: inside this week's window (local time) the player and four simulated rivals
// race to a streak of won levels, stage after stage. Nothing runs in the background: the rivals
// are advanced up to now whenever the race state is updated.
class RaceEventData {
  public:
    static constexpr const char* KeyIsStarted = "Race_IsStarted";
    static constexpr const char* KeyRewardCollected = "Race_RewardCollected";
    static constexpr const char* KeyIsRestart = "Race_IsRestart";
    static constexpr const char* KeyIsFirstRaceStart = "Race_IsFirstRaceStart";
    static constexpr const char* KeyIsForceFirstInfo = "Race_IsForceFirstInfo";
    static constexpr const char* KeyIsWelcome = "Race_IsWelcome";
    static constexpr const char* KeyStageStartTime = "Race_StageStartTime";
    static constexpr const char* KeyStageFinishTime = "Race_StageFinishTime";
    static constexpr const char* KeyStageIndex = "Race_StageIndex";
    static constexpr const char* KeyTeamData = "Race_TeamData";
    // -1 before the week's first stage; a week holds far fewer stages.
    static constexpr engine::IntRange StageIndexRange{-1, 999};
    static constexpr const char* RewardSource = "race_event";
    static constexpr int TeamSize = 5;
    static constexpr int PlayerSlot = 2;

    // A stored team that does not parse is replaced by an empty one. A remote race that cannot run
    // was disabled where the config was read, and stays locked.
    RaceEventData();

    [[nodiscard]] RaceEventState GetState();
    // A new stage (the same one again after a loss) with a new team; the rivals start at once.
    void StartRaceStage();
    // Advances the rivals to now and finishes the stage when someone has won or time is up.
    void UpdateRaceState();
    // A won level of a streak mode; the streak that reaches the stage's wins finishes the stage.
    void WinLevel();
    // A lost or abandoned level of a streak mode resets the player's streak.
    void LoseStreak();
    void FinishRaceStage();
    void LoseRaceStage();
    void FinalizeStage();
    void RestartRace();
    void SetRaceStageFinish(engine::DateTime end);
    void UpdateOldWins();
    void SaveRace();
    // The stage is finished and the player reached its wins first.
    [[nodiscard]] bool IsStageWon() const;
    // The won stage's rewards ("race_event") credited and the stage finalised in one save, so a
    // killed app neither loses nor repeats them. False, changing nothing, unless the stage is won.
    bool ClaimStageReward();

    void ForcedInfoShown() { isForceInfo_.SetValue(false); }
    void WelcomeShown() { isWelcome_.SetValue(false); }
    void NameChanged() { isNameChanged_.SetValue(false); }
    // True on the first call of the process.
    bool ShouldForceIntro();

    [[nodiscard]] bool IsStarted() const { return isStarted_.GetValue(); }
    [[nodiscard]] bool IsStageFinished() const { return !isRewardCollected_.GetValue(); }
    [[nodiscard]] bool IsRestart() const { return isRestart_.GetValue(); }
    [[nodiscard]] bool IsNameChanged() const { return isNameChanged_.GetValue(); }
    [[nodiscard]] bool IsForceInfo() const { return isForceInfo_.GetValue(); }
    [[nodiscard]] bool IsWelcome() const { return isWelcome_.GetValue(); }
    [[nodiscard]] int RaceNumber() const { return raceIndex_.GetValue(); }
    [[nodiscard]] engine::DateTime RaceStageStartTime() const { return raceAcceptTime_.GetValue(); }
    [[nodiscard]] engine::DateTime RaceStageFinishTime() const { return raceFinishTime_.GetValue(); }
    [[nodiscard]] const std::vector<RacerData>& Team() const { return data_.team; }
    // The first racer that is the player; null in an empty team.
    [[nodiscard]] const RacerData* Player() const;
    // Most wins first, the player before rivals, then by name.
    [[nodiscard]] const RacerData* CurrentLeader() const;
    [[nodiscard]] const RaceEventConfig& Config() const { return config_; }
    [[nodiscard]] RaceStageConfig RaceConfig() const { return config_.GetRaceConfig(RaceNumber()); }
    // Until this week's window ends, on the race clock; before it opens, negative since last week's
    // ended.
    [[nodiscard]] engine::TimeSpan TimeLeft();
    // This week's window, worked out again when the week changes while the app runs.
    [[nodiscard]] engine::DateTime EventStart();
    [[nodiscard]] engine::DateTime EventEnd();

    // Minutes the debug buttons moved the race clock on; always 0 in release builds.
    [[nodiscard]] int DebugAddedMinutes() const { return debugAddedMinutes_; }
    // Debug builds only; a release build ignores it.
    void AddDebugMinutes(int minutes);

  private:
    friend class RaceEventUtility;

    explicit RaceEventData(engine::DateTime now);
    void LoadTeam();
    // The window of the week of now and, inside it, the reset of a stage of an earlier week.
    void RefreshWeek(engine::DateTime now);
    [[nodiscard]] engine::DateTime RaceNow() const;
    [[nodiscard]] RacerData* MutablePlayer();
    void SendRaceStateEvent(const std::string& key) const;

    prefs::PlayerPrefsBoolValue isStarted_;
    prefs::PlayerPrefsBoolValue isRewardCollected_;
    prefs::PlayerPrefsBoolValue isRestart_;
    prefs::PlayerPrefsBoolValue isNameChanged_;
    prefs::PlayerPrefsBoolValue isForceInfo_;
    prefs::PlayerPrefsBoolValue isWelcome_;
    prefs::PlayerPrefsDatetimeValue raceAcceptTime_;
    prefs::PlayerPrefsDatetimeValue raceFinishTime_;
    prefs::PlayerPrefsIntValue raceIndex_;
    prefs::PlayerPrefsStringValue save_;
    RaceEventConfig config_;
    RaceTeamData data_;
    engine::DateTime weekStart_;  // local Monday 00:00 of the window below
    engine::DateTime eventStart_;
    engine::DateTime eventEnd_;
    int debugAddedMinutes_ = 0;
    bool introForced_ = false;
};

// The race's team making and rival simulation.
class RaceEventUtility {
  public:
    RaceEventUtility() = delete;

    // Five racers, the player ("YOU") in slot 2, rivals with names that neither the new team nor
    // the old one bears (after 101 tries the last drawn is taken) and a strength of
    // sqrt(u * difficultyMultiplier), u uniform in [0.4, 1].
    static std::vector<RacerData> GetRaceTeam(const std::vector<RacerData>& oldTeam,
                                              float difficultyMultiplier);

    // Plays each rival's levels since the last call at its pace; each racer draws from its own
    // generator seeded from `seeds` (a fresh seed each when empty). When a rival reaches the
    // stage's streak, the stage is pinned to that moment and every rival replayed up to it with
    // the same seeds. winnerTime above 0 replaces the elapsed minutes.
    static void UpdateBotState(RaceEventData& race, std::vector<RacerData>& racers, double winnerTime,
                               const std::vector<int>& seeds);

    // A debugging aid: logs the simulation's outcome as errors.
    static void Print(int winner, float winnerTime, const std::vector<int>& totalWins,
                      const std::vector<int>& totalLoses, const std::vector<int>& wins,
                      const std::vector<int>& seeds);
};

}  // namespace game
