#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/event.h"
#include "game/events/config_derived.h"
#include "game/state/feature_configs.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/reward_remote_config.h"

namespace game {

enum class BattlePassState : std::int32_t { Locked = 0, Active = 1, Completed = 2, Cooldown = 3 };

// The seasonal battle pass: persisted progress and every rule. Seasons run on local wall-clock
// time; each query works the state out from the clock, the remote seasons and the stored values,
// settling a season that has ended (its unclaimed rewards granted) on the way.
class BattlePassData {
  public:
    static constexpr const char* KeySeason = "BpassSeason";
    static constexpr const char* KeyLevelsSaved = "BpassLvlsSaved";
    static constexpr const char* KeyDailyGiven = "BpassDailyGiven";
    static constexpr const char* PurchasedKey = "BpassPurchased";
    static constexpr const char* LevelsKey = "BpassLevels";
    static constexpr const char* FreeClaimedKey = "BpassFree";
    static constexpr const char* PaidClaimedKey = "BpassPaid";

    BattlePassData();

    // The id of the current season; -1 before the first.
    [[nodiscard]] int SeasonId() const { return season_.GetValue(); }
    [[nodiscard]] int LevelsSaved() const { return levelsSaved_.GetValue(); }
    // End of the last daily-reward day granted (local wall-clock time).
    [[nodiscard]] engine::DateTime DailyGiven() const { return dailyGiven_.GetValue(); }

    // The remote season whose id is stored. Seasons with unreadable times or no stages were left
    // out (with an error) where the config was read.
    [[nodiscard]] std::optional<BattlePassSeasonConfig> CurrentSeason() const;
    [[nodiscard]] BattlePassState GetState();

    [[nodiscard]] bool IsPassPurchased() const;
    // The season product was bought: the paid track opens and one daily reward is due at once.
    // Refused, with an error logged, unless the current season runs now.
    bool SetPassPurchased();

    [[nodiscard]] bool IsFreeClaimed(int stage) const;
    [[nodiscard]] bool IsPaidClaimed(int stage) const;
    void SetFreeClaimed(int stage);
    void SetPaidClaimed(int stage);
    [[nodiscard]] std::string GetFreeClaimedKey(int stage) const;
    [[nodiscard]] std::string GetPaidClaimedKey(int stage) const;
    // Marks a reached stage's reward claimed and credits it in one save ("battle_pass_" + season),
    // then sends "pass_claimed_free" / "pass_claimed_paid". False, changing nothing, for a stage
    // not reached, a reward already claimed, or (paid) a pass not bought.
    bool ClaimFreeReward(int stage);
    bool ClaimPaidReward(int stage);

    // Levels won while the current season was Active.
    [[nodiscard]] int LevelsSinceSeasonStart() const;
    // The first stage whose levels the count has not covered yet; the stage count when all are.
    [[nodiscard]] int GetStageFromLevels(int levels) const;
    [[nodiscard]] int CurrentActiveStage() const { return GetStageFromLevels(LevelsSinceSeasonStart()); }
    [[nodiscard]] int CurrentActiveStageSaved() const { return GetStageFromLevels(LevelsSaved()); }
    [[nodiscard]] bool IsStageReached(int stage) const;
    [[nodiscard]] bool IsStageActive(int stage) const;
    // The levels counted inside the stage the count reached; 0 once every stage is reached.
    [[nodiscard]] int GetLevelsSinceStageStart(int levels) const;
    [[nodiscard]] int LevelsSinceLastStage() const {
        return GetLevelsSinceStageStart(LevelsSinceSeasonStart());
    }
    [[nodiscard]] int LevelsSinceLastStageSaved() const { return GetLevelsSinceStageStart(LevelsSaved()); }
    // 0 without a season or past the last stage.
    [[nodiscard]] int GetLevelsForStage(int stage) const;
    // The share of the active stage already won, 0 to 1; 1 once every stage is reached.
    [[nodiscard]] float GetStageProgress() const { return StageProgress(LevelsSinceSeasonStart()); }
    [[nodiscard]] float GetStageProgressSaved() const { return StageProgress(LevelsSaved()); }
    [[nodiscard]] int StagesCount() const;
    void UpdatedSavedLevels();

    // A won level: counted while the pass is Active.
    void LevelWon();

    [[nodiscard]] bool HasAnyUnclaimedReward() const;
    // Until the season's end; zero without a season (a warning unless Active or Completed).
    [[nodiscard]] engine::TimeSpan GetTimeRemaining();
    // Until the season's start; 30 days without a season (a warning unless on Cooldown).
    [[nodiscard]] engine::TimeSpan GetCooldownRemaining();

    // Moves to the season running now, else to the nearest coming one, granting what the season
    // left behind owes; none when no season runs now or later.
    std::optional<BattlePassSeasonConfig> RefreshSeason();
    // The daily rewards owed up to now and the season's end, marked as given.
    RewardRemoteConfig GetAccumulatedDailyRewards();
    // The owed dailies (to a buyer) and every reached, unclaimed reward, credited in one bundle that
    // the lobby then shows (PendingReward).
    void GiveUnclaimedRewards();
    void ChangePassSeason(int id);

    bool ShouldFlyKeyAnimation = false;
    std::optional<RewardRemoteConfig> PendingReward;
    engine::Event<> OnPassPurchased;

    // A season as the rules use it: its remote record with the times read, and the days after
    // which it runs again (0: once). A later run carries its own id and times.
    struct Season {
        BattlePassSeasonConfig config;
        engine::DateTime start;
        engine::DateTime end;
        int repeatDays = 0;
    };

  private:
    [[nodiscard]] std::optional<Season> FindCurrent() const;
    [[nodiscard]] static std::string SeasonKey(const char* prefix, int season);
    [[nodiscard]] std::string StageKey(const char* prefix, int stage) const;
    [[nodiscard]] std::string Source() const;
    [[nodiscard]] float StageProgress(int levels) const;
    bool Claim(int stage, bool paid);

    prefs::PlayerPrefsIntValue season_;
    prefs::PlayerPrefsNonNegativeIntValue levelsSaved_;
    prefs::PlayerPrefsDatetimeValue dailyGiven_;
    ConfigDerived<std::vector<Season>> seasons_;
};

}  // namespace game
