#pragma once

#include <cstdint>
#include <optional>

#include "engine/event.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/reward_remote_config.h"

namespace game {

enum class BattlePassState : std::int32_t { Locked = 0, Active = 1, Completed = 2, Cooldown = 3 };

// The battle pass's persisted progress. The per-season keys ("BpassPurchased" + season and the
// rest) and the season rules arrive with the pass.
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

    // The paid track of the current season is bought.
    [[nodiscard]] bool IsPassPurchased() const;
    // Marks the current season's pass bought; false, and nothing changes, without a season.
    bool SetPassPurchased();

    bool ShouldFlyKeyAnimation = false;
    std::optional<RewardRemoteConfig> PendingReward;
    engine::Event<> OnPassPurchased;

  private:
    prefs::PlayerPrefsIntValue season_;
    prefs::PlayerPrefsNonNegativeIntValue levelsSaved_;
    prefs::PlayerPrefsDatetimeValue dailyGiven_;
};

}  // namespace game
