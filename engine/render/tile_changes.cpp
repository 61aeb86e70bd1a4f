/*
 * Flags the tiles whose drawing differs from the last committed frame. Begin sizes the grid and
 * empties the current frame, Add files a command under the tiles its area touches, and Finish
 * compares those lists with the committed frame to fill changed_, which the queries read. Commit
 * then swaps the frames, making this one the reference. The calls must come in that order; without
 * Commit, the older reference stays.
 */
#include "engine/render/tile_changes.h"

#include <algorithm>
#include <bit>

namespace engine {

// Inner vectors are emptied but keep their capacity for later frames.
void TileChanges::Frame::Clear(std::size_t tileCount) {
    entries.clear();
    tiles.resize(tileCount);
    for (std::vector<std::uint32_t>& t : tiles) {
        t.clear();
    }
}

// Floats are compared by bit pattern, so 0.0 and -0.0 count as different. A missing top colour or
// clip is stored as a default value, and flag bits 15 and 16 tell it from a real one. Sorting
// order and depth are left out: here they count only through the order of Add calls.
TileChanges::Look TileChanges::LookOf(const DrawCommand& c) {
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const Color top = c.topColor.value_or(Color{});
    const Rect clip = c.clip.value_or(Rect{});
    const std::uint32_t flags = static_cast<std::uint32_t>(c.kind) | static_cast<std::uint32_t>(c.fill) << 4 |
                                static_cast<std::uint32_t>(c.align) << 8 | (c.fillClockwise ? 1u : 0u) << 12 |
                                (c.richText ? 1u : 0u) << 13 | (c.wrap ? 1u : 0u) << 14 |
                                (c.topColor ? 1u : 0u) << 15 | (c.clip ? 1u : 0u) << 16;
    return {flags,
            static_cast<std::uint32_t>(c.fillOrigin),
            bits(c.center.x),
            bits(c.center.y),
            bits(c.size.x),
            bits(c.size.y),
            bits(c.rotation),
            bits(c.cornerRadii[0]),
            bits(c.cornerRadii[1]),
            bits(c.cornerRadii[2]),
            bits(c.cornerRadii[3]),
            bits(c.thickness),
            bits(c.color.r),
            bits(c.color.g),
            bits(c.color.b),
            bits(c.color.a),
            bits(top.r),
            bits(top.g),
            bits(top.b),
            bits(top.a),
            bits(c.fillAmount),
            bits(clip.x),
            bits(clip.y),
            bits(clip.width),
            bits(clip.height),
            bits(c.fontSize)};
}

void TileChanges::Begin(int width, int height, std::optional<Color> background, bool kept) {
    // Rounds up so that a partial tile counts: 100 px in tiles of 64 gives (100 + 63) / 64 = 2
    // columns.
    columns_ = (std::max(width, 0) + tileWidth_ - 1) / tileWidth_;
    rowCount_ = (std::max(height, 0) + tileHeight_ - 1) / tileHeight_;
    current_.Clear(static_cast<std::size_t>(columns_ * rowCount_));
    current_.width = width;
    current_.height = height;
    DrawCommand paint;
    paint.kind = ShapeKind::Text;  // a look no shape has: no background at all
    if (background) {
        paint.kind = ShapeKind::Rect;
        paint.color = *background;
    }
    current_.background = LookOf(paint);
    if (!kept) {
        lastValid_ = false;
    }
    changed_.assign(current_.tiles.size(), 1);
}

TileChanges::Tiles TileChanges::TilesOf(const PixelWindow& area) const {
    // Floor division, as areas may start left of or below the target.
    const auto down = [](int v, int size) { return v >= 0 ? v / size : -((-v + size - 1) / size); };
    Tiles t;
    t.row0 = std::clamp(down(area.y0, tileHeight_), 0, rowCount_);
    // An area from y -10 to 0 ends at pixel -1, which floors to row -1 and gives row1 = 0, so no
    // tile; truncating division would wrongly include row 0.
    t.row1 = std::clamp(down(area.y1 - 1, tileHeight_) + 1, t.row0, rowCount_);
    t.column0 = std::clamp(down(area.x0, tileWidth_), 0, columns_);
    t.column1 = std::clamp(down(area.x1 - 1, tileWidth_) + 1, t.column0, columns_);
    // An empty area inside a tile, say x from 10 to 10, would otherwise still span one column.
    if (area.empty()) {
        t.row1 = t.row0;
    }
    return t;
}

void TileChanges::Add(const DrawCommand& command, const PixelWindow& area, bool whole) {
    Entry e;
    e.tiles = TilesOf(area);
    if (e.tiles.row0 >= e.tiles.row1 || e.tiles.column0 >= e.tiles.column1) {
        return;  // writes no pixel of the target
    }
    e.look = LookOf(command);
    if (command.kind == ShapeKind::Text) {
        e.text = command.text;
    }
    e.whole = whole;
    const auto index = static_cast<std::uint32_t>(current_.entries.size());
    for (int r = e.tiles.row0; r < e.tiles.row1; ++r) {
        for (int c = e.tiles.column0; c < e.tiles.column1; ++c) {
            current_.tiles[static_cast<std::size_t>(r * columns_ + c)].push_back(index);
        }
    }
    current_.entries.push_back(std::move(e));
}

bool TileChanges::SameTile(std::size_t tile) const {
    const std::vector<std::uint32_t>& now = current_.tiles[tile];
    const std::vector<std::uint32_t>& before = last_.tiles[tile];
    if (now.size() != before.size()) {
        return false;
    }
    // The same command may have another index in each frame, so the entries are compared by their
    // place in the tile's list, not by index.
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Entry& a = current_.entries[now[i]];
        const Entry& b = last_.entries[before[i]];
        if (a.look != b.look || a.text != b.text || a.tiles != b.tiles) {
            return false;
        }
    }
    return true;
}

