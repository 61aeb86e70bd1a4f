/*
 * Keeps the player's progress through battle pass seasons: which season is stored as current, the
 * levels won in it, what was claimed and what is still owed. The config's seasons are filtered
 * once into a usable list, and a repeating season's later runs are computed from it by id and
 * date. GetState drives the rest: it moves a finished season on through RefreshSeason, which pays
 * out what the old season owes before the id changes. Purchase, level and claim records carry the
 * season id in their keys, so that order matters.
 */
#include "game/events/battle_pass_data.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/meta/reward_utility.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"

namespace game {

namespace {

// A repeat that cannot work is dropped with its reason: the season then runs once.
int UsableRepeat(const BattlePassSeasonConfig& season, engine::DateTime start, engine::DateTime end) {
    const int days = season.repeatDays;
    if (days == 0) {
        return 0;
    }
    if (days < 0 || days > BattlePassSeasonConfig::MaxRepeatDays) {
        engine::Debug::LogError(
            fmt::format("Battle pass season {} repeats every {} days, not 1 to {}; it runs once", season.id,
                        days, BattlePassSeasonConfig::MaxRepeatDays));
        return 0;
    }
    // A longer season would still be running when its next run began. Equal length is allowed: 30
    // days repeating every 30 follows on without a gap.
    if (end - start > engine::TimeSpan::FromDays(days)) {
        engine::Debug::LogError(
            fmt::format("Battle pass season {} lasts longer than the {} days it repeats after; it runs once",
                        season.id, days));
        return 0;
    }
    return days;
}

std::vector<BattlePassData::Season> UsableSeasons(const ZarnKitGameConfig& config) {
    std::vector<BattlePassData::Season> seasons;
    for (const BattlePassSeasonConfig& season : config.battlePass.seasons) {
        // Seasons with unreadable times or no stages were left out where the config was read.
        const auto start = season.StartTime();
        const auto end = season.EndTime();
        if (start && end) {
            seasons.push_back({season, *start, *end, UsableRepeat(season, *start, *end)});
        }
    }
    // A repeating season takes every id from its own up; another season there would share progress.
    std::vector<BattlePassData::Season> usable;
    // With season 10 repeating, a season 12 is dropped because the id belongs to run 2 of season
    // 10. The search goes over the full list, so the order in the config doesn't matter. Of two
    // repeating seasons the higher id goes, which leaves at most one, above every other id kept.
    for (const BattlePassData::Season& season : seasons) {
        const auto owner =
            std::find_if(seasons.begin(), seasons.end(), [&](const BattlePassData::Season& other) {
                return &other != &season && other.repeatDays > 0 && season.config.id >= other.config.id;
            });
        if (owner != seasons.end()) {
            engine::Debug::LogError(
                fmt::format("Battle pass season {} takes an id of season {}, which repeats; "
                            "it is left out",
                            season.config.id, owner->config.id));
            continue;
        }
        usable.push_back(season);
    }
    return usable;
}

// The `index`th run of a season (0: the season itself); none past the calendar or the ids.
std::optional<BattlePassData::Season> Run(const BattlePassData::Season& season, std::int64_t index) {
    if (index == 0) {
        return season;
    }
    if (season.repeatDays <= 0 || index < 0 ||
        index > std::numeric_limits<std::int32_t>::max() - season.config.id) {
        return std::nullopt;
    }
    // Season 10 repeating every 30 days gives, at index 2, id 12 with both dates 60 days later.
    // The stages and the product are copied unchanged.
    const std::int64_t shift = index * season.repeatDays * engine::TimeSpan::TicksPerDay;
    if (shift > engine::DateTime::MaxTicks - season.end.Ticks()) {
        return std::nullopt;
    }
    BattlePassData::Season run = season;
    run.config.id = season.config.id + static_cast<std::int32_t>(index);
    run.start = season.start.AddTicks(shift);
    run.end = season.end.AddTicks(shift);
    return run;
}

// The runs of each season that matter at `now`: the one under way (or the last begun) and the
// next.
std::vector<BattlePassData::Season> RunsAround(const std::vector<BattlePassData::Season>& seasons,
                                               engine::DateTime now) {
    std::vector<BattlePassData::Season> runs;
    for (const BattlePassData::Season& season : seasons) {
        // Before the first start there is no run to count from, so the season itself stands as the
        // upcoming one.
        if (season.repeatDays <= 0 || now < season.start) {
            runs.push_back(season);
            continue;
        }
        // Whole periods since the first start, rounded down: on day 65 of a 30-day repeat this is
        // 2, so the runs starting on days 60 and 90 are returned. Run 2 may already be over if the
        // season is shorter than its period; run 3 is then the next to wait for.
        const std::int64_t index =
            (now - season.start).Ticks() / (season.repeatDays * engine::TimeSpan::TicksPerDay);
        for (const std::int64_t i : {index, index + 1}) {
            if (auto run = Run(season, i)) {
                runs.push_back(std::move(*run));
            }
        }
    }
    return runs;
}

int StoredInt(const std::string& key, engine::IntRange range) {
    return prefs::PlayerPrefsIntValue::PlayerPrefsLoadInt(key, 0, range);
}

// The season's flags: 1 is set, anything else is not.
int StoredFlag(const std::string& key) {
    return StoredInt(key, engine::kAnyInt);
}

void StoreInt(const std::string& key, int value) {
    prefs::PlayerPrefsIntValue::PlayerPrefsSaveInt(key, value);
}

engine::DateTime Now() {
    return AdjustableDateTime::Now();
}

}  // namespace

// The saved level count and the daily date each have one key for all seasons, unlike the keys made
// by SeasonKey and StageKey. That is why ChangePassSeason rewrites the count and
// GetAccumulatedDailyRewards checks the date against the season's start.
BattlePassData::BattlePassData()
    : season_(KeySeason, -1),
      levelsSaved_(KeyLevelsSaved, 0),
      dailyGiven_(KeyDailyGiven, prefs::kNeverDate),
      seasons_(&UsableSeasons) {}

std::optional<BattlePassData::Season> BattlePassData::FindCurrent() const {
    const int id = SeasonId();
    for (const Season& season : seasons_.Get()) {
        if (season.config.id == id) {
            return season;
        }
        // Later runs aren't in the list and are rebuilt from the stored id: 12 against season 10
        // is run 2. An id that matches nothing, such as the initial -1 or a season taken out of
        // the config, usually ends in no season.
        if (season.repeatDays > 0 && id > season.config.id) {
            return Run(season, static_cast<std::int64_t>(id) - season.config.id);
        }
    }
    return std::nullopt;
}

std::optional<BattlePassSeasonConfig> BattlePassData::CurrentSeason() const {
    const auto season = FindCurrent();
    return season ? std::optional(season->config) : std::nullopt;
}

std::string BattlePassData::SeasonKey(const char* prefix, int season) {
    return prefix + std::to_string(season);
}

std::string BattlePassData::StageKey(const char* prefix, int stage) const {
    // The underscore keeps keys apart: without it, season 1 stage 12 and season 11 stage 2 would
    // both end in 112.
    return fmt::format("{0}{1}_{2}", prefix, SeasonId(), stage);
}

std::string BattlePassData::Source() const {
    return RewardUtility::SourceBattlePassPrefix + std::to_string(SeasonId());
}

// More than a read: it can switch the season, pay out the old one and credit dailies. Methods that
// depend on the running season call it first for that reason.
BattlePassState BattlePassData::GetState() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    if (GameData::Inst().GetCurrentLevelNumber() < config->battlePassFromLevel) {
        return BattlePassState::Locked;
    }
    const engine::DateTime now = Now();
    auto season = FindCurrent();
    // The end moment itself still belongs to the season. The season is fetched again after a
    // refresh because the local copy describes the old one.
    if (!season || now > season->end) {
        if (!RefreshSeason()) {
            return BattlePassState::Locked;
        }
        season = FindCurrent();
        if (!season) {
            return BattlePassState::Locked;
        }
    }
    // RefreshSeason stores the next season's id ahead of its start, so waiting shows up as a
    // current season that hasn't begun.
    if (now < season->start) {
        return BattlePassState::Cooldown;
    }
    // While an earlier reward is still pending, no dailies are collected; they stay due, since the
    // daily date doesn't move either.
    if (!PendingReward && IsPassPurchased()) {
        // Set before the credit: what the credit asks of the pass (the lives cap) finds it granted.
        prefs::SaveBatch batch;
        PendingReward = GetAccumulatedDailyRewards();
        RewardUtility::ApplyReward(*PendingReward, Source());
    }
    // Completed needs every stage reached and nothing left to claim. Buying the pass afterwards
    // makes the paid rewards claimable and turns the state back to Active.
    return CurrentActiveStage() < StagesCount() || HasAnyUnclaimedReward() ? BattlePassState::Active
                                                                           : BattlePassState::Completed;
}

