/*
 * Builds the starting tables for rewards, stages, offers and events, and answers the questions
 * that take more than a field read, such as which race stage applies or how many wheel balls
 * remain. The tables are put together through small reward helpers, so a row shows just the
 * amounts it gives. No state is kept here: a builder returns a fresh value, and a query works from
 * its record's fields and its arguments. Season times stay text in the record and are parsed again
 * on each call.
 */
#include "game/state/feature_configs.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/log.h"

namespace game {

namespace {

// Bundles by their non-zero fields, as the tables list them.
RewardRemoteConfig Coins(int coins) {
    return RewardRemoteConfig(coins);
}
RewardRemoteConfig Bundle(int coins, int hammers, int shuffles) {
    return {coins, hammers, shuffles};
}
// The constructor used here takes the first three amounts and the rest are assigned afterwards.
// All six parameters are plain ints, so a swapped pair still compiles: Reward(0, 1, 0, 0, 1, 0) is
// one hammer and one wheel spin.
RewardRemoteConfig Reward(int coins, int hammers, int shuffles, int tokens, int wheelSpins,
                          int livesSeconds) {
    RewardRemoteConfig r(coins, hammers, shuffles);
    r.tokens = tokens;
    r.wheelSpins = wheelSpins;
    r.livesSeconds = livesSeconds;
    return r;
}
RewardRemoteConfig Hammers(int n) {
    return Bundle(0, n, 0);
}
RewardRemoteConfig Shuffles(int n) {
    return Bundle(0, 0, n);
}
RewardRemoteConfig WheelSpins(int n) {
    return Reward(0, 0, 0, 0, n, 0);
}
// The amount is in seconds, so 900 stands for 15 minutes.
RewardRemoteConfig LivesSeconds(int n) {
    return Reward(0, 0, 0, 0, 0, n);
}

}  // namespace

std::vector<RaceStageConfig> DefaultRaceStages() {
    return {
        {5, 0, 1.0f, Reward(0, 1, 1, 0, 0, 0)},  {7, 0, 1.05f, Reward(0, 1, 0, 0, 1, 0)},
        {9, 0, 1.1f, Reward(0, 0, 2, 0, 0, 0)},  {10, 0, 1.15f, Reward(200, 0, 0, 0, 0, 0)},
        {11, 0, 1.2f, Reward(0, 2, 0, 0, 1, 0)}, {12, 0, 1.25f, Reward(350, 0, 1, 0, 0, 0)},
        {14, 0, 1.3f, Reward(0, 1, 3, 2, 0, 0)}, {16, 0, 1.35f, Reward(400, 0, 0, 0, 2, 0)},
        {17, 0, 1.4f, Reward(0, 5, 5, 0, 0, 0)}, {20, 0, 1.45f, Reward(900, 0, 0, 3, 3, 0)},
    };
}

// Race numbers count from 0. With the ten default stages, 12 gives the stage at index 9 and -3 the
// one at index 0.
RaceStageConfig RaceEventConfig::GetRaceConfig(int raceNumber) const {
    // Must come before the clamp: an empty list would make last -1, and std::clamp is undefined
    // when its upper bound is below its lower one.
    if (stages.empty()) {
        return {};
    }
    const int last = static_cast<int>(stages.size()) - 1;
    return stages[static_cast<std::size_t>(std::clamp(raceNumber, 0, last))];
}

// Both ends are offsets from the Monday of the week `now` falls in, so a time after the end still
// gets that week's window, not the next one. The default {4, 12} to {6, 24} runs from Friday 12:00
// to the midnight that closes Sunday.
RaceWindow RaceEventConfig::WindowOf(engine::DateTime now) const {
    const engine::DateTime today = now.Date();
    // Turns a Sunday-first day number into a Monday-first one: Sunday 0 becomes 6, Monday 1
    // becomes 0, Wednesday 3 becomes 2. Adding 6 instead of subtracting 1 keeps the left side of %
    // from going negative on Sunday.
    const int mondayBased = (static_cast<int>(today.DayOfWeek()) + 6) % 7;
    const engine::DateTime monday = today.AddDays(-mondayBased);
    const auto at = [&monday](const WeekTimeData& time) {
        return monday.AddDays(time.dayOfWeek).AddHours(std::min(time.hours, 24));
    };
    return {monday, at(eventStart), at(eventEnd)};
}

// The free-coins fields keep their member defaults. Tier numbers in the product ids don't follow
// pack size (80000 coins go with CoinsTier3), so an id can't be worked out from a row's position.
HardShopConfig DefaultHardShop() {
    HardShopConfig shop;
    shop.coins = {
        {1000, 0, "CoinsTier1"},   {10000, 0, "CoinsTier2"},  {22000, 20, "CoinsTier4"},
        {50000, 30, "CoinsTier5"}, {80000, 50, "CoinsTier3"},
    };
    shop.smallOffer = Bundle(13000, 15, 13);
    shop.mediumOffer = Bundle(30000, 30, 30);
    shop.bigOffer = Bundle(75000, 70, 60);
    return shop;
}

// The braces nest as config, list, then a single variant holding gold, silver and bronze in that
// order.
LeaderboardConfig DefaultLeaderboard() {
    return {{{Coins(100), Coins(50), Coins(10)}}};
}

// Compares ids exactly and stops at the first match. In the default variants "ChainOffer1" gives 2
// and "ChainOffer2" gives 5.
int ChainOfferVariantConfig::GetInAppIndex(std::string_view productId) const {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].inAppId == productId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ChainOfferConfig DefaultChainOffer() {
    // Paid blocks are picked by position alone: the third and sixth rewards get a product id and
    // the others are free. Inserting or reordering rewards therefore changes which bundle is sold.
    // The same two ids serve every variant, so "ChainOffer1" sells 2000, 1400 or 3000 coins
    // depending on the variant.
    const auto variant = [](std::vector<RewardRemoteConfig> rewards) {
        ChainOfferVariantConfig v;
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            if (i == 2) {
                v.blocks.emplace_back(rewards[i], "ChainOffer1");
            } else if (i == 5) {
                v.blocks.emplace_back(rewards[i], "ChainOffer2");
            } else {
                v.blocks.emplace_back(rewards[i]);
            }
        }
        return v;
    };
    ChainOfferConfig chain;
    // One day of offer, then a cooldown of 4320 minutes, which is three days.
    chain.timerMinutes = 1440;
    chain.cooldownMinutes = 4320;
    chain.variants = {
        variant({Bundle(50, 1, 0), Bundle(50, 0, 1), Bundle(2000, 2, 1), Bundle(300, 1, 1), Bundle(200, 1, 0),
                 Bundle(2000, 1, 2), Bundle(200, 2, 1), Bundle(100, 1, 0)}),
        variant({Bundle(50, 0, 1), Bundle(150, 1, 0), Bundle(1400, 2, 2), Bundle(100, 2, 1), Bundle(50, 2, 0),
                 Bundle(1600, 3, 2), Bundle(600, 0, 1), Bundle(100, 2, 0)}),
        variant({Bundle(100, 1, 0), Bundle(100, 0, 1), Bundle(3000, 1, 1), Bundle(500, 0, 1),
                 Bundle(200, 1, 0), Bundle(3000, 2, 1), Bundle(600, 1, 0), Bundle(250, 1, 0)}),
    };
    return chain;
}

