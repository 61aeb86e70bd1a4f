#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/event.h"
#include "engine/stored_range.h"
#include "game/events/battle_pass_data.h"
#include "game/events/challenge_event_data.h"
#include "game/events/collectible_event_data.h"
#include "game/events/lava_event_data.h"
#include "game/events/race_event_data.h"
#include "game/events/wheel_of_fortune_data.h"
#include "game/meta/chain_offer_data.h"
#include "game/meta/conversion_offer_data.h"
#include "game/meta/iap_offers_data.h"
#include "game/meta/lives_data.h"
#include "game/online/online_services_data.h"
#include "game/state/currency_data.h"
#include "game/state/game_config.h"
#include "game/state/player_records.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/saturating.h"

namespace game {

// The root of the player's persisted state: the core values and one data object per feature,
// built once per process in a fixed order (each reads its keys while it is built).
class GameData {
  public:
    static constexpr const char* KeyLevelIndex = "LevelIndex";
    static constexpr const char* KeyConsecutiveLosses = "ConsecutiveLosses";
    static constexpr const char* KeyCoins = "SoftCurrency";
    static constexpr const char* KeyNoAdsPurchased = "NoAdsPurchased";
    static constexpr const char* KeyResetWinStreakOnLevelStart = "ResetWinStreak";
    static constexpr const char* KeyRateUsShownOnLevel = "RateUsShownOnLevel";
    static constexpr const char* KeyPurchasedInApps = "PurchasedInApps";
    static constexpr const char* KeyLastSessionStartTime = "LastSessionStartTime";

    // Far beyond any player's campaign; the level number and the lookups ahead of it stay in int.
    static constexpr int MaxLevelIndex = 999'999;
    static constexpr engine::IntRange LevelIndexRange{0, MaxLevelIndex};

    // Built on first use (the store and, for its remote values, the kit should be up by then);
    // right after the first build the lava event's completed-level count is lowered to the
    // running chain's length. Throws std::logic_error when called while it is being built.
    static GameData& Inst();
    // Drops the instance, so the next Inst() reads the store afresh (tests).
    static void ResetForTests();

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    ~GameData();

    // 0-based; the level number shown and compared with unlock levels is this + 1.
    [[nodiscard]] int GetCurrentLevelIndex() const { return levelIndex_.GetValue(); }
    [[nodiscard]] int GetCurrentLevelNumber() const { return SaturatingAdd(GetCurrentLevelIndex(), 1); }
    // A negative index is stored as 0, one past MaxLevelIndex as MaxLevelIndex.
    void SetCurrentLevelIndex(int value);
    void IncCurrentLevelIndex();
    void DecCurrentLevelIndex();

    [[nodiscard]] int GetConsecutiveLossesAmount() const { return consecutiveLosses_.GetValue(); }
    void IncrementConsecutiveLosses() { consecutiveLosses_.AddValue(1); }
    void ResetConsecutiveLosses() { consecutiveLosses_.SetValue(0); }

    [[nodiscard]] bool ResetWinstreakLikeOnLevelStart() const {
        return resetWinstreakLikeOnLevelStart_.GetValue();
    }
    void SetResetWinstreakLikeOnLevelStart(bool value) { resetWinstreakLikeOnLevelStart_.SetValue(value); }

    [[nodiscard]] int RateUsShownOnLevel() const { return rateUsShownOnLevel_.GetValue(); }
    bool SetRateUsShownOnLevel(int levelIndex) { return rateUsShownOnLevel_.SetValue(levelIndex); }

    // Some product bought, or the ad-free purchase owned.
    [[nodiscard]] bool IsPayer() const;
    // Appends the id to the bought products, joined by "," (repeats kept).
    void OnInAppPurchased(const std::string& productId);
    [[nodiscard]] const std::string& PurchasedInApps() const { return purchasedInApps_.GetValue(); }

