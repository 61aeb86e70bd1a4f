/*
 * Finds the bands of rows that differ between two frames by recording, for each band, the commands
 * that touch it and comparing those lists. A frame runs through Begin, an Add per command in
 * drawing order, Finish, the queries, and then Commit, which makes it the frame to compare with.
 * Whenever the previous frame cannot be relied on, all bands count as changed.
 */
#include "engine/render/band_changes.h"

#include <algorithm>
#include <bit>

namespace engine {

void BandChanges::Frame::Clear(std::size_t bandCount) {
    entries.clear();
    bands.resize(bandCount);
    // Clearing each list instead of dropping it keeps its memory for the next frame.
    for (std::vector<std::uint32_t>& b : bands) {
        b.clear();
    }
}

BandChanges::Look BandChanges::LookOf(const DrawCommand& c) {
    // Comparing bits errs towards drawing again: 0 and -0 differ, while a NaN equals itself and
    // does not force a redraw each frame.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const Color top = c.topColor.value_or(Color{});
    const Rect clip = c.clip.value_or(Rect{});
    // Kind, fill and align get four bits each, so their values must stay below 16 or they run into
    // the next field. Bits 15 and 16 tell a missing top colour or clip from one that equals the
    // default put in its place.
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

void BandChanges::Begin(int height, std::optional<Color> background, bool kept) {
    // Rounds up so a partial last band counts: 100 rows in bands of 32 make 4 bands, the last with
    // 4 rows.
    const auto bands = static_cast<std::size_t>((std::max(height, 0) + bandRows_ - 1) / bandRows_);
    current_.Clear(bands);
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
    // Until Finish has run, every band reads as changed.
    changed_.assign(bands, 1);
}

void BandChanges::Add(const DrawCommand& command, int y0, int y1, bool whole) {
    const int rows = bandRows_;
    const int last = static_cast<int>(current_.bands.size());
    Entry e;
    e.look = LookOf(command);
    if (command.kind == ShapeKind::Text) {
        e.text = command.text;
    }
    e.band0 = std::clamp(y0 < 0 ? 0 : y0 / rows, 0, last);
    // y1 is excluded, so the last row is y1 - 1. With 32 rows a band, rows 40 to 65 give bands 1
    // and 2, but rows 40 to 64 only band 1. Ranges wholly off the target come out empty.
    e.band1 = std::clamp(y1 <= 0 ? 0 : (y1 - 1) / rows + 1, e.band0, last);
    e.whole = whole;
    if (e.band0 >= e.band1) {
        return;  // writes no row of the target
    }
    // An index, unlike a pointer, stays good when entries grows and when Commit swaps the frames.
    const auto index = static_cast<std::uint32_t>(current_.entries.size());
    for (int b = e.band0; b < e.band1; ++b) {
        current_.bands[static_cast<std::size_t>(b)].push_back(index);
    }
    current_.entries.push_back(std::move(e));
}

bool BandChanges::SameBand(std::size_t band) const {
    const std::vector<std::uint32_t>& now = current_.bands[band];
    const std::vector<std::uint32_t>& before = last_.bands[band];
    if (now.size() != before.size()) {
        return false;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Entries are compared, not their indices, since a command added elsewhere on the screen
        // shifts the indices without altering this band.
        const Entry& a = current_.entries[now[i]];
        const Entry& b = last_.entries[before[i]];
        if (a.look != b.look || a.text != b.text || a.band0 != b.band0 || a.band1 != b.band1) {
            return false;
        }
    }
    return true;
}

void BandChanges::Finish() {
    const std::size_t bands = current_.bands.size();
    changed_.assign(bands, 1);
    if (lastValid_ && last_.height == current_.height && last_.background == current_.background &&
        last_.bands.size() == bands) {
        for (std::size_t b = 0; b < bands; ++b) {
            changed_[b] = SameBand(b) ? 0 : 1;
        }
    }
    // What is drawn whole changes all its bands with any one of them, which may change others.
    for (bool again = true; again;) {
        // Repeats until a pass changes nothing. Say B covers bands 1 and 2, A covers 0 and 1, and
        // only band 0 changed: the first pass skips B and marks band 1 through A, the second marks
        // band 2 through B. Bands only go from 0 to 1, so it ends.
        again = false;
        for (const Entry& e : current_.entries) {
            if (!e.whole) {
                continue;
            }
            const auto begin = changed_.begin() + e.band0;
            const auto end = changed_.begin() + e.band1;
            if (std::find(begin, end, 1) != end && std::find(begin, end, 0) != end) {
                std::fill(begin, end, 1);
                again = true;
            }
        }
    }
}

bool BandChanges::RowsChanged(int y0, int y1) const {
    const int last = static_cast<int>(changed_.size());
    const int b0 = std::clamp(y0 < 0 ? 0 : y0 / bandRows_, 0, last);
    const int b1 = std::clamp(y1 <= 0 ? 0 : (y1 - 1) / bandRows_ + 1, b0, last);
    return std::find(changed_.begin() + b0, changed_.begin() + b1, 1) != changed_.begin() + b1;
}

void BandChanges::Commit() {
    // The older frame's buffers land in current_, where the next Begin clears and reuses them.
    std::swap(last_, current_);
    lastValid_ = true;
}

}  // namespace engine
