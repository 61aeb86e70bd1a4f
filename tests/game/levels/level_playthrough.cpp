/*
 * Plays a level automatically with a greedy search one move deep, dropping the best placement into
 * the real session. PlayLevel runs the loop and asks ChooseMove for each move. ChooseMove
 * snapshots the board into a Sim, copies that Sim for each candidate and scores what Place and its
 * cascade did. The Sim is rebuilt from the live board on every turn, so its simplifications don't
 * pile up from move to move.
 */
#include "tests/game/levels/level_playthrough.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "game/board/board_entity.h"
#include "game/board/movable_tile_entity.h"
#include "support/board_session.h"

namespace test {

namespace {

using game::CellType;
using game::GridPos;
using game::LevelInfo;
using game::MovableTileEntityInfo;
using game::TileLayout;
using test::BoardSession;

// One slot more than there are colours: targets_ keeps the any-colour target (id -1) at index 0
// and colour c at c + 1. The removal marks have the same size but use the plain id, so colour 2 is
// targets_[3] but marked[i][2].
constexpr int kColorSlots = game::kMaxLevelColors + 1;

// A tile as part rows: a part spanning both rows stands in both, a full-width part once.
struct Tile {
    std::int8_t rows = 0;  // 0: no tile
    std::array<std::int8_t, 2> count{};
    std::array<std::array<std::int8_t, 2>, 2> ids{};