// Checks the whole shape before converting anything, so the conversion below can take its digits
// for granted. "2024-5-01T12:00:00" fails on length, and a space in place of the T fails at index
// 10.
std::optional<engine::DateTime> ParseSortableDateTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digitWanted = kShape[i] == 'd';
        // The cast matters: isdigit is undefined for a negative value, which a plain char can hold
        // for non-ASCII bytes.
        const bool isDigit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // The first test rejects a digit where a separator belongs and the reverse; the second
        // rejects a wrong separator.
        if (digitWanted != isDigit || (!digitWanted && text[i] != kShape[i])) {
            return std::nullopt;
        }
    }
    // Reads `length` digits starting at `from`: (5, 2) on "2024-05-01T12:00:00" gives 5. At most
    // four digits are read, so the int can't overflow.
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // Digits in the right places can still name no real date, such as month 13. An out_of_range
    // from the constructor becomes the same nullopt as a bad shape.
    try {
        return engine::DateTime(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2),
                                number(17, 2), engine::DateTimeKind::Unspecified);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

namespace {
// Shared by StartTime and EndTime. The result isn't stored, so a bad text logs its error again on
// each call; the season id in the message tells which entry to look at.
std::optional<engine::DateTime> SeasonTime(const BattlePassSeasonConfig& season, const std::string& text) {
    auto parsed = ParseSortableDateTime(text);
    if (!parsed) {
        engine::Debug::LogError("Battle pass season " + std::to_string(season.id) + ": time \"" + text +
                                "\" is not in the form yyyy-MM-ddTHH:mm:ss");
    }
    return parsed;
}
}  // namespace

