/*
 * Runs a weekly race in which the player and simulated rivals compete to reach a number of wins in
 * a row. Stored flags, times and a stage index hold the stage's progress, and the team is saved
 * beside them as JSON. StartRaceStage makes a team, UpdateRaceState plays the rivals up to the
 * present and ends the stage on a win or a time-out, and WinLevel and LoseStreak record the
 * player's own levels. A finished stage then waits to be claimed or lost. Rivals are not simulated
 * in real time: their levels are worked out from the minutes passed.
 */
#include "game/events/race_event_data.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/random.h"
#include "game/events/debug_cheats.h"
#include "game/events/race_event_names.h"
#include "game/levels/seeded_random.h"
#include "game/meta/reward_utility.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"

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
    // The replace handler turns invalid UTF-8 in a name into a replacement character, where the
    // default would throw and the team would not be saved.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// A stage lasts one weekly window at most; a bogus stored start must not make the rivals play
// millions of levels.
constexpr double kLongestStageMinutes = 7.0 * 24.0 * 60.0;

// What one stage can make of a count (a week of play at most), and of a rival's pace (the square
// root of a draw below 1 times the stage's multiplier).
constexpr engine::IntRange kRaceCount{0, 1'000'000};
// As the pace is a square root, 10 is reached only with a stage multiplier of 100 or more.
constexpr float kMaxDifficulty = 10.0f;

// A team as a race can make it, whatever the store held: the catch-up of the rivals loops over
// their levels and must neither wrap nor run for ever.
RaceTeamData Checked(RaceTeamData data) {
    if (data.team.size() > static_cast<std::size_t>(RaceEventData::TeamSize)) {
        engine::Debug::LogWarning(
            fmt::format("Stored value out of range | Key: {} | Racers: {} | Read as: {}",
                        RaceEventData::KeyTeamData, data.team.size(), RaceEventData::TeamSize));
        data.team.resize(static_cast<std::size_t>(RaceEventData::TeamSize));
    }
    for (std::size_t i = 0; i < data.team.size(); ++i) {
        RacerData& racer = data.team[i];
        const std::string key = fmt::format("{}[{}].", RaceEventData::KeyTeamData, i);
        // Each pair holds a pointer into the racer, so the checked number is written back in
        // place.
        for (auto [field, name] :
             {std::pair{&racer.wins, "wins"}, std::pair{&racer.oldWins, "oldWins"},
              std::pair{&racer.totalLoses, "totalLoses"}, std::pair{&racer.totalWins, "totalWins"}}) {
            *field = engine::CheckedStoredInt("Stored", key + name, *field, kRaceCount);
        }
        racer.difficulty =
            engine::CheckedStoredFloat("Stored", key + "difficulty", racer.difficulty, 0.0f, kMaxDifficulty);
    }
    return data;
}

// Written even when it equals the cached default: a default of "now" is not what a later launch
// would read back.
void StoreTime(prefs::PlayerPrefsDatetimeValue& value, engine::DateTime time) {
    if (!value.HasValue()) {
        prefs::PlayerPrefsDatetimeValue::PlayerPrefsSave(value.Key(), time);
        // The write above went past this object, so it has to read its value again.
        value.RefreshValue();
        return;
    }
    value.SetValue(time);
}

}  // namespace

// One reading of the clock serves both the default times and the first week check.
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
      raceIndex_(KeyStageIndex, -1, StageIndexRange),
      save_(KeyTeamData, RaceTeamData{}.ToJsonText()),
      config_(ZarnKitConfigWrapper::GameConfig()->raceEventConfig) {
    // The team must be loaded first: RefreshWeek asks IsStageWon, which looks for the leader in
    // it.
    LoadTeam();
    RefreshWeek(now);
}

void RaceEventData::LoadTeam() {
    if (auto team = engine::ParseJson<RaceTeamData>(save_.GetValue(), KeyTeamData)) {
        data_ = Checked(std::move(*team));
        return;
    }
    // Text that does not parse is replaced by an empty team and saved at once, so the next load
    // finds readable text.
    data_ = RaceTeamData{};
    save_.SetValue(data_.ToJsonText());
}

