/*
 * Times parsing a level, filling its board and making its next figure, all on the one level that
 * LargestLevel picks. Each benchmark creates its DropLog first, because the first call to
 * LargestLevel parses every candidate file. Fill is the board work shared by the fill benchmarks,
 * and SplitLines is the floor for those that parse text.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "bench/bench_floor.h"
#include "bench/bench_support.h"
#include "engine/text_resources.h"
#include "game/board/board_entity.h"
#include "game/board/board_filler.h"
#include "game/board/board_setup.h"
#include "game/board/tile_info_creator.h"
#include "game/levels/level_info_parser.h"

namespace {

using bench::DropLog;

struct Largest {
    std::string name;
    std::string text;
};

// The shipped level with the most cells, the fuller fill breaking ties. Call it with the log dropped.
const Largest& LargestLevel() {
    // The scan runs only on the first call; later calls return the same object, so references to
    // it stay valid between benchmarks.
    static const Largest largest = [] {
        const std::filesystem::path root(BLOMP_DEFAULT_RESOURCES_DIR);
        const engine::TextResources resources(root);
        Largest best;
        // Below zero, so that even a level scoring 0 replaces the empty start value.
        float bestSize = -1;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".txt") {
                continue;
            }
            // Resource names are paths under the root with forward slashes and no extension:
            // root/a/b.txt becomes a/b.
            const auto name =
                std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
            const auto text = resources.Load(name);
            // Text files that do not parse as levels are passed over; any other exception ends the
            // scan.
            try {
                const auto info = game::LevelInfoParser::ParseLevelInfo({name, *text}, 1);
                // One number ranks both: 81 cells at a rate of 0.5 score 81.5. Cells come first
                // only while rates differ by less than 1. On equal scores the level met first
                // stays.
                const float size =
                    static_cast<float>(info.FieldWidth * info.FieldHeight) + info.BoardFillRate;
                if (size > bestSize) {
                    bestSize = size;
                    best = {name, *text};
                }
            } catch (const game::LevelParseError&) {
            }
        }
        return best;
    }();
    return largest;
}

// Lays out and fills a new board. The level is taken by mutable reference, so callers hand over a
// copy or a fresh parse to start every run from the same data.
void Fill(game::LevelInfo& level) {
    game::BoardEntity board;
    board.PrepareForLevel(level);
    game::PlaceBoardTilesAndCovers(board, level);
    game::BoardFiller::FillBoard(board, level);
    benchmark::DoNotOptimize(board.TileCount());
}

// The least any reading of the text costs: one pass that splits it into its lines.
void SplitLines(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        benchmark::DoNotOptimize(line);
        // For "ab\ncd" the first pass takes "ab" and drops three characters, and the second finds
        // no newline and drops the rest. Without the npos case, end + 1 would wrap to 0 and the
        // loop would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

void BM_ParseLargestLevel(benchmark::State& state) {
    DropLog quiet;
    const auto& level = LargestLevel();
    state.SetLabel(level.name);
    bench::RunAgainstFloor(
        state, 1,
        [&] {
            auto info = game::LevelInfoParser::ParseLevelInfo({level.name, level.text}, 1);
            benchmark::DoNotOptimize(info.FieldWidth);
        },
        [&] { SplitLines(level.text); });
}
BENCHMARK(BM_ParseLargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FillLargestLevel(benchmark::State& state) {
    DropLog quiet;
    const auto& level = LargestLevel();
    const auto parsed = game::LevelInfoParser::ParseLevelInfo({level.name, level.text}, 1);
    for (auto _ : state) {
        // The copy is made inside the timed loop, so its cost counts towards the fill.
        auto info = parsed;
        Fill(info);
    }
}
BENCHMARK(BM_FillLargestLevel)->Unit(benchmark::kMicrosecond);

// What a level start costs the level code: read the file, lay the board out and fill it. Floor:
// splitting the same text into lines.
void BM_ParseAndFillLargestLevel(benchmark::State& state) {
    DropLog quiet;
    const auto& level = LargestLevel();
    bench::RunAgainstFloor(
        state, 1,
        [&] {
            auto info = game::LevelInfoParser::ParseLevelInfo({level.name, level.text}, 1);
            Fill(info);
        },
        [&] { SplitLines(level.text); });
}
BENCHMARK(BM_ParseAndFillLargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NextFigure(benchmark::State& state) {
    DropLog quiet;
    const auto& level = LargestLevel();
    const auto info = game::LevelInfoParser::ParseLevelInfo({level.name, level.text}, 1);
    // One creator serves all iterations, so any state it keeps carries on from figure to figure
    // and its construction is not timed.
    game::TileInfoCreator creator(info);
    for (auto _ : state) {
        benchmark::DoNotOptimize(creator.CreateNextTileInfo(false));
    }
}
BENCHMARK(BM_NextFigure)->Unit(benchmark::kNanosecond);

}  // namespace