    [[nodiscard]] bool Empty() const { return rows == 0; }
};

// Two equal ids in a row become one full-width part: {1, 1} is stored with count 1, {1, 2} with
// count 2. RemoveParts relies on this, as a row with count 2 then holds two different colours. A
// layout may have at most two rows of two.
Tile ToTile(const TileLayout& layout) {
    Tile tile;
    tile.rows = static_cast<std::int8_t>(layout.size());
    for (std::size_t y = 0; y < layout.size(); ++y) {
        const auto& row = layout[y];
        if (row.size() == 2 && row[0] == row[1]) {
            tile.count[y] = 1;
            tile.ids[y][0] = static_cast<std::int8_t>(row[0]);
            continue;
        }
        tile.count[y] = static_cast<std::int8_t>(row.size());
        for (std::size_t x = 0; x < row.size(); ++x) {
            tile.ids[y][x] = static_cast<std::int8_t>(row[x]);
        }
    }
    return tile;
}

// Only Free takes a new tile and only Filled merges. Locked, Chained and Frozen cells can open
// during a cascade, while Empty and Rewarded cells never change. State::Empty is a cell that takes
// no tile, unlike Tile::Empty(), which means no parts are left.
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
    // A left or right side is cut by the rows, each showing its outermost part. For {{1, 2}, {3}}
    // the right side is colour 2 from 0 to 0.5 and colour 3 from 0.5 to 1.
    if (dx != 0) {
        for (int k = 0; k < t.rows; ++k) {
            const int index = dx > 0 ? t.count[k] - 1 : 0;
            out[k] = {static_cast<float>(k) / t.rows, static_cast<float>(k + 1) / t.rows, t.ids[k][index]};
        }
        return t.rows;
    }
    // Row 0 is the bottom one, so dy > 0 faces the last row. The tile must have a row, or the
    // index would be -1; callers ask only for Filled cells, and Cascade frees a cell once its tile
    // is empty.
    const int row = dy > 0 ? t.rows - 1 : 0;
    const int n = t.count[row];
    for (int j = 0; j < n; ++j) {
        out[j] = {static_cast<float>(j) / n, static_cast<float>(j + 1) / n, t.ids[row][j]};
    }
    return n;
}

// Removes the parts of the marked colours and lets the rest grow to fill the tile.
Tile RemoveParts(const Tile& t, const std::array<bool, kColorSlots>& removed) {
    Tile out;
    // Surviving parts move to the front of their row, and rows without parts drop out. Growing
    // sideways needs no extra step, since width follows from the count: {1, 2} without 1 has count
    // 1 and spans the full width.
    for (int y = 0; y < t.rows; ++y) {
        std::int8_t n = 0;
        for (int x = 0; x < t.count[y]; ++x) {
            if (!removed[t.ids[y][x]]) {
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
    std::array<bool, kColorSlots> seen{};
    int unique = 0;
    for (int y = 0; y < out.rows; ++y) {
        for (int x = 0; x < out.count[y]; ++x) {
            unique += seen[out.ids[y][x]] ? 0 : 1;
            seen[out.ids[y][x]] = true;
        }
    }
    // One colour left fills the whole tile, even from two stacked parts: {{1, 2}, {1, 3}} without
    // 2 and 3 is {{1}, {1}} here and becomes {{1}}.
    if (unique == 1) {
        return ToTile({{out.ids[0][0]}});
    }
    // For example, {{1, 2}, {1, 3}} without 3 leaves {{1, 2}, {1}}: row 0 is wide, column is 1 and
    // other is 2. The column part keeps its side, so the result is {{1, 2}}.
    if (unique == 2 && out.rows == 2 && out.count[0] + out.count[1] == 3) {
        // A column part and one other: they become the two full-height halves.
        const int wide = out.count[0] == 2 ? 0 : 1;
        const int column = out.ids[1 - wide][0];
        const int other = out.ids[wide][0] == column ? out.ids[wide][1] : out.ids[wide][0];
        return out.ids[wide][0] == column ? ToTile({{column, other}}) : ToTile({{other, column}});
    }
    return out;
}

struct Outcome {
    int collected = 0;
    int frozenHits = 0;
};

class Sim {
  public:
    // The board as it stands, with what is left of the targets.
    Sim(const game::BoardEntity& board, const game::LevelCompletionWatcher& watcher, int collected)
        : width_(board.GetFieldWidth()), height_(board.GetFieldHeight()), collectedTotal_(collected) {
        cells_.resize(static_cast<std::size_t>(width_ * height_));
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const auto& state = board.TryGetCell(x, y)->GetState();
                Cell& cell = At(x, y);
                const game::TileEntity* tile = nullptr;
                // The first matching test decides the state. A tile under a chain or ice is copied
                // too, so the cascade can reveal it; without one the cell later opens as Free.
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
                    cell.tile = ToTile(tile->ToLayout());
                }
            }
        }
        for (const auto& [colorId, amount] : watcher.GetRemainingTargetsInfo()) {
            targets_[colorId + 1] += amount;
        }
        frozenLeft_ = watcher.FrozenBlocksRemaining();
    }

    [[nodiscard]] bool Won() const {
        for (const int left : targets_) {
            if (left > 0) {
                return false;
            }
        }
        return frozenLeft_ <= 0;
    }

    // Frozen blocks weigh the same as target parts: 3 parts and 2 blocks open give 5. A negative
    // count is held at 0, so it can't hide another goal that is still open.
    [[nodiscard]] int TargetsLeft() const {
        int left = frozenLeft_ > 0 ? frozenLeft_ : 0;
        for (const int t : targets_) {
            left += t > 0 ? t : 0;
        }
        return left;
    }

    // The one colour target left, or -1.
    [[nodiscard]] int LastTargetColor() const {
        int open = 0;
        int color = -1;
        for (int i = 0; i < kColorSlots; ++i) {
            if (targets_[i] > 0) {
                ++open;
                color = i - 1;
            }
        }
        return open == 1 ? color : -1;
    }

    [[nodiscard]] bool Fits(const MovableTileEntityInfo& figure, int x, int y) const {
        for (std::size_t row = 0; row < figure.Tiles.size(); ++row) {
            for (std::size_t col = 0; col < figure.Tiles[row].size(); ++col) {
                const Cell* cell = TryAt(x + static_cast<int>(col), y + static_cast<int>(row));
                if (cell == nullptr || cell->state != State::Free) {
                    return false;
                }
            }
        }
        return true;
    }

    [[nodiscard]] bool AnyFit(const MovableTileEntityInfo& figure) const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (Fits(figure, x, y)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Needs a position that Fits accepted, because cells are overwritten and indexed without a
    // check. All tiles are set before the cascade starts, so the two tiles of one figure can also
    // merge with each other.
    Outcome Place(const MovableTileEntityInfo& figure, int x, int y) {
        for (std::size_t row = 0; row < figure.Tiles.size(); ++row) {
            for (std::size_t col = 0; col < figure.Tiles[row].size(); ++col) {
                Cell& cell = At(x + static_cast<int>(col), y + static_cast<int>(row));
                cell.state = State::Filled;
                cell.tile = ToTile(figure.Tiles[row][col]);
            }
        }
        return Cascade();
    }

    [[nodiscard]] int CountState(State state) const {
        int n = 0;
        for (const auto& cell : cells_) {
            n += cell.state == state ? 1 : 0;
        }
        return n;
    }

    // Free cells beside a tile part of each colour: how many merges the board offers next.
    [[nodiscard]] int Openings() const {
        int openings = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (At(x, y).state != State::Free) {
                    continue;
                }
                // A colour counts once per free cell: two neighbours both facing it with colour 2
                // add 1, while colours 2 and 3 add 2. The negated offsets pick the neighbour's
                // side that looks at this cell.
                std::array<bool, kColorSlots> colors{};
                for (const auto& [dx, dy] : kDirections) {
                    const Cell* n = TryAt(x + dx, y + dy);
                    if (n == nullptr || n->state != State::Filled) {
                        continue;
                    }
                    std::array<Span, 2> spans{};
                    const int count = SideSpans(n->tile, -dx, -dy, spans);
                    for (int i = 0; i < count; ++i) {
                        colors[spans[i].color] = true;
                    }
                }
                for (const bool c : colors) {
                    openings += c ? 1 : 0;
                }
            }
        }
        return openings;
    }

