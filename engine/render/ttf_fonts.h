#pragma once

// Only for the sources of this folder: it pulls in SDL_ttf.

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/text_layout.h"

namespace engine::detail {

// One font file opened at the pixel sizes asked for, the least recently used closed past a
// limit. Needs no video device. Main thread only.
class TtfFonts final : public FontMetrics {
  public:
    // Nothing when the library or the file cannot be opened; the reason is logged.
    static std::shared_ptr<TtfFonts> Open(const std::filesystem::path& file);
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    // The font at a pixel size; null when it cannot be opened. The bold face is the file of the same
    // name with "-Bold" before its extension, opened when first asked for; without it, the regular.
    [[nodiscard]] TTF_Font* Get(int pixelSize) const;
    [[nodiscard]] TTF_Font* Get(int pixelSize, bool bold) const;
    [[nodiscard]] float TextWidth(std::string_view utf8, int pixelSize) const override;
    [[nodiscard]] float StyledTextWidth(std::string_view utf8, int pixelSize, bool bold) const override;
    [[nodiscard]] float LineHeight(int pixelSize) const override;

  private:
    explicit TtfFonts(std::filesystem::path file) : file_(std::move(file)) {}

    static constexpr std::size_t kMaxSizes = 24;
    struct Entry {
        TTF_Font* font;
        std::list<int>::iterator age;
    };
    std::filesystem::path file_;
    mutable std::unordered_map<int, Entry> fonts_;
    mutable std::list<int> ages_;  // most recent first
    mutable bool reportedFailure_ = false;
    mutable std::shared_ptr<TtfFonts> bold_;
    mutable bool boldTried_ = false;
};

// The measurer layout code reads, on the same fonts a renderer draws with.
std::shared_ptr<const TextMeasurer> MakeTextMeasurer(std::shared_ptr<const TtfFonts> fonts);

}  // namespace engine::detail
