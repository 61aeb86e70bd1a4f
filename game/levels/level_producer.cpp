/*
 * Turns a level index into a ready LevelInfo, from the campaign list first and, past its end, from
 * a repeating set of endless levels that grow harder. The constructor repairs empty or invalid
 * lists in the sources, and later index arithmetic relies on that. Path-based routes meet in
 * LoadLevelInfo, which substitutes a built-in board when a text is missing or refused. Endless
 * routes then pass through MakeInfinite, which sets the flag, colours, target amounts and seeds
 * from the endless index and cycle. The producing methods are const and share only the sources.
 */
#include "game/levels/level_producer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/rounding.h"
#include "game/levels/seeded_random.h"

namespace game {

namespace {

// Holds plain numbers rather than "a;b" pairs, so the complexity rate does not change the values
// written here. It must stay parseable: LoadLevelInfo parses it outside its try block, so an error
// in it would reach the caller.
constexpr std::string_view kFallbackLevel =
    "#Board\n"
    "0,0,0,0,0\n"
    "0,0,0,0,0\n"
    "0,0,0,0,0\n"
    "0,0,0,0,0\n"
    "0,0,0,0,0\n"
    "#Targets\n"
    "0=10\n"
    "1=10\n"
    "#Settings\n"
    "MaxColors=4\n";

// Adds modulo 2^32. Going through unsigned avoids signed overflow, which is undefined: 2147483647
// plus 13 gives -2147483636.
std::int32_t WrappingAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Sums in 64 bits and clamps to the int range, so a huge target amount stops at the maximum
// instead of turning negative.
int SaturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Copies the lists and rates out of config but keeps only a pointer to resources, so resources
// must outlive any producer built from the result.
LevelProducerSources LevelProducerSources::From(const engine::TextResources& resources,
                                                const LevelGameConfig& config, int currentLevelIndex) {
    LevelProducerSources sources;
    sources.resources = &resources;
    sources.campaignLevels = config.levelsConfig.levels;
    sources.infiniteLevelsConfig = config.infiniteLevelsConfig;
    sources.infiniteTargetsIncreaseIntervals = config.infiniteTargetsIncreaseIntervals;
    sources.infiniteCycleTargetIncreaseRate = config.infiniteCycleTargetIncreaseRate;
    sources.parseSettings = LevelParseSettings::From(config, currentLevelIndex);
    return sources;
}

// Replaces empty lists with the shipped ones, because endless lookups take a remainder by the list
// size and an empty list would divide by zero. An empty complexities list is left alone: endless
// play then starts directly in the cycled entries.
LevelProducer::LevelProducer(LevelProducerSources sources) : sources_(std::move(sources)) {
    if (sources_.campaignLevels.empty()) {
        engine::Debug::LogError("The campaign level list is empty; using the shipped list");
        sources_.campaignLevels = ShippedLevelsConfig().levels;
    }
    auto& infinite = sources_.infiniteLevelsConfig;
    if (infinite.levels.empty()) {
        engine::Debug::LogError("The endless level list is empty; using the shipped list");
        infinite.levels = ShippedInfiniteLevelsConfig().levels;
    }
    if (infinite.cycledComplexities.empty()) {
        engine::Debug::LogError("The endless cycled complexities are empty; using the shipped ones");
        infinite.cycledComplexities = ShippedInfiniteLevelsConfig().cycledComplexities;
    }
    auto& intervals = sources_.infiniteTargetsIncreaseIntervals;
    // One interval of zero or less discards the whole list. With no intervals, the cycle is the
    // number of full passes through the cycled complexities.
    if (std::any_of(intervals.begin(), intervals.end(), [](int interval) { return interval <= 0; })) {
        engine::Debug::LogError(
            fmt::format("Endless target increase intervals must be above 0, got [{}]; using none",
                        fmt::join(intervals, ", ")));
        intervals.clear();
    }
}

// Keeps what follows the last slash, so "a/b/c" gives "c"; a path without a slash is returned
// whole.
std::string LevelProducer::ResourceName(std::string_view resourcePath) {
    const std::size_t slash = resourcePath.rfind('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

std::string_view LevelProducer::FallbackLevelText() {
    return kFallbackLevel;
}

// Sets levelName to match the level actually returned: the file's own name on success, the
// fallback name otherwise. A null resources pointer is handled like a missing file.
LevelInfo LevelProducer::LoadLevelInfo(const std::string& resourcePath, float complexityRate,
                                       std::string& levelName) const {
    std::optional<std::string> text;
    if (sources_.resources != nullptr) {
        text = sources_.resources->Load(resourcePath);
    }
    if (text) {
        // The parser gets a view into text, which therefore has to stay alive until the parse
        // returns. Only LevelParseError leads to the fallback; other exceptions propagate.
        try {
            levelName = ResourceName(resourcePath);
            return LevelInfoParser::ParseLevelInfo({levelName, *text}, complexityRate,
                                                   sources_.parseSettings);
        } catch (const LevelParseError& error) {
            engine::Debug::LogError(fmt::format("Level {} cannot be played: {}", resourcePath, error.what()));
        }
    } else {
        engine::Debug::LogError(fmt::format("Level file not found: {}", resourcePath));
    }
    levelName = kFallbackLevelName;
    return LevelInfoParser::ParseLevelInfo({levelName, kFallbackLevel}, complexityRate,
                                           sources_.parseSettings);
}

LevelInfo LevelProducer::GetLevelInfo(int levelIndex, std::string& levelName) const {
    if (levelIndex < 0) {
        engine::Debug::LogError(fmt::format("Negative level index {}; playing the first level", levelIndex));
        levelIndex = 0;
    }
    const auto& names = sources_.campaignLevels;
    // Indices past the campaign are rebased to zero for endless play: with 40 campaign levels,
    // index 42 becomes endless level 2.
    if (levelIndex >= static_cast<int>(names.size())) {
        return CreateInfiniteLevelAndSetupLevelName(levelIndex - static_cast<int>(names.size()), levelName);
    }
    return LoadLevelInfo(std::string(kCampaignFolder) + names[static_cast<std::size_t>(levelIndex)], 1.0f,
                         levelName);
}

LevelInfo LevelProducer::CreateInfiniteLevelAndSetupLevelName(int infiniteLevelIndex,
                                                              std::string& levelName) const {
    if (infiniteLevelIndex < 0) {
        engine::Debug::LogError(fmt::format("Negative endless level index {}", infiniteLevelIndex));
        infiniteLevelIndex = 0;
    }
    const auto& config = sources_.infiniteLevelsConfig;
    // The file repeats by the endless index alone, independently of the complexity: with 3 files,
    // index 7 loads file 1.
    const auto& name = config.levels[static_cast<std::size_t>(infiniteLevelIndex) % config.levels.size()];
    return CreateInfiniteLevelAndSetupLevelName(infiniteLevelIndex, levelName,
                                                std::string(kInfiniteFolder) + name, config.complexities,
                                                config.cycledComplexities);
}

// Uses each entry of complexities once, at cycle 0, then loops over the cycled ones. With 4
// complexities and 3 cycled ones, index 12 gives r = 8, so entry 2 and cycle 2. Intervals {6, 4}
// would change that cycle to 1 but leave the entry as it is.
LevelInfo LevelProducer::CreateInfiniteLevelAndSetupLevelName(
    int infiniteLevelIndex, std::string& levelName, const std::string& levelRes,
    const std::vector<LevelComplexity>& complexities,
    const std::vector<LevelComplexity>& cycledComplexities) const {
    const int e = std::max(infiniteLevelIndex, 0);
    LevelComplexity entry;
    int cycle = 0;
    if (e < static_cast<int>(complexities.size())) {
        entry = complexities[static_cast<std::size_t>(e)];
    } else {
        const std::vector<LevelComplexity>* cycled = &cycledComplexities;
        if (cycled->empty()) {
            engine::Debug::LogError("The endless cycled complexities are empty; using the shipped ones");
            cycled = &ShippedInfiniteLevelsConfig().cycledComplexities;
        }
        const int r = e - static_cast<int>(complexities.size());
        const int count = static_cast<int>(cycled->size());
        entry = (*cycled)[static_cast<std::size_t>(r % count)];
        cycle = r / count;
        if (!sources_.infiniteTargetsIncreaseIntervals.empty()) {
            cycle = EvalInfiniteCycleIndex(r, sources_.infiniteTargetsIncreaseIntervals);
        }
    }
    // superHard wins when an entry sets both marks.
    const LevelFlag flag = entry.superHard  ? LevelFlag::SuperHard
                           : entry.hardcore ? LevelFlag::Hard
                                            : LevelFlag::None;
    return BuildInfiniteLevel(entry.rate, flag, e, cycle, levelRes, levelName);
}

LevelInfo LevelProducer::CreateInfiniteLevelAndSetupLevelName(float levelComplexity, LevelFlag levelFlag,
                                                              int infiniteLevelIndex, int cycleIndex,
                                                              const std::string& levelRes) const {
    std::string levelName;
    return BuildInfiniteLevel(levelComplexity, levelFlag, infiniteLevelIndex, cycleIndex, levelRes,
                              levelName);
}

// Parses the given text directly, so a LevelParseError reaches the caller and no fallback board is
// used.
LevelInfo LevelProducer::CreateInfiniteLevelAndSetupLevelName(float levelComplexity, LevelFlag levelFlag,
                                                              int infiniteLevelIndex, int cycleIndex,
                                                              const LevelDesc& level) const {
    return MakeInfinite(LevelInfoParser::ParseLevelInfo(level, levelComplexity, sources_.parseSettings),
                        levelComplexity, levelFlag, infiniteLevelIndex, cycleIndex, level.name);
}

LevelInfo LevelProducer::BuildInfiniteLevel(float levelComplexity, LevelFlag levelFlag,
                                            int infiniteLevelIndex, int cycleIndex,
                                            const std::string& levelRes, std::string& levelName) const {
    return MakeInfinite(LoadLevelInfo(levelRes, levelComplexity, levelName), levelComplexity, levelFlag,
                        infiniteLevelIndex, cycleIndex, levelRes);
}

// Applies the endless adjustments to a parsed level. levelRes serves only the log message, and
// names the requested level even when the fallback was loaded.
LevelInfo LevelProducer::MakeInfinite(LevelInfo info, float levelComplexity, LevelFlag levelFlag,
                                      int infiniteLevelIndex, int cycleIndex,
                                      const std::string& levelRes) const {
    engine::Debug::Log(fmt::format("{} - complexity", levelComplexity));
    info.Flag = levelFlag;
    if (levelFlag == LevelFlag::Hard && levelComplexity >= 0.9f && info.MaxColors > 6) {
        info.Flag = LevelFlag::SuperHard;
    }
    const float g = sources_.infiniteCycleTargetIncreaseRate;
    std::vector<int> colors;
    for (int c = 0; c < info.MaxColors; ++c) {
        colors.push_back(c);
    }
    auto& targets = info.TargetsInfo.GetTargets();
    // Each target takes a colour out of the pool, so there can be no more targets than colours.
    // Dropping the surplus here keeps the draw below from running on an empty pool.
    if (targets.size() > colors.size()) {
        engine::Debug::LogError(
            fmt::format("Endless level {} has {} targets for {} colours; the extra ones are dropped",
                        levelRes, targets.size(), colors.size()));
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(colors.size()), targets.end());
    }
    // Seeded by the endless index alone, with one draw per target in list order; reordering or
    // adding draws would change the colours of existing levels.
    SeededRandom rnd(infiniteLevelIndex);
    const auto cycle = static_cast<float>(cycleIndex);
    for (auto& target : targets) {
        const int i = rnd.Next(0, static_cast<int>(colors.size()));
        target.ColorId = colors[static_cast<std::size_t>(i)];
        // Removing the drawn colour keeps target colours distinct.
        colors.erase(colors.begin() + i);
        const float scaled = g * static_cast<float>(target.Amount);
        const float perCycle = scaled * cycle;
        const float increase = info.InfiniteCycleTargetRate * perCycle;
        // The amount grows by at least the cycle index, so small targets still rise. With g =
        // 0.25, a level rate of 1 and cycle 3, an amount of 20 gains 15, while an amount of 2
        // computes 1.5, rounds to 2 and is lifted to 3. Cycle 0 adds nothing when the rates and
        // amount are not negative.
        target.Amount = SaturatingAdd(target.Amount, std::max(engine::RoundToEven(increase), cycleIndex));
    }
    // Multiplied in 64 bits so a large index cannot overflow. Both seeds move by the same shift,
    // 26 for index 2, so levels reusing one file get different seeds.
    const std::int64_t shift = std::int64_t{13} * infiniteLevelIndex;
    info.Seed = WrappingAdd(info.Seed, shift);
    info.BoardFillSeed = WrappingAdd(info.BoardFillSeed, shift);
    return info;
}

// Walks the intervals, subtracting each one passed, then repeats the last interval without end.
// With {10, 5}, index 12 leaves 2 after the first interval and returns 1; index 27 leaves 12 after
// both and returns 2 + 12 / 5 = 4.
int LevelProducer::EvalInfiniteCycleIndex(int relativeComplexityIndex,
                                          const std::vector<int>& targetsIncreaseIntervals) {
    int r = relativeComplexityIndex;
    const int k = static_cast<int>(targetsIncreaseIntervals.size());
    for (int i = 0; i < k; ++i) {
        const int interval = targetsIncreaseIntervals[static_cast<std::size_t>(i)];
        if (r < interval) {
            return i;
        }
        r -= interval;
    }
    // An empty list also yields 0 here, so the check below guards the division in both cases and
    // returns the interval count.
    const int last = k > 0 ? targetsIncreaseIntervals.back() : 0;
    if (last <= 0) {
        engine::Debug::LogError("Endless target increase intervals must be above 0");
        return k;
    }
    return k + r / last;
}

}  // namespace game
