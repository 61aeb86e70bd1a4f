#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/draw_list.h"

namespace engine {

// The one typeface the game draws with (Debian's fonts-dejavu-core).
inline const std::filesystem::path kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Text metrics of the real font, with or without a window. When the font cannot be opened the
// reason is logged and the size-based estimate is returned instead.
std::shared_ptr<const TextMeasurer> CreateFontTextMeasurer(
    const std::filesystem::path& fontFile = kDefaultFontPath);

}  // namespace engine