bool BattlePassData::IsPassPurchased() const {
    return FindCurrent() && StoredFlag(SeasonKey(PurchasedKey, SeasonId())) == 1;
}

bool BattlePassData::SetPassPurchased() {
    const auto season = FindCurrent();
    const engine::DateTime now = Now();
    if (!season || now < season->start || now > season->end) {
        engine::Debug::LogError(
            "Battle pass bought while no season runs; the purchase is not applied to a pass");
        return false;
    }
    {
        prefs::SaveBatch batch;
        StoreInt(SeasonKey(PurchasedKey, SeasonId()), 1);
        // Dated a day back so the first daily is due at once. In a season less than a day old the
        // start date wins instead, and the first daily comes one day after the start.
        dailyGiven_.SetValue(now - engine::TimeSpan::FromDays(1));
    }
    OnPassPurchased.Invoke();
    return true;
}

bool BattlePassData::IsFreeClaimed(int stage) const {
    return StoredFlag(GetFreeClaimedKey(stage)) == 1;
}

bool BattlePassData::IsPaidClaimed(int stage) const {
    return StoredFlag(GetPaidClaimedKey(stage)) == 1;
}

void BattlePassData::SetFreeClaimed(int stage) {
    StoreInt(GetFreeClaimedKey(stage), 1);
}