  private:
    static constexpr std::array<std::pair<int, int>, 4> kDirections = {{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

    Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    [[nodiscard]] const Cell& At(int x, int y) const {
        return cells_[static_cast<std::size_t>(y * width_ + x)];
    }
    [[nodiscard]] const Cell* TryAt(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? nullptr : &At(x, y);
    }
    Cell* TryAt(int x, int y) { return x < 0 || y < 0 || x >= width_ || y >= height_ ? nullptr : &At(x, y); }

    // Books one part. An open target of its own colour takes it first, otherwise the any-colour
    // target: with 1 part of colour 0 and 2 of any colour open, three parts of colour 0 close
    // both. Chains of this colour count down too, but are opened only at the end of the round.
    void Collect(int color, Outcome& outcome) {
        ++outcome.collected;
        ++collectedTotal_;
        if (targets_[color + 1] > 0) {
            --targets_[color + 1];
        } else if (targets_[0] > 0) {
            --targets_[0];
        }
        for (auto& cell : cells_) {
            if (cell.state == State::Chained && cell.param == color && cell.param2 > 0) {
                --cell.param2;
            }
        }
    }

    // Each round marks touching parts, collects and removes them, hits the ice, then opens locks
    // and chains. All marks are set before anything is removed, so the result doesn't depend on
    // scan order, and a revealed tile can merge from the next round on. Another round needs a
    // match, which removes parts, so the loop ends. A placement without a match opens nothing.
    Outcome Cascade() {
        Outcome outcome;
        const std::size_t count = cells_.size();
        std::vector<std::array<bool, kColorSlots>> marked(count);
        while (true) {
            bool any = false;
            for (auto& m : marked) {
                m.fill(false);
            }
            for (int y = 0; y < height_; ++y) {
                for (int x = 0; x < width_; ++x) {
                    const Cell& a = At(x, y);
                    if (a.state != State::Filled) {
                        continue;
                    }
                    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                        const Cell* b = TryAt(x + dx, y + dy);
                        if (b == nullptr || b->state != State::Filled) {
                            continue;
                        }
                        std::array<Span, 2> sa{};
                        std::array<Span, 2> sb{};
                        const int na = SideSpans(a.tile, dx, dy, sa);
                        const int nb = SideSpans(b->tile, -dx, -dy, sb);
                        for (int i = 0; i < na; ++i) {
                            for (int j = 0; j < nb; ++j) {
                                // Parts merge when they share a colour and a stretch of the common
                                // side. A half from 0 to 0.5 overlaps a full side by 0.5 and
                                // merges; against a half from 0.5 to 1 the overlap is 0, and the
                                // threshold rules out such corner contact.
                                if (sa[i].color == sb[j].color &&
                                    std::min(sa[i].end, sb[j].end) - std::max(sa[i].start, sb[j].start) >
                                        1e-3f) {
                                    marked[static_cast<std::size_t>(y * width_ + x)][sa[i].color] = true;
                                    marked[static_cast<std::size_t>((y + dy) * width_ + x + dx)]
                                          [sb[j].color] = true;
                                    any = true;
                                }
                            }
                        }
                    }
                }
            }
            if (!any) {
                return outcome;
            }
            std::vector<int> emptied;
            for (std::size_t i = 0; i < count; ++i) {
                Cell& cell = cells_[i];
                bool hit = false;
                // A colour counts once per cell, however many neighbours it touched: three whole
                // tiles of one colour in a row collect 3, although the middle one was marked
                // twice.
                for (int c = 0; c < kColorSlots; ++c) {
                    if (marked[i][c]) {
                        hit = true;
                        Collect(c, outcome);
                    }
                }
                if (!hit) {
                    continue;
                }
                cell.tile = RemoveParts(cell.tile, marked[i]);
                if (cell.tile.Empty()) {
                    cell.state = State::Free;
                    emptied.push_back(static_cast<int>(i));
                }
            }
            // Only cells that lost their whole tile hit the ice, and each hits separately. A block
            // with 2 hits left opens when two cells beside it empty in the same round; after that
            // it is no longer Frozen and takes no more hits.
            for (const int i : emptied) {
                const int x = i % width_;
                const int y = i / width_;
                for (const auto& [dx, dy] : kDirections) {
                    Cell* n = TryAt(x + dx, y + dy);
                    if (n != nullptr && n->state == State::Frozen) {
                        ++outcome.frozenHits;
                        if (--n->param <= 0) {
                            --frozenLeft_;
                            n->state = n->tile.Empty() ? State::Free : State::Filled;
                        }
                    }
                }
            }
            // Runs after all collecting, so the whole round counts. A lock compares its amount
            // with the running total of all colours, a chain with its own count of parts left.
            for (auto& cell : cells_) {
                if (cell.state == State::Locked && collectedTotal_ >= cell.param) {
                    cell.state = State::Free;
                } else if (cell.state == State::Chained && cell.param2 <= 0) {
                    cell.state = cell.tile.Empty() ? State::Free : State::Filled;
                }
            }
        }
    }

    int width_;
    int height_;
    std::vector<Cell> cells_;
    std::array<int, kColorSlots> targets_{};  // by colour + 1; [0] any colour
    int frozenLeft_ = 0;
    int collectedTotal_;
};

// The platform's random source for the good tiles, seeded so a run repeats.
class SeededSource final : public game::RandomSource {
  public:
    explicit SeededSource(unsigned seed) : rng_(seed) {}
    float Value() override { return std::uniform_real_distribution<float>(0, 1)(rng_); }
    int Range(int minInclusive, int maxExclusive) override {
        // An empty range gives minInclusive, because the distribution needs a lower bound no
        // greater than its upper one. Range(3, 3) is 3, and Range(0, 3) gives 0, 1 or 2.
        return maxExclusive <= minInclusive
                   ? minInclusive
                   : std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
    }