    void NoAdsPurchased() { noAdsPurchased_.SetValue(true); }
    [[nodiscard]] bool IsNoAdsPurchased() const { return noAdsPurchased_.GetValue(); }
    engine::Event<bool>& OnNoAdsPurchased() { return noAdsPurchased_.OnChange; }

    [[nodiscard]] int GetCoins() const { return coins_.GetAmount(); }
    CurrencyData& GetCoinsData() { return coins_; }
    // Stores balance + amount and reports whether the balance is what was asked for. A spend
    // below 0 is refused (logged, no analytics) and asks for no cloud save; anything else asks
    // the cloud save, when there is one, for a delayed save of all progress.
    bool ChangeCoins(int amount, const std::string& source);

    // The launch time stored by the previous run, as found when this run built the data (this
    // run's own start time on a first start).
    [[nodiscard]] engine::DateTime PreviousSessionStartTime() const { return previousSessionStartTime_; }
    void SetPreviousSessionStartTime(engine::DateTime value) { previousSessionStartTime_ = value; }

    SettingsData& GetSettings() { return settingsData_; }
    WinstreakData& GetWinstreakData() { return winstreakData_; }
    SkillsData& GetSkillsData() { return skillsData_; }
    BoostersData& GetBoostersData() { return boosters_; }
    LivesData& GetLivesData() { return lives_; }
    LavaEventData& GetLavaEventData() { return lavaEventData_; }
    CollectibleEventData& GetCollectibleEventData() { return collectibleEventData_; }
    ConversionOfferData& GetConversionOfferData() { return conversionOfferData_; }
    ChainOfferData& GetChainOfferData() { return chainOfferData_; }
    ChallengeEventData& GetChallengeEventData() { return challengeEventData_; }
    WheelOfFortuneData& GetWheelOfFortuneData() { return wheelOfFortuneData_; }
    BattlePassData& GetBattlePassData() { return battlePassData_; }
    IapOffersData& GetIapOffersData() { return iapOffersData_; }
    RaceEventData& RaceData() { return raceEventData_; }
    OnlineServicesData& OnlineData() { return onlineData_; }

    // The remote campaign list and endless-level settings taken when the data was built (empty
    // without a remote level list).
    [[nodiscard]] const std::vector<std::string>& GetLevelConfigs() const { return levelsConfig_.levels; }
    [[nodiscard]] const InfiniteLevelsConfig& GetInfiniteLevelsConfig() const {
        return infiniteLevelsConfig_;
    }

  private:
    GameData();
    void ApplyLavaCorrection();

    // Declared in the order they are built.
    prefs::PlayerPrefsNonNegativeIntValue levelIndex_;
    prefs::PlayerPrefsNonNegativeIntValue consecutiveLosses_;
    prefs::PlayerPrefsBoolValue resetWinstreakLikeOnLevelStart_;
    prefs::PlayerPrefsStringValue purchasedInApps_;
    prefs::PlayerPrefsNonNegativeIntValue rateUsShownOnLevel_;
    SettingsData settingsData_;
    WinstreakData winstreakData_;
    SkillsData skillsData_;
    LavaEventData lavaEventData_;
    CollectibleEventData collectibleEventData_;
    LivesData lives_;
    BoostersData boosters_;
    CurrencyData coins_;
    prefs::PlayerPrefsBoolValue noAdsPurchased_;
    ConversionOfferData conversionOfferData_;
    ChainOfferData chainOfferData_;
    ChallengeEventData challengeEventData_;
    WheelOfFortuneData wheelOfFortuneData_;
    BattlePassData battlePassData_;
    IapOffersData iapOffersData_;
    RaceEventData raceEventData_;
    OnlineServicesData onlineData_;
    LevelsConfig levelsConfig_;
    InfiniteLevelsConfig infiniteLevelsConfig_;
    prefs::PlayerPrefsDatetimeValue lastSessionStartTime_;
    engine::DateTime previousSessionStartTime_;
};

}  // namespace game