void RaceEventData::RefreshWeek(engine::DateTime now) {
    // The window is stored again only when the week changes. The reset below is still checked on
    // every call, as the clock may have passed the start since.
    if (const RaceWindow window = config_.WindowOf(now); window.weekStart != weekStart_) {
        weekStart_ = window.weekStart;
        eventStart_ = window.start;
        eventEnd_ = window.end;
    }
    // A stage of an earlier week starts over inside this week's window; a won stage waits for its
    // claim first, so the reward is never dropped.
    if (now > eventStart_ && now < eventEnd_ && RaceStageStartTime() < eventStart_ && !IsStageWon()) {
        prefs::SaveBatch batch;
        isStarted_.SetValue(false);
        isRewardCollected_.SetValue(true);
        // -1 means no stage yet; StartRaceStage adds 1, so the next one is stage 0.
        raceIndex_.SetValue(-1);
    }
}

engine::DateTime RaceEventData::RaceNow() const {
    // Debug minutes move the rivals and the stage's end, but not the choice of weekly window,
    // which reads the clock directly.
    return AdjustableDateTime::Now().AddMinutes(debugAddedMinutes_);
}

engine::DateTime RaceEventData::EventStart() {
    RefreshWeek(AdjustableDateTime::Now());
    return eventStart_;
}

engine::DateTime RaceEventData::EventEnd() {
    RefreshWeek(AdjustableDateTime::Now());
    return eventEnd_;
}

// Negative once the window is over. On a Tuesday before a window from Friday to Sunday, it counts
// from last Sunday's end, and UpdateRaceState takes the negative result as a time-out.
engine::TimeSpan RaceEventData::TimeLeft() {
    const engine::DateTime now = RaceNow();
    const engine::DateTime end = EventEnd();
    // Before this week's window opens, the window that counts is last week's, which is over.
    return now < EventStart() ? end.AddDays(-7) - now : end - now;
}

RaceEventState RaceEventData::GetState() {
    if (!config_.isEnabled ||
        GameData::Inst().GetCurrentLevelIndex() < ZarnKitConfigWrapper::GameConfig()->raceEventUnlockLevel) {
        return RaceEventState::Locked;
    }
    const engine::DateTime now = AdjustableDateTime::Now();
    RefreshWeek(now);
    if (now > eventEnd_ || now < eventStart_) {
        return RaceEventState::TimedOut;
    }
    // A finished stage still counts as in progress until its result is dealt with, so callers that
    // need a running one must test IsStarted as well.
    return IsStarted() || IsStageFinished() ? RaceEventState::InProgress : RaceEventState::AvailableToStart;
}

// Null when the team has no player, as before the first stage. The pointer leads into the team
// itself, so it must not be kept across StartRaceStage, which replaces the team.
const RacerData* RaceEventData::Player() const {
    const auto player =
        std::find_if(Team().begin(), Team().end(), [](const RacerData& r) { return r.isPlayer; });
    return player == Team().end() ? nullptr : &*player;
}

RacerData* RaceEventData::MutablePlayer() {
    return const_cast<RacerData*>(Player());
}

const RacerData* RaceEventData::CurrentLeader() const {
    const RacerData* leader = nullptr;
    for (const RacerData& racer : Team()) {
        // More wins lead; on equal wins the player goes ahead of a rival, and between two rivals
        // the name that sorts first does. This order does not depend on the slots, and IsStageWon
        // relies on the player winning ties.
        if (leader == nullptr || racer.wins > leader->wins ||
            (racer.wins == leader->wins &&
             (racer.isPlayer != leader->isPlayer ? racer.isPlayer : racer.name < leader->name))) {
            leader = &racer;
        }
    }
    return leader;
}

void RaceEventData::StartRaceStage() {
    // Read before anything is changed, because EventEnd may refresh the week and set the stage
    // index back to -1.
    const engine::DateTime end = EventEnd();
    {
        prefs::SaveBatch batch;
        isStarted_.SetValue(true);
        isRestart_.SetValue(false);
        isRewardCollected_.SetValue(true);
        raceIndex_.SetValue(SaturatingAdd(RaceNumber(), 1));
        // The old team is passed in so that the new rivals get names not just used.
        data_.team = RaceEventUtility::GetRaceTeam(data_.team, RaceConfig().difficultyMultiplier);
        StoreTime(raceAcceptTime_, AdjustableDateTime::Now());
        StoreTime(raceFinishTime_, end);
        debugAddedMinutes_ = 0;
        SaveRace();
    }
    // Sent before the update, which may itself end the stage and send its own event.
    SendRaceStateEvent("race_start_round");
    UpdateRaceState();
}

