#include "tests/support/level_playthrough.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "game/board/board_entity.h"
#include "game/board/movable_tile_entity.h"
#include "support/board_session.h"

namespace test {

namespace {

using game::GridPos;
using game::LevelInfo;
using test::BoardSession;

constexpr int kColorSlots = game::kMaxLevelColors + 1;

// A tile as part rows: a part spanning both rows stands in both, a full-width part once.
struct Tile {
    std::int8_t rows = 0;  // 0: no tile
    std::array<std::int8_t, 2> count{};
    std::array<std::array<std::int8_t, 2>, 2> ids{};

    [[nodiscard]] bool Empty() const { return rows == 0; }
};

// From rows of parts (a layout, or a tile's parts), `id` giving a part's colour.
template <class Rows, class Id>
Tile ToTile(const Rows& rows, Id id) {
    Tile tile;
    tile.rows = static_cast<std::int8_t>(rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const auto& row = rows[y];
        if (row.size() == 2 && id(row[0]) == id(row[1])) {
            tile.count[y] = 1;
            tile.ids[y][0] = static_cast<std::int8_t>(id(row[0]));
            continue;
        }
        tile.count[y] = static_cast<std::int8_t>(row.size());
        for (std::size_t x = 0; x < row.size(); ++x) {
            tile.ids[y][x] = static_cast<std::int8_t>(id(row[x]));
        }
    }
    return tile;
}

Tile ToTile(const game::TileEntity& tile) {
    return ToTile(tile.GetBlomps(), [](const game::BlompEntity* part) { return part->GetId(); });
}

// A tile of one row: one part, or two halves side by side.
Tile RowTile(int left, int right) {
    Tile tile;
    tile.rows = 1;
    tile.count[0] = static_cast<std::int8_t>(left == right ? 1 : 2);
    tile.ids[0][0] = static_cast<std::int8_t>(left);
    if (left != right) {
        tile.ids[0][1] = static_cast<std::int8_t>(right);
    }
    return tile;
}

// A tray figure as the model drops it: one tile, or a second beside or above the first.
struct Figure {
    int count = 0;
    std::array<GridPos, 2> offsets{};
    std::array<Tile, 2> tiles{};
    // Each tile's colours along each side, by the index of the direction.
    std::array<std::array<std::uint32_t, 4>, 2> sides{};
};

enum class State : std::uint8_t { Empty, Locked, Rewarded, Chained, Free, Filled, Frozen };

struct Cell {
    State state = State::Empty;
    Tile tile;       // the tile, or the one under a chain or the ice
    int param = 0;   // ice: removals left; lock: parts to collect; chain: colour
    int param2 = 0;  // chain: parts of its colour left
};

struct Span {
    float start;
    float end;
    int color;
};

// The parts of a tile along one side, as spans of that side.
int SideSpans(const Tile& t, int dx, int dy, std::array<Span, 2>& out) {
    if (dx != 0) {
        for (int k = 0; k < t.rows; ++k) {
            const int index = dx > 0 ? t.count[k] - 1 : 0;
            out[k] = {static_cast<float>(k) / t.rows, static_cast<float>(k + 1) / t.rows, t.ids[k][index]};
        }
        return t.rows;
    }
    const int row = dy > 0 ? t.rows - 1 : 0;
    const int n = t.count[row];
    for (int j = 0; j < n; ++j) {
        out[j] = {static_cast<float>(j) / n, static_cast<float>(j + 1) / n, t.ids[row][j]};
    }
    return n;
}

// The colours of a tile's parts along one side, as a bit each.
std::uint32_t SideColors(const Tile& t, int dx, int dy) {
    std::uint32_t colors = 0;
    if (t.Empty()) {
        // A tile whose parts have not popped in yet, as at the level's start.
        return colors;
    }
    if (dx != 0) {
        for (int k = 0; k < t.rows; ++k) {
            colors |= 1u << t.ids[k][dx > 0 ? t.count[k] - 1 : 0];
        }
        return colors;
    }
    const int row = dy > 0 ? t.rows - 1 : 0;
    for (int j = 0; j < t.count[row]; ++j) {
        colors |= 1u << t.ids[row][j];
    }
    return colors;
}

// Whether tiles `a` and `b`, `b` lying (dx, dy) from `a`, meet in one colour along a real length
// of their shared edge; `meet` is told each colour that does. Callers first see that the sides
// share a colour at all, which most pairs do not.
template <class Meet>
bool Touch(const Tile& a, const Tile& b, int dx, int dy, Meet&& meet) {
    std::array<Span, 2> sa{};
    std::array<Span, 2> sb{};
    const int na = SideSpans(a, dx, dy, sa);
    const int nb = SideSpans(b, -dx, -dy, sb);
    bool any = false;
    for (std::size_t p = 0; p < static_cast<std::size_t>(na); ++p) {
        for (std::size_t q = 0; q < static_cast<std::size_t>(nb); ++q) {
            if (sa[p].color == sb[q].color &&
                std::min(sa[p].end, sb[q].end) - std::max(sa[p].start, sb[q].start) > 1e-3f) {
                meet(sa[p].color);
                any = true;
            }
        }
    }
    return any;
}

bool Touch(const Tile& a, const Tile& b, int dx, int dy) {
    return Touch(a, b, dx, dy, [](int /*color*/) {});
}

// Removes the parts of the colours given as a bit each and lets the rest grow to fill the tile.
Tile RemoveParts(const Tile& t, std::uint32_t removed) {
    Tile out;
    for (int y = 0; y < t.rows; ++y) {
        std::int8_t n = 0;
        for (int x = 0; x < t.count[y]; ++x) {
            if (((removed >> t.ids[y][x]) & 1u) == 0) {
                out.ids[out.rows][n++] = t.ids[y][x];
            }
        }
        if (n > 0) {
            out.count[out.rows] = n;
            ++out.rows;
        }
    }
    if (out.rows == 0) {
        return out;
    }
    std::uint32_t seen = 0;
    for (int y = 0; y < out.rows; ++y) {
        for (int x = 0; x < out.count[y]; ++x) {
            seen |= 1u << out.ids[y][x];
        }
    }
    const int unique = std::popcount(seen);
    if (unique == 1) {
        return RowTile(out.ids[0][0], out.ids[0][0]);
    }
    if (unique == 2 && out.rows == 2 && out.count[0] + out.count[1] == 3) {
        // A column part and one other: they become the two full-height halves.
        const int wide = out.count[0] == 2 ? 0 : 1;
        const int column = out.ids[1 - wide][0];
        const int other = out.ids[wide][0] == column ? out.ids[wide][1] : out.ids[wide][0];
        return out.ids[wide][0] == column ? RowTile(column, other) : RowTile(other, column);
    }
    return out;
}

struct Outcome {
    int collected = 0;
    int frozenHits = 0;
};

constexpr std::array<std::pair<int, int>, 4> kDirections = {{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

constexpr std::size_t Opposite(std::size_t direction) {
    return (direction + 2) % kDirections.size();
}

// Up or right: a pair of cells is compared from its lower cell along one of these.
constexpr bool Forward(std::size_t direction) {
    return direction >= 2;
}

// The colours a tile shows along each side, by the index of the direction.
std::array<std::uint32_t, 4> SidesOf(const Tile& tile) {
    std::array<std::uint32_t, 4> sides{};
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        sides[d] = SideColors(tile, kDirections[d].first, kDirections[d].second);
    }
    return sides;
}

// The cells of a board of one size, each with its neighbours by the index of the direction
// (-1 off the board).
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 4>> neighbours;

    Grid(int w, int h) : width(w), height(h), neighbours(static_cast<std::size_t>(w * h)) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (std::size_t d = 0; d < kDirections.size(); ++d) {
                    const int nx = x + kDirections[d].first;
                    const int ny = y + kDirections[d].second;
                    neighbours[static_cast<std::size_t>(y * w + x)][d] =
                        nx >= 0 && ny >= 0 && nx < w && ny < h ? ny * w + nx : -1;
                }
            }
        }
    }
};

