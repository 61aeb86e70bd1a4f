#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"

namespace engine {

// Which tiles of a frame must be drawn again over the last one, which its target still holds. A
// tile that the same commands touch, in the same order, over the same background, comes out
// pixel for pixel as it is already, and is left alone: on a board most of the screen stands still
// while a few pieces move. Commands are compared by everything that decides their pixels.
class TileChanges {
  public:
    TileChanges(int tileWidth, int tileHeight)
        : tileWidth_(tileWidth > 0 ? tileWidth : 1), tileHeight_(tileHeight > 0 ? tileHeight : 1) {}

    // Starts a frame of `width` x `height` px over `background`, if the frame shows any. `kept`
    // says the target still holds the last frame finished here; when it does not, every tile
    // is drawn.
    void Begin(int width, int height, std::optional<Color> background, bool kept);
    // The command may write the pixels of `area` and no others. One that is `whole` is drawn
    // over all its tiles or not at all: when one of them changes, all do.
    void Add(const DrawCommand& command, const PixelWindow& area, bool whole);
    // Works out the tiles to draw once all commands are in.
    void Finish();
    // After Finish: whether a tile (row of tiles from the bottom, column from the left) must be
    // drawn, and whether any tile under `area` must.
    [[nodiscard]] bool Changed(int row, int column) const {
        return changed_[static_cast<std::size_t>(row * columns_ + column)] != 0;
    }
    [[nodiscard]] bool AreaChanged(const PixelWindow& area) const;
    [[nodiscard]] int rows() const { return rowCount_; }
    [[nodiscard]] int columns() const { return columns_; }
    [[nodiscard]] int tileWidth() const { return tileWidth_; }
    [[nodiscard]] int tileHeight() const { return tileHeight_; }
    // The frame is drawn as worked out: the next one is compared with it.
    void Commit();
    // The target's pixels are no longer the last frame's.
    void Forget() { lastValid_ = false; }

  private:
    // All that decides a command's pixels, bit for bit, its text aside.
    using Look = std::array<std::uint32_t, 26>;
    struct Tiles {
        int row0 = 0;  // end excluded
        int row1 = 0;
        int column0 = 0;
        int column1 = 0;
        bool operator==(const Tiles&) const = default;
    };
    struct Entry {
        Look look{};
        std::string text;
        Tiles tiles;
        bool whole = false;
    };
    struct Frame {
        int width = 0;
        int height = 0;
        Look background{};
        std::vector<Entry> entries;
        std::vector<std::vector<std::uint32_t>> tiles;  // the entries touching each tile, in order
        void Clear(std::size_t tileCount);
    };

    static Look LookOf(const DrawCommand& c);
    [[nodiscard]] Tiles TilesOf(const PixelWindow& area) const;
    [[nodiscard]] bool SameTile(std::size_t tile) const;
    [[nodiscard]] bool AnyChanged(const Tiles& t) const;

    int tileWidth_;
    int tileHeight_;
    int columns_ = 0;
    int rowCount_ = 0;
    Frame current_;
    Frame last_;
    bool lastValid_ = false;
    std::vector<std::uint8_t> changed_;
};

}  // namespace engine