std::optional<engine::DateTime> BattlePassSeasonConfig::StartTime() const {
    return SeasonTime(*this, startTime);
}

std::optional<engine::DateTime> BattlePassSeasonConfig::EndTime() const {
    return SeasonTime(*this, endTime);
}

// Stage levels are costs of their own, not running totals, and are paid off in order. With the
// default season, 25 levels pay 0, 10 and 10, and the 5 left don't cover the next 15, so the
// result is 3. A stage costing 0 is passed at once, so 0 levels give 1; 260 or more give 16, one
// past the last index.
int BattlePassSeasonConfig::StageFromLevels(int levels) const {
    std::int64_t left = levels;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (left < stages[i].levels) {
            return static_cast<int>(i);
        }
        left -= stages[i].levels;
    }
    return static_cast<int>(stages.size());
}

// The season leaves repeatDays at 0, so it runs once. Columns are levels, free reward and paid
// reward.
BattlePassConfig DefaultBattlePass() {
    BattlePassConfig pass;
    pass.dailyReward = WheelSpins(1);
    BattlePassSeasonConfig season;
    season.id = 1;
    season.productId = "BattlePass1";
    season.startTime = "2024-05-01T12:00:00";
    season.endTime = "2024-06-01T23:59:00";
    season.stages = {
        {0, Coins(25), Coins(100)},           {10, Hammers(1), Hammers(2)},
        {10, Shuffles(1), Shuffles(2)},       {15, WheelSpins(1), LivesSeconds(900)},
        {15, Hammers(1), Hammers(2)},         {15, Shuffles(1), Shuffles(2)},
        {15, Coins(50), Coins(250)},          {20, Hammers(1), WheelSpins(2)},
        {20, Shuffles(1), Hammers(2)},        {20, LivesSeconds(600), Shuffles(2)},
        {20, Hammers(1), Coins(500)},         {20, Shuffles(1), Hammers(3)},
        {20, WheelSpins(2), Shuffles(3)},     {20, Hammers(2), WheelSpins(2)},
        {20, Shuffles(2), LivesSeconds(900)}, {20, Coins(100), Coins(1000)},
    };
    // An initializer list's elements are const, so the vector copies the season out of it. The
    // local one is moved from and must not be read afterwards.
    pass.seasons = {std::move(season)};
    return pass;
}

LavaEventConfig DefaultLavaEvent() {
    LavaEventConfig lava;
    lava.durationMinutes = 720;
    lava.cooldownMinutes = 720;
    for (const RewardRemoteConfig& reward : {Bundle(500, 0, 1), Bundle(300, 1, 1), Bundle(750, 1, 0),
                                             Bundle(550, 0, 1), Bundle(350, 1, 1), Bundle(800, 1, 0)}) {
        // Here and in chains7 below, rewardLevels and rewards match by index and must stay equally
        // long: a chains7 entry gives its first bundle at 5 and its second at 7. The two zeros
        // leave the level range unbounded.
        lava.chains5.push_back({0, 0, {5}, {reward}});
    }
    const std::vector<std::pair<RewardRemoteConfig, RewardRemoteConfig>> sevens = {
        {Bundle(300, 1, 0), Bundle(1000, 1, 1)}, {Bundle(0, 0, 1), Bundle(1000, 1, 1)},
        {Bundle(0, 1, 1), Bundle(850, 1, 1)},    {Bundle(450, 0, 0), Bundle(1000, 1, 1)},
        {Bundle(300, 1, 0), Bundle(600, 3, 1)},  {Bundle(0, 1, 1), Bundle(500, 0, 2)},
        {Bundle(450, 0, 0), Bundle(400, 2, 2)},  {Bundle(250, 1, 0), Bundle(450, 2, 2)},
    };
    for (const auto& [atFive, atSeven] : sevens) {
        lava.chains7.push_back({0, 0, {5, 7}, {atFive, atSeven}});
    }
    return lava;
}