// The working lists of a drop tried on the model, kept by the player so that trying one
// allocates nothing.
struct Scratch {
    std::vector<int> changed;  // cells whose state or tile the drop changed
    std::vector<int> dirty;    // cells whose pairs the next step compares
    std::vector<int> next;
    std::vector<int> marked;
    std::vector<int> emptied;
    std::vector<std::uint32_t> marks;   // by cell: the colours a step takes off; all 0 between steps
    std::vector<std::uint32_t> stamps;  // by cell: the last count of `stamp` that listed it
    std::uint32_t stamp = 0;
};

// The plain model of the board. A candidate drop is tried on a copy; since the board it starts
// from holds no merge, only pairs beside a changed cell can merge, so a step looks there alone,
// and the free cells and openings are counted again only around the cells a drop changed.
class Sim {
  public:
    Sim() = default;
    // The board as it stands, with what is left of the targets; `grid` is of the board's size
    // and outlives the model and its copies.
    Sim(const Grid& grid, const game::BoardEntity& board, const game::LevelCompletionWatcher& watcher,
        int collected)
        : grid_(&grid), width_(grid.width), height_(grid.height), collectedTotal_(collected) {
        cells_.resize(static_cast<std::size_t>(width_ * height_));
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const auto& state = board.TryGetCell(x, y)->GetState();
                Cell& cell = At(x, y);
                const game::TileEntity* tile = nullptr;
                if (state.IsEmpty()) {
                    cell.state = State::Empty;
                } else if (state.IsLocked()) {
                    cell.state = State::Locked;
                    cell.param = state.GetLockedTile()->Amount();
                } else if (state.IsRewarded()) {
                    cell.state = State::Rewarded;
                } else if (state.IsChained()) {
                    cell.state = State::Chained;
                    cell.param = state.GetChainedTile()->ColorId();
                    cell.param2 = state.GetChainedTile()->Left();
                    tile = state.GetTileUnderChain();
                } else if (state.IsFrozen()) {
                    cell.state = State::Frozen;
                    cell.param = state.GetSpecialTile()->HitsLeft();
                    tile = state.GetTileUnderFrozen();
                } else if (state.IsFilled()) {
                    cell.state = State::Filled;
                    tile = state.GetTile();
                } else {
                    cell.state = State::Free;
                }
                if (tile != nullptr) {
                    cell.tile = ToTile(*tile);
                }
            }
        }
        sides_.resize(cells_.size());
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            SetTile(i, cells_[i].tile);
        }
        for (const auto& [colorId, amount] : watcher.GetRemainingTargetsInfo()) {
            targets_[colorId + 1] += amount;
        }
        frozenLeft_ = watcher.FrozenBlocksRemaining();
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            const State state = cells_[i].state;
            free_ += state == State::Free ? 1 : 0;
            if (state == State::Locked || state == State::Chained) {
                covered_.push_back(static_cast<int>(i));
            }
        }
        // The model may see a merge the game did not make: its cells take part in the first step.
        for (std::size_t a = 0; a < cells_.size(); ++a) {
            for (const std::size_t d : {std::size_t{2}, std::size_t{3}}) {
                const int b = Neighbour(static_cast<int>(a), d);
                if (b >= 0 && cells_[a].state == State::Filled &&
                    cells_[static_cast<std::size_t>(b)].state == State::Filled &&
                    (sides_[a][d] & sides_[static_cast<std::size_t>(b)][Opposite(d)]) != 0 &&
                    Touch(cells_[a].tile, cells_[static_cast<std::size_t>(b)].tile, kDirections[d].first,
                          kDirections[d].second)) {
                    pending_.push_back(static_cast<int>(a));
                    pending_.push_back(b);
                }
            }
        }
    }

    [[nodiscard]] bool Won() const {
        for (const int left : targets_) {
            if (left > 0) {
                return false;
            }
        }
        return frozenLeft_ <= 0;
    }

    [[nodiscard]] int TargetsLeft() const {
        int left = frozenLeft_ > 0 ? frozenLeft_ : 0;
        for (const int t : targets_) {
            left += t > 0 ? t : 0;
        }
        return left;
    }

    [[nodiscard]] bool Fits(const Figure& figure, int x, int y) const {
        for (int k = 0; k < figure.count; ++k) {
            const GridPos at = figure.offsets[static_cast<std::size_t>(k)];
            const Cell* cell = TryAt(x + at.x, y + at.y);
            if (cell == nullptr || cell->state != State::Free) {
                return false;
            }
        }
        return true;
    }

    [[nodiscard]] const Grid& GetGrid() const { return *grid_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] int FreeCells() const { return free_; }
    [[nodiscard]] bool IsFree(int i) const {
        return cells_[static_cast<std::size_t>(i)].state == State::Free;
    }

    // Drops the figure and runs the merges out; the cells it changed are left in the scratch.
    Outcome Place(const Figure& figure, int x, int y, Scratch& scratch) {
        scratch.changed.clear();
        scratch.dirty.clear();
        if (scratch.marks.size() != cells_.size()) {
            scratch.marks.assign(cells_.size(), 0);
            scratch.stamps.assign(cells_.size(), 0);
        }
        for (int k = 0; k < figure.count; ++k) {
            const GridPos at = figure.offsets[static_cast<std::size_t>(k)];
            const int i = Index(x + at.x, y + at.y);
            SetState(i, State::Filled);
            SetTile(static_cast<std::size_t>(i), figure.tiles[static_cast<std::size_t>(k)]);
            scratch.changed.push_back(i);
            scratch.dirty.push_back(i);
        }
        // Merges the model sees on the board as it stands come about in the first step too.
        scratch.dirty.insert(scratch.dirty.end(), pending_.begin(), pending_.end());
        return Cascade(scratch);
    }

    // The colours the filled neighbours of a cell show it.
    [[nodiscard]] std::uint32_t FacingColors(int i) const {
        std::uint32_t colors = 0;
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const int n = Neighbour(i, d);
            if (n >= 0 && cells_[static_cast<std::size_t>(n)].state == State::Filled) {
                colors |= sides_[static_cast<std::size_t>(n)][Opposite(d)];
            }
        }
        return colors;
    }

    // The openings of one cell: the colours its filled neighbours show it, if it is free.
    [[nodiscard]] int OpeningsAt(int i) const {
        return cells_[static_cast<std::size_t>(i)].state == State::Free ? std::popcount(FacingColors(i)) : 0;
    }

    // The colours a cell's tile (covered or not) shows along each side, by the index of the
    // direction.
    [[nodiscard]] const std::array<std::uint32_t, 4>& Sides(std::size_t i) const { return sides_[i]; }

    // Whether the model sees no merge on the board as it stands.
    [[nodiscard]] bool Settled() const { return pending_.empty(); }
    // The tile of a filled cell, else none.
    [[nodiscard]] const Tile* FilledTile(int i) const {
        const Cell& cell = cells_[static_cast<std::size_t>(i)];
        return cell.state == State::Filled ? &cell.tile : nullptr;
    }

    // The cells whose openings the last drop can have moved: those it changed and their
    // neighbours, each once.
    void AroundChanged(Scratch& scratch, std::vector<int>& out) const {
        out.clear();
        const std::uint32_t stamp = ++scratch.stamp;
        const auto add = [&](int i) {
            if (std::exchange(scratch.stamps[static_cast<std::size_t>(i)], stamp) != stamp) {
                out.push_back(i);
            }
        };
        for (const int i : scratch.changed) {
            add(i);
            for (const int n : grid_->neighbours[static_cast<std::size_t>(i)]) {
                if (n >= 0) {
                    add(n);
                }
            }
        }
    }

  private:
    [[nodiscard]] int Index(int x, int y) const { return y * width_ + x; }
    Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(Index(x, y))]; }
    [[nodiscard]] const Cell& At(int x, int y) const { return cells_[static_cast<std::size_t>(Index(x, y))]; }
    [[nodiscard]] int Neighbour(int i, std::size_t direction) const {
        return grid_->neighbours[static_cast<std::size_t>(i)][direction];
    }
    [[nodiscard]] const Cell* TryAt(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? nullptr : &At(x, y);
    }

    void SetTile(std::size_t i, const Tile& tile) {
        cells_[i].tile = tile;
        sides_[i] = SidesOf(tile);
    }

    void SetState(int i, State state) {
        Cell& cell = cells_[static_cast<std::size_t>(i)];
        free_ += (state == State::Free ? 1 : 0) - (cell.state == State::Free ? 1 : 0);
        cell.state = state;
    }

    void Collect(int color, Outcome& outcome) {
        ++outcome.collected;
        ++collectedTotal_;
        if (targets_[color + 1] > 0) {
            --targets_[color + 1];
        } else if (targets_[0] > 0) {
            --targets_[0];
        }
        for (const int i : covered_) {
            Cell& cell = cells_[static_cast<std::size_t>(i)];
            if (cell.state == State::Chained && cell.param == color && cell.param2 > 0) {
                --cell.param2;
            }
        }
    }

    // Marks the colours that meet along an edge of two filled cells, one of them in `around`;
    // whether any did. `marked` lists the marked cells once each.
    bool MarkMerges(const std::vector<int>& around, std::vector<std::uint32_t>& marks,
                    std::vector<int>& marked) const {
        bool any = false;
        const auto mark = [&](int i, int color) {
            std::uint32_t& m = marks[static_cast<std::size_t>(i)];
            if (m == 0) {
                marked.push_back(i);
            }
            m |= 1u << color;
        };
        for (const int i : around) {
            if (cells_[static_cast<std::size_t>(i)].state != State::Filled) {
                continue;
            }
            for (std::size_t d = 0; d < kDirections.size(); ++d) {
                const int n = Neighbour(i, d);
                if (n < 0) {
                    continue;
                }
                // Each pair is compared the one way round, lower cell first.
                const int a = Forward(d) ? i : n;
                const int b = Forward(d) ? n : i;
                const std::size_t up = Forward(d) ? d : Opposite(d);
                const Cell& ca = cells_[static_cast<std::size_t>(a)];
                const Cell& cb = cells_[static_cast<std::size_t>(b)];
                if (ca.state == State::Filled && cb.state == State::Filled &&
                    (sides_[static_cast<std::size_t>(a)][up] &
                     sides_[static_cast<std::size_t>(b)][Opposite(up)]) != 0) {
                    any |= Touch(ca.tile, cb.tile, kDirections[up].first, kDirections[up].second,
                                 [&](int color) {
                                     mark(a, color);
                                     mark(b, color);
                                 });
                }
            }
        }
        return any;
    }

    // The merges' steps until none is left. The order the marked cells go in does not matter:
    // each colour's collected parts meet its own target first whatever the order.
    Outcome Cascade(Scratch& scratch) {
        Outcome outcome;
        while (true) {
            scratch.marked.clear();
            if (!MarkMerges(scratch.dirty, scratch.marks, scratch.marked)) {
                pending_.clear();
                return outcome;
            }
            scratch.emptied.clear();
            scratch.next.clear();
            for (const int i : scratch.marked) {
                Cell& cell = cells_[static_cast<std::size_t>(i)];
                const std::uint32_t removed = std::exchange(scratch.marks[static_cast<std::size_t>(i)], 0);
                for (std::uint32_t left = removed; left != 0; left &= left - 1) {
                    Collect(std::countr_zero(left), outcome);
                }
                SetTile(static_cast<std::size_t>(i), RemoveParts(cell.tile, removed));
                scratch.changed.push_back(i);
                if (cell.tile.Empty()) {
                    SetState(i, State::Free);
                    scratch.emptied.push_back(i);
                } else {
                    scratch.next.push_back(i);
                }
            }
            for (const int i : scratch.emptied) {
                for (const int ni : grid_->neighbours[static_cast<std::size_t>(i)]) {
                    if (ni < 0) {
                        continue;
                    }
                    Cell& n = cells_[static_cast<std::size_t>(ni)];
                    if (n.state == State::Frozen) {
                        ++outcome.frozenHits;
                        if (--n.param <= 0) {
                            --frozenLeft_;
                            Uncover(ni, scratch);
                        }
                    }
                }
            }
            for (const int i : covered_) {
                const Cell& cell = cells_[static_cast<std::size_t>(i)];
                if (cell.state == State::Locked && collectedTotal_ >= cell.param) {
                    SetState(i, State::Free);
                    scratch.changed.push_back(i);
                } else if (cell.state == State::Chained && cell.param2 <= 0) {
                    Uncover(i, scratch);
                }
            }
            scratch.dirty.swap(scratch.next);
        }
    }

    // A cover off a cell: the tile under it takes part in the merges from the next step.
    void Uncover(int i, Scratch& scratch) {
        const bool empty = cells_[static_cast<std::size_t>(i)].tile.Empty();
        SetState(i, empty ? State::Free : State::Filled);
        scratch.changed.push_back(i);
        if (!empty) {
            scratch.next.push_back(i);
        }
    }

    const Grid* grid_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::array<std::uint32_t, 4>> sides_;  // by cell, see Sides
    std::array<int, kColorSlots> targets_{};           // by colour + 1; [0] any colour
    int frozenLeft_ = 0;
    int collectedTotal_ = 0;
    int free_ = 0;
    // Cells of merges the model sees before the next drop.
    std::vector<int> pending_;
    // Locked and chained cells, which a collected part may open.
    std::vector<int> covered_;
};