  private:
    std::mt19937 rng_;
};

// A tray figure as the stand-in model lays figures out: rows bottom first, tiles left first.
MovableTileEntityInfo InfoOf(const game::MovableTileEntity& figure) {
    const auto& linked = figure.GetTileEntities();
    if (linked.size() == 1) {
        return MovableTileEntityInfo::Simple(linked[0].TileEntity->ToLayout());
    }
    const TileLayout first = linked[0].TileEntity->ToLayout();
    const TileLayout second = linked[1].TileEntity->ToLayout();
    // A vertical link becomes two rows of one tile, a horizontal link one row of two, which is the
    // order Fits and Place walk through.
    if (linked[0].NextTileDirection.y != 0) {
        return MovableTileEntityInfo::Complex({{first}, {second}});
    }
    return MovableTileEntityInfo::Complex({{first, second}});
}

}  // namespace

// Returns the best-scoring placement, or nothing if no figure fits. The real board is only read.
// On equal scores the first one found stays, in the order slot, y, x.
std::optional<BotMove> ChooseMove(const game::BoardEntity& board, const game::LevelCompletionWatcher& watcher,
                                  int partsCollected, std::mt19937& rng, double noise) {
    std::uniform_real_distribution<double> jitter(0, noise);
    const Sim sim(board, watcher, partsCollected);
    const auto& slots = board.GetTilesPickupArea().GetActiveSlots();
    double best = -1e18;
    std::optional<BotMove> chosen;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const auto* figure = dynamic_cast<const game::MovableTileEntity*>(slots[slot].GetMovableTile());
        if (figure == nullptr) {
            continue;
        }
        const MovableTileEntityInfo info = InfoOf(*figure);
        for (int y = 0; y < board.GetFieldHeight(); ++y) {
            for (int x = 0; x < board.GetFieldWidth(); ++x) {
                if (!sim.Fits(info, x, y)) {
                    continue;
                }
                Sim trial = sim;
                const Outcome outcome = trial.Place(info, x, y);
                // Progress on the goals weighs most: two parts that both fill a target score 20 +
                // 4, two that fill none score 4. Opening an ice block earns 10 through TargetsLeft
                // plus 3 for the hit. Free cells and openings settle close calls; a noise of 0.5
                // can outweigh one opening (0.4) but not one free cell (0.6).
                double score = 10.0 * (sim.TargetsLeft() - trial.TargetsLeft()) + 2.0 * outcome.collected +
                               3.0 * outcome.frozenHits + 0.6 * trial.CountState(State::Free) +
                               0.4 * trial.Openings();
                if (trial.Won()) {
                    score += 1e6;
                }
                score += jitter(rng);
                if (score > best) {
                    best = score;
                    chosen = BotMove{static_cast<int>(slot), {x, y}};
                }
            }
        }
    }
    return chosen;
}

