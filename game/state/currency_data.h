#pragma once

#include <memory>
#include <string>

#include "engine/date_time.h"
#include "engine/event.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

class GameData;

class CurrencyAnalyzer {
  public:
    virtual ~CurrencyAnalyzer() = default;
    virtual void OnCurrencyChange(int changeAmount, int amountBefore, const std::string& source) = 0;
};

// Reports coin changes on the simple analytics road: a gain as soft income, a spend as soft
// outcome, each with its magnitude and the new balance.
class SoftCurrencyAnalyzer final : public CurrencyAnalyzer {
  public:
    void OnCurrencyChange(int changeAmount, int amountBefore, const std::string& source) override;
};

// A stored balance with its analytics and the free-coins claim time.
class CurrencyData {
  public:
    static constexpr const char* FreeClaimedSuffix = "FreeClaimed";
    static constexpr engine::IntRange AmountRange = engine::kNonNegativeInt;

    explicit CurrencyData(const std::string& prefsKey);

    [[nodiscard]] int GetAmount() const { return amount_.GetValue(); }
    engine::Event<int>& OnAmountChanged() { return amount_.OnChange; }

    // True when the balance is `amount` afterwards; false for a negative amount, which is refused
    // (logged) and reported nowhere. A real change reaches the analyzer.
    bool Set(int amount, const std::string& source);
    // Set(balance + amount); the sum saturates.
    bool Change(int amount, const std::string& source);

    // The level number has reached the remote hardShop.freeCoinsFromLevel.
    [[nodiscard]] bool IsFreeCoinsUnlocked() const;
    // The remote cooldown minus the time since the last claim, never below zero.
    [[nodiscard]] engine::TimeSpan GetFreeCoinsTimeRemaining() const;
    [[nodiscard]] engine::DateTime FreeCoinsClaimedTime() const { return freeCoinsClaimed_.GetValue(); }
    // Adds the remote freeCoinsAmount ("free_coins") and stamps the claim.
    void GiveFreeCoins();
    // Raised with the new claim time.
    engine::Event<engine::DateTime>& OnFreeCoinsClaimed() { return freeCoinsClaimed_.OnChange; }

  private:
    prefs::PlayerPrefsNonNegativeIntValue amount_;
    std::unique_ptr<CurrencyAnalyzer> analyzer_;
    prefs::PlayerPrefsDatetimeValue freeCoinsClaimed_;
};

// The balance a scene shows, animated apart from the stored one; not persisted.
class CurrencyVisualData {
  public:
    [[nodiscard]] int GetAmount() const { return amount_; }
    // Raises AmountChanged only for a different value.
    void SetAmount(int value);
    void ChangeAmount(int changeAmount);

    engine::Event<int> AmountChanged;

  private:
    int amount_ = 0;
};

// One scene's displayed copy of the coin balance.
class GameVisualData {
  public:
    explicit GameVisualData(GameData& sourceData);

    // The displayed amount catches up with the stored balance.
    void Sync();
    CurrencyVisualData& GetCoins() { return coins_; }
    engine::Event<int>& CoinsChanged() { return coins_.AmountChanged; }

  private:
    GameData& sourceData_;
    CurrencyVisualData coins_;
};

}  // namespace game