// The platform's random source for the good tiles, seeded so a run repeats.
class SeededSource final : public game::RandomSource {
  public:
    explicit SeededSource(unsigned seed) : rng_(seed) {}
    float Value() override { return std::uniform_real_distribution<float>(0, 1)(rng_); }
    int Range(int minInclusive, int maxExclusive) override {
        return maxExclusive <= minInclusive
                   ? minInclusive
                   : std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
    }

  private:
    std::mt19937 rng_;
};

// A tray figure as the model lays it out: the second tile of two above the first when they
// stand in a column, else to its right.
Figure FigureOf(const game::MovableTileEntity& entity) {
    const auto& linked = entity.GetTileEntities();
    Figure figure;
    figure.count = linked.size() == 1 ? 1 : 2;
    figure.tiles[0] = ToTile(*linked[0].TileEntity);
    if (figure.count == 2) {
        figure.tiles[1] = ToTile(*linked[1].TileEntity);
        figure.offsets[1] = linked[0].NextTileDirection.y != 0 ? GridPos{0, 1} : GridPos{1, 0};
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(figure.count); ++k) {
        figure.sides[k] = SidesOf(figure.tiles[k]);
    }
    return figure;
}

// A drop the player weighs: its score, and where it goes.
struct Candidate {
    double score = 0;
    int slot = -1;
    GridPos cell;
};