void BattlePassData::SetPaidClaimed(int stage) {
    StoreInt(GetPaidClaimedKey(stage), 1);
}

std::string BattlePassData::GetFreeClaimedKey(int stage) const {
    return StageKey(FreeClaimedKey, stage);
}

std::string BattlePassData::GetPaidClaimedKey(int stage) const {
    return StageKey(PaidClaimedKey, stage);
}

bool BattlePassData::ClaimFreeReward(int stage) {
    return Claim(stage, false);
}

bool BattlePassData::ClaimPaidReward(int stage) {
    return Claim(stage, true);
}

bool BattlePassData::Claim(int stage, bool paid) {
    const auto season = FindCurrent();
    // The paid side needs the pass as well as an unclaimed flag; the free side needs only its
    // flag.
    if (!season || !IsStageReached(stage) || stage >= StagesCount() ||
        (paid ? IsPaidClaimed(stage) || !IsPassPurchased() : IsFreeClaimed(stage))) {
        return false;
    }
    // Refers into the local copy of the season, so it stays valid whatever the credit below does
    // to the stored one.
    const BattlePassStageConfig& stageConfig = season->config.stages[static_cast<std::size_t>(stage)];
    const int seasonId = season->config.id;
    {
        prefs::SaveBatch batch;
        if (paid) {
            // Marked before the credit, so code that runs during the credit already finds the
            // stage claimed.
            SetPaidClaimed(stage);
            RewardUtility::ApplyReward(stageConfig.paidReward, Source());
        } else {
            SetFreeClaimed(stage);
            RewardUtility::ApplyReward(stageConfig.freeReward, Source());
        }
    }
    const auto& events = ZarnCustomAnalyticsEvents::Get();
    (paid ? events.BPassClaimedPaid : events.BPassClaimedFree).Track(seasonId, stage);
    return true;
}