void RaceEventData::UpdateRaceState() {
    if (!IsStarted() || RaceNumber() < 0) {
        return;
    }
    const RacerData* winner = nullptr;
    // Also past the stage's own end: the window may already be next week's.
    bool timedOut = false;
    {
        prefs::SaveBatch batch;
        if (RacerData* player = MutablePlayer()) {
            player->name = GameData::Inst().OnlineData().PlayerName();
        }
        // -1 and no seeds ask for a live run: time comes from the clock and seeds are drawn
        // afresh. It must come before the search for a winner, since it is what adds the rivals'
        // wins.
        RaceEventUtility::UpdateBotState(*this, data_.team, -1, {});
        const int goal = RaceConfig().wins;
        const auto found =
            std::find_if(Team().begin(), Team().end(), [goal](const RacerData& r) { return r.wins >= goal; });
        winner = found == Team().end() ? nullptr : &*found;
        SaveRace();
        timedOut = TimeLeft() < engine::TimeSpan::Zero || RaceNow() > RaceStageFinishTime();
        if (winner != nullptr || timedOut) {
            FinishRaceStage();
        }
    }
    // A rival's win is tested first: UpdateBotState moves the finish time back to the winning
    // moment, so timedOut is usually true as well and would report the wrong event.
    if (winner != nullptr && !winner->isPlayer) {
        SendRaceStateEvent("race_lose_round");
    } else if (timedOut) {
        SendRaceStateEvent("race_time_out");
    }
}

void RaceEventData::WinLevel() {
    // Only a stage still running counts the level: a finished one waits for its result.
    RacerData* player = MutablePlayer();
    if (GetState() != RaceEventState::InProgress || !IsStarted() || player == nullptr) {
        return;
    }
    std::string key = "race_win_level";
    {
        prefs::SaveBatch batch;
        player->wins = SaturatingAdd(player->wins, 1);
        player->totalWins = SaturatingAdd(player->totalWins, 1);
        if (player->wins >= RaceConfig().wins) {
            FinishRaceStage();
            // Rivals are played no further than the finish time, so setting it to now stops them
            // at the player's win.
            raceFinishTime_.SetValue(AdjustableDateTime::Now());
            key = "race_win_round";
        }
        SaveRace();
    }
    SendRaceStateEvent(key);
}

void RaceEventData::LoseStreak() {
    RacerData* player = MutablePlayer();
    if (GetState() != RaceEventState::InProgress || !IsStarted() || player == nullptr) {
        return;
    }
    // One lost level takes the streak back to 0; totalWins is kept.
    player->wins = 0;
    player->totalLoses = SaturatingAdd(player->totalLoses, 1);
    SaveRace();
    SendRaceStateEvent("race_lose_level");
}

// Leaves the stage neither running nor collected, which marks it as waiting for its result. The
// team and the index stay, since the result and the reward are read from them.
void RaceEventData::FinishRaceStage() {
    prefs::SaveBatch batch;
    isStarted_.SetValue(false);
    isRewardCollected_.SetValue(false);
}

void RaceEventData::LoseRaceStage() {
    prefs::SaveBatch batch;
    // Stepping back makes the next start repeat the same stage: 2 becomes 1 here and
    // StartRaceStage makes it 2 again.
    raceIndex_.SetValue(SaturatingSub(RaceNumber(), 1));
    isRestart_.SetValue(true);
    isRewardCollected_.SetValue(true);
    SaveRace();
}

void RaceEventData::FinalizeStage() {
    isRewardCollected_.SetValue(true);
}

void RaceEventData::RestartRace() {
    raceIndex_.SetValue(-1);
}

void RaceEventData::SetRaceStageFinish(engine::DateTime end) {
    raceFinishTime_.SetValue(end);
}

