// Any text as the remote config's game object, read as the kit reads it (parsed over the defaults,
// then range-checked), and then what the events work out from it at a few fixed clock times. Nothing
// may escape, crash or hang, and what the check lets through must keep the bounds the game's
// allocations, loops and date arithmetic rely on.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/date_time.h"
#include "engine/json.h"
#include "engine/log_sink.h"
#include "game/events/endless_pool.h"
#include "game/state/config_ranges.h"
#include "game/state/game_config.h"
#include "service_kit/core/data_service.h"

namespace {

namespace limits = game::config_ranges;

class DropLog final : engine::detail::LogSink {
  public:
    DropLog() { engine::detail::SetLogSink(this); }

  private:
    void Write(engine::LogType, std::string, std::string) override {}
};

void Expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Clock times the events are asked at: the first and last day the seasons may use, and an
// ordinary week's Friday, Sunday night and Monday.
const engine::DateTime kTimes[] = {
    engine::DateTime(limits::FirstSeasonYear, 1, 1, 0, 0, 0, engine::DateTimeKind::Local),
    engine::DateTime(2024, 6, 7, 12, 0, 1, engine::DateTimeKind::Local),
    engine::DateTime(2024, 6, 9, 23, 59, 59, engine::DateTimeKind::Local),
    engine::DateTime(2024, 6, 10, 0, 0, 0, engine::DateTimeKind::Local),
    engine::DateTime(limits::LastSeasonYear, 12, 31, 23, 59, 59, engine::DateTimeKind::Local),
};

constexpr int kIndices[] = {-1, 0, 1, 7, 1000, std::numeric_limits<int>::max()};

void Race(const game::RaceEventConfig& race) {
    Expect(race.stages.size() <= limits::MaxRaceStages);
    Expect(race.isEnabled == false || !race.stages.empty());
    for (const int n : kIndices) {
        const game::RaceStageConfig stage = race.GetRaceConfig(n);
        Expect(race.stages.empty() || (stage.wins >= 1 && stage.wins <= limits::MaxRaceWins));
    }
    for (const engine::DateTime now : kTimes) {
        const game::RaceWindow window = race.WindowOf(now);
        // What the race's clock asks of the window: last week's end and the time left.
        (void)(window.end.AddDays(-7) - now);
        (void)(window.end - now);
        Expect(window.start - window.weekStart <= engine::TimeSpan::FromDays(7));
    }
}

void BattlePass(const game::BattlePassConfig& pass) {
    Expect(pass.seasons.size() <= limits::MaxSeasons);
    for (const game::BattlePassSeasonConfig& season : pass.seasons) {
        const auto start = season.StartTime();
        const auto end = season.EndTime();
        Expect(start && end && *start < *end);
        Expect(*end - *start <= engine::TimeSpan::FromDays(limits::MaxSeasonDays));
        Expect(!season.stages.empty() && season.stages.size() <= limits::MaxSeasonStages);
        for (const int levels : kIndices) {
            const int stage = season.StageFromLevels(levels);
            Expect(stage >= 0 && stage <= static_cast<int>(season.stages.size()));
        }
    }
}

void Wheel(const game::WheelOfFortuneConfig& wheel) {
    Expect(!wheel.sectors.empty() && wheel.sectors.size() <= limits::MaxWheelSectors);
    int machine = 0;  // the balls a refilled machine is filled with
    for (const game::WheelOfFortuneSector& sector : wheel.sectors) {
        for (const int used : kIndices) {
            const int left = sector.BallsLeft(used);
            Expect(left >= 0 && left <= limits::MaxBallsPerSector);
        }
        machine += sector.BallsLeft(0);
        Expect(sector.rarity >= game::Rarity::Common && sector.rarity <= game::Rarity::Epic);
    }
    Expect(machine <= static_cast<int>(limits::MaxWheelSectors) * limits::MaxBallsPerSector);
}

void EndlessPools(const game::ZarnKitGameConfig& config) {
    for (const int index : {0, 1, 999, 123456}) {
        if (config.collectibleEvent) {
            Expect(game::EndlessPoolEntry(config.collectibleEvent->infStages, index).items >= 1);
        }
        if (!config.challengeEventConfig.rewardsInf.empty()) {
            (void)game::EndlessPoolEntry(config.challengeEventConfig.rewardsInf, index);
        }
    }
}

// The timers the game lays on a stored date or on now: none may leave the calendar.
void Timers(const game::ZarnKitGameConfig& config) {
    for (const engine::DateTime now : {kTimes[0], kTimes[4]}) {
        (void)now.AddHours(config.notificationHoursDelay);
        (void)now.AddHours(config.conversionOfferDurationHours + config.conversionOfferCooldownHours);
        (void)now.AddMinutes(config.chainOffer.timerMinutes + config.chainOffer.cooldownMinutes);
        (void)now.AddMinutes(config.hardShop.freeCoinsCooldownMinutes);
        (void)now.AddSeconds(static_cast<double>(config.liveReplenishDurationSeconds) * config.maxLives);
        if (config.lavaEvent) {
            (void)now.AddMinutes(config.lavaEvent->durationMinutes + config.lavaEvent->cooldownMinutes);
        }
        if (config.wheelOfFortune) {
            (void)now.AddMinutes(config.wheelOfFortune->refillCooldownMinutes);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DropLog dropLog;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = kit::ReadCustomConfig<game::ZarnKitGameConfig>(text);
    Race(config.raceEventConfig);
    BattlePass(config.battlePass);
    if (config.wheelOfFortune) {
        Wheel(*config.wheelOfFortune);
    }
    EndlessPools(config);
    Timers(config);
    // A checked record is already in range: checking it again changes nothing.
    auto again = config;
    again.CheckRanges();
    Expect(engine::WriteJson(again) == engine::WriteJson(config));
    return 0;
}