int BattlePassData::LevelsSinceSeasonStart() const {
    return StoredInt(SeasonKey(LevelsKey, SeasonId()), engine::kNonNegativeInt);
}

int BattlePassData::StagesCount() const {
    const auto season = FindCurrent();
    return season ? static_cast<int>(season->config.stages.size()) : 0;
}

int BattlePassData::GetStageFromLevels(int levels) const {
    const auto season = FindCurrent();
    return season ? season->config.StageFromLevels(levels) : 0;
}

bool BattlePassData::IsStageReached(int stage) const {
    return FindCurrent() && stage < CurrentActiveStage();
}

bool BattlePassData::IsStageActive(int stage) const {
    return FindCurrent() && stage == CurrentActiveStage();
}

int BattlePassData::GetLevelsSinceStageStart(int levels) const {
    const int stage = GetStageFromLevels(levels);
    if (stage >= StagesCount()) {
        return 0;
    }
    // With stages of 3, 5 and 4 levels and 6 levels won in stage 1, this leaves 6 - 3 = 3, and
    // StageProgress then gives 3 / 5 = 0.6.
    std::int64_t left = levels;
    for (int i = 0; i < stage; ++i) {
        left -= GetLevelsForStage(i);
    }
    return SaturateToInt(left);
}

int BattlePassData::GetLevelsForStage(int stage) const {
    const auto season = FindCurrent();
    if (!season || stage < 0 || stage >= static_cast<int>(season->config.stages.size())) {
        return 0;
    }
    return season->config.stages[static_cast<std::size_t>(stage)].levels;
}

float BattlePassData::StageProgress(int levels) const {
    // Zero also comes back when there is no season, so the progress reads as full then too.
    const int needed = GetLevelsForStage(GetStageFromLevels(levels));
    if (needed <= 0) {
        return 1.0f;  // every stage reached: nothing left to divide by
    }
    const float share = static_cast<float>(GetLevelsSinceStageStart(levels)) / static_cast<float>(needed);
    return std::clamp(share, 0.0f, 1.0f);
}

// LevelWon raises only the live count, so the saved copy lags behind after a win until this
// catches it up.
void BattlePassData::UpdatedSavedLevels() {
    levelsSaved_.SetValue(LevelsSinceSeasonStart());
}

void BattlePassData::LevelWon() {
    // Asking for the state first may change the season, so the win counts towards the one running
    // now. Wins during a cooldown or after completion aren't counted.
    if (GetState() != BattlePassState::Active) {
        return;
    }
    StoreInt(SeasonKey(LevelsKey, SeasonId()), SaturatingAdd(LevelsSinceSeasonStart(), 1));
    ShouldFlyKeyAnimation = true;
}

bool BattlePassData::HasAnyUnclaimedReward() const {
    if (!FindCurrent()) {
        return false;
    }
    const bool bought = IsPassPurchased();
    const int reached = std::min(CurrentActiveStage(), StagesCount());
    for (int stage = 0; stage < reached; ++stage) {
        // Paid rewards count only for buyers; otherwise a player without the pass could never
        // reach Completed.
        if (!IsFreeClaimed(stage) || (bought && !IsPaidClaimed(stage))) {
            return true;
        }
    }
    return false;
}

engine::TimeSpan BattlePassData::GetTimeRemaining() {
    // The warning doesn't stop the calculation: during a cooldown the result is the time until the
    // coming season ends.
    const BattlePassState state = GetState();
    if (state != BattlePassState::Active && state != BattlePassState::Completed) {
        engine::Debug::LogWarning("[GetTimeRemaining] Battle pass is not active");
    }
    const auto season = FindCurrent();
    return season ? season->end - Now() : engine::TimeSpan::Zero;
}