// What the player reads off a board once before trying drops on it: the openings of each cell
// and their sum, the colours each cell's filled neighbours show it and each filled cell shows
// along its sides.
class Reading {
  public:
    void Read(const Sim& sim) {
        sim_ = &sim;
        width_ = sim.Width();
        won_ = sim.Won();
        targetsLeft_ = sim.TargetsLeft();
        const auto cells = static_cast<std::size_t>(sim.Width() * sim.Height());
        facing_.resize(cells);
        openings_.resize(cells);
        sides_.resize(cells);
        for (std::size_t i = 0; i < cells; ++i) {
            sides_[i] = sim.FilledTile(static_cast<int>(i)) != nullptr ? sim.Sides(i)
                                                                       : std::array<std::uint32_t, 4>{};
        }
        total_ = 0;
        for (std::size_t i = 0; i < cells; ++i) {
            facing_[i] = 0;
            for (std::size_t d = 0; d < kDirections.size(); ++d) {
                const int n = Neighbour(i, d);
                facing_[i] |= n >= 0 ? sides_[static_cast<std::size_t>(n)][Opposite(d)] : 0;
            }
            openings_[i] = sim.IsFree(static_cast<int>(i)) ? std::popcount(facing_[i]) : 0;
            total_ += openings_[i];
        }
    }