void RaceEventData::UpdateOldWins() {
    for (RacerData& racer : data_.team) {
        racer.oldWins = racer.wins;
    }
    SaveRace();
}

// Changes to the team live in memory until this writes the whole of it, so each method that alters
// a racer ends up here.
void RaceEventData::SaveRace() {
    save_.SetValue(data_.ToJsonText());
}

bool RaceEventData::IsStageWon() const {
    const RacerData* leader = CurrentLeader();
    // Leading is not enough: a player in front when time runs out, but short of the goal, has not
    // won.
    return IsStageFinished() && leader != nullptr && leader->isPlayer && leader->wins >= RaceConfig().wins;
}

bool RaceEventData::ClaimStageReward() {
    if (!IsStageWon()) {
        return false;
    }
    // The reward is given and marked as collected within one batch.
    prefs::SaveBatch batch;
    RewardUtility::ApplyReward(RaceConfig().rewards, RewardSource);
    FinalizeStage();
    return true;
}

bool RaceEventData::ShouldForceIntro() {
    // Answers the old flag while setting it, so after one true answer the later calls give false.
    return !std::exchange(introForced_, true);
}

void RaceEventData::AddDebugMinutes(int minutes) {
#if BLOMP_DEBUG_CHEATS
    debugAddedMinutes_ = SaturatingAdd(debugAddedMinutes_, minutes);
#else
    (void)minutes;
#endif
}

void RaceEventData::SendRaceStateEvent(const std::string& key) const {
    const RacerData* player = Player();
    const engine::DateTime start = RaceStageStartTime();
    // Time stops at the stage's end: for a stage from 10:00 to 18:00, an event at 10:45 reports 45
    // minutes and one sent the next day reports 480.
    const engine::TimeSpan ran = std::min(RaceStageFinishTime() - start, AdjustableDateTime::Now() - start);
    ZarnCustomAnalyticsEvents::RaceStateChanged(
        key, RaceNumber(), player ? player->wins : 0, player ? player->totalWins : 0,
        player ? player->totalLoses : 0, static_cast<float>(ran.TotalMinutes()));
}

std::vector<RacerData> RaceEventUtility::GetRaceTeam(const std::vector<RacerData>& oldTeam,
                                                     float difficultyMultiplier) {
    std::vector<RacerData> team;
    const auto taken = [&](const std::string& name) {
        const auto named = [&](const RacerData& r) { return r.name == name; };
        return std::any_of(team.begin(), team.end(), named) ||
               std::any_of(oldTeam.begin(), oldTeam.end(), named);
    };
    for (int slot = 0; slot < RaceEventData::TeamSize; ++slot) {
        RacerData racer;
        if (slot == RaceEventData::PlayerSlot) {
            racer.name = "YOU";
            racer.isPlayer = true;
        } else {
            // The number of draws is limited so that a short supply of names cannot loop for ever;
            // after 101 the last name is kept, even if taken.
            for (int attempt = 0; attempt < 101; ++attempt) {
                racer.name = RaceEventNames::GetRandomName();
                if (!taken(racer.name)) {
                    break;
                }
            }
            // A multiplier of 4 gives a pace between about 1.26 and 2. The player has no drawn
            // pace, as the simulation skips that slot.
            racer.difficulty = std::sqrt(engine::Random::Range(0.4f, 1.0f) * difficultyMultiplier);
        }
        team.push_back(std::move(racer));
    }
    return team;
}

