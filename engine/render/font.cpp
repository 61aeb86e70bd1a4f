/*
 * Opens one typeface at many pixel sizes through SDL_ttf and measures text with it. TtfFonts keeps
 * a bounded set of open sizes, closing the least recently used, and finds its bold companion on
 * first demand. The measurer at the end hands those fonts to LayoutText, and an estimate stands in
 * when the font cannot be opened.
 */
#include "engine/render/font.h"

#include <string>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/render/render_world.h"
#include "engine/render/text_layout.h"
#include "engine/render/ttf_fonts.h"

namespace engine {

namespace detail {

std::shared_ptr<TtfFonts> TtfFonts::Open(const std::filesystem::path& file) {
    if (TTF_Init() != 0) {
        Debug::LogError(fmt::format("Cannot start the font library: {}", TTF_GetError()));
        return nullptr;
    }
    // The library stays up while this object lives; TTF_Init and TTF_Quit count.
    std::shared_ptr<TtfFonts> fonts(new TtfFonts(file));
    // Opening one size up front proves the file usable. On failure the object is dropped here, and
    // its destructor gives back the TTF_Init made above.
    if (fonts->Get(16) == nullptr) {
        return nullptr;
    }
    return fonts;
}

TtfFonts::~TtfFonts() {
    for (auto& [size, entry] : fonts_) {
        TTF_CloseFont(entry.font);
    }
    // Fonts must be closed before the library goes down. bold_ is destroyed after this body, but
    // it holds a TTF_Init count of its own, so its fonts can still be closed.
    TTF_Quit();
}

// The returned font belongs to the cache and may be closed by a later call for another size, so it
// should be fetched anew rather than kept.
TTF_Font* TtfFonts::Get(int pixelSize) const {
    if (const auto it = fonts_.find(pixelSize); it != fonts_.end()) {
        // Splicing moves the list node without invalidating iterators, so the stored age stays
        // right.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (font == nullptr) {
        // A failed size is not remembered and is tried again on each call; only the log message is
        // limited to one.
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Debug::LogError(fmt::format("Cannot open the font {}: {}", file_.string(), TTF_GetError()));
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (fonts_.size() >= kMaxSizes) {
        const int oldest = ages_.back();
        ages_.pop_back();
        TTF_CloseFont(fonts_.at(oldest).font);
        fonts_.erase(oldest);
    }
    ages_.push_front(pixelSize);
    fonts_.emplace(pixelSize, Entry{font, ages_.begin()});
    return font;
}

TTF_Font* TtfFonts::Get(int pixelSize, bool bold) const {
    if (!bold) {
        return Get(pixelSize);
    }
    // The search happens once, whatever its outcome. For DejaVuSans.ttf it looks for
    // DejaVuSans-Bold.ttf in the same directory; without it, bold text uses the regular face.
    if (!boldTried_) {
        boldTried_ = true;
        std::filesystem::path boldFile = file_;
        boldFile.replace_filename(file_.stem().string() + "-Bold" + file_.extension().string());
        std::error_code ec;
        if (std::filesystem::exists(boldFile, ec)) {
            bold_ = Open(boldFile);
        }
    }
    return bold_ != nullptr ? bold_->Get(pixelSize) : Get(pixelSize);
}

namespace {

float MeasureWidth(TTF_Font* font, std::string_view utf8) {
    if (font == nullptr || utf8.empty()) {
        return 0;
    }
    // The view need not end in a null character, which the C function requires.
    const std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return static_cast<float>(w);
}

}  // namespace

float TtfFonts::StyledTextWidth(std::string_view utf8, int pixelSize, bool bold) const {
    return MeasureWidth(Get(pixelSize, bold), utf8);
}

float TtfFonts::TextWidth(std::string_view utf8, int pixelSize) const {
    return MeasureWidth(Get(pixelSize), utf8);
}

float TtfFonts::LineHeight(int pixelSize) const {
    TTF_Font* font = Get(pixelSize);
    // Without a font, a size of 20 gives a line height of 24.
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font))
                           : static_cast<float>(pixelSize) * 1.2f;
}

}  // namespace detail

namespace {

class FontTextMeasurer final : public TextMeasurer {
  public:
    explicit FontTextMeasurer(std::shared_ptr<const detail::TtfFonts> fonts) : fonts_(std::move(fonts)) {}

    [[nodiscard]] Vector2 Measure(std::string_view text, float fontSize) const override {
        return LayoutText(text, fontSize, true, std::nullopt, *fonts_).size;
    }
    [[nodiscard]] Vector2 MeasureWrapped(std::string_view text, float fontSize,
                                         float maxWidth) const override {
        return LayoutText(text, fontSize, true, maxWidth, *fonts_).size;
    }

  private:
    std::shared_ptr<const detail::TtfFonts> fonts_;
};

}  // namespace

namespace detail {
std::shared_ptr<const TextMeasurer> MakeTextMeasurer(std::shared_ptr<const TtfFonts> fonts) {
    return std::make_shared<FontTextMeasurer>(std::move(fonts));
}
}  // namespace detail

std::shared_ptr<const TextMeasurer> CreateFontTextMeasurer(const std::filesystem::path& fontFile) {
    if (auto fonts = detail::TtfFonts::Open(fontFile)) {
        return detail::MakeTextMeasurer(std::move(fonts));
    }
    // Open has already logged the cause, so this adds only the consequence; the caller gets a
    // usable measurer either way.
    Debug::LogWarning("Text is measured by estimate: the font is missing");
    return std::make_shared<ApproximateTextMeasurer>();
}

}  // namespace engine
