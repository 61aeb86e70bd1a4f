/*
 * Holds the wheel's rules and saved state: spins to spend, used balls per sector, the refill time
 * and the weighted draw. StartSpin() settles a whole spin at once, from payment through the draw
 * to the credited reward, and leaves the sector as pending until the result has been presented.
 * Balls left are derived from the used-ball counters and the config, so a refill works by deleting
 * the counters.
 */
#include "game/events/wheel_of_fortune_data.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "game/level_ui/weight_shuffler.h"
#include "game/meta/reward_utility.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"

namespace game {

namespace {

int StartingSpins() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return config->wheelOfFortune ? config->wheelOfFortune->freeSpinsCount : 0;
}

// A section without sectors was switched off where the config was read.
std::optional<WheelOfFortuneConfig> UsableWheel(const ZarnKitGameConfig& config) {
    return config.wheelOfFortune;
}

// The engine's shared random as the weighted picker draws.
struct EngineDraw {
    int Next(int maxExclusive) const { return engine::Random::Range(0, maxExclusive); }
};

const char* SpinTypeName(WheelSpinType type) {
    switch (type) {
        case WheelSpinType::Free:
            return "free";
        case WheelSpinType::Token:
            return "token";
        case WheelSpinType::Ad:
            return "ad";
    }
    return "free";
}

}  // namespace

// A pending sector of -1 means none; real sectors start at 0, hence the lower bound. A negative
// configured token count is raised to 0.
WheelOfFortuneData::WheelOfFortuneData()
    : spinsCount_(KeySpinsCount, std::max(StartingSpins(), 0), engine::kNonNegativeInt),
      freeSpin_(KeyFreeSpin, true),
      refill_(KeyRefill, prefs::kNeverDate),
      pendingSpin_(KeyPendingSpin, -1, {-1, std::numeric_limits<int>::max()}),
      config_(&UsableWheel) {}

// The pointer refers into the optional held by config_, so take it afresh instead of keeping it.
const WheelOfFortuneConfig* WheelOfFortuneData::Config() const {
    const auto& config = config_.Get();
    return config ? &*config : nullptr;
}

// Config() is tested first, so without a wheel section the level is not looked at.
bool WheelOfFortuneData::IsUnlocked() const {
    return Config() && GameData::Inst().GetCurrentLevelNumber() >=
                           ZarnKitConfigWrapper::GameConfig()->wheelOfFortuneFromLevel;
}

int WheelOfFortuneData::SectorsCount() const {
    const WheelOfFortuneConfig* config = Config();
    return config ? static_cast<int>(config->sectors.size()) : 0;
}

const WheelOfFortuneSector* WheelOfFortuneData::Sector(int index) const {
    if (index < 0 || index >= SectorsCount()) {
        return nullptr;
    }
    return &Config()->sectors[static_cast<std::size_t>(index)];
}

std::string WheelOfFortuneData::BallsKey(int sector) {
    return KeyBallsPrefix + std::to_string(sector);
}

int WheelOfFortuneData::UsedBalls(int sector) {
    return engine::PlayerPrefs::GetInt(BallsKey(sector), 0, engine::kNonNegativeInt);
}

int WheelOfFortuneData::GetBallsCount(int sector) const {
    if (sector < 0 || sector >= SectorsCount()) {
        return 0;
    }
    return Config()->sectors[static_cast<std::size_t>(sector)].BallsLeft(UsedBalls(sector));
}

bool WheelOfFortuneData::HasAnyBall() const {
    return GetTotalBallsCount() > 0;
}

int WheelOfFortuneData::GetTotalBallsCount() const {
    int total = 0;
    for (int sector = 0; sector < SectorsCount(); ++sector) {
        total = SaturatingAdd(total, GetBallsCount(sector));
    }
    return total;
}

// Spins since the last refill, as the sum of used balls, whichever way they were paid for. The
// draw compares it with minSpins.
int WheelOfFortuneData::GetSpinsCount() const {
    int spins = 0;
    for (int sector = 0; sector < SectorsCount(); ++sector) {
        spins = SaturatingAdd(spins, UsedBalls(sector));
    }
    return spins;
}

void WheelOfFortuneData::BallUsed(int sector) {
    // Saved with the next save of the store, as the spin that used it.
    engine::PlayerPrefs::SetInt(BallsKey(sector), SaturatingAdd(UsedBalls(sector), 1));
}

