/*
 * Plants out-of-range numbers and dates in the preferences store and checks what the game state
 * makes of them. The parameterized test takes its table entry by entry: it boots the kit, writes
 * the entry, reads it through GameData, counts the warnings that name its key, and then runs
 * further reads and writes on the same state. The tests after it cover values that need no
 * correction, the reminders, the lives ticker and writes past the top. The order matters
 * throughout: the kit boots first, the entries go in next, and the state is read last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/date_time.h"
#include "engine/key_value_store.h"
#include "game/events/lava_event_util.h"
#include "game/meta/lives_data_updater.h"
#include "game/meta/lives_logic.h"
#include "game/meta/meta_fixture.h"
#include "game/meta/notifications_manager.h"
#include "game/state/game_data.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::BoosterType;
using game::GameData;

// At these two ends a single step further in int arithmetic is signed overflow, which C++ leaves
// undefined.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Several expected results rest on these numbers: 8 is the highest lives cap, 1800 seconds is the
// time for one life, and the longest lava chain ends at step 7.
constexpr const char* kConfig =
    R"({"maxLives": 5, "maxLivesBattlePass": 8, "liveReplenishDurationSeconds": 1800,
  "notificationsFromLevel": 1, "lavaEventUnlockLevel": 1,
  "lavaEvent": {"durationMinutes": 60, "cooldownMinutes": 600,
    "chains5": [{"rewardLevels": [5], "rewards": [{"coins": 500}]}],
    "chains7": [{"rewardLevels": [7], "rewards": [{"coins": 700}]}]}})";

// Midnight UTC of the given day in Unix seconds, the unit in which the store keeps its dates as
// text.
std::int64_t Seconds(int year, int month, int day) {
    return DateTime(year, month, day, DateTimeKind::Utc).ToUnixSeconds();
}

// One hostile value as a damaged, edited or badly restored store may hold it.
struct HostileCase {
    const char* name;
    const char* key;
    std::variant<int, std::string> stored;  // an int entry, or a date's text
    // Takes the state as an argument, so nothing is read before the test has written the hostile
    // entry. Int results widen to 64 bits, which lets numbers and dates share one expected field.
    std::function<std::int64_t(GameData&)> read;
    std::int64_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

int Booster(GameData& data, BoosterType type) {
    return data.GetBoostersData().GetBoosterData(type).GetAmount();
}

const std::vector<HostileCase>& HostileCases() {
    // Built on the first call, so the table is ready whenever the suite is registered. Not every
    // range starts at zero: the infinite lives duration may be -1, so its lowest int reads as -1.
    // Dates end at the starts of the years 1900 and 3000.
    static const std::vector<HostileCase> cases{
        {"LevelIndexAtTheTop", "LevelIndex", kIntMax, [](GameData& d) { return d.GetCurrentLevelIndex(); },
         999'999},
        {"LevelIndexNearTheTop", "LevelIndex", 2'147'483'600,
         [](GameData& d) { return d.GetCurrentLevelIndex(); }, 999'999},
        {"LevelIndexNegative", "LevelIndex", -7, [](GameData& d) { return d.GetCurrentLevelIndex(); }, 0},
        {"RateUsLevelAtTheTop", "RateUsShownOnLevel", kIntMax,
         [](GameData& d) { return d.RateUsShownOnLevel(); }, 999'999},
        {"ConsecutiveLossesNegative", "ConsecutiveLosses", -1,
         [](GameData& d) { return d.GetConsecutiveLossesAmount(); }, 0},
        {"CoinsAtTheBottom", "SoftCurrency", kIntMin, [](GameData& d) { return d.GetCoins(); }, 0},
        {"HammersNegative", "BoosterHammer", -3, [](GameData& d) { return Booster(d, BoosterType::Hammer); },
         0},
        {"ShufflesAtTheBottom", "BoosterShuffle", kIntMin,
         [](GameData& d) { return Booster(d, BoosterType::Shuffle); }, 0},
        {"SpinsNegative", "WheelOfFortuneSpinsCount", -5,
         [](GameData& d) { return d.GetWheelOfFortuneData().SpinTokensCount(); }, 0},
        {"ChallengeTokensAtTheBottom", "ChallengeTokens", kIntMin,
         [](GameData& d) { return d.GetChallengeEventData().TokensAmount(); }, 0},
        {"WinStreakNegative", "WinStreakUnclamped", -1,
         [](GameData& d) { return d.GetWinstreakData().GetWinStreakLevelUnclampedForAnalytics(); }, 0},
        {"SkillLevelNegative", "SkillLevel", kIntMin,
         [](GameData& d) { return d.GetSkillsData().GetSkillLevelUnclamped(); }, 0},
        {"LivesAtTheBottom", "LivesAmount", kIntMin, [](GameData& d) { return d.GetLivesData().GetAmount(); },
         0},
        {"LivesAboveEveryCap", "LivesAmount", kIntMax,
         [](GameData& d) { return d.GetLivesData().GetAmount(); }, 8},
        {"InfiniteLivesSecondsAtTheBottom", "LivesInfiniteDuration", kIntMin,
         [](GameData& d) { return d.GetLivesData().InfiniteDuration(); }, -1},
        {"LavaStepsBeyondTheLongestChain", "LELevels", 99,
         [](GameData& d) { return d.GetLavaEventData().LevelsCompleted(); }, 0},
        {"CollectibleStageNegative", "CollectibleStage", -4,
         [](GameData& d) { return d.GetCollectibleEventData().StageIndex(); }, 0},
        {"CollectibleItemsAtTheBottom", "CollectibleItems", kIntMin,
         [](GameData& d) { return d.GetCollectibleEventData().StoredItems(); }, 0},
        {"FailOfferLevelNegative", "LvlFailOfferShown", kIntMin,
         [](GameData& d) { return d.GetIapOffersData().LevelFailOfferShown(); }, 0},
        {"ChainOfferBlocksNegative", "ChainClaimed", kIntMin,
         [](GameData& d) { return d.GetChainOfferData().ClaimedCount(); }, 0},
        {"LastLavaEndInYear9999", "LELastEnd", std::string("253402300799"),
         [](GameData& d) { return d.GetLavaEventData().LastEventEnd().ToUnixSeconds(); },
         Seconds(3000, 1, 1)},
        {"FreeCoinsClaimedInYear1", "SoftCurrencyFreeClaimed", std::string("-62135596800"),
         [](GameData& d) { return d.GetCoinsData().FreeCoinsClaimedTime().ToUnixSeconds(); },
         Seconds(1900, 1, 1)},
        {"WheelRefillInYear9000", "WheelOfFortuneRefill", std::string("221845392000"),
         [](GameData& d) { return d.GetWheelOfFortuneData().LastRefill().ToUnixSeconds(); },
         Seconds(3000, 1, 1)},
    };
    return cases;
}

class HostileStoreTest : public test::MetaTest, public ::testing::WithParamInterface<HostileCase> {
  protected:
    // The bars on both sides make the key match as a whole: a warning about
    // SoftCurrencyFreeClaimed does not count for SoftCurrency.
    [[nodiscard]] int WarningsNaming(const std::string& key) const {
        return CountLogged(engine::LogType::Warning, "| Key: " + key + " |");
    }
};

// Each value is read once, as the nearest end of what the game can reach, with one warning that
// names its key; the game then runs on it.
TEST_P(HostileStoreTest, AValueOutsideItsRangeReadsAsTheNearestEndWithOneWarning) {
    const HostileCase& c = GetParam();
    BootWith(kConfig);
    // The type held in the variant decides the kind of entry. Dates go in as text, since a value
    // such as 253402300799 does not fit an int.
    if (const int* number = std::get_if<int>(&c.stored)) {
        engine().prefs().SetInt(c.key, *number);
    } else {
        engine().prefs().SetString(c.key, std::get<std::string>(c.stored));
    }
    GameData& data = GameData::Inst();
    // This first read is the one that corrects the value and logs the warning.
    EXPECT_EQ(c.read(data), c.expected);
    EXPECT_EQ(WarningsNaming(c.key), 1);
    // The lobby's reads of the state; none of them may overflow or throw.
    EXPECT_NO_THROW({
        game::LavaEventUtil::GetState();
        (void)data.GetCoinsData().GetFreeCoinsTimeRemaining();
        (void)data.GetWheelOfFortuneData().GetTimeToRefill();
        game::LivesDataUpdater::UpdateData(data.GetLivesData());
        data.IncCurrentLevelIndex();
        data.ChangeCoins(100, "test");
    });
    // The calls above went through the state again, so an unchanged count shows that the stored
    // entry was not corrected a second time.
    EXPECT_EQ(WarningsNaming(c.key), 1) << "read once";
}

// GoogleTest needs test names that are unique and made of letters, digits or underscores, so new
// entries in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Keys, HostileStoreTest, ::testing::ValuesIn(HostileCases()), test::CaseName{});

class StoredRangesTest : public test::MetaTest {};

// Zero lives and a duration of -1 are the lowest values allowed, so a check that is off by one at
// the bottom would show up here as a warning.
TEST_F(StoredRangesTest, InRangeValuesReadAsTheyAreWithoutAWarning) {
    BootWith(kConfig);
    engine().prefs().SetInt("LevelIndex", 41);
    engine().prefs().SetInt("SoftCurrency", 1'250);
    engine().prefs().SetInt("LivesAmount", 0);
    engine().prefs().SetInt("LivesInfiniteDuration", -1);
    engine().prefs().SetString("LELastEnd", "1717400000");
    GameData& data = GameData::Inst();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 41);
    EXPECT_EQ(data.GetCoins(), 1'250);
    EXPECT_EQ(data.GetLivesData().GetAmount(), 0);
    EXPECT_EQ(data.GetLivesData().InfiniteDuration(), -1);
    EXPECT_EQ(data.GetLavaEventData().LastEventEnd().ToUnixSeconds(), 1717400000);
    // Searches for the wording shared by the range warnings instead of one key, so a complaint
    // about an entry the test did not write fails it too.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "out of range"), 0);
}

// The start-up's reminders read the level number: at the top of the int range it must not wrap.
TEST_F(StoredRangesTest, TheRemindersStartAtTheHighestStoredLevel) {
    BootWith(kConfig);
    engine().prefs().SetInt("LevelIndex", kIntMax);
    game::NotificationsManager::Init();
    // Gives the start-up 0.3 seconds of frames before the instance is looked for.
    runner().Advance(0.3);
    ASSERT_NE(game::NotificationsManager::Instance(), nullptr);
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 999'999);
}

// The lives ticker works out the missing lives from the stored stock.
TEST_F(StoredRangesTest, TheLivesTickerFillsUpFromTheLowestStoredStock) {
    BootWith(kConfig);
    engine().prefs().SetInt("LivesAmount", kIntMin);
    engine().prefs().SetString("LivesLastTimeReplenish",
                               std::to_string(clock_->UtcNow().ToUnixSeconds() - 7200));
    // The lowest int first reads as 0 lives. The 7200 seconds since the last refill, at 1800 a
    // life, then add 4, which stays below the cap of 5. Subtracting the raw stock from the cap
    // would overflow.
    game::LivesData& lives = game::LivesLogic::ObtainData();
    game::LivesDataUpdater::UpdateData(lives);
    EXPECT_EQ(lives.GetAmount(), 4) << "two hours at half an hour a life";
}

// A write past the top of a range stores the top: the arithmetic that follows stays in range.
TEST_F(StoredRangesTest, WritesPastTheTopStoreTheTop) {
    BootWith(kConfig);
    GameData& data = GameData::Inst();
    data.SetCurrentLevelIndex(kIntMax);
    EXPECT_EQ(data.GetCurrentLevelIndex(), 999'999);
    // One step up from the top stays at the top instead of reaching 1'000'000.
    data.IncCurrentLevelIndex();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 999'999);
    // Looks at the store itself, because a getter could return a corrected value while the entry
    // still held the raw one.
    EXPECT_EQ(engine().prefs().GetInt("LevelIndex"), 999'999);
}

}  // namespace