    [[nodiscard]] bool Won() const { return won_; }
    [[nodiscard]] int TargetsLeft() const { return targetsLeft_; }
    [[nodiscard]] int Total() const { return total_; }
    [[nodiscard]] int At(int i) const { return openings_[static_cast<std::size_t>(i)]; }

    // The board's openings after the drop if it merges nothing, else none: what Sim::Place and
    // Sim::AroundChanged give for such a drop, without making it.
    [[nodiscard]] std::optional<int> Quiet(const Figure& figure, int x, int y) const {
        if (!sim_->Settled()) {
            return std::nullopt;
        }
        std::array<int, 2> at{-1, -1};
        for (int k = 0; k < figure.count; ++k) {
            const GridPos offset = figure.offsets[static_cast<std::size_t>(k)];
            at[static_cast<std::size_t>(k)] = (y + offset.y) * width_ + x + offset.x;
        }
        int total = total_;
        for (std::size_t k = 0; k < static_cast<std::size_t>(figure.count); ++k) {
            const auto i = static_cast<std::size_t>(at[k]);
            const Tile& tile = figure.tiles[k];
            total -= openings_[i];
            for (std::size_t d = 0; d < kDirections.size(); ++d) {
                const int n = Neighbour(i, d);
                if (n < 0) {
                    continue;
                }
                const auto [dx, dy] = kDirections[d];
                const bool forward = Forward(d);
                const std::uint32_t side = figure.sides[k][d];
                if (n == at[0] || n == at[1]) {
                    // The figure's own two tiles, compared once.
                    const std::size_t other = n == at[0] ? 0 : 1;
                    if (forward && (side & figure.sides[other][Opposite(d)]) != 0 &&
                        Touch(tile, figure.tiles[other], dx, dy)) {
                        return std::nullopt;
                    }
                    continue;
                }
                const auto ni = static_cast<std::size_t>(n);
                if (sides_[ni][Opposite(d)] != 0) {
                    const Tile& filled = *sim_->FilledTile(n);
                    if ((side & sides_[ni][Opposite(d)]) != 0 &&
                        (forward ? Touch(tile, filled, dx, dy) : Touch(filled, tile, -dx, -dy))) {
                        return std::nullopt;
                    }
                } else if (sim_->IsFree(n)) {
                    // Two cells side by side have no neighbour in common.
                    total += std::popcount(facing_[ni] | side) - openings_[ni];
                }
            }
        }
        return total;
    }

