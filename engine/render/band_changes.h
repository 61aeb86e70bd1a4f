#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// Which bands of rows a frame must draw again over the last one, which its target still holds.
// A band that the same commands touch, in the same order, over the same background, comes out
// pixel for pixel as it is already, and is left alone: on a board most of the screen stands still
// while a few pieces move. Commands are compared by everything that decides their pixels.
class BandChanges {
  public:
    explicit BandChanges(int bandRows) : bandRows_(bandRows > 0 ? bandRows : 1) {}

    // Starts a frame of `height` rows over `background`, if the frame shows any. `kept` says the
    // target still holds the last frame finished here; when it does not, every band is drawn.
    void Begin(int height, std::optional<Color> background, bool kept);
    // The command may write rows y0..y1 (end excluded, screen px, y up), and no others. One that
    // is `whole` is drawn over all its rows or not at all: when one of its bands changes, all do.
    void Add(const DrawCommand& command, int y0, int y1, bool whole);
    // Works out the bands to draw once all commands are in.
    void Finish();
    // After Finish: whether the band must be drawn, and whether any of the rows y0..y1 must.
    [[nodiscard]] bool Changed(std::size_t band) const { return changed_[band] != 0; }
    [[nodiscard]] bool RowsChanged(int y0, int y1) const;
    [[nodiscard]] const std::vector<std::uint8_t>& changed() const { return changed_; }
    [[nodiscard]] int bandRows() const { return bandRows_; }
    // The frame is drawn as worked out: the next one is compared with it.
    void Commit();
    // The target's pixels are no longer the last frame's.
    void Forget() { lastValid_ = false; }

  private:
    // All that decides a command's pixels, bit for bit, its text aside.
    using Look = std::array<std::uint32_t, 26>;
    struct Entry {
        Look look{};
        std::string text;
        int band0 = 0;  // the bands it touches, end excluded
        int band1 = 0;
        bool whole = false;
    };
    struct Frame {
        int height = 0;
        Look background{};
        std::vector<Entry> entries;
        std::vector<std::vector<std::uint32_t>> bands;  // the entries touching each band, in order
        void Clear(std::size_t bandCount);
    };

    static Look LookOf(const DrawCommand& c);
    [[nodiscard]] bool SameBand(std::size_t band) const;

    int bandRows_;
    Frame current_;
    Frame last_;
    bool lastValid_ = false;
    std::vector<std::uint8_t> changed_;
};

}  // namespace engine
