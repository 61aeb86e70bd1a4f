#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"
#include "engine/render/lru_cache.h"
#include "engine/render/pixel_target.h"

namespace engine {

// Rasterised shapes kept from frame to frame, keyed by all that decides their coverage except
// their position in whole pixels: a board draws the same plates and parts at the same sub-pixel
// offsets frame after frame, and then its rows are only copied.
class CoverageCache {
  public:
    // The shape's rows, and the same laid out as spans, to be moved by (dx, dy) px; null for a
    // shape too large to keep, which is rasterised for its window instead. Both stay valid while
    // held, even once the cache forgets them.
    struct Placed {
        std::shared_ptr<const CoverageRows> rows;
        std::shared_ptr<const CoverageSpans> spans;
        int dx = 0;
        int dy = 0;
    };

    // Room for every shape of a busy frame: a frame that draws more shapes than the cache holds
    // finds none of them kept, as each one pushes out the one it needs next.
    CoverageCache(std::size_t maxEntries = 4096, std::size_t maxBytes = 16u << 20)
        : entries_(maxEntries, maxBytes) {}

    Placed Find(const DrawCommand& command, float maxChord);
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::array<std::uint32_t, 13> bits{};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    struct Kept {
        CoverageRows rows;
        CoverageSpans spans;
    };

    LruCache<Key, std::shared_ptr<const Kept>, KeyHash> entries_;
    CoverageRasterizer rasterizer_;
    CoverageRows scratch_;
};

}  // namespace engine