  private:
    [[nodiscard]] int Neighbour(std::size_t i, std::size_t direction) const {
        return sim_->GetGrid().neighbours[i][direction];
    }

    const Sim* sim_ = nullptr;
    int width_ = 0;
    bool won_ = false;
    int targetsLeft_ = 0;
    std::vector<std::uint32_t> facing_;
    std::vector<int> openings_;
    std::vector<std::array<std::uint32_t, 4>> sides_;
    int total_ = 0;
};

// The score of a drop one move ahead: targets met, parts collected, ice hit, room left and
// merges offered next.
double Combine(int targetsMet, const Outcome& outcome, int freeCells, int openings, bool won) {
    double score = 10.0 * targetsMet + 2.0 * outcome.collected + 3.0 * outcome.frozenHits + 0.6 * freeCells +
                   0.4 * openings;
    if (won) {
        score += 1e6;
    }
    return score;
}

// Uniform noise in [0, span) from two 32-bit words of the generator, as the standard library's
// uniform_real_distribution<double> makes it, without the logarithm that costs it each draw.
class Noise {
  public:
    Noise(unsigned seed, double span) : rng_(seed), span_(span) {}

    double operator()() {
        constexpr double kWord = 4294967296.0;
        double sum = static_cast<double>(rng_());
        sum += static_cast<double>(rng_()) * kWord;
        double unit = sum / (kWord * kWord);
        if (unit >= 1) {
            unit = std::nextafter(1.0, 0.0);
        }
        return unit * span_ + 0.0;
    }

