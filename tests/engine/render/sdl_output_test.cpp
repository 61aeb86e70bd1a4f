/*
 * Checks what the SDL renderers really put on the screen, by saving a screenshot as PNG, loading
 * it back and looking at its pixels. The first tests go the whole way from a registered drawable
 * through a RenderSystem, in an offscreen window or on a plain surface; the later drawing tests
 * hand a DrawList straight to a surface renderer. Some compare with worked-out colours or stored
 * hashes, others with the same frame from a new renderer, which has no earlier frame to reuse. The
 * last test runs the other way and feeds SDL events into the engine's input.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdlib.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/sdl_host.h"
#include "support/host_test_support.h"
#include "tests/engine/render/mixed_shapes.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::ShapeKind;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Image = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Gives null when the file cannot be read or converted, so callers assert on the result before
// use. The converted surface is a new one, and the loaded one is freed on return. RGBA32 means the
// bytes lie as red, green, blue, alpha in memory on any byte order, which At and PixelHash rely
// on.
Image LoadRgba(const std::filesystem::path& file) {
    Image loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        return nullptr;
    }
    return Image(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// GoogleTest finds this by the argument's namespace and prints colours with it when a check fails,
// so it has to stay beside Rgb.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A pixel by screen coordinates: from the bottom left, y up.
Rgb At(const SDL_Surface& s, int x, int yUp) {
    // Image rows run from the top down: in a 960-high shot, y 900 is row 59. Both coordinates must
    // lie inside the surface.
    const int row = s.h - 1 - yUp;
    // Rows are stepped by pitch, in bytes, since a surface may have spare bytes after each row.
    const auto* p = static_cast<const std::uint8_t*>(s.pixels) + row * s.pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// A red box at the top left and a blue disc in the middle of a 540x960 screen on black.
void DrawTestScene(engine::DrawList& out) {
    DrawCommand rect;
    rect.kind = ShapeKind::Rect;
    rect.center = {60, 900};
    rect.size = {100, 100};
    rect.color = {1, 0, 0, 1};
    out.Add(rect);
    DrawCommand disc;
    disc.kind = ShapeKind::Ellipse;
    disc.center = {270, 480};
    disc.size = {200, 200};
    disc.color = {0, 0, 1, 1};
    out.Add(disc);
    // Half-transparent green over the blue.
    DrawCommand veil = rect;
    veil.center = {270, 480};
    veil.size = {20, 20};
    // Half green over full blue comes to about (0, 128, 127) at the middle of the disc.
    veil.color = {0, 1, 0, 0.5f};
    out.Add(veil);
}

// The points tell apart mistakes that a single one would miss. The box spans x 10..110 and y
// 850..950, so (15, 855) is just inside its corner and (5, 845) just outside; an image upside down
// would have it at the bottom. (345, 555) is 75 off the disc's centre both ways, about 106 away,
// so it lies inside the bounding box but past the radius of 100. A failed assertion leaves this
// helper, not the calling test.
void ExpectTestScene(const SDL_Surface& shot) {
    ASSERT_EQ(shot.w, 540);
    ASSERT_EQ(shot.h, 960);
    EXPECT_EQ(At(shot, 60, 900), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(shot, 15, 855), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(shot, 5, 845), (Rgb{0, 0, 0})) << "outside the box";
    EXPECT_EQ(At(shot, 200, 480), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(shot, 270, 390), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(shot, 270, 600), (Rgb{0, 0, 0})) << "outside the disc";
    EXPECT_EQ(At(shot, 345, 555), (Rgb{0, 0, 0})) << "past the disc's edge on the diagonal";
    const Rgb veiled = At(shot, 270, 480);
    EXPECT_NEAR(veiled.g, 128, 2);
    EXPECT_NEAR(veiled.b, 127, 2);
    EXPECT_EQ(At(shot, 500, 50), (Rgb{0, 0, 0}));
}

class SdlOutputTest : public render_test::RenderTest {
  protected:
    // The scene is registered with the engine's render world, not with a renderer, so any
    // RenderSystem a test makes on this engine draws it. The black background lets the tests
    // compare uncovered pixels exactly.
    SdlOutputTest() {
        camera().backgroundColor = Color::Black();
        scene_.draw = DrawTestScene;
        engine().renderWorld().Register(scene_);
    }
    // This body runs before scene_ is destroyed and while the engine in the base class is still
    // alive, so the render world is not left with a drawable that is gone.
    ~SdlOutputTest() override { engine().renderWorld().Unregister(scene_); }

    // SDL reads the driver's name when video starts, so it must be set before the host opens; the
    // last argument replaces a value already in the environment. An empty result makes the tests
    // skip, as not every machine can open such a window.
    static std::optional<engine::SdlHost> OpenOffscreenWindow() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.accelerated = false;
        return engine::SdlHost::Open(options);
    }

    render_test::ListDrawable scene_;
    host_test::TempDir dir_;
};

TEST_F(SdlOutputTest, OffscreenWindowScreenshotHasTheShapesWhereTheyWereDrawn) {
    auto host = OpenOffscreenWindow();
    if (!host) {
        GTEST_SKIP() << "SDL cannot open a window here: " << SDL_GetError();
    }
    EXPECT_EQ(host->renderer().kind(), engine::RendererKind::Sdl);
    // This system exists beside the fixture's own, which goes on drawing to the null renderer.
    engine::RenderSystem render(engine(), host->renderer());
    engine::RunOptions run;
    run.maxFrames = 2;
    run.screenshot = dir_ / "shot.png";
    run.pace = false;
    ASSERT_TRUE(host->Run(engine(), run));
    EXPECT_EQ(engine().screen().width, 540);
    EXPECT_EQ(engine().screen().height, 960);
    EXPECT_EQ(engine().screen().refreshRate, host->refreshRate());

    const Image shot = LoadRgba(dir_ / "shot.png");
    ASSERT_TRUE(shot) << IMG_GetError();
    ExpectTestScene(*shot);
}

TEST_F(SdlOutputTest, SurfaceRendererDrawsWithoutAVideoDeviceAndFollowsTheScreenSize) {
    auto renderer = engine::CreateSdlSurfaceRenderer({540, 960});
    ASSERT_TRUE(renderer);
    engine::RenderSystem render(engine(), *renderer);
    runner().Step();
    ASSERT_TRUE(renderer->SaveScreenshot(dir_ / "shot.png"));
    const Image shot = LoadRgba(dir_ / "shot.png");
    ASSERT_TRUE(shot) << IMG_GetError();
    ExpectTestScene(*shot);

    // The size changes on the engine alone, and the renderer is expected to have taken it over
    // after the next frame.
    engine().SetScreenSize(270, 480);
    runner().Step();
    EXPECT_EQ(renderer->outputSize(), (engine::OutputSize{270, 480}));
    // A path that cannot be written has to come back as false.
    EXPECT_FALSE(renderer->SaveScreenshot(dir_ / "missing-dir" / "shot.png"));
}

TEST_F(SdlOutputTest, TextIsDrawnInsideItsAnchoredBoxInItsTagColours) {
    auto renderer = engine::CreateSdlSurfaceRenderer({540, 960});
    ASSERT_TRUE(renderer);
    engine::RenderSystem render(engine(), *renderer);
    scene_.draw = [](engine::DrawList& out) {
        DrawCommand text;
        text.kind = ShapeKind::Text;
        text.text = "MMMM <color=#00FF00>MMMM</color>";
        text.fontSize = 40;
        text.center = {270, 480};
        text.size = {400, 200};
        text.align = engine::TextAlign::UpperLeft;
        text.color = {1, 0, 0, 1};
        out.Add(text);
    };
    runner().Step();
    ASSERT_TRUE(renderer->SaveScreenshot(dir_ / "text.png"));
    const Image shot = LoadRgba(dir_ / "text.png");
    ASSERT_TRUE(shot);
    // The box spans x 70..470 and y 380..580; upper-left text hugs its top-left corner.
    const float width = engine().renderWorld().textMeasurer().Measure("MMMM MMMM", 40).x;
    // The width above is measured without the tags, as they must take up no room.
    int red = 0;
    int green = 0;
    int stray = 0;
    for (int y = 0; y < shot->h; ++y) {
        for (int x = 0; x < shot->w; ++x) {
            const Rgb p = At(*shot, x, y);
            if (p == Rgb{0, 0, 0}) {
                continue;
            }
            // One line of 40-unit text is given 60 pixels down from the top of the box, and one
            // pixel beyond the measured width for a soft edge.
            const bool inside = x >= 70 && x <= 70 + width + 1 && y <= 580 && y >= 580 - 60;
            stray += inside ? 0 : 1;
            // Only strong colours count as red or green, so the soft edges of the letters, which
            // are darker, fall in neither.
            red += p.r > 200 && p.g < 50 ? 1 : 0;
            green += p.g > 200 && p.r < 50 ? 1 : 0;
            if (p.g > 200 && p.r < 50) {
                // Half the measured width falls in the middle of the space between two equal
                // words, so green must start to the right of it; 5 pixels are left as slack.
                EXPECT_GT(x, 70 + width / 2 - 5) << "the tagged word is the second";
            }
        }
    }
    EXPECT_EQ(stray, 0);
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 200);
}

// One frame of `list` on black through the software surface renderer, read back.
Image DrawOnce(const engine::DrawList& list, const std::filesystem::path& file,
               const engine::SdlRendererOptions& options = {}) {
    // A new renderer for each call means nothing kept from an earlier picture can reach this one.
    // Drawing the list directly also leaves the camera and the fixture's scene out of it.
    auto renderer = engine::CreateSdlSurfaceRenderer({540, 960}, options);
    if (!renderer) {
        return nullptr;
    }
    renderer->Draw(list, Color::Black());
    if (!renderer->SaveScreenshot(file)) {
        return nullptr;
    }
    return LoadRgba(file);
}

TEST_F(SdlOutputTest, SoftEdgesAreHalfCoveredOnHalfPixelsAndBlendsRunUp) {
    engine::DrawList list;
    DrawCommand box;
    box.kind = ShapeKind::Rect;
    box.center = {150.5f, 500};  // x 100.5..200.5, y 450..550
    box.size = {100, 100};
    box.color = {1, 1, 1, 1};
    list.Add(box);
    DrawCommand blend = box;
    blend.center = {400, 500};  // x 350..450, y 450..550
    blend.color = {1, 0, 0, 1};
    blend.topColor = Color{0, 0, 1, 1};
    list.Add(blend);
    const Image shot = DrawOnce(list, dir_ / "edges.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(At(*shot, 99, 500), (Rgb{0, 0, 0}));
    // Pixel 100 spans 100..101 and the box starts at 100.5, so white at half coverage gives 127.5,
    // within one of 128.
    EXPECT_NEAR(At(*shot, 100, 500).r, 128, 1) << "half the pixel is inside";
    EXPECT_EQ(At(*shot, 101, 500), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(*shot, 199, 500), (Rgb{255, 255, 255}));
    EXPECT_NEAR(At(*shot, 200, 500).r, 128, 1);
    EXPECT_EQ(At(*shot, 201, 500), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(*shot, 150, 449), (Rgb{0, 0, 0})) << "whole-pixel edges stay hard";
    EXPECT_EQ(At(*shot, 150, 450), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(*shot, 150, 549), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(*shot, 150, 550), (Rgb{0, 0, 0}));

    // The blend is taken at pixel centres over a height of 100: row 450 is 0.5 up, so red is about
    // 254, and row 500 is 50.5 up, so red is about 126 and blue about 129.
    const Rgb bottom = At(*shot, 400, 450);
    const Rgb middle = At(*shot, 400, 500);
    const Rgb top = At(*shot, 400, 549);
    EXPECT_GT(bottom.r, 250);
    EXPECT_LT(bottom.b, 5);
    EXPECT_NEAR(middle.r, 127, 3);
    EXPECT_NEAR(middle.b, 128, 3);
    EXPECT_LT(top.r, 5);
    EXPECT_GT(top.b, 250);

    // Hard edges take the pixels whose centres are inside, left and bottom edges included.
    engine::SdlRendererOptions hard;
    hard.antialias = false;
    const Image hardShot = DrawOnce(list, dir_ / "hard.png", hard);
    ASSERT_TRUE(hardShot);
    EXPECT_EQ(At(*hardShot, 99, 500), (Rgb{0, 0, 0}));
    // The centre of pixel 100 is 100.5, right on the left edge, and counts as inside; that of
    // pixel 200 is 200.5, on the right edge, and does not. The box so stays exactly 100 pixels
    // wide, and two boxes that share an edge neither overlap nor leave a gap.
    EXPECT_EQ(At(*hardShot, 100, 500), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(*hardShot, 199, 500), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(*hardShot, 200, 500), (Rgb{0, 0, 0}));
    EXPECT_GT(At(*hardShot, 400, 540).b, 200) << "blends run up hard shapes too";
}

TEST_F(SdlOutputTest, ClipCutsSoftShapesAtWholePixels) {
    DrawCommand disc;
    disc.kind = ShapeKind::Ellipse;
    disc.center = {270.3f, 480.6f};
    disc.size = {200, 200};
    disc.color = {0.2f, 0.9f, 0.4f, 0.8f};
    engine::DrawList whole;
    whole.Add(disc);
    // x 200.5..300.5 and y 430..510.25 widen to the pixels 200..300 and 430..510.
    disc.clip = engine::Rect{200.5f, 430, 100, 80.25f};
    engine::DrawList clipped;
    clipped.Add(disc);
    const Image all = DrawOnce(whole, dir_ / "whole.png");
    const Image cut = DrawOnce(clipped, dir_ / "clipped.png");
    ASSERT_TRUE(all && cut);
    int differ = 0;
    int inside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            // Inside the clip the pixels must equal those of the whole disc, so clipping may not
            // shift or re-soften anything; outside it they must be black.
            const bool in = x >= 200 && x <= 300 && y >= 430 && y <= 510;
            inside += in && At(*cut, x, y) != Rgb{0, 0, 0} ? 1 : 0;
            differ += At(*cut, x, y) == (in ? At(*all, x, y) : Rgb{0, 0, 0}) ? 0 : 1;
        }
    }
    EXPECT_EQ(differ, 0);
    // The clip lies wholly within the disc: its furthest corner is about 86 from the centre,
    // against a radius of 100. All 101 columns and 81 rows are therefore lit, and a clip that drew
    // too little would show here.
    EXPECT_EQ(inside, 101 * 81);
}

// FNV-1a of the red, green and blue of every pixel.
std::uint64_t PixelHash(const SDL_Surface& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < s.h; ++y) {
        // Going by pitch row by row keeps the spare bytes after a row out of the hash.
        const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w * 4; ++x) {
            // Every fourth byte is alpha and is left out, so two shots that differ in alpha alone
            // hash the same.
            if (x % 4 != 3) {
                // The multiplication is meant to overflow: unsigned arithmetic wraps at 64 bits,
                // and the hash is defined that way. Each step feeds on the last, so the place of a
                // colour counts as well as its value.
                h = (h ^ row[x]) * 1099511628211ull;
            }
        }
    }
    return h;
}

TEST_F(SdlOutputTest, MixedShapesKeepTheirExactPixels) {
    // Made before shapes were drawn in batches: however they are drawn, every pixel stays.
    struct Case {
        std::string name;
        bool antialias;
        std::uint32_t seed;
        std::uint64_t hash;
    };
    // The first and last case share a seed and thus the same shapes, and differ in antialiasing
    // alone. The hashes also depend on MixedShapes: one more random number drawn there, or two in
    // another order, changes the frames and so all three values.
    const std::vector<Case> cases{
        {"soft edges", true, 11, 11701198855386780272ull},
        {"soft edges, another frame", true, 12, 12590758043401937476ull},
        {"hard edges", false, 11, 14818370768788990739ull},
    };
    for (const Case& k : cases) {
        engine::SdlRendererOptions options;
        options.antialias = k.antialias;
        auto renderer = engine::CreateSdlSurfaceRenderer({540, 960}, options);
        ASSERT_TRUE(renderer);
        const engine::DrawList list = render_test::MixedShapes(540, 960, k.seed, 700);
        // Drawn twice, the second time from what the first kept.
        for (int frame = 0; frame < 2; ++frame) {
            renderer->Draw(list, Color::Black());
            ASSERT_TRUE(renderer->SaveScreenshot(dir_ / "mixed.png"));
            const Image shot = LoadRgba(dir_ / "mixed.png");
            ASSERT_TRUE(shot);
            EXPECT_EQ(PixelHash(*shot), k.hash) << k.name << ", frame " << frame;
        }
    }
}

TEST_F(SdlOutputTest, AFrameDrawnOverTheLastComesOutAsDrawnAfresh) {
    // Tiles whose commands stay are left as they are; whatever changes, the frame must be the one
    // a new renderer draws.
    engine::DrawList still = render_test::MixedShapes(270, 480, 5, 250);
    // A turned blend across the width, redrawn in part when the dot on it moves.
    DrawCommand turned;
    turned.center = {135, 240};
    turned.size = {250, 60};
    turned.rotation = 20;
    turned.color = {0.9f, 0.2f, 0.1f, 1};
    turned.topColor = Color{0.1f, 0.3f, 0.9f, 0.8f};
    still.Add(turned);
    DrawCommand dot;
    dot.kind = ShapeKind::Ellipse;
    dot.center = {150, 245};
    dot.size = {6, 6};
    still.Add(dot);
    DrawCommand label;
    label.kind = ShapeKind::Text;
    label.center = {135, 300};
    label.size = {200, 40};
    label.fontSize = 20;
    label.text = "<color=#FF8800FF>12</color> moves";
    still.Add(label);
    label.center = {100, 120};
    label.rotation = 35;
    label.text = "Turned";
    still.Add(label);
    // The indices used below follow from the order of adding: 0 is the backdrop, 1 to 250 the
    // random shapes, 251 the turned blend, 252 the dot, 253 the level text and 254 the turned one.
    // Anything added to the list later would shift those counted from the end.
    const std::vector<DrawCommand>& base = still.commands();
    // Works on a copy of the commands and builds a new list from it, so each case starts from the
    // same base and not from the case before.
    const auto with = [&](auto change) {
        std::vector<DrawCommand> commands = base;
        change(commands);
        engine::DrawList list;
        for (const DrawCommand& c : commands) {
            list.Add(c);
        }
        return list;
    };
    struct Case {
        std::string name;
        engine::DrawList frame;
        Color background;
    };
    const Color grey{0.4f, 0.4f, 0.4f, 1};
    // The order matters, since one renderer draws these in turn. As each frame is the base with
    // one change, going from one row to the next both undoes the last change and makes a new one,
    // and both places have to be redrawn. A row put in between alters what the next one tests.
    const std::vector<Case> cases{
        {"the first frame", still, grey},
        {"the same again", still, grey},
        {"a shape a little further", with([](auto& c) { c[40].center.x += 0.3f; }), grey},
        {"a dot on a turned blend", with([](auto& c) { c[c.size() - 3].center.x += 0.3f; }), grey},
        {"a shape in another colour", with([](auto& c) { c[80].color.g = 1 - c[80].color.g; }), grey},
        {"a shape gone", with([](auto& c) { c.erase(c.begin() + 120); }), grey},
        {"a shape across others", with([](auto& c) {
             // Shape 30 is drawn a second time, later in the order and 37 higher, so shapes that
             // did not change themselves get something new over them. The commands after it move
             // up by one place.
             c.insert(c.begin() + 200, c[30]);
             c[200].center.y += 37;
         }),
         grey},
        {"another text", with([](auto& c) { c[c.size() - 2].text = "13 moves"; }), grey},
        {"a turned text moved", with([](auto& c) { c.back().center.y += 9; }), grey},
        {"a clip moved", with([](auto& c) {
             c[60].clip = engine::Rect{20, 200, 90, 70};
         }),
         grey},
        {"no backdrop", with([](auto& c) { c.erase(c.begin()); }), grey},
        {"no backdrop, another background", with([](auto& c) { c.erase(c.begin()); }), Color{0, 0.3f, 0, 1}},
        {"the first frame again", still, grey},
    };
    // This one lives through all the cases and is the one under test; the fresh one inside the
    // loop has only ever drawn the frame at hand.
    auto renderer = engine::CreateSdlSurfaceRenderer({270, 480});
    ASSERT_TRUE(renderer);
    for (const Case& k : cases) {
        renderer->Draw(k.frame, k.background);
        ASSERT_TRUE(renderer->SaveScreenshot(dir_ / "over.png"));
        auto fresh = engine::CreateSdlSurfaceRenderer({270, 480});
        ASSERT_TRUE(fresh);
        fresh->Draw(k.frame, k.background);
        ASSERT_TRUE(fresh->SaveScreenshot(dir_ / "fresh.png"));
        const Image over = LoadRgba(dir_ / "over.png");
        const Image wanted = LoadRgba(dir_ / "fresh.png");
        ASSERT_TRUE(over && wanted);
        EXPECT_EQ(PixelHash(*over), PixelHash(*wanted)) << k.name;
    }
}

TEST_F(SdlOutputTest, NothingOfTheLastFrameShowsPastABackdrop) {
    // A backdrop over the whole screen saves the clear; one that falls short anywhere must not.
    DrawCommand backdrop;
    backdrop.kind = ShapeKind::Rect;
    backdrop.center = {270, 480};
    backdrop.size = {540 * 1.05f, 960 * 1.05f};
    backdrop.color = {0.1f, 0.2f, 0.4f, 1};
    backdrop.topColor = Color{0.3f, 0.1f, 0.2f, 1};
    const auto with = [&](auto change) {
        DrawCommand c = backdrop;
        change(c);
        return c;
    };
    struct Case {
        std::string name;
        DrawCommand backdrop;
    };
    const std::vector<Case> cases{
        {"over all", backdrop},
        {"exactly the screen", with([](auto& c) {
             c.size = {540, 960};
         })},
        {"short at the left", with([](auto& c) { c.center.x = 270.5f, c.size.x = 540; })},
        {"short at the right", with([](auto& c) { c.center.x = 269.5f, c.size.x = 540; })},
        {"short at the bottom", with([](auto& c) { c.center.y = 480.5f, c.size.y = 960; })},
        {"short at the top", with([](auto& c) { c.center.y = 479.5f, c.size.y = 960; })},
        {"clipped", with([](auto& c) {
             // The clip ends at y 959 and leaves out just the top row of pixels, though the box
             // itself reaches past it.
             c.clip = engine::Rect{0, 0, 540, 959};
         })},
        {"see-through", with([](auto& c) { c.color.a = 0.5f; })},
    };
    // What lies on the last frame, and what lies on the backdrop.
    DrawCommand last = backdrop;
    last.color = {1, 1, 1, 1};
    // Without its top colour the last frame is plain white, which stands out against both the
    // backdrop and the green background if any of it is left.
    last.topColor.reset();
    DrawCommand disc;
    disc.kind = ShapeKind::Ellipse;
    disc.center = {270, 480};
    disc.size = {100, 100};
    disc.color = {0.9f, 0.8f, 0.1f, 0.7f};
    for (const Case& k : cases) {
        engine::DrawList previous;
        previous.Add(last);
        engine::DrawList frame;
        frame.Add(disc);  // hidden by the backdrop when it covers
        frame.Add(k.backdrop);
        frame.Add(disc);
        auto renderer = engine::CreateSdlSurfaceRenderer({540, 960});
        ASSERT_TRUE(renderer);
        renderer->Draw(previous, Color::Black());
        // Green differs from the black behind the last frame, so a background kept from that draw
        // would show as well.
        renderer->Draw(frame, Color{0, 0.5f, 0, 1});
        ASSERT_TRUE(renderer->SaveScreenshot(dir_ / "reused.png"));
        auto fresh = engine::CreateSdlSurfaceRenderer({540, 960});
        ASSERT_TRUE(fresh);
        fresh->Draw(frame, Color{0, 0.5f, 0, 1});
        ASSERT_TRUE(fresh->SaveScreenshot(dir_ / "fresh.png"));
        const Image reused = LoadRgba(dir_ / "reused.png");
        const Image wanted = LoadRgba(dir_ / "fresh.png");
        ASSERT_TRUE(reused && wanted);
        int differ = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                // Differences are counted and checked once, since a check for each of the 518400
                // pixels could flood the output.
                differ += At(*reused, x, y) == At(*wanted, x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(differ, 0) << k.name;
    }
}

TEST_F(SdlOutputTest, WindowInputBecomesScreenPixelsFromTheBottomLeft) {
    auto host = OpenOffscreenWindow();
    if (!host) {
        GTEST_SKIP() << "SDL cannot open a window here: " << SDL_GetError();
    }
    // SDL copies the event into its queue, so the one below can be reused at once; a result of 1
    // means it was really queued.
    const auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    // SDL_Event is a union, so it is cleared between kinds to keep fields of the last event from
    // being read as part of the next.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 40;
    push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;  // not held: no pointer move
    e.motion.x = 50;
    e.motion.y = 50;
    push(e);
    // A finger, and a second one that is ignored while the first is down.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window, from the top left: 0.5 * 540 = 270
    // across, and 960 - 0.25 * 960 = 720 up.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    // Only the id and x change here; the type and y stay those of the first finger.
    e.tfinger.fingerId = 2;
    e.tfinger.x = 0.1f;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    // These are the UTF-8 bytes of an a and an accented e, the latter two bytes long; the input
    // must report them as two code points, the second 0xE9.
    SDL_strlcpy(e.text.text, "a\xC3\xA9", sizeof(e.text.text));
    push(e);

    engine::RunOptions run;
    // The events are all queued before the run, so a single frame has to take them in, and its
    // samples can be checked together.
    run.maxFrames = 1;
    run.pace = false;
    ASSERT_TRUE(host->Run(engine(), run));

    const auto& input = engine().input();
    using engine::PointerPhase;
    const auto& samples = input.frameSamples();
    // Four are left of the six pointer events: the motion without a button and the second finger
    // give none. It is an assertion because the lines below index up to 3.
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0].phase, PointerPhase::Down);
    // A pointer's height is the screen's height less the window's y, 960 - 20 = 940, without the
    // extra one that At takes off to get a row.
    EXPECT_EQ(samples[0].position, (engine::Vector2{10, 940}));
    EXPECT_EQ(samples[1].phase, PointerPhase::Move);
    EXPECT_EQ(samples[1].position, (engine::Vector2{30, 920}));
    EXPECT_EQ(samples[2].phase, PointerPhase::Up);
    EXPECT_EQ(samples[3].phase, PointerPhase::Down);
    EXPECT_EQ(samples[3].position, (engine::Vector2{270, 720}));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Escape));
    EXPECT_EQ(input.typedText(), (std::vector<std::uint32_t>{'a', 0xE9}));
}

}  // namespace
