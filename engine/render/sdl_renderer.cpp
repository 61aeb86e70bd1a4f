/*
 * Draws sorted commands through SDL, into a window or an offscreen surface. When the target is
 * software with plain 32-bit pixels, shapes are written straight into its memory, and tiles that
 * did not change since the last frame are left alone; otherwise shapes become triangles or
 * rectangles handed to SDL. Text goes through SDL either way, as cached textures of single runs.
 * Since both ways of drawing meet in the same pixels, what SDL has queued must be flushed before
 * memory is written, and the surface unlocked before SDL draws again.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/render/lru_cache.h"
#include "engine/render/pixel_target.h"
#include "engine/render/render_world.h"
#include "engine/render/shape_batch.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/text_layout.h"
#include "engine/render/tile_changes.h"
#include "engine/render/ttf_fonts.h"

namespace engine {

namespace {

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct TextTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
};

// Rendered words are reused across frames: a frame of unchanged labels renders no glyphs.
constexpr std::size_t kMaxTextTextures = 1024;
// Counted in texture pixels, 8 * 1048576 = 8388608 in all, so a few huge words weigh as much as
// many small ones; the limit on entries holds beside it.
constexpr std::size_t kMaxTextPixels = 8u << 20;
constexpr std::size_t kMaxLayouts = 512;

// Also true for an empty string. Such runs need no texture: the layout has already placed the runs
// after them.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

SDL_Color ToSdl(Color c) {
    const Rgba8 v = Rgba8::From(c);
    return {v.r, v.g, v.b, v.a};
}

class SdlRenderer final : public Renderer {
  public:
    // The shape batch is set up from meshOptions_, which works because that member is declared
    // before shapes_; members are initialised in order of declaration, not in the order written
    // here.
    SdlRenderer(SDL_Window* window, SurfacePtr surface, RendererPtr renderer,
                const SdlRendererOptions& options)
        : window_(window),
          surface_(std::move(surface)),
          renderer_(std::move(renderer)),
          options_(options),
          shapes_(ShapeBatch::Options{
              options.antialias, meshOptions_.maxChord, ShapeBatch::Options{}.bandRows,
              options.drawThreads > 0 ? options.drawThreads : ShapeBatch::UsableThreads(kMaxDrawThreads)}) {
        fonts_ = detail::TtfFonts::Open(options_.font);
        // Without a font, sizes are still estimated so that layout works, but ForEachTextRun()
        // then visits nothing and labels stay invisible.
        measurer_ = fonts_ ? detail::MakeTextMeasurer(fonts_) : std::make_shared<ApproximateTextMeasurer>();
        Configure();
    }

    ~SdlRenderer() override {
        // Textures belong to the renderer and go before it.
        textures_.Clear();
    }

    [[nodiscard]] RendererKind kind() const override { return RendererKind::Sdl; }

    [[nodiscard]] std::string name() const override {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) {
            return "sdl";
        }
        return fmt::format("sdl/{}{}", info.name, surface_ ? " (surface)" : "");
    }

    [[nodiscard]] OutputSize outputSize() const override {
        OutputSize size;
        SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
        return size;
    }

    void Resize(OutputSize size) override {
        // Window renderers stop here, as do empty sizes and the size already in use, which would
        // cost the cached textures for nothing.
        if (!surface_ || size.width <= 0 || size.height <= 0 || size == outputSize()) {
            return;
        }
        // The new surface and renderer are both made before the old ones are touched, so a failure
        // at either step leaves the renderer drawing at its former size.
        SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) {
            Debug::LogError(fmt::format("Cannot resize the drawing surface: {}", SDL_GetError()));
            return;
        }
        RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            Debug::LogError(fmt::format("Cannot resize the drawing surface: {}", SDL_GetError()));
            return;
        }
        // The order matters: textures go before the renderer that made them, and the old renderer
        // goes before the surface it draws into. Laid out text does not depend on the renderer and
        // is kept.
        textures_.Clear();
        renderer_ = std::move(renderer);
        surface_ = std::move(surface);
        // The new surface holds nothing of the last frame, so no tile may be skipped on the
        // strength of it.
        changes_.Forget();
        Configure();
    }

    void Draw(const DrawList& frame, Color background) override {
        SDL_Renderer* r = renderer_.get();
        // Set before anything else, as ToTarget() and ClipRect() turn y over with it.
        height_ = static_cast<float>(outputSize().height);
        SDL_RenderSetClipRect(r, nullptr);
        // The remembered clip is dropped together with SDL's own; otherwise SetClip() could take a
        // first command with last frame's clip as already set and leave it unclipped.
        clip_.reset();
        clipRect_.reset();
        const std::vector<DrawCommand>& commands = frame.commands();
        const PixelTarget target = LockTarget();
        if (!target.valid()) {
            changes_.Forget();
            const SDL_Color bg = ToSdl(background);
            SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(r);
            for (const DrawCommand& c : commands) {
                SetClip(c.clip);
                if (c.kind == ShapeKind::Text) {
                    DrawText(c);
                } else {
                    AddShape(c);
                }
            }
            Flush();
            drawn_ = true;
            return;
        }
        // A backdrop over the whole target hides the clear and all drawn before it.
        const std::optional<std::size_t> cover = LastCover(commands, target.bounds());
        // Drawing starts at the covering command itself. From here on areas_ is indexed from
        // `first`, so command i has its area at i - first.
        const std::size_t first = cover.value_or(0);
        std::optional<Color> fill;
        if (!cover) {
            fill = background.WithAlpha(1);
        }
        FindChanges(commands, first, target, fill);
        // With a shape first, the fill is left to WriteShapes(), which lays it down along with the
        // first batch. With text first, or no commands at all, no batch would come before it, so
        // it is done here.
        if (fill && (first == commands.size() || commands[first].kind == ShapeKind::Text)) {
            // SDL's clear of a software target costs more than the rest of a busy frame.
            FillChangedTiles(target, *fill);
            fill.reset();
        }
        // The lock is given up before the loop because text is drawn by SDL; WriteShapes() takes
        // it again for each stretch of shapes.
        UnlockTarget();
        for (std::size_t i = first; i < commands.size();) {
            const DrawCommand& c = commands[i];
            if (c.kind != ShapeKind::Text) {
                i = WriteShapes(commands, first, i, fill);
                // The background belongs under the first stretch alone: laid again after a label,
                // it would wipe out what is already there.
                fill.reset();
                continue;
            }
            if (changes_.AreaChanged(areas_[i - first])) {
                SetClip(c.clip);
                DrawText(c);
            }
            ++i;
        }
        changes_.Commit();
        drawn_ = true;
    }

    void Present() override {
        // Presenting twice without a Draw() between shows an empty frame the second time, not the
        // earlier picture again.
        if (!drawn_) {
            Draw(DrawList{}, Color{24.0f / 255, 26.0f / 255, 38.0f / 255, 1});
        }
        if (surface_) {
            SDL_RenderFlush(renderer_.get());
        } else {
            SDL_RenderPresent(renderer_.get());
        }
        drawn_ = false;
    }

    bool SaveScreenshot(const std::filesystem::path& file) override {
        const OutputSize size = outputSize();
        SurfacePtr shot(
            SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
        // Pixels are read in the layout of the new surface, whatever the target's own format is,
        // so the PNG gets its channels in the right order.
        if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                          shot->pitch) != 0) {
            Debug::LogError(fmt::format("Cannot read the frame for {}: {}", file.string(), SDL_GetError()));
            return false;
        }
        if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
            Debug::LogError(fmt::format("Cannot write {}: {}", file.string(), IMG_GetError()));
            return false;
        }
        return true;
    }

    [[nodiscard]] std::shared_ptr<const TextMeasurer> textMeasurer() const override { return measurer_; }

  private:
    void Configure() {
        // Asked anew after a resize, since the blend mode belongs to the renderer object. The
        // zeroed info leaves software_ false if the query fails, which sends drawing down the way
        // that needs no pixel access.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_.get(), &info);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        antialias_ = options_.antialias;
        meshOptions_.feather = antialias_ ? 1.0f : 0.0f;
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    }

    // The last shape that paints every pixel of the target opaquely, if any.
    static std::optional<std::size_t> LastCover(const std::vector<DrawCommand>& commands,
                                                const PixelWindow& bounds) {
        const Rect all{0, 0, static_cast<float>(bounds.x1), static_cast<float>(bounds.y1)};
        // Walking from the end finds the topmost cover, which hides the most. The test lowers i
        // after comparing it, so index 0 is still looked at and an empty list ends at once.
        for (std::size_t i = commands.size(); i-- > 0;) {
            const DrawCommand& c = commands[i];
            // A clip must contain the whole target: one that cuts off even a strip leaves older
            // pixels showing there.
            if ((!c.clip || c.clip->Intersect(all) == all) && CoversOpaquely(c, bounds)) {
                return i;
            }
        }
        return std::nullopt;
    }

    // Screen px (y up) to the renderer's (y down).
    [[nodiscard]] SDL_FPoint ToTarget(Vector2 p) const { return {p.x, height_ - p.y}; }

    void SetClip(const std::optional<Rect>& clip) {
        if (clip == clip_) {
            return;
        }
        // The triangles gathered so far were meant for the old clip, and SDL applies the clip in
        // force when they are handed over.
        Flush();
        clip_ = clip;
        clipRect_ = ClipRect(clip);
        if (!clipRect_) {
            SDL_RenderSetClipRect(renderer_.get(), nullptr);
            return;
        }
        if (clipRect_->w == 0 || clipRect_->h == 0) {
            // An empty scissor would mean "no clip" to SDL; clip everything away instead.
            const SDL_Rect outside{-2, -2, 1, 1};
            SDL_RenderSetClipRect(renderer_.get(), &outside);
            return;
        }
        SDL_RenderSetClipRect(renderer_.get(), &*clipRect_);
    }

    // A clip in the target's whole pixels (y down), every pixel it touches included.
    [[nodiscard]] std::optional<SDL_Rect> ClipRect(const std::optional<Rect>& clip) const {
        if (!clip) {
            return std::nullopt;
        }
        // With height 100, a clip at x 10.5, y 20.25, 4 wide and 10 high gives columns 10 to 15
        // and rows floor(69.75) = 69 to ceil(79.75) = 80: a rectangle 5 wide and 11 high.
        const int x0 = static_cast<int>(std::floor(clip->x));
        const int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
        const int top = static_cast<int>(std::floor(height_ - (clip->y + clip->height)));
        const int bottom = static_cast<int>(std::ceil(height_ - clip->y));
        // A clip of negative size comes out as zero wide or high, which SetClip() handles as
        // letting nothing through.
        return SDL_Rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    }

    // The software target's pixels, locked, when shapes can be written into it directly; invalid
    // when not, as for accelerated renderers and pixel formats other than 8 bits a channel.
    PixelTarget LockTarget() {
        if (!software_) {
            return {};
        }
        SDL_Surface* surface = surface_ ? surface_.get() : SDL_GetWindowSurface(window_);
        if (surface == nullptr) {
            return {};
        }
        const SDL_PixelFormat& f = *surface->format;
        // No channel may lose bits, and the pitch must be whole pixels, since rows are stepped in
        // 32-bit units and not in bytes.
        if (f.BytesPerPixel != 4 || f.Rloss != 0 || f.Gloss != 0 || f.Bloss != 0 || surface->pitch % 4 != 0) {
            return {};
        }
        // Left in SDL's queue, earlier text or rectangles would land after the pixels written
        // directly and so cover shapes meant to lie above them.
        if (queued_) {
            // What SDL still holds for this frame must land first.
            SDL_RenderFlush(renderer_.get());
            queued_ = false;
        }
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            return {};
        }
        // Remembered even if this surface needs no locking; UnlockTarget() makes the same test, so
        // the two stay paired.
        locked_ = surface;
        return PixelTarget{static_cast<std::uint32_t*>(surface->pixels),
                           surface->w,
                           surface->h,
                           surface->pitch / 4,
                           f.Rshift,
                           f.Gshift,
                           f.Bshift};
    }

    void UnlockTarget() {
        if (locked_ != nullptr && SDL_MUSTLOCK(locked_)) {
            SDL_UnlockSurface(locked_);
        }
        locked_ = nullptr;
    }

    // The pixels a clip lets through, screen px (y up).
    [[nodiscard]] static PixelWindow ClipWindow(const PixelTarget& target,
                                                const std::optional<SDL_Rect>& clip) {
        PixelWindow window = target.bounds();
        if (clip) {
            const SDL_Rect& r = *clip;
            // SDL's rectangle counts from the top, the window from the bottom. In a target 100
            // high, a clip at y 69 and 11 high becomes rows 100 - 80 = 20 up to 100 - 69 = 31, the
            // end excluded.
            window = window.Intersect({r.x, target.height - (r.y + r.h), r.x + r.w, target.height - r.y});
        }
        return window;
    }

    void AddShape(const DrawCommand& c) {
        // Rectangles go to SDL at once, while the triangles below wait for Flush(). Both settings
        // hold from one Configure() to the next, so the two kinds do not mix within a frame and
        // their order is kept.
        if (software_ && !antialias_) {
            FillRects(c);
            return;
        }
        mesh_.Clear();
        BuildShapeMesh(c, meshOptions_, mesh_);
        // Each mesh counts its vertices from 0, so its indices move up by what is already queued:
        // after a shape of 4 vertices, the next one's index 0 becomes 4.
        const int base = static_cast<int>(vertices_.size());
        for (const MeshVertex& v : mesh_.vertices) {
            vertices_.push_back(
                SDL_Vertex{ToTarget(v.position), {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
        }
        for (const int i : mesh_.indices) {
            indices_.push_back(base + i);
        }
    }

    // The software rasteriser walks every triangle's bounding box and blends each through a
    // scratch surface, and SDL_FillRect pays a memory fence per row; rows of pixels written
    // straight into the target cost a fraction of either, and carry exact edge coverage. The
    // shapes from `from` up to the next text go in batches, each drawn band by band, in the bands
    // that change only; answers where they end.
    std::size_t WriteShapes(const std::vector<DrawCommand>& commands, std::size_t first, std::size_t from,
                            std::optional<Color> background) {
        const PixelTarget target = LockTarget();
        std::size_t i = from;
        const auto shape = [&] { return i < commands.size() && commands[i].kind != ShapeKind::Text; };
        if (!target.valid()) {
            // The surface locked at the start of the frame no longer does: draw as for any target.
            Debug::LogError("The drawing surface cannot be locked again; shapes are drawn through SDL");
            // SDL now draws into pixels whose changes were being tracked, so what is known of them
            // is dropped. The clip goes through SetClip() here, as SDL has to apply it.
            changes_.Forget();
            for (; shape(); ++i) {
                SetClip(commands[i].clip);
                AddShape(commands[i]);
            }
            Flush();
            return i;
        }
        shapes_.Begin(target);
        for (; shape(); ++i) {
            const DrawCommand& c = commands[i];
            // Skipping is sound because the area takes in each pixel the command may write; if
            // none of them changes, the last frame's pixels there already show it.
            if (!changes_.AreaChanged(areas_[i - first])) {
                continue;
            }
            shapes_.Add(c, ClipWindow(target, ClipRect(c.clip)));
            // A full batch is drawn in the middle of the stretch, and later batches go on top, so
            // the background goes with the first one only.
            if (shapes_.Full()) {
                shapes_.Draw(background, &changes_);
                background.reset();
            }
        }
        // Runs even if every shape was skipped, so that a background still pending is handed over
        // before the stretch ends.
        shapes_.Draw(background, &changes_);
        UnlockTarget();
        return i;
    }

    // The pixels a command may write: for text, its runs as drawn, turned any way about the
    // label's centre, and a few pixels more, as the software renderer rounds where they go.
    [[nodiscard]] PixelWindow AreaOf(const DrawCommand& c, const PixelTarget& target) {
        const PixelWindow clip = ClipWindow(target, ClipRect(c.clip));
        if (c.kind != ShapeKind::Text) {
            return ShapeReach(c, clip);
        }
        const SDL_FPoint pivot = ToTarget(c.center);
        // Starts below any distance, so that a label without a visible run is told apart from one
        // that has some.
        float reach = -1;
        ForEachTextRun(c, [&](const TextTexture&, const SDL_FRect& dst, Color) {
            for (const float x : {dst.x, dst.x + dst.w}) {
                for (const float y : {dst.y, dst.y + dst.h}) {
                    // The farthest corner from the pivot gives a circle that holds the label at
                    // any angle. Corners 30 px across and 40 px up from it give 50, then 53 with
                    // the margin; around a centre at (100, 50) that is x 47 to 154 and y -3 to
                    // 104, cut to the clip.
                    reach = std::max(reach, std::hypot(x - pivot.x, y - pivot.y));
                }
            }
        });
        if (reach < 0) {
            return {};  // draws nothing
        }
        reach += 3;
        // Written as a negated "less than" so that NaN fails it too. Such values, and those too
        // large to convert to int, fall back to the whole clip, which costs redrawing but misses
        // nothing.
        if (!(std::abs(c.center.x) + reach < 1.0e7f && std::abs(c.center.y) + reach < 1.0e7f)) {
            return clip;
        }
        return clip.Intersect({static_cast<int>(std::floor(c.center.x - reach)),
                               static_cast<int>(std::floor(c.center.y - reach)),
                               static_cast<int>(std::ceil(c.center.x + reach)) + 1,
                               static_cast<int>(std::ceil(c.center.y + reach)) + 1});
    }

    void FindChanges(const std::vector<DrawCommand>& commands, std::size_t first, const PixelTarget& target,
                     std::optional<Color> background) {
        // The address counts as well as the size and pitch: equal dimensions in other memory say
        // nothing about what that memory holds.
        const TargetLook look{target.pixels, target.width, target.height, target.pitch};
        // A window's back buffer need not hold the last frame once presented; a surface does.
        const bool kept = options_.keepUnchanged && surface_ && look == lastTarget_;
        changes_.Begin(target.width, target.height, background, kept);
        lastTarget_ = look;
        // Filled in step with the commands from `first` on, one entry each even for a command that
        // draws nothing, as Draw() and WriteShapes() look areas up by position. AreaChanged() is
        // asked only after Finish().
        areas_.clear();
        for (std::size_t i = first; i < commands.size(); ++i) {
            const DrawCommand& c = commands[i];
            areas_.push_back(AreaOf(c, target));
            changes_.Add(c, areas_.back(), c.kind == ShapeKind::Text);
        }
        changes_.Finish();
    }

    void FillChangedTiles(const PixelTarget& target, Color color) const {
        const int w = changes_.tileWidth();
        const int h = changes_.tileHeight();
        for (int r = 0; r < changes_.rows(); ++r) {
            for (int c = 0; c < changes_.columns(); ++c) {
                if (changes_.Changed(r, c)) {
                    // Tiles at the right and top edges may reach past the target; FillWindow()
                    // writes just the part inside it.
                    FillWindow(target, {c * w, r * h, (c + 1) * w, (r + 1) * h}, color);
                }
            }
        }
    }

    // Hard edges into a target of another pixel format.
    void FillRects(const DrawCommand& c) {
        spans_.clear();
        BuildShapeSpans(c, meshOptions_.maxChord, spans_);
        if (spans_.empty()) {
            return;
        }
        const SDL_Color color = ToSdl(c.color);
        rects_.clear();
        const int h = static_cast<int>(height_);
        for (const PixelSpan& span : spans_) {
            // Rows are turned over by starting at the span's upper end: with height 100, rows 20
            // to 31 begin at y 69 and are 11 high.
            rects_.push_back({span.x0, h - span.y1, span.x1 - span.x0, span.y1 - span.y0});
        }
        // Opaque colours overwrite, which spares the blend. The mode is put back afterwards
        // because triangles without a texture are drawn with it as well.
        SDL_SetRenderDrawBlendMode(renderer_.get(),
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
        SDL_RenderFillRects(renderer_.get(), rects_.data(), static_cast<int>(rects_.size()));
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
        queued_ = true;
    }

    void Flush() {
        // Safe to call with nothing gathered. Clearing keeps the vectors' memory for the next
        // shapes.
        if (!indices_.empty()) {
            SDL_RenderGeometry(renderer_.get(), nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
            queued_ = true;
        }
        vertices_.clear();
        indices_.clear();
    }

    const TextLayout& Layout(const DrawCommand& c) {
        const int px = FontPixelSize(c.fontSize);
        // Rounded to whole pixels, so widths of 199.6 and 200.2 share one layout. Without wrapping
        // the value is -1, and a width that rounds to 0 is not wrapped either.
        const int wrap = c.wrap && c.size.x > 0 ? static_cast<int>(std::lround(c.size.x)) : -1;
        std::string key = fmt::format("{}|{}|{}|", px, wrap, c.richText ? 1 : 0);
        // The text comes last, so a bar within it cannot be mistaken for a separator:
        // "24|200|1|a|b" can only mean the text "a|b".
        key += c.text;
        if (const TextLayout* hit = layouts_.Find(key)) {
            return *hit;
        }
        const std::optional<float> wrapWidth =
            wrap > 0 ? std::optional<float>(static_cast<float>(wrap)) : std::nullopt;
        return layouts_.Insert(key,
                               LayoutText(c.text, static_cast<float>(px), c.richText, wrapWidth, *fonts_));
    }

    const TextTexture* Texture(const std::string& text, int px, bool bold) {
        std::string key = fmt::format("{}|{}|", px, bold ? 'b' : 'r');
        key += text;
        if (const TextTexture* hit = textures_.Find(key)) {
            return hit;
        }
        TTF_Font* font = fonts_->Get(px, bold);
        if (font == nullptr) {
            // A failure is not cached: the run is left out and tried again the next time the label
            // is visited.
            return nullptr;
        }
        // Rendered in white because the colour is multiplied in when drawing. One texture thus
        // serves a word in all its colours, and the key needs no colour.
        const SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) {
            return nullptr;
        }
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
        if (!texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        const auto cost = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h);
        return &textures_.Insert(key, TextTexture{std::move(texture), surface->w, surface->h}, cost);
    }

    // Calls visit(texture, destination, colour) for each run of the label as it is drawn.
    template <class Visit>
    void ForEachTextRun(const DrawCommand& c, Visit&& visit) {
        // The font check guards Layout() and Texture(), which both use fonts_ without testing it.
        if (!fonts_ || c.text.empty() || c.color.a <= 0) {
            return;
        }
        // The reference stays in use through the loops, so a visitor must not lay out other text:
        // inserting a layout could push this one out of the cache.
        const TextLayout& layout = Layout(c);
        for (std::size_t line = 0; line < layout.lines.size(); ++line) {
            const Vector2 topLeft = LineTopLeft(layout, line, c.align, c.center, c.size);
            for (const LaidOutRun& run : layout.lines[line].runs) {
                if (IsBlank(run.text)) {
                    continue;
                }
                const TextTexture* t = Texture(run.text, layout.pixelSize, run.bold);
                if (t == nullptr) {
                    continue;
                }
                Color color = c.color;
                if (run.color) {
                    // A run's own colour replaces the label's, but fades with it: alpha 0.5 in a
                    // label of alpha 0.5 gives 0.25.
                    color = run.color->WithAlpha(run.color->a * c.color.a);
                }
                const SDL_FPoint at = ToTarget({topLeft.x + run.x, topLeft.y});
                // The texture is for use during the visit alone, as the next run's lookup may
                // insert another and evict it.
                visit(*t, SDL_FRect{at.x, at.y, static_cast<float>(t->width), static_cast<float>(t->height)},
                      color);
            }
        }
    }

    void DrawText(const DrawCommand& c) {
        // Shapes gathered before this label must reach SDL first, or they would be drawn over it.
        Flush();
        const SDL_FPoint pivot = ToTarget(c.center);
        ForEachTextRun(c, [&](const TextTexture& t, const SDL_FRect& dst, Color color) {
            const SDL_Color sc = ToSdl(color);
            // Set for each draw, since labels of other colours share the texture and leave their
            // own tint on it.
            SDL_SetTextureColorMod(t.texture.get(), sc.r, sc.g, sc.b);
            SDL_SetTextureAlphaMod(t.texture.get(), sc.a);
            queued_ = true;
            if (c.rotation == 0) {
                SDL_RenderCopyF(renderer_.get(), t.texture.get(), nullptr, &dst);
            } else {
                // Every run turns about the label's centre.
                const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
                // SDL turns clockwise for positive angles, hence the minus sign, and takes the
                // centre relative to the run's own top left corner, hence the subtraction above.
                SDL_RenderCopyExF(renderer_.get(), t.texture.get(), nullptr, &dst, -c.rotation, &centre,
                                  SDL_FLIP_NONE);
            }
        });
    }

    SDL_Window* window_;  // not owned; null when drawing into a surface
    SurfacePtr surface_;  // null when drawing into a window
    // Declared after the surface so that it is destroyed before it: a software renderer draws into
    // that surface.
    RendererPtr renderer_;
    SdlRendererOptions options_;
    ShapeMeshOptions meshOptions_;
    std::shared_ptr<detail::TtfFonts> fonts_;
    std::shared_ptr<const TextMeasurer> measurer_;
    LruCache<std::string, TextTexture> textures_{kMaxTextTextures, kMaxTextPixels};
    LruCache<std::string, TextLayout> layouts_{kMaxLayouts};

    // Room reused from shape to shape. The mesh, spans and rectangles are refilled for each one,
    // while vertices_ and indices_ add up until Flush().
    ShapeMesh mesh_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<PixelSpan> spans_;
    std::vector<SDL_Rect> rects_;
    ShapeBatch shapes_;
    // Tiles as tall as the batch's bands, and about as wide as the pieces that move on a board.
    TileChanges changes_{64, ShapeBatch::Options{}.bandRows};
    std::vector<PixelWindow> areas_;  // the pixels each command of the frame may write
    // The target the last frame was drawn into, to tell whether it still holds that frame.
    struct TargetLook {
        const std::uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        bool operator==(const TargetLook&) const = default;
    };
    TargetLook lastTarget_;
    // Set between LockTarget() and UnlockTarget(), null otherwise.
    SDL_Surface* locked_ = nullptr;
    bool queued_ = false;  // SDL holds drawing not yet in the target's pixels
    bool antialias_ = true;
    // The clip SDL was last given, kept so that commands sharing it stay in one batch of
    // triangles.
    std::optional<Rect> clip_;
    std::optional<SDL_Rect> clipRect_;  // clip_ in the target's pixels
    bool software_ = false;
    float height_ = 0;
    // True from a Draw() until the next Present().
    bool drawn_ = false;
};

}  // namespace

// The window is borrowed and must outlive the result. If acceleration is refused, the software
// renderer is tried with a warning; null comes back only when that fails too.
std::unique_ptr<Renderer> CreateSdlWindowRenderer(SDL_Window& window, const SdlRendererOptions& options) {
    RendererPtr renderer;
    if (options.accelerated) {
        renderer.reset(SDL_CreateRenderer(
            &window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
        if (!renderer) {
            Debug::LogWarning(
                fmt::format("No accelerated renderer ({}); drawing in software", SDL_GetError()));
        }
    }
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        Debug::LogError(fmt::format("Cannot draw into the window: {}", SDL_GetError()));
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(&window, nullptr, std::move(renderer), options);
}

std::unique_ptr<Renderer> CreateSdlSurfaceRenderer(OutputSize size, const SdlRendererOptions& options) {
    // Sides below 1 are raised to 1, so a size of 0 by 0 still gives a surface to draw into, which
    // Resize() can replace later.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.width), std::max(1, size.height),
                                                      32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Debug::LogError(fmt::format("Cannot make a drawing surface: {}", SDL_GetError()));
        return nullptr;
    }
    // Should this fail, the surface is freed on return. On success both move into the result,
    // which owns them from then on.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        Debug::LogError(fmt::format("Cannot draw into a surface: {}", SDL_GetError()));
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(nullptr, std::move(surface), std::move(renderer), options);
}

}  // namespace engine
