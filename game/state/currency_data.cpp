/*
 * Keeps the stored coin balance, its analytics and the free-coins claim, and the separate balance
 * a scene displays. Change goes through Set, which stores first and reports to the analyzer only
 * after a real change. The displayed copy follows the stored one only when Sync is called.
 */
#include "game/state/currency_data.h"

#include "game/state/adjustable_date_time.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

void SoftCurrencyAnalyzer::OnCurrencyChange(int changeAmount, int amountBefore, const std::string& source) {
    const int total = SaturatingAdd(amountBefore, changeAmount);
    if (changeAmount >= 1) {
        CustomAnalyticsWrapper::Analytics().SoftIncome(changeAmount, total, source);
    } else {
        // Spending 30 from 100 arrives as -30 and is reported as 30 with a total of 70. The
        // saturating negation also copes with the lowest int, which has no positive counterpart.
        CustomAnalyticsWrapper::Analytics().SoftOutcome(SaturatingSub(0, changeAmount), total, source);
    }
}

CurrencyData::CurrencyData(const std::string& prefsKey)
    : amount_(prefsKey, 0, AmountRange),
      analyzer_(std::make_unique<SoftCurrencyAnalyzer>()),
      freeCoinsClaimed_(prefsKey + FreeClaimedSuffix, prefs::kNeverDate) {}

bool CurrencyData::Set(int amount, const std::string& source) {
    const int before = GetAmount();
    if (amount == before) {
        return true;
    }
    if (!amount_.SetValue(amount)) {
        return false;
    }
    // A balance put below 0 by other code makes the difference large; it stops at the int range.
    analyzer_->OnCurrencyChange(SaturatingSub(amount, before), before, source);
    return true;
}

bool CurrencyData::Change(int amount, const std::string& source) {
    // Overspending is refused, not cut to 0: 100 with a change of -150 asks for -50, so the
    // balance stays 100 and the result is false.
    return Set(SaturatingAdd(GetAmount(), amount), source);
}

bool CurrencyData::IsFreeCoinsUnlocked() const {
    return GameData::Inst().GetCurrentLevelNumber() >=
           ZarnKitConfigWrapper::GameConfig()->hardShop.freeCoinsFromLevel;
}

engine::TimeSpan CurrencyData::GetFreeCoinsTimeRemaining() const {
    const auto cooldown =
        engine::TimeSpan::FromMinutes(ZarnKitConfigWrapper::GameConfig()->hardShop.freeCoinsCooldownMinutes);
    // With a 60 minute cooldown, a claim 20 minutes ago leaves 40; one 90 minutes ago gives -30,
    // returned as zero.
    const engine::TimeSpan remaining =
        cooldown - (AdjustableDateTime::UtcNow() - freeCoinsClaimed_.GetValue());
    return remaining > engine::TimeSpan::Zero ? remaining : engine::TimeSpan::Zero;
}

void CurrencyData::GiveFreeCoins() {
    Change(ZarnKitConfigWrapper::GameConfig()->hardShop.freeCoinsAmount, "free_coins");
    freeCoinsClaimed_.SetValue(AdjustableDateTime::UtcNow());
}

void CurrencyVisualData::SetAmount(int value) {
    if (value == amount_) {
        return;
    }
    // Stored before the event, so a handler that reads GetAmount sees the new value.
    amount_ = value;
    AmountChanged.Invoke(value);
}

void CurrencyVisualData::ChangeAmount(int changeAmount) {
    SetAmount(SaturatingAdd(amount_, changeAmount));
}

GameVisualData::GameVisualData(GameData& sourceData) : sourceData_(sourceData) {
    Sync();
}

void GameVisualData::Sync() {
    coins_.SetAmount(sourceData_.GetCoins());
}

}  // namespace game