// Item counts fall as well as rise (35, then 20), so they can't be read as running totals. Row
// order is part of the data and must not be sorted.
CollectibleEventConfig DefaultCollectibleEvent() {
    CollectibleEventConfig collectible;
    collectible.itemsPerLevel = 5;
    collectible.stages = {
        {10, Coins(25)},  {20, Hammers(1)},  {35, Shuffles(1)}, {20, Coins(50)},
        {55, Hammers(2)}, {28, Coins(75)},   {30, Hammers(1)},  {50, Shuffles(1)},
        {33, Coins(75)},  {55, Shuffles(1)}, {30, Hammers(1)},  {40, Coins(100)},
    };
    collectible.infStages = {
        {40, Coins(100)},  {44, Coins(110)},  {28, Coins(75)},  {33, Coins(75)},   {15, Coins(35)},
        {14, Coins(35)},   {16, Coins(35)},   {20, Coins(50)},  {35, Hammers(1)},  {32, Hammers(1)},
        {55, Hammers(2)},  {30, Hammers(1)},  {28, Hammers(1)}, {60, Shuffles(1)}, {62, Shuffles(1)},
        {58, Shuffles(1)}, {60, Shuffles(1)},
    };
    return collectible;
}

// Raising a negative ball count to 0 first keeps the clamp's bounds in order. With 2 balls, used
// values of -1, 1 and 5 leave 2, 1 and 0.
std::int32_t WheelOfFortuneSector::BallsLeft(std::int32_t used) const {
    const std::int32_t all = std::max(balls, 0);
    return all - std::clamp(used, 0, all);
}

// Columns are chance, balls, minimum spins, rarity and reward. The chances add up to 14, so they
// aren't percentages.
WheelOfFortuneConfig DefaultWheelOfFortune() {
    WheelOfFortuneConfig wheel;
    wheel.freeSpinsCount = 0;
    wheel.refillCooldownMinutes = 1440;
    wheel.sectors = {
        {4, 2, 0, Rarity::Common, Coins(50)},  {2, 2, 0, Rarity::Common, Coins(100)},
        {2, 1, 0, Rarity::Common, Coins(150)}, {2, 2, 0, Rarity::Common, Hammers(1)},
        {2, 2, 1, Rarity::Rare, Hammers(2)},   {1, 1, 3, Rarity::Rare, Shuffles(1)},
        {1, 1, 5, Rarity::Epic, Coins(900)},
    };
    return wheel;
}

// Level and reward lists differ in length (12 levels with 3 rewards, 12 infinite levels with 8),
// so an index that fits one may run past the end of the other.
ChallengeEventConfig DefaultChallengeEvent() {
    ChallengeEventConfig challenge;
    challenge.levelsForToken = 10;
    // The last four names carry a Cyrillic capital ES (U+0421), not a Latin C: they must match the
    // level resources' names byte for byte.
    challenge.levels = {
        "Clearing Levels/Level D1 - 3",  "Clearing Levels/Level D1 - 4",
        "Clearing Levels/Level D2",      "Clearing Levels/Level D3 - 3",
        "Clearing Levels/Level D3 - 5",  "Clearing Levels/Level D1 - 2",
        "Clearing Levels/Level D3 - 6",  "Clearing Levels/Level D3",
        "Clearing Levels/Level \u04211", "Clearing Levels/Level \u04212 - 13",
        "Clearing Levels/Level \u04213", "Clearing Levels/Level \u04215",
    };
    challenge.levelsInf = {
        "Clearing Levels/Infinite/Level Ci 2",  "Clearing Levels/Infinite/Level Ci 3",
        "Clearing Levels/Infinite/Level Ci 4",  "Clearing Levels/Infinite/Level Ci 5",
        "Clearing Levels/Infinite/Level Ci 6",  "Clearing Levels/Infinite/Level Ci 1",
        "Clearing Levels/Infinite/Level Ci 7",  "Clearing Levels/Infinite/Level Ci 8",
        "Clearing Levels/Infinite/Level Ci 14", "Clearing Levels/Infinite/Level Ci 10",
        "Clearing Levels/Infinite/Level Ci 11", "Clearing Levels/Infinite/Level Ci 12",
    };
    challenge.rewards = {Bundle(25, 2, 0), Coins(400), Bundle(200, 1, 0)};
    challenge.rewardsInf = {Coins(350),       Bundle(150, 1, 0), Bundle(200, 1, 0), Bundle(50, 2, 0),
                            Bundle(75, 2, 0), Bundle(25, 2, 0),  Shuffles(1),       Bundle(25, 2, 0)};
    return challenge;
}

}  // namespace game
