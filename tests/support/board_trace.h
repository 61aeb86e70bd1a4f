/*
 * Folds a board's state, or a rendered frame, into one running 64-bit hash, so that two runs can
 * be compared by a single number. The free functions walk the objects in a fixed order and hand
 * each value to a BoardTrace, whose typed methods all end in the same byte hash. TraceBoard reads
 * the clock once and passes that moment down to the tile and part tracers, while TraceFrame needs
 * only a draw list. The hash depends on order, so adding, dropping or moving a call changes it:
 * compare only hashes made by the same tracing code.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/render/draw_list.h"
#include "game/board/board_controller.h"
#include "game/board/board_entity.h"
#include "game/board/movable_tile_entity.h"

namespace test {

// What a board shows from outside, one moment at a time, folded into a hash: every number bit
// for bit, in the order the board keeps things. Two runs that hash alike did the same thing. With
// text on, it also writes what it hashes, a line a value, to compare two runs by eye.
class BoardTrace {
  public:
    // Keeping text doesn't alter the hash, since the bytes are folded in before the flag is looked
    // at. A quiet run can be compared with one that writes text.
    explicit BoardTrace(bool keepText = false) : keepText_(keepText) {}

    // Only the characters are hashed, without a length or terminator. An empty name therefore
    // leaves the hash as it was, though the text still gets its new line and colon.
    void Label(std::string_view name) {
        Bytes(name.data(), name.size());
        if (keepText_) {
            text_ += '\n';
            text_ += name;
            text_ += ':';
        }
    }
    // Narrower integers are widened first, so an int 5 and a 64-bit 5 fold in the same eight
    // bytes. They go in as they lie in memory, so hashes compare only between machines of one byte
    // order.
    void Int(std::int64_t v) {
        Bytes(&v, sizeof v);
        if (keepText_) {
            text_ += fmt::format(" {}", v);
        }
    }
    void Bool(bool v) { Int(v ? 1 : 0); }
    // Hashes the bit pattern, not the numeric value: 0.0f and -0.0f compare equal but hash
    // differently.
    void Float(float v) {
        const auto bits = std::bit_cast<std::uint32_t>(v);
        Bytes(&bits, sizeof bits);
        if (keepText_) {
            // Hex notation loses no digits (0.5 prints as 0x1p-1), so two floats that differ in
            // their last bit also differ in the text.
            text_ += fmt::format(" {:a}", v);
        }
    }
    void Double(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        Bytes(&bits, sizeof bits);
        if (keepText_) {
            text_ += fmt::format(" {:a}", v);
        }
    }
    void Vec(engine::Vector3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Vec(engine::Vector2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Color(engine::Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    // The presence flag goes in first, so an empty optional (a 0) can't be taken for one holding
    // 0.0f (a 1, then the float). T needs a matching Value overload below.
    template <class T>
    void Maybe(const std::optional<T>& v) {
        Bool(v.has_value());
        if (v) {
            Value(*v);
        }
    }

    [[nodiscard]] std::uint64_t Hash() const { return hash_; }
    [[nodiscard]] const std::string& Text() const { return text_; }

  private:
    // The overloads let Maybe choose by type. Add one before tracing an optional of a new type: an
    // optional int would not compile, as int converts equally well to double and float.
    void Value(double v) { Double(v); }
    void Value(float v) { Float(v); }
    void Value(engine::Vector2 v) { Vec(v); }
    void Value(engine::Color v) { Color(v); }
    void Value(const engine::Rect& r) {
        Float(r.x);
        Float(r.y);
        Float(r.width);
        Float(r.height);
    }
    // FNV-1a.
    void Bytes(const void* data, std::size_t size) {
        // Bytes must be read as unsigned: a signed 0xFF would widen to all ones and flip the upper
        // bits of the hash too.
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // The exclusive or comes before the multiplication, which is what makes this the 1a
            // variant. The product wraps modulo 2^64, which is well defined for unsigned numbers.
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
        }
    }

    bool keepText_;
    // The starting value of 64-bit FNV, and so the result of a trace that was fed nothing.
    std::uint64_t hash_ = 14695981039346656037ull;
    std::string text_;
};

inline void TracePart(BoardTrace& t, const game::BlompEntity& part, double now) {
    t.Label("part");
    t.Int(part.GetId());
    t.Int(part.GetXIndex());
    t.Int(part.GetYIndex());
    t.Float(part.GetWidth());
    t.Float(part.GetHeight());
    const game::PartRect r = part.RectAt(now);
    t.Float(r.x0);
    t.Float(r.y0);
    t.Float(r.w);
    t.Float(r.h);
    t.Double(part.MoveEndsAt());
    t.Bool(part.IsDestroyPending());
    t.Float(part.GetDestroyDelay());
    t.Float(part.GetGroupDestroyMaxDelay());
    t.Maybe(part.GetDestroyTargetPoint());
    t.Float(part.HighlightAt(now));
    t.Float(part.LiftAt(now));
    t.Bool(part.IsClearCandidate());
    t.Bool(part.IsHammerTarget());
    t.Maybe(part.FailStartedAt());
    t.Vec(part.GetJiggleBone().OffsetAt(now));
    t.Bool(part.HasAttachedEntity());
    // The flag above is hashed whether or not there is an anchor, so its absence also leaves a
    // mark.
    if (const game::BlompAttachedEntity* attached = part.GetAttachedEntity()) {
        t.Vec(attached->AnchorAt(now));
    }
    t.Vec(part.WorldCentreAt(now));
}

inline void TraceTile(BoardTrace& t, const game::TileEntity& tile, double now) {
    t.Label("tile");
    t.Int(tile.GetCellX());
    t.Int(tile.GetCellY());
    t.Int(static_cast<int>(tile.GetType()));
    t.Vec(tile.WorldPositionAt(now));
    t.Float(tile.WorldScaleAt(now));
    t.Float(tile.AngleAt(now));
    t.Float(tile.AppearanceScaleAt(now));
    t.Bool(tile.IsReinitInProgress());
    // The end time counts only while a relayout is running. Outside one, whatever ReinitEndsAt
    // returns stays out of the hash.
    if (tile.IsReinitInProgress()) {
        t.Double(tile.ReinitEndsAt());
    }
    // The grid gives ids only; each part's details follow once from the unique list, however many
    // squares carry its id. The label marks where rows break: ids 1 and 2 side by side give "row 1
    // 2", one above the other "row 1", "row 2". Every square must hold a part, as the pointers
    // aren't checked.
    for (const auto& row : tile.GetBlomps()) {
        t.Label("row");
        for (const game::BlompEntity* part : row) {
            t.Int(part->GetId());
        }
    }
    for (const auto& [id, part] : tile.GetUniqueBlomps()) {
        TracePart(t, *part, now);
    }
}

// A cover that isn't there adds nothing, not even its label, so the label alone tells which cover
// the numbers after it belong to.
inline void TraceCovers(BoardTrace& t, const game::CellState& state) {
    if (const game::FrozenTileEntity* ice = state.GetSpecialTile()) {
        t.Label("ice");
        t.Int(ice->HitsLeft());
        t.Maybe(ice->BouncedAt());
        t.Maybe(ice->OpenedAt());
    }
    if (const game::ChainedTileEntity* chain = state.GetChainedTile()) {
        t.Label("chain");
        t.Int(chain->Left());
        t.Int(chain->ShownCount());
        t.Maybe(chain->PunchedAt());
        t.Maybe(chain->OpenedAt());
    }
    if (const game::LockedTileEntity* lock = state.GetLockedTile()) {
        t.Label("lock");
        t.Int(lock->Amount());
        t.Maybe(lock->OpenedAt());
    }
    if (const game::HoleTile* hole = state.GetHole()) {
        t.Label("hole");
        t.Double(hole->SpawnedAt());
    }
}

// Takes no `now`: it hashes the start and end times the part itself reports, not a state sampled
// between them.
inline void TraceDetached(BoardTrace& t, const game::BlompEntity& part) {
    t.Label("gone");
    t.Int(part.GetId());
    t.Int(static_cast<int>(part.DestroyKind()));
    t.Double(part.DetachedAt());
    t.Double(part.DestroyStartsAt());
    t.Double(part.DestroyEndsAt());
    t.Float(part.DestroyDuration());
    t.Float(part.GetDestroyDelay());
    t.Float(part.GetGroupDestroyMaxDelay());
    t.Maybe(part.GetDestroyTargetPoint());
    t.Vec(part.DetachedCentre());
    t.Float(part.DetachedSize());
    const game::PartRect r = part.DetachedRect();
    t.Float(r.x0);
    t.Float(r.y0);
    t.Float(r.w);
    t.Float(r.h);
    t.Maybe(part.FlyTarget());
    t.Bool(part.WasAlreadyHighlighted());
}

// The board and its turn engine at the clock's time.
inline void TraceBoard(BoardTrace& t, const game::BoardEntity& board,
                       const game::BoardController& controller) {
    // Read once and shared by all that follows, so every position and scale below belongs to the
    // same moment.
    const double now = board.Now();
    t.Label("at");
    t.Double(now);
    t.Maybe(controller.NextDueTime());
    t.Int(controller.GetMergeAnimationIndex());
    t.Bool(controller.HasFigureInProcess());
    t.Int(static_cast<std::int64_t>(controller.QueuedFigures()));
    t.Int(controller.GetTilesDroppedOnField());
    t.Int(controller.GetTurnAnimationBlockersAmount());
    for (const game::CellEntity* cell : board.GetCellsInOrder()) {
        const game::CellState& state = cell->GetState();
        t.Label("cell");
        t.Int(static_cast<int>(state.GetStateType()));
        t.Double(cell->LastClearedAt());
        t.Bool(cell->IsHighlighted());
        TraceCovers(t, state);
        // All four getters must return the same pointer type for this braced list to compile.
        // Slots without a tile are skipped.
        for (const game::TileEntity* tile : {state.GetTile(), state.GetQueuedTile(),
                                             state.GetTileUnderChain(), state.GetTileUnderFrozen()}) {
            if (tile != nullptr) {
                TraceTile(t, *tile, now);
            }
        }
    }
    t.Label("relayouts");
    // Just the number of tiles; the end time of a relayout comes in through TraceTile.
    t.Int(static_cast<std::int64_t>(board.TilesInReinit().size()));
    for (const auto& part : board.DetachedBlomps()) {
        TraceDetached(t, *part);
    }
    for (const game::ChainFlight& flight : controller.ChainFlights()) {
        t.Label("flight");
        t.Int(flight.colorId);
        t.Double(flight.startsAt);
        t.Double(flight.landsAt);
        t.Bool(flight.landed);
        t.Vec(flight.from);
        t.Vec(flight.gather);
        t.Vec(flight.target);
    }
    const game::BoardEffects& effects = controller.Effects();
    t.Label("effects");
    t.Int(static_cast<std::int64_t>(effects.Attachments().size()));
    t.Int(static_cast<std::int64_t>(effects.Rockets().size()));
    t.Int(static_cast<std::int64_t>(effects.Slices().size()));
    t.Int(static_cast<std::int64_t>(effects.TargetParts().size()));
    // The positions need no label, since the rocket count hashed above says how many follow.
    for (const auto& rocket : effects.Rockets()) {
        t.Vec(rocket->WorldPositionAt(now));
    }
    for (const auto& slot : board.GetTilesPickupArea().GetActiveSlots()) {
        t.Label("slot");
        // The cast gives null both for an empty slot and for a tile of another class, so either is
        // recorded as a plain 0.
        const auto* figure = dynamic_cast<const game::MovableTileEntity*>(slot.GetMovableTile());
        t.Bool(figure != nullptr);
        if (figure != nullptr) {
            t.Vec(figure->WorldPositionAt(now));
            for (const game::LinkedTileEntity& linked : figure->GetTileEntities()) {
                TraceTile(t, *linked.TileEntity, now);
            }
        }
    }
}

// A frame as the renderer gets it: every command, in its sorted order.
inline void TraceFrame(BoardTrace& t, const engine::DrawList& frame) {
    for (const engine::DrawCommand& c : frame.commands()) {
        t.Label("draw");
        t.Int(static_cast<int>(c.kind));
        t.Vec(c.center);
        t.Vec(c.size);
        t.Float(c.rotation);
        for (const float r : c.cornerRadii) {
            t.Float(r);
        }
        t.Float(c.thickness);
        t.Color(c.color);
        t.Maybe(c.topColor);
        t.Int(static_cast<int>(c.fill));
        t.Float(c.fillAmount);
        t.Int(c.fillOrigin);
        t.Bool(c.fillClockwise);
        // Passing the drawn string as a label hashes its characters and starts a new line in the
        // text, where the values after it then appear.
        t.Label(c.text);
        t.Float(c.fontSize);
        t.Int(static_cast<int>(c.align));
        t.Bool(c.richText);
        t.Bool(c.wrap);
        t.Maybe(c.clip);
        t.Int(c.layer);
        t.Int(c.sortingOrder);
        t.Float(c.depth);
    }
}

}  // namespace test