bool TileChanges::AnyChanged(const Tiles& t) const {
    for (int r = t.row0; r < t.row1; ++r) {
        for (int c = t.column0; c < t.column1; ++c) {
            if (Changed(r, c)) {
                return true;
            }
        }
    }
    return false;
}

void TileChanges::Finish() {
    const std::size_t tiles = current_.tiles.size();
    changed_.assign(tiles, 1);
    // The pixel size must match too: grids of 2 by 3 and 3 by 2 tiles both hold 6.
    if (lastValid_ && last_.width == current_.width && last_.height == current_.height &&
        last_.background == current_.background && last_.tiles.size() == tiles) {
        for (std::size_t t = 0; t < tiles; ++t) {
            changed_[t] = SameTile(t) ? 0 : 1;
        }
    }
    // What is drawn whole changes all its tiles with any one of them, which may change others.
    for (bool again = true; again;) {
        again = false;
        // If A covers tiles 0-1, B covers 1-2 and only tile 2 changed, the first pass marks tile 1
        // through B, the second marks tile 0 through A, and the third flips nothing and ends the
        // loop. Each repeat needs a newly marked tile, so it terminates.
        for (const Entry& e : current_.entries) {
            if (!e.whole || !AnyChanged(e.tiles)) {
                continue;
            }
            for (int r = e.tiles.row0; r < e.tiles.row1; ++r) {
                for (int c = e.tiles.column0; c < e.tiles.column1; ++c) {
                    std::uint8_t& changed = changed_[static_cast<std::size_t>(r * columns_ + c)];
                    again = again || changed == 0;
                    changed = 1;
                }
            }
        }
    }
}

bool TileChanges::AreaChanged(const PixelWindow& area) const {
    return AnyChanged(TilesOf(area));
}

// changed_ is left alone, so Changed still answers for the committed frame until the next Begin.
void TileChanges::Commit() {
    std::swap(last_, current_);
    lastValid_ = true;
}

}  // namespace engine