PlayResult PlayLevel(const LevelInfo& level, const PlayOptions& options) {
    // Declared before the session, which is handed a pointer to it, so it is destroyed after the
    // session.
    SeededSource goodTiles(options.botSeed);
    BoardSession::Options sessionOptions;
    sessionOptions.random = &goodTiles;
    sessionOptions.doubleFigureSpawnCooldown = options.doubleFigureSpawnCooldown;
    sessionOptions.goodTiles = game::GoodTileSettings::From(game::LevelGameConfig{}, false);
    BoardSession session(level, sessionOptions);
    // The bot's noise has its own generator. Sharing the one in goodTiles would shift the numbers
    // the session draws.
    std::mt19937 rng(options.botSeed);
    auto& watcher = session.controller().GetLevelCompletionWatcher();
    const auto startTargets = [&] {
        const Sim start(session.board(), watcher, 0);
        return start.TargetsLeft();
    }();
    PlayResult result;
    for (int move = 0; move < options.maxMoves; ++move) {
        const game::GameState state = session.session().State;
        if (state == game::GameState::LevelCompleted) {
            break;
        }
        if (state == game::GameState::OutOfSpace) {
            result.reason = "out of space";
            break;
        }
        const auto chosen =
            ChooseMove(session.board(), watcher, session.session().GetBlompsCollected(), rng, options.noise);
        if (!chosen) {
            result.reason = "no move";
            break;
        }
        // This count shows whether the real board took the drop. It has to rise by exactly 1, for
        // a two-tile figure too; otherwise the run ends without counting the move.
        const int placed = session.session().GetTilesPlaced();
        session.Drop(chosen->slot, chosen->cell);
        if (session.session().GetTilesPlaced() != placed + 1) {
            result.reason = "the drop was refused";
            break;
        }
        ++result.moves;
    }
    // Read after the loop, so a win on the last allowed move still counts.
    result.won = session.session().State == game::GameState::LevelCompleted && watcher.IsLevelCompleted();
    if (!result.won && result.reason.empty()) {
        result.reason = "move limit";
    }
    result.partsCollected = session.session().GetBlompsCollected();
    const Sim end(session.board(), watcher, result.partsCollected);
    // With 20 at the start and 5 now this is 0.25. The cast avoids integer division, and a level
    // that starts with no targets gives 0.
    result.targetsLeft = startTargets > 0 ? static_cast<double>(end.TargetsLeft()) / startTargets : 0;
    return result;
}

}  // namespace test
