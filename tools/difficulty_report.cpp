// Plays every shipped level many times on the real board and turn engine, with the greedy player
// of the level tests, a careful and a casual one, and prints the share of plays each won, level by
// level, with a chart of it as PNG: the difficulty curve for tuning.
//   difficulty_report [--plays N] [--threads N] [--chart FILE] [--resources DIR]
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/log_sink.h"
#include "engine/text_resources.h"
#include "tools/tuning/difficulty_plays.h"
#include "tools/tuning/win_rate_chart.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: difficulty_report [--plays N] [--threads N] [--chart FILE] [--resources DIR]\n"
    "  --plays N      seeded plays of each level by each player (1 to 10000, default 1000)\n"
    "  --threads N    threads to play on (1 to 1024, default one a core)\n"
    "  --chart FILE   where the PNG chart goes (default difficulty.png)\n"
    "  --resources D  the shipped resources to read the levels from\n"
    "The levels are played on the game config's defaults, as a start without the service kit.\n";

constexpr int kMaxPlays = 10000;
constexpr int kMaxThreads = 1024;

struct Arguments {
    int plays = 1000;
    int threads = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
    std::string chart = "difficulty.png";
    std::string resources = BLOMP_DEFAULT_RESOURCES_DIR;
};

std::optional<int> Count(const std::string& text, int max) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= 1 && value <= max) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string value = argv[i + 1];
        std::optional<int> count;
        if (option == "--plays" && (count = Count(value, kMaxPlays))) {
            args.plays = *count;
        } else if (option == "--threads" && (count = Count(value, kMaxThreads))) {
            args.threads = *count;
        } else if (option == "--chart" && !value.empty()) {
            args.chart = value;
        } else if (option == "--resources" && !value.empty()) {
            args.resources = value;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) {
        return std::nullopt;
    }
    return args;
}

// The parser's information lines would break up the table; faults still show. The report plays
// without the service kit, on the game config's own defaults, which its usage says once; the
// game's complaint about the missing kit is not a fault here.
class FaultsOnly final : public engine::detail::LogSink {
  public:
    FaultsOnly() { engine::detail::SetLogSink(this); }
    ~FaultsOnly() { engine::detail::SetLogSink(nullptr); }
    FaultsOnly(const FaultsOnly&) = delete;
    FaultsOnly& operator=(const FaultsOnly&) = delete;

    void Write(engine::LogType type, std::string message, std::string /*stackTrace*/) override {
        if (type != engine::LogType::Log &&
            !message.starts_with("Game config unavailable (the service kit")) {
            engine::detail::WriteToConsole(type, message);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const auto args = Parse(argc, argv);
    if (!args) {
        std::fputs(kUsage.data(), stderr);
        return 2;
    }
    const FaultsOnly quiet;
    const engine::TextResources resources(args->resources);
    const auto levels = tuning::ShippedLevels(resources);
    if (levels.empty()) {
        std::fprintf(stderr, "No levels under %s\n", args->resources.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    tuning::PlayResults results;
    try {
        results = tuning::PlayAll(levels, args->plays, args->threads);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "A play failed: %s\n", error.what());
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::fputs(tuning::Table(levels, results).c_str(), stdout);
    std::fprintf(stderr, "%zu levels, %zu players, %d plays each, on %d threads: %.1f s\n", levels.size(),
                 tuning::kPlayers, args->plays, args->threads, took.count());
    if (!tuning::WriteWinRateChart(args->chart, levels, results)) {
        return 1;
    }
    std::fprintf(stderr, "Chart: %s\n", args->chart.c_str());
    return 0;
}