  private:
    std::mt19937 rng_;
    double span_;
};

// What a careful player charges for a drop after which no other tray figure fits.
constexpr double kNoRoomCost = 500;

class Player {
  public:
    Player(int width, int height, const PlayOptions& options)
        : width_(width), height_(height), options_(options), noise_(options.botSeed, options.noise) {}

    // The drop to make with the figures in the tray; no slot when none fits.
    Candidate Choose(const Sim& sim, const std::vector<std::optional<Figure>>& tray) {
        candidates_.clear();
        reading_.Read(sim);
        legal_.clear();
        for (std::size_t slot = 0; slot < tray.size(); ++slot) {
            if (!tray[slot]) {
                continue;
            }
            for (int y = 0; y < height_; ++y) {
                for (int x = 0; x < width_; ++x) {
                    if (sim.Fits(*tray[slot], x, y)) {
                        legal_.push_back({0, static_cast<int>(slot), {x, y}});
                    }
                }
            }
        }
        Candidate best{-1e18, -1, {}};
        for (const Candidate& drop : legal_) {
            double score =
                Score(sim, reading_, trial_, *tray[static_cast<std::size_t>(drop.slot)], drop.cell);
            score += noise_();
            const Candidate candidate{score, drop.slot, drop.cell};
            if (score > best.score) {
                best = candidate;
            }
            if (options_.lookahead > 0) {
                candidates_.push_back(candidate);
            }
        }
        return options_.lookahead > 0 && !candidates_.empty() ? LookAhead(sim, tray) : best;
    }

  private:
    // A drop scored on `base`: reckoned on it where it merges nothing, else tried on `trial`, a
    // copy of it.
    double Score(const Sim& base, const Reading& reading, Sim& trial, const Figure& figure, GridPos at) {
        if (const auto openings = reading.Quiet(figure, at.x, at.y)) {
            return Combine(0, {}, base.FreeCells() - figure.count, *openings, reading.Won());
        }
        trial = base;
        const Outcome outcome = trial.Place(figure, at.x, at.y, scratch_);
        trial.AroundChanged(scratch_, around_);
        int openings = reading.Total();
        for (const int i : around_) {
            openings += trial.OpeningsAt(i) - reading.At(i);
        }
        return Combine(reading.TargetsLeft() - trial.TargetsLeft(), outcome, trial.FreeCells(), openings,
                       trial.Won());
    }

    // The best few drops, each weighed with the best drop another tray figure has after it.
    Candidate LookAhead(const Sim& sim, const std::vector<std::optional<Figure>>& tray) {
        const std::size_t count = std::min(candidates_.size(), static_cast<std::size_t>(options_.lookahead));
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        Candidate best{-1e18, -1, {}};
        for (std::size_t k = 0; k < count; ++k) {
            const Candidate& first = candidates_[k];
            after_ = sim;
            after_.Place(*tray[static_cast<std::size_t>(first.slot)], first.cell.x, first.cell.y, scratch_);
            double value = first.score;
            if (!after_.Won()) {
                value += BestFollowUp(tray, first.slot);
            }
            if (value > best.score) {
                best = {value, first.slot, first.cell};
            }
        }
        return best;
    }

    // The best score of a drop of another tray figure after the one on `after_`, or the cost of
    // having none that fits.
    double BestFollowUp(const std::vector<std::optional<Figure>>& tray, int used) {
        bool other = false;
        double best = -kNoRoomCost;
        afterReading_.Read(after_);
        for (std::size_t slot = 0; slot < tray.size(); ++slot) {
            if (!tray[slot] || static_cast<int>(slot) == used) {
                continue;
            }
            other = true;
            for (int y = 0; y < height_; ++y) {
                for (int x = 0; x < width_; ++x) {
                    if (after_.Fits(*tray[slot], x, y)) {
                        best = std::max(best, Score(after_, afterReading_, trial_, *tray[slot], {x, y}));
                    }
                }
            }
        }
        return other ? best : 0;
    }

