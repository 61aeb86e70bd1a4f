/*
 * Queues shapes as rows of coverage and blends them into a pixel target one horizontal band at a
 * time. Begin sets the target, Add works out each shape's coverage, extent and paint on the
 * calling thread, and Draw sorts the shapes into bands and empties the queue. Bands are handed out
 * through an atomic counter to the calling thread and any BandWorkers helpers. While bands are
 * drawn the batch's own state is only read, so the one lock needed is the one that starts and ends
 * a round.
 */
#include "engine/render/shape_batch.h"

#include "engine/render/tile_changes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// A batch is drawn once it holds this much coverage, so that a frame of many large shapes
// never holds all of theirs at once.
constexpr std::size_t kMaxBatchBytes = 32u << 20;
// Also keeps shape indices well within the 32 bits that bands_ stores them in.
constexpr std::size_t kMaxBatchShapes = 1u << 16;

std::size_t Bytes(const CoverageRows& rows) {
    return rows.runs.size() * sizeof(CoverageRun) + rows.cells.size() * sizeof(float);
}

bool Contains(const PixelWindow& outer, const PixelWindow& inner) {
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 && inner.y1 <= outer.y1;
}

}  // namespace

// The reach is half the diagonal, so it holds at any rotation. A 30 x 40 shape has a diagonal of
// 50, which gives 25 * 1.05 + 2 = 28.25; centred at x = 100 it spans columns 71 to 130.
PixelWindow ShapeReach(const DrawCommand& c, const PixelWindow& clip) {
    const float reach = std::hypot(c.size.x, c.size.y) * 0.5f * 1.05f + 2;
    const float x0 = std::floor(c.center.x - reach);
    const float x1 = std::ceil(c.center.x + reach) + 1;
    const float y0 = std::floor(c.center.y - reach);
    const float y1 = std::ceil(c.center.y + reach) + 1;
    // Written as a negated test because every comparison with a NaN is false, so a NaN lands here
    // and gets the whole clip.
    if (!(x0 <= x1 && y0 <= y1)) {
        return clip;
    }
    // Converting a float outside int's range is undefined, so huge or infinite bounds are clamped
    // first. Floats hold every whole number up to 2^24 exactly.
    constexpr float kFar = 1 << 24;
    const auto whole = [kFar](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    return clip.Intersect({whole(x0), whole(y0), whole(x1), whole(y1)});
}

// Threads that wait for a frame's bands and draw them alongside the thread that asks. The asking
// thread never waits for a helper that has not started: on a busy machine one may wake late, and
// then finds every band taken.
class BandWorkers {
  public:
    explicit BandWorkers(int helpers) {
        threads_.reserve(static_cast<std::size_t>(helpers));
        for (int i = 0; i < helpers; ++i) {
            threads_.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
        }
    }
    ~BandWorkers() {
        // All are asked to stop before the first is joined, so they wind down together; the joins
        // happen when threads_ is destroyed.
        for (std::jthread& t : threads_) {
            t.request_stop();
        }
        wake_.notify_all();
    }
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls work(i) once for each i in 0..count, on the helpers and on this thread; returns
    // when all calls have returned.
    void Run(std::size_t count, const std::function<void(std::size_t)>& work) {
        {
            // No helper can be inside Take here, since the last round waited for active_ to reach
            // 0, so resetting the counters cannot hand out an old round's index.
            const std::lock_guard lock(mutex_);
            work_ = &work;
            count_ = count;
            next_.store(0);
            finished_.store(0);
            ++round_;
        }
        wake_.notify_all();
        Take(work, count);
        std::unique_lock lock(mutex_);
        // Both conditions matter. The finished count says every call has returned; active_ == 0
        // says no helper still holds the pointer to `work`, which may die once this returns, or
        // can still draw from next_ after a later round resets it.
        done_.wait(lock, [&] { return finished_.load() == count && active_ == 0; });
        work_ = nullptr;
    }

  private:
    // Each fetch_add yields a different index, so no band is drawn twice. Every taker overshoots
    // once before it stops: with 3 bands and 2 takers next_ ends at 5.
    void Take(const std::function<void(std::size_t)>& work, std::size_t count) {
        for (std::size_t i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
            work(i);
            finished_.fetch_add(1);
        }
    }

    void Serve(const std::stop_token& stop) {
        std::size_t seen = 0;
        while (true) {
            const std::function<void(std::size_t)>* work = nullptr;
            std::size_t count = 0;
            {
                std::unique_lock lock(mutex_);
                // The wait gives false only when a stop is requested and no new round is pending.
                if (!wake_.wait(lock, stop, [&] { return round_ != seen; })) {
                    return;
                }
                seen = round_;
                if (work_ == nullptr) {
                    continue;  // woke after the round was over
                }
                work = work_;
                count = count_;
                // Counted under the same lock that read work_, so Run cannot see the round as over
                // between the two.
                ++active_;
            }
            Take(*work, count);
            const std::lock_guard lock(mutex_);
            --active_;
            done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* work_ = nullptr;  // while a round runs
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> finished_{0};
    std::size_t active_ = 0;  // helpers inside the round
    std::size_t round_ = 0;
    std::vector<std::jthread> threads_;  // last: they stop and join before the rest goes
};

ShapeBatch::ShapeBatch(Options options) : options_(options) {
    // The calling thread counts as one, so 4 threads means 3 helpers.
    if (options_.threads > 1) {
        workers_ = std::make_unique<BandWorkers>(options_.threads - 1);
    }
}

// Defined here, where BandWorkers is a complete type, as the unique_ptr needs to delete it.
ShapeBatch::~ShapeBatch() = default;

// hardware_concurrency may report 0, which the clamp raises to 1. On Linux the affinity mask
// replaces it: a process held to 2 of 8 cores gets 2 even when `most` is 4.
int ShapeBatch::UsableThreads(int most) {
    int usable = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        usable = CPU_COUNT(&set);
    }
#endif
    return std::clamp(usable, 1, std::max(most, 1));
}

void ShapeBatch::Begin(const PixelTarget& target) {
    target_ = target;
    shapes_.clear();
    localUsed_ = 0;
    bytes_ = 0;
}

// The reference holds only until local_ next grows, which is why shapes keep an index instead.
// Slots are reused with their buffers.
ShapeBatch::Local& ShapeBatch::NextLocal() {
    if (localUsed_ == local_.size()) {
        local_.emplace_back();
    }
    Local& local = local_[localUsed_++];
    local.rows.Clear();
    return local;
}

void ShapeBatch::Add(const DrawCommand& c, const PixelWindow& clip) {
    if (c.kind == ShapeKind::Text) {
        return;
    }
    Shape s;
    s.window = clip.Intersect(target_.bounds());
    s.paint = ShapePaint::Of(c);
    const PixelWindow reach = ShapeReach(c, s.window);
    if (reach.empty() || (s.paint.bottom.a <= 0 && s.paint.top.a <= 0)) {
        return;
    }
    s.x0 = reach.x0;
    s.x1 = reach.x1;
    s.spans = SpansCanBlend(s.paint);
    const CoverageRows* rows = nullptr;
    std::size_t bytes = 0;
    if (options_.antialias) {
        // Only soft-edged coverage is looked up in the cache; hard edges are scanned anew each
        // time.
        s.kept = cache_.Find(c, options_.maxChord);
        rows = s.kept.rows.get();
    }
    if (rows == nullptr) {
        // An empty kept.rows is how the code below and DrawShape tell that the shape's coverage is
        // in local_.
        s.kept = {};
        s.local = localUsed_;
        Local& own = NextLocal();
        if (options_.antialias) {
            BuildShapeCoverage(c, s.window, options_.maxChord, rasterizer_, own.rows);
        } else {
            spans_.clear();
            BuildShapeSpans(c, options_.maxChord, spans_);
            // Pieces of one shape share no pixel, so they may go in any order: from the bottom up.
            std::sort(spans_.begin(), spans_.end(),
                      [](const PixelSpan& a, const PixelSpan& b) { return a.y0 < b.y0; });
            for (const PixelSpan& span : spans_) {
                // A span over columns 10 to 20 and rows 5 to 8 becomes one run at y = 5, 3 rows
                // tall, with full coverage.
                own.rows.runs.push_back({span.y0, span.x0, span.x1, 1.0f, -1, span.y1 - span.y0});
            }
            // Sorted starts do not give sorted ends: a run over rows 0 to 10 may come before one
            // over rows 2 to 3.
            s.ordered = false;
        }
        if (s.spans) {
            own.spans.Assign(own.rows);
        }
        rows = &own.rows;
        bytes = Bytes(own.rows) + own.spans.spans.size() * sizeof(CoverageSpan) +
                own.spans.cells.size() * sizeof(float);
    } else {
        bytes = Bytes(*rows) + s.kept.spans->spans.size() * sizeof(CoverageSpan) +
                s.kept.spans->cells.size() * sizeof(float);
    }
    // Starts as an inverted range, so a shape without runs ends up with y0 >= y1 and is dropped
    // below.
    int y0 = s.window.y1;
    int y1 = s.window.y0;
    const int dy = s.kept.dy;
    if (s.ordered && !rows->runs.empty()) {
        y0 = rows->runs.front().y + dy;
        y1 = rows->runs.back().y + rows->runs.back().rows + dy;
    } else {
        for (const CoverageRun& run : rows->runs) {
            y0 = std::min(y0, run.y + dy);
            y1 = std::max(y1, run.y + run.rows + dy);
        }
    }
    s.y0 = std::max(y0, s.window.y0);
    s.y1 = std::min(y1, s.window.y1);
    if (s.y0 >= s.y1) {
        if (!s.kept.rows) {
            // The slot taken above is the newest one, so stepping back frees exactly that one.
            --localUsed_;
        }
        return;
    }
    if (const std::optional<PixelWindow> opaque = OpaqueArea(c)) {
        s.opaqueBox = true;
        s.cover = opaque->Intersect(s.window);
    }
    bytes_ += bytes;
    shapes_.push_back(std::move(s));
}

// Add does not check this itself; the caller asks between shapes, and the last one added may take
// the batch past the limit.
bool ShapeBatch::Full() const {
    return bytes_ >= kMaxBatchBytes || shapes_.size() >= kMaxBatchShapes;
}

void ShapeBatch::DrawShape(const Shape& s, const PixelWindow& band) const {
    const PixelWindow window = s.window.Intersect(band);
    const int dx = s.kept.dx;
    const int dy = s.kept.dy;
    // Rasterised rows rise in order, so the band's own are found by halving.
    const auto range = [&](const auto& items) {
        const auto begin = items.begin();
        const auto end = items.end();
        // The end of the range is halved for unordered shapes too, because their starts are
        // sorted. For a band of rows 64 to 128, a run starting at 62 with 4 rows is kept, one
        // ending at 63 is skipped, and one starting at 128 lies past the end.
        const auto last =
            std::partition_point(begin, end, [&](const auto& r) { return r.y + dy < window.y1; });
        const auto first =
            s.ordered ? std::partition_point(begin, last,
                                             [&](const auto& r) { return r.y + r.rows + dy <= window.y0; })
                      : begin;
        return std::pair{static_cast<std::size_t>(first - begin), static_cast<std::size_t>(last - begin)};
    };
    if (s.spans) {
        const CoverageSpans& spans = s.kept.spans ? *s.kept.spans : local_[s.local].spans;
        const auto [first, last] = range(spans.spans);
        BlendSpans(target_, spans, first, last, s.paint, window, dx, dy);
        return;
    }
    const CoverageRows& rows = s.kept.rows ? *s.kept.rows : local_[s.local].rows;
    const auto [first, last] = range(rows.runs);
    BlendCoverage(target_, rows, first, last, s.paint, s.window, window, dx, dy);
}

void ShapeBatch::DrawBand(std::size_t band, const PixelWindow& window,
                          std::optional<Color> background) const {
    const std::vector<std::uint32_t>& touching = bands_[band];
    // The last shape that hides the whole band hides the background and all drawn before it.
    std::size_t first = 0;
    // Searches from the top shape down, so the first hit hides the most. That shape is itself
    // still drawn, as the loop below starts at it.
    for (std::size_t i = touching.size(); i-- > 0;) {
        const Shape& s = shapes_[touching[i]];
        if (s.opaqueBox && s.x0 < window.x1 && s.x1 > window.x0 && Contains(s.cover, window)) {
            first = i;
            background.reset();
            break;
        }
    }
    if (background) {
        FillWindow(target_, window, *background);
    }
    for (std::size_t i = first; i < touching.size(); ++i) {
        const Shape& s = shapes_[touching[i]];
        // bands_ sorts shapes by rows alone, so columns are tested here; this saves most when the
        // window is a narrow stretch of changed tiles.
        if (s.x0 < window.x1 && s.x1 > window.x0) {
            DrawShape(s, window);
        }
    }
}

void ShapeBatch::DrawBandChanges(std::size_t band, const TileChanges* changes,
                                 std::optional<Color> background) const {
    const int rows = std::max(1, options_.bandRows);
    const int y = static_cast<int>(band) * rows;
    // The last band may be shorter: at a height of 1080 with 64 rows each, band 16 covers rows
    // 1024 to 1080.
    const PixelWindow whole{0, y, target_.width, std::min(y + rows, target_.height)};
    if (changes == nullptr) {
        DrawBand(band, whole, background);
        return;
    }
    // Each stretch of changed tiles on its own, the tiles between left as they are.
    const int row = static_cast<int>(band);
    const int width = changes->tileWidth();
    for (int c = 0; c < changes->columns();) {
        if (!changes->Changed(row, c)) {
            ++c;
            continue;
        }
        const int from = c;
        while (c < changes->columns() && changes->Changed(row, c)) {
            ++c;
        }
        // With tiles 64 wide, changed columns 2 and 3 become one window from x = 128 to 256. The
        // intersection trims a last tile that sticks out past the target.
        DrawBand(band, whole.Intersect({from * width, y, c * width, whole.y1}), background);
    }
}

void ShapeBatch::Draw(std::optional<Color> background, const TileChanges* changes) {
    // DrawBandChanges uses a band's index as its tile row, so both must have the same height and
    // the tile rows must reach the end of the target.
    if (changes != nullptr && (changes->tileHeight() != std::max(1, options_.bandRows) ||
                               changes->rows() * changes->tileHeight() < target_.height)) {
        changes = nullptr;  // tiles that are not these bands: every pixel is drawn
    }
    if (target_.valid() && (background || !shapes_.empty())) {
        const int rows = std::max(1, options_.bandRows);
        const auto count = static_cast<std::size_t>((target_.height + rows - 1) / rows);
        // Never shrinks, so the lists keep their room from one draw to the next; entries past
        // `count` are not read.
        if (bands_.size() < count) {
            bands_.resize(count);
        }
        for (std::size_t b = 0; b < count; ++b) {
            bands_[b].clear();
        }
        // Going through the shapes in order leaves each band's list in drawing order, which
        // blending depends on. With 64 rows per band, a shape over rows 60 to 130 goes into bands
        // 0, 1 and 2.
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            for (int b = shapes_[i].y0 / rows; b * rows < shapes_[i].y1; ++b) {
                bands_[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(i));
            }
        }
        // Capturing locals by reference works because Run returns only after every call has.
        const std::function<void(std::size_t)> band = [&](std::size_t b) {
            DrawBandChanges(b, changes, background);
        };
        if (workers_ && count > 1) {
            workers_->Run(count, band);
        } else {
            for (std::size_t b = 0; b < count; ++b) {
                band(b);
            }
        }
    }
    // Emptied even when nothing was drawn, so shapes queued for a target that is not valid do not
    // carry over.
    shapes_.clear();
    localUsed_ = 0;
    bytes_ = 0;
}

}  // namespace engine
