// Any text either parses or ends in LevelParseError; nothing else may escape, crash or hang. A text
// that parses is also laid out, filled and asked for figures, since those trust what the parser lets
// through.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log_sink.h"
#include "game/board/board_entity.h"
#include "game/board/board_filler.h"
#include "game/board/board_setup.h"
#include "game/board/tile_info_creator.h"
#include "game/board/tile_info_intelligent_creator.h"
#include "game/levels/level_info_parser.h"

namespace {

class DropLog final : engine::detail::LogSink {
  public:
    DropLog() { engine::detail::SetLogSink(this); }

  private:
    void Write(engine::LogType, std::string, std::string) override {}
};

class FixedRandom final : public game::RandomSource {
  public:
    float Value() override { return 0.25f; }
    int Range(int minInclusive, int) override { return minInclusive; }
};

void Play(game::LevelInfo& level) {
    game::BoardEntity board;
    board.PrepareForLevel(level);
    game::PlaceBoardTilesAndCovers(board, level);
    // Real boards are about ten cells a side; bigger ones only slow the search down.
    if (level.FieldWidth * level.FieldHeight <= 144) {
        game::BoardFiller::FillBoard(board, level);
    }
    game::TileInfoCreator creator(level);
    for (int i = 0; i < 8; ++i) {
        const auto figure = creator.CreateNextTileInfo(i % 3 == 0);
        for (const auto& row : figure.Tiles) {
            for (const auto& tile : row) {
                if (!game::IsSupportedTileLayout(tile)) {
                    __builtin_trap();
                }
            }
        }
    }
    FixedRandom random;
    game::TileInfoIntelligentCreator helper(board, level, {1, 1.0f, 0.0f, false}, random);
    helper.TryCreate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DropLog dropLog;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const float rate : {0.0f, 0.5f, 1.0f}) {
        try {
            game::LevelInfo level = game::LevelInfoParser::ParseLevelInfo({"Fuzz", text}, rate);
            if (rate == 1.0f) {
                Play(level);
            }
        } catch (const game::LevelParseError&) {
        }
    }
    return 0;
}
