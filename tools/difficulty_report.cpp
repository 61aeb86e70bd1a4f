// Prints how the stand-in player of the level tests fares on each shipped level, for tuning:
// the share of careful and of casual runs won, and the moves a careful run takes.
//   difficulty_report [RESOURCES_DIR]
#include <cstdio>
#include <string>

#include "engine/log_sink.h"
#include "engine/text_resources.h"
#include "game/levels/level_game_config.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/level_producer.h"
#include "tests/game/levels/level_playthrough.h"

namespace {

constexpr int kRuns = 10;
constexpr double kCasualNoise = 150;

// The parser's information lines would break up the table; faults still show.
class FaultsOnly final : public engine::detail::LogSink {
  public:
    FaultsOnly() { engine::detail::SetLogSink(this); }
    ~FaultsOnly() { engine::detail::SetLogSink(nullptr); }
    FaultsOnly(const FaultsOnly&) = delete;
    FaultsOnly& operator=(const FaultsOnly&) = delete;

    void Write(engine::LogType type, std::string message, std::string /*stackTrace*/) override {
        if (type != engine::LogType::Log) {
            engine::detail::WriteToConsole(type, message);
        }
    }
};

void Report(const engine::TextResources& resources, const std::string& name) {
    const std::string path = "Levels/" + name;
    const auto text = resources.Load(path);
    if (!text) {
        std::printf("%-48s missing\n", name.c_str());
        return;
    }
    const game::LevelInfo level =
        game::LevelInfoParser::ParseLevelInfo({game::LevelProducer::ResourceName(path), *text}, 1);
    int careful = 0;
    int casual = 0;
    double moves = 0;
    for (unsigned seed = 0; seed < kRuns; ++seed) {
        test::PlayOptions options;
        options.botSeed = seed;
        const auto result = test::PlayLevel(level, options);
        careful += result.won ? 1 : 0;
        moves += result.moves;
        options.noise = kCasualNoise;
        casual += test::PlayLevel(level, options).won ? 1 : 0;
    }
    std::printf("%-48s careful %3d%%  casual %3d%%  moves %5.1f\n", name.c_str(), careful * 100 / kRuns,
                casual * 100 / kRuns, moves / kRuns);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "Usage: difficulty_report [RESOURCES_DIR]\n");
        return 2;
    }
    const FaultsOnly quiet;
    const engine::TextResources resources(argc == 2 ? argv[1] : BLOMP_DEFAULT_RESOURCES_DIR);
    for (const auto& name : game::ShippedLevelsConfig().levels) {
        Report(resources, name);
    }
    for (const auto& name : game::LevelGameConfig{}.challengeEventConfig.levels) {
        Report(resources, name);
    }
    return 0;
}