engine::TimeSpan BattlePassData::GetCooldownRemaining() {
    if (GetState() != BattlePassState::Cooldown) {
        engine::Debug::LogWarning("[GetCooldownRemaining] Battle pass is not on cooldown");
    }
    const auto season = FindCurrent();
    // Negative once the season has started; 30 days stands in when there is no season.
    return season ? season->start - Now() : engine::TimeSpan::FromDays(30);
}

std::optional<BattlePassSeasonConfig> BattlePassData::RefreshSeason() {
    const engine::DateTime now = Now();
    const std::vector<Season> seasons = RunsAround(seasons_.Get(), now);
    const auto active = std::find_if(seasons.begin(), seasons.end(),
                                     [&](const Season& s) { return s.start <= now && now <= s.end; });
    prefs::SaveBatch batch;
    if (active != seasons.end()) {
        if (active->config.id != SeasonId()) {
            // Must come before the id changes: it finds the season, its flags and its level count
            // through the stored id.
            GiveUnclaimedRewards();
            ChangePassSeason(active->config.id);
        }
        return active->config;
    }
    const Season* next = nullptr;
    for (const Season& season : seasons) {
        // The earliest start still ahead wins, whatever the order of the list.
        if (season.start > now && (!next || season.start < next->start)) {
            next = &season;
        }
    }
    GiveUnclaimedRewards();
    // The finished season stays stored. Calling again doesn't pay twice, because its flags are set
    // and its daily date has moved on.
    if (!next) {
        return std::nullopt;
    }
    ChangePassSeason(next->config.id);
    return next->config;
}

// Collecting also moves the daily date, so the caller must credit the sum: a second call straight
// away returns nothing.
RewardRemoteConfig BattlePassData::GetAccumulatedDailyRewards() {
    RewardRemoteConfig sum;
    const auto season = FindCurrent();
    if (!season) {
        return sum;
    }
    const RewardRemoteConfig daily = ZarnKitConfigWrapper::GameConfig()->battlePass.dailyReward;
    const engine::DateTime now = Now();
    const engine::TimeSpan day = engine::TimeSpan::FromDays(1);
    engine::DateTime base = std::max(DailyGiven(), season->start);
    // Only full days inside the season count. Last given at day 3.5 and asked at day 6, it adds
    // two dailies and stores 5.5, not 6, so the half day already waited isn't lost.
    while (base + day <= now && base + day <= season->end) {
        sum = sum + daily;
        base += day;
    }
    dailyGiven_.SetValue(base);
    return sum;
}

void BattlePassData::GiveUnclaimedRewards() {
    const auto season = FindCurrent();
    if (!season) {
        return;
    }
    prefs::SaveBatch batch;
    const bool bought = IsPassPurchased();
    // Dailies only ever go to buyers, also those who claimed every stage reward.
    RewardRemoteConfig sum = bought ? GetAccumulatedDailyRewards() : RewardRemoteConfig::Empty();
    // The cap keeps the stage index within the season's stages.
    const int reached = std::min(CurrentActiveStage(), StagesCount());
    for (int stage = 0; stage < reached; ++stage) {
        const BattlePassStageConfig& config = season->config.stages[static_cast<std::size_t>(stage)];
        if (!IsFreeClaimed(stage)) {
            sum = sum + config.freeReward;
            // Flags are set while summing, and everything is credited once at the end as a single
            // reward.
            SetFreeClaimed(stage);
        }
        if (bought && !IsPaidClaimed(stage)) {
            sum = sum + config.paidReward;
            SetPaidClaimed(stage);
        }
    }
    // With nothing owed, PendingReward is left as it was.
    if (sum == RewardRemoteConfig::Empty()) {
        return;
    }
    PendingReward = sum;
    RewardUtility::ApplyReward(sum, Source());
}

void BattlePassData::ChangePassSeason(int id) {
    prefs::SaveBatch batch;
    // The id goes first: the count on the next line is read under the new season's key.
    season_.SetValue(id);
    levelsSaved_.SetValue(LevelsSinceSeasonStart());
}

}  // namespace game
