#include "game/events/race_event_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

std::string RaceTeamData::ToJsonText() const {
    nlohmann::ordered_json racers = nlohmann::ordered_json::array();
    for (const RacerData& racer : team) {
        nlohmann::ordered_json entry;
        entry["name"] = racer.name;
        entry["isPlayer"] = racer.isPlayer;
        entry["wins"] = racer.wins;
        entry["oldWins"] = racer.oldWins;
        entry["totalLoses"] = racer.totalLoses;
        entry["totalWins"] = racer.totalWins;
        entry["difficulty"] = engine::json_detail::FloatAsDouble(racer.difficulty);
        racers.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["team"] = std::move(racers);
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// Local midnight of today plus the week time, Monday being day 0.
engine::DateTime ThisWeek(engine::DateTime today, const WeekTimeData& at) {
    const int todayFromMonday = (static_cast<int>(today.DayOfWeek()) + 6) % 7;
    return today.AddDays(at.dayOfWeek - todayFromMonday).AddHours(std::min(at.hours, 24));
}

}  // namespace

RaceEventData::RaceEventData() : RaceEventData(AdjustableDateTime::Now()) {}

RaceEventData::RaceEventData(engine::DateTime now)
    : isStarted_(KeyIsStarted, false),
      isRewardCollected_(KeyRewardCollected, true),
      isRestart_(KeyIsRestart, false),
      isNameChanged_(KeyIsFirstRaceStart, true),
      isForceInfo_(KeyIsForceFirstInfo, true),
      isWelcome_(KeyIsWelcome, true),
      raceAcceptTime_(KeyStageStartTime, now),
      raceFinishTime_(KeyStageFinishTime, now.AddDays(30)),
      raceIndex_(KeyStageIndex, -1),
      save_(KeyTeamData, RaceTeamData{}.ToJsonText()),
      config_(ZarnKitConfigWrapper::GameConfig()->raceEventConfig) {
    LoadTeam();

    const engine::DateTime today = now.Date();
    eventStart_ = ThisWeek(today, config_.eventStart);
    eventEnd_ = ThisWeek(today, config_.eventEnd);

    if (now > eventStart_ && now < eventEnd_ && raceAcceptTime_.GetValue() < eventStart_) {
        isStarted_.SetValue(false);
        isRewardCollected_.SetValue(true);
        raceIndex_.SetValue(-1);
    }
}

void RaceEventData::LoadTeam() {
    if (auto team = engine::ParseJson<RaceTeamData>(save_.GetValue(), KeyTeamData)) {
        data_ = std::move(*team);
        return;
    }
    data_ = RaceTeamData{};
    save_.SetValue(data_.ToJsonText());
}

}  // namespace game