// Plays every rival up to the present, in one or two passes. The first pass stops a rival at the
// goal and notes the earliest win. If there is one, nothing is written; the method calls itself
// with that time and the same seeds, so each rival repeats the same draws from the same stored
// counts, but ends at the winning moment.
void RaceEventUtility::UpdateBotState(RaceEventData& race, std::vector<RacerData>& racers, double winnerTime,
                                      const std::vector<int>& seeds) {
    if (racers.empty()) {
        return;
    }
    const int goal = race.RaceConfig().wins;
    const double levelsPerMinute = race.Config().bots.levelsPerMinute;
    const float loseChance = race.Config().bots.loseChance;
    const engine::DateTime start = race.RaceStageStartTime();
    const engine::DateTime end = std::min(race.RaceNow(), race.RaceStageFinishTime());
    // A start later than the end counts as no time at all.
    double elapsed = std::clamp((end - start).TotalMinutes(), 0.0, kLongestStageMinutes);
    if (winnerTime > 0) {
        elapsed = winnerTime;
    }
    const std::size_t count = racers.size();
    std::vector<int> totalWins(count);
    std::vector<int> totalLoses(count);
    std::vector<int> wins(count);
    std::vector<int> usedSeeds(count);
    int winner = -1;
    double winnerAt = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const RacerData& racer = racers[i];
        totalWins[i] = racer.totalWins;
        totalLoses[i] = racer.totalLoses;
        wins[i] = racer.wins;
        // The player's slot gets a seed too, which keeps the seeds in step with the racers for the
        // second pass.
        usedSeeds[i] = i < seeds.size() ? seeds[i] : engine::Random::Range(0, 100000);
        if (racer.isPlayer) {
            continue;
        }
        SeededRandom rnd(usedSeeds[i]);
        // Once a rival has won, the ones after it need playing only up to that moment, as a later
        // win would not count.
        const double until = winner >= 0 ? winnerAt : elapsed;
        // At 0.5 levels a minute and a pace of 1.2, 90 minutes make 54 levels; a rival with 50
        // already in its totals plays 4 more. A pace of 0 gives a target of 0, so the loop that
        // divides by it does not run.
        const double target = std::trunc(until * levelsPerMinute * static_cast<double>(racer.difficulty));
        const double played = static_cast<double>(totalWins[i]) + totalLoses[i];
        for (double level = played; level < target; ++level) {
            // The risk grows with the streak and shrinks with pace and earlier losses. With a base
            // of 0.2, a streak of 3, a pace of 1 and one loss, it is 0.2 * 3 / 2 = 0.3. A streak
            // of 0 counts as 1, or the first level could hardly be lost.
            const float lose = loseChance * static_cast<float>(std::max(1, wins[i])) / racer.difficulty /
                               static_cast<float>(totalLoses[i] + 1);
            if (rnd.NextDouble() > lose) {
                ++wins[i];
                ++totalWins[i];
            } else {
                wins[i] = 0;
                ++totalLoses[i];
            }
            if (seeds.empty() && wins[i] >= goal) {
                // The target's formula turned round: 30 levels at 0.5 a minute and a pace of 1.2
                // were done after 50 minutes.
                const double at = (static_cast<double>(totalWins[i]) + totalLoses[i]) / levelsPerMinute /
                                  static_cast<double>(racer.difficulty);
                if (winner < 0 || at < winnerAt) {
                    winner = static_cast<int>(i);
                    winnerAt = at;
                }
                break;
            }
        }
    }
    if (winner >= 0) {
        // Pinned just after the winning level, every rival replayed to that moment.
        const double finish = winnerAt + 0.001;
        race.SetRaceStageFinish(start.AddMinutes(finish));
        // This goes one call deep: with seeds given, no winner is looked for, so the second pass
        // falls through to the writing below.
        UpdateBotState(race, racers, finish, usedSeeds);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        racers[i].totalWins = totalWins[i];
        racers[i].totalLoses = totalLoses[i];
        racers[i].wins = wins[i];
    }
}

// Logs the winner and one line of counts for each racer, stopping at the shortest of the four
// lists.
void RaceEventUtility::Print(int winner, float winnerTime, const std::vector<int>& totalWins,
                             const std::vector<int>& totalLoses, const std::vector<int>& wins,
                             const std::vector<int>& seeds) {
    engine::Debug::LogError(fmt::format("WIN:{0} / {1}", winner, winnerTime));
    std::string line;
    for (std::size_t i = 0;
         i < totalWins.size() && i < totalLoses.size() && i < wins.size() && i < seeds.size(); ++i) {
        line += fmt::format(" TEAM:{0}-TW:{1}-TL:{2}-W:{3}-S:{4}", i, totalWins[i], totalLoses[i], wins[i],
                            seeds[i]);
    }
    engine::Debug::LogError(line);
}

}  // namespace game
