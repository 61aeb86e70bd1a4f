// Lays the screenshots of a folder out on one sheet, small, each screen's shapes side by side
// under its name: the picture of every panel in the docs is made with it from the layout test's
// screenshots.
//
//   contact_sheet --out FILE [--height H] [--columns N] DIR
//
// Files named NAME_SHAPE.png (SHAPE one of 9x16, 9x19_5, 3x4) are grouped by NAME, in name
// order; each thumbnail is H pixels high (default 200), N screens to a row (default 6).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"

namespace {

constexpr std::string_view kUsage = "Usage: contact_sheet --out FILE [--height H] [--columns N] DIR\n";
// A shape's index here is also its place in a screen's file array, so this order is the
// left-to-right order of the thumbnails. The cell width in main is worked out from these three
// shapes too.
constexpr std::array<std::string_view, 3> kShapes = {"9x16", "9x19_5", "3x4"};
constexpr int kGap = 12;
constexpr int kLabelHeight = 30;
// The folder scan takes no more files once this many names are held.
constexpr int kMaxScreens = 1000;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// The shape a file's name ends with, and the name before it; none for other files.
bool SplitName(const std::string& stem, std::string& name, std::size_t& shape) {
    // Compares whole endings, because "9x19_5" has an underscore of its own and a cut at the last
    // one would split it. "shop_menu_9x19_5" gives the name "shop_menu" and shape 1.
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
        const std::string end = "_" + std::string(kShapes[i]);
        // Strictly longer, so a stem that is just "_9x16" yields no empty name.
        if (stem.size() > end.size() && stem.compare(stem.size() - end.size(), end.size(), end) == 0) {
            name = stem.substr(0, stem.size() - end.size());
            shape = i;
            return true;
        }
    }
    return false;
}

// Scales one picture to the given height, keeping its proportions. Null when it cannot be read or
// no surface can be made; the caller then leaves it out of the row.
Surface Thumbnail(const std::filesystem::path& file, int height) {
    Surface full(IMG_Load(file.c_str()));
    if (!full || full->h <= 0) {
        std::cerr << "contact_sheet: cannot read " << file << ": " << IMG_GetError() << "\n";
        return nullptr;
    }
    // Integer division: 540 x 960 at height 200 gives 540 * 200 / 960 = 112. At least 1, since a
    // very narrow picture would round to 0.
    const int width = std::max(1, full->w * height / full->h);
    Surface small(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (small) {
        // Copies the pixels with their alpha; blending would mix translucent ones into the new,
        // fully transparent surface.
        SDL_SetSurfaceBlendMode(full.get(), SDL_BLENDMODE_NONE);
        SDL_Rect to{0, 0, width, height};
        SDL_BlitScaled(full.get(), nullptr, small.get(), &to);
    }
    return small;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::filesystem::path dir;
    int height = 200;
    int columns = 6;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--height" && hasValue) {
            // atoi gives 0 for text that is no number, which the clamp turns into 40 here and into
            // 1 for the columns.
            height = std::clamp(std::atoi(argv[++i]), 40, 1000);
        } else if (arg == "--columns" && hasValue) {
            columns = std::clamp(std::atoi(argv[++i]), 1, 40);
        } else if (dir.empty() && !arg.starts_with("--")) {
            dir = argv[i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (out.empty() || dir.empty() || !std::filesystem::is_directory(dir)) {
        std::cerr << kUsage;
        return 2;
    }

    // The map keeps the names sorted, whatever order the directory is read in. A shape without a
    // file stays an empty path, which the drawing loop skips.
    std::map<std::string, std::array<std::filesystem::path, kShapes.size()>> screens;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name;
        std::size_t shape = 0;
        if (entry.path().extension() == ".png" && SplitName(entry.path().stem().string(), name, shape) &&
            screens.size() < kMaxScreens) {
            screens[name][shape] = entry.path();
        }
    }
    if (screens.empty()) {
        std::cerr << "contact_sheet: no screenshots named NAME_SHAPE.png in " << dir << "\n";
        return 1;
    }
    if (TTF_Init() != 0) {
        std::cerr << "contact_sheet: " << TTF_GetError() << "\n";
        return 1;
    }
    std::unique_ptr<TTF_Font, FontClose> font(TTF_OpenFont(engine::kDefaultFontPath.c_str(), 18));
    if (!font) {
        std::cerr << "contact_sheet: " << TTF_GetError() << "\n";
        return 1;
    }

    // Every cell is as wide as the widest screen's three thumbnails.
    const int cellWidth = height * (9 + 9 + 12) / 16 + 4 * kGap;
    const int cellHeight = height + kLabelHeight + kGap;
    const int count = static_cast<int>(screens.size());
    // Rounds up: 7 screens in 6 columns give (7 + 6 - 1) / 6 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    // At height 200 a cell is 200 * 30 / 16 + 48 = 423 wide and 242 high, so 6 columns and 2 rows
    // make 2550 x 496. The extra kGap is the left and top margin.
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, columns * cellWidth + kGap, rows * cellHeight + kGap, 32,
                                                 SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        std::cerr << "contact_sheet: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0x10, 0x12, 0x22, 0xFF));
    int index = 0;
    for (const auto& [name, files] : screens) {
        const int left = kGap + (index % columns) * cellWidth;
        const int top = kGap + (index / columns) * cellHeight;
        int x = left;
        for (const auto& file : files) {
            if (file.empty()) {
                continue;
            }
            if (Surface thumb = Thumbnail(file, height)) {
                SDL_Rect to{x, top, thumb->w, thumb->h};
                SDL_BlitSurface(thumb.get(), nullptr, sheet.get(), &to);
                // Moves on only after a drawn thumbnail, so a missing or unreadable shape leaves
                // no hole in the row.
                x += thumb->w + kGap / 2;
            }
        }
        Surface label(TTF_RenderUTF8_Blended(font.get(), name.c_str(), SDL_Color{0xFF, 0xFF, 0xFF, 0xFF}));
        if (label) {
            SDL_Rect to{left, top + height + 4, label->w, label->h};
            SDL_BlitSurface(label.get(), nullptr, sheet.get(), &to);
        }
        ++index;
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        std::cerr << "contact_sheet: cannot write " << out << ": " << IMG_GetError() << "\n";
        return 1;
    }
    // The font has to be closed while SDL_ttf is still up; left to its destructor, it would close
    // after TTF_Quit.
    font.reset();
    TTF_Quit();
    std::cout << "contact_sheet: " << count << " screens in " << out << "\n";
    return 0;
}