// Goes negative once the cooldown has passed: with 60 minutes, a refill 45 minutes ago gives 15
// and one 70 minutes ago gives -10.
engine::TimeSpan WheelOfFortuneData::GetTimeToRefill() const {
    const WheelOfFortuneConfig* config = Config();
    const int minutes = config ? config->refillCooldownMinutes : 0;
    return engine::TimeSpan::FromMinutes(minutes) - (AdjustableDateTime::UtcNow() - LastRefill());
}

bool WheelOfFortuneData::RefillIfNeeded() {
    // Exactly zero still waits; a refill needs a negative remainder.
    if (GetTimeToRefill() >= engine::TimeSpan::Zero) {
        return false;
    }
    RefillAndReset();
    return true;
}

void WheelOfFortuneData::RefillAndReset() {
    prefs::SaveBatch batch;
    // Runs to twice the sector count, so with 8 sectors the keys 0 to 15 go, including counters
    // past the end of the current list. Spin tokens and the pending sector are left alone.
    for (int sector = 0; sector < 2 * SectorsCount(); ++sector) {
        engine::PlayerPrefs::DeleteKey(BallsKey(sector));
    }
    freeSpin_.SetValue(true);
    refill_.SetValue(AdjustableDateTime::UtcNow());
}

// Draws among sectors that still have balls, preferring those whose minSpins has been reached.
// With 2 spins made, a sector with minSpins 3 is left out of the first picker but stays in the
// second, which is used when the first has no weight.
int WheelOfFortuneData::GetRandomSectorIndex() const {
    const int spins = GetSpinsCount();
    const int count = SectorsCount();
    WeightShuffler<int> eligible;
    WeightShuffler<int> withBalls;
    int firstWithBall = -1;
    for (int sector = 0; sector < count; ++sector) {
        if (GetBallsCount(sector) < 1) {
            continue;
        }
        const WheelOfFortuneSector& config = Config()->sectors[static_cast<std::size_t>(sector)];
        const int chance = std::max(config.chance, 0);
        if (spins >= config.minSpins) {
            eligible.Add(sector, chance);
        }
        withBalls.Add(sector, chance);
        firstWithBall = firstWithBall < 0 ? sector : firstWithBall;
    }
    EngineDraw draw;
    for (const WeightShuffler<int>* picker : {&eligible, &withBalls}) {
        if (picker->WeightsSum() > 0) {
            return picker->Get(draw);
        }
    }
    // Reached when all the weights are zero. With no balls at all it gives the last index, or -1
    // without sectors, which is why StartSpin() checks HasAnyBall() first.
    return firstWithBall >= 0 ? firstWithBall : count - 1;
}

// Returns the drawn sector, or nothing if the spin cannot be paid for or no ball is left. An Ad
// spin has no stock to check here, so the caller must have confirmed the ad.
std::optional<int> WheelOfFortuneData::StartSpin(WheelSpinType type) {
    const WheelOfFortuneConfig* config = Config();
    if (!config || !HasAnyBall() || (type == WheelSpinType::Free && !FreeSpinAvailable()) ||
        (type == WheelSpinType::Token && SpinTokensCount() < 1)) {
        return std::nullopt;
    }
    // Read before the ball is counted, so the first spin after a refill is reported as 0.
    const int spinNumber = GetSpinsCount();
    int sector = 0;
    {
        prefs::SaveBatch batch;
        if (type == WheelSpinType::Free) {
            SetFreeSpinAvailable(false);
        } else if (type == WheelSpinType::Token) {
            SetSpinTokensCount(SpinTokensCount() - 1);
        }
        // Drawn before the counter goes up, because the draw looks at the balls left and the spins
        // made so far.
        sector = GetRandomSectorIndex();
        // Saved with the rest of the spin, whatever else changes.
        prefs::PlayerPrefsIntValue::PlayerPrefsSaveInt(BallsKey(sector), SaturatingAdd(UsedBalls(sector), 1));
        pendingSpin_.SetValue(sector);
        // Credited here, ahead of the animation; whoever shows the result must not apply the
        // reward again.
        RewardUtility::ApplyReward(config->sectors[static_cast<std::size_t>(sector)].reward,
                                   RewardUtility::SourceWheelOfFortune);
    }
    ZarnCustomAnalyticsEvents::Get().WheelOfFortuneSpin.Track(spinNumber, SpinTypeName(type));
    return sector;
}

}  // namespace game
