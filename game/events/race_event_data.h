#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The race's persisted flags, stage and team, and this week's window (local time, worked out
// once when built). Stages and the rivals' simulation arrive with the race.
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

    // A stored team that does not parse is replaced by an empty one. When now lies inside this
    // week's window but the stored stage began before it, the stage of an earlier week is reset.
    RaceEventData();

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
    [[nodiscard]] const RaceEventConfig& Config() const { return config_; }
    [[nodiscard]] engine::DateTime EventStart() const { return eventStart_; }
    [[nodiscard]] engine::DateTime EventEnd() const { return eventEnd_; }

    void ForcedInfoShown() { isForceInfo_.SetValue(false); }
    void WelcomeShown() { isWelcome_.SetValue(false); }
    void NameChanged() { isNameChanged_.SetValue(false); }

    int DebugAddedMinutes = 0;

  private:
    explicit RaceEventData(engine::DateTime now);
    void LoadTeam();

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
    engine::DateTime eventStart_;
    engine::DateTime eventEnd_;
};

}  // namespace game