    int width_;
    int height_;
    const PlayOptions& options_;
    Noise noise_;
    std::vector<Candidate> candidates_;
    std::vector<Candidate> legal_;
    // Boards and lists reused from drop to drop.
    Sim trial_;
    Sim after_;
    Reading reading_;
    Reading afterReading_;
    Scratch scratch_;
    std::vector<int> around_;
};

// The figures in the tray's slots, as the model lays them out.
void ReadTray(const game::BoardEntity& board, std::vector<std::optional<Figure>>& tray) {
    const auto& slots = board.GetTilesPickupArea().GetActiveSlots();
    tray.assign(slots.size(), std::nullopt);
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (const auto* figure = dynamic_cast<const game::MovableTileEntity*>(slots[slot].GetMovableTile())) {
            tray[slot] = FigureOf(*figure);
        }
    }
}

// The drag of a figure onto a cell, as BoardSession::Drop makes it, with the hold before the
// figure floats run as one tick at the time its frames would end.
void DropFigure(BoardSession& session, int slot, GridPos cell) {
    const engine::Vector2 down = session.FigurePoint(slot);
    const engine::Vector2 over = session.DropPoint(slot, cell);
    session.controller().OnTouchDown(down);
    double now = session.Now();
    const double end = now + 0.4 - 1e-9;
    while (now < end) {
        now += 1.0 / 60;
    }
    session.clock().Set(now);
    session.controller().Tick();
    session.controller().OnDrag(over);
    session.controller().OnTouchUp();
    session.RunUntilIdle();
}

}  // namespace

PlayResult PlayLevel(const LevelInfo& level, const PlayOptions& options) {
    SeededSource goodTiles(options.botSeed);
    BoardSession::Options sessionOptions;
    sessionOptions.random = &goodTiles;
    sessionOptions.doubleFigureSpawnCooldown = options.doubleFigureSpawnCooldown;
    sessionOptions.goodTiles = game::GoodTileSettings::From(game::LevelGameConfig{}, false);
    BoardSession session(level, sessionOptions);
    if (options.onTick) {
        session.SetTickObserver([&] { options.onTick(session); });
    }
    Player player(level.FieldWidth, level.FieldHeight, options);
    auto& watcher = session.controller().GetLevelCompletionWatcher();
    const Grid grid(session.board().GetFieldWidth(), session.board().GetFieldHeight());
    const auto startTargets = [&] {
        const Sim start(grid, session.board(), watcher, 0);
        return start.TargetsLeft();
    }();
    PlayResult result;
    std::vector<std::optional<Figure>> tray;
    for (int move = 0; move < options.maxMoves; ++move) {
        const game::GameState state = session.session().State;
        if (state == game::GameState::LevelCompleted) {
            break;
        }
        if (state == game::GameState::OutOfSpace) {
            result.reason = "out of space";
            break;
        }
        ReadTray(session.board(), tray);
        const Sim sim(grid, session.board(), watcher, session.session().GetBlompsCollected());
        const Candidate best = player.Choose(sim, tray);
        if (best.slot < 0) {
            result.reason = "no move";
            break;
        }
        const int placed = session.session().GetTilesPlaced();
        DropFigure(session, best.slot, best.cell);
        if (session.session().GetTilesPlaced() != placed + 1) {
            result.reason = "the drop was refused";
            break;
        }
        ++result.moves;
    }
    result.won = session.session().State == game::GameState::LevelCompleted && watcher.IsLevelCompleted();
    if (!result.won && result.reason.empty()) {
        result.reason = "move limit";
    }
    result.partsCollected = session.session().GetBlompsCollected();
    const Sim end(grid, session.board(), watcher, result.partsCollected);
    result.targetsLeft = startTargets > 0 ? static_cast<double>(end.TargetsLeft()) / startTargets : 0;
    return result;
}

std::optional<BotMove> ChooseMove(const game::BoardEntity& board, const game::LevelCompletionWatcher& watcher,
                                  int partsCollected, std::mt19937& rng, double noise) {
    PlayOptions options;
    options.botSeed = static_cast<unsigned>(rng());
    options.noise = noise;
    const Grid grid(board.GetFieldWidth(), board.GetFieldHeight());
    Player player(grid.width, grid.height, options);
    std::vector<std::optional<Figure>> tray;
    ReadTray(board, tray);
    const Sim sim(grid, board, watcher, partsCollected);
    const Candidate best = player.Choose(sim, tray);
    if (best.slot < 0) {
        return std::nullopt;
    }
    return BotMove{best.slot, best.cell};
}

}  // namespace test
