/*
 * Draws one frame of the board by reading its state at a single time and passing shapes to the
 * painter and the board art. While enabled, the presenter is registered with the render world, and
 * CollectDraws goes from the background and plate through the cells, loose parts and pieces being
 * placed to the tray. What covers what is settled by the layer given to each shape and, within a
 * layer, by small steps in z, where a lower z is nearer. The board is only read; the two member
 * vectors are scratch space refilled as they are needed.
 */
#include "game/board/board_presenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/board/board_art.h"
#include "game/board/colors_manager.h"
#include "game/board/logic_tile_entity.h"
#include "game/board/movable_logic_tile_entity.h"
#include "game/board/movable_tile_entity.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

bool IsCell(const BoardEntity& board, int x, int y) {
    const CellEntity* cell = board.TryGetCell(x, y);
    return cell != nullptr && cell->GetOriginalInfo().Type != CellType::Empty;
}

// The room behind the board: the scheme's vertical blend over the whole view.
void DrawBackground(BoardPainter& p, const engine::Camera& camera, const ColorScheme& scheme) {
    const Vector3 at = camera.transform().position();
    // `orthographicSize` is half the height of the view, so a size of 10 at an aspect of 0.5 gives
    // a view of 20 by 10, drawn as 21 by 10.5 to leave no gap at the edges.
    const float h = camera.orthographicSize * 2;
    const float w = h * camera.aspect();
    p.Draw({{at.x, at.y, 50},
            {w * 1.05f, h * 1.05f},
            scheme.backgroundBottom,
            scheme.backgroundTop,
            {},
            0,
            kLayerBackground});
}

// The plate under the board's cells, in the shape of the board, and its shadow: the cells are
// taken in blocks (runs along a row, stacked while the rows' runs agree), each block a rounded
// box reaching a little past the board's edge, its corners round only where the board ends.
void DrawPlate(BoardPainter& p, const BoardEntity& board, Color color,
               std::vector<std::vector<PlateRun>>& rows) {
    constexpr float kPad = 0.16f;
    constexpr float kRadius = 0.24f;
    using Run = PlateRun;
    const int w = board.GetFieldWidth();
    const int h = board.GetFieldHeight();
    rows.resize(static_cast<std::size_t>(h));
    // Clearing each row rather than the outer vector keeps the inner buffers for the next frame.
    for (auto& runs : rows) {
        runs.clear();
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!IsCell(board, x, y)) {
                continue;
            }
            auto& runs = rows[static_cast<std::size_t>(y)];
            // A cell next to the last run's end extends it, and a gap starts a new one: cells at
            // 0, 1 and 3 give the runs 0 to 1 and 3 to 3.
            if (!runs.empty() && runs.back().x1 == x - 1) {
                runs.back().x1 = x;
            } else {
                runs.push_back({x, x});
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (const Run& run : rows[static_cast<std::size_t>(y)]) {
            // A run already drawn as part of the block below it is skipped.
            bool below = false;
            if (y > 0) {
                for (const Run& other : rows[static_cast<std::size_t>(y - 1)]) {
                    // Both ends must agree. An equal run in the row below means that the block
                    // begun there, or further down, has already climbed through this row.
                    below |= other.x0 == run.x0 && other.x1 == run.x1;
                }
            }
            if (below) {
                continue;
            }
            int top = y;
            // The block climbs while the next row holds the very same run: three rows that each
            // run from 0 to 4 become one box, while a row from 0 to 3 above them starts a box of
            // its own.
            while (top + 1 < h) {
                bool same = false;
                for (const Run& other : rows[static_cast<std::size_t>(top + 1)]) {
                    same |= other.x0 == run.x0 && other.x1 == run.x1;
                }
                if (!same) {
                    break;
                }
                ++top;
            }
            // Runs are whole, so their ends are the board's; above and below, a side reaches past
            // the cells unless every cell along it has a neighbour there.
            const auto every = [&](int row, int dy) {
                for (int x = run.x0; x <= run.x1; ++x) {
                    if (!IsCell(board, x, row + dy)) {
                        return false;
                    }
                }
                return true;
            };
            const bool d = every(y, -1);
            const bool u = every(top, 1);
            const float left = 0.5f + kPad;
            const float right = 0.5f + kPad;
            // A side fully backed by cells stops at the cells' edge, where the neighbouring block
            // takes over; otherwise it goes 0.16 further, as the left and right sides do.
            const float down = d ? 0.5f : 0.5f + kPad;
            const float up = u ? 0.5f : 0.5f + kPad;
            const Vector3 a = board.CellWorldPos({run.x0, y});
            const Vector3 b = board.CellWorldPos({run.x1, top});
            // With cells one unit apart, a lone block of 3 by 2 cells measures 2 + 1.32 by 1 +
            // 1.32, so 3.32 by 2.32. The extra 0.02 under a neighbour above leaves the centre as
            // it is, so the box grows 0.01 at both ends and overlaps the seam.
            const Vector2 size{b.x - a.x + left + right, b.y - a.y + down + up + (u ? 0.02f : 0)};
            const Vector3 centre{(a.x - left + b.x + right) * 0.5f, (a.y - down + b.y + up) * 0.5f, 0.2f};
            // A corner is square when the cell straight above or below the run's end exists, so
            // that blocks of different widths join without a notch. The order is that of the box's
            // radii: bottom-left, bottom-right, top-right, top-left.
            const auto corner = [&](int x, int row) { return IsCell(board, x, row) ? 0.0f : kRadius; };
            const std::array<float, 4> radii{corner(run.x0, y - 1), corner(run.x1, y - 1),
                                             corner(run.x1, top + 1), corner(run.x0, top + 1)};
            if (!d) {
                // The shadow shows only under the plate's bottom edge.
                const float band = kRadius + 0.2f;
                // The band is 0.44 high and reaches from 0.14 below the plate's bottom edge to
                // 0.30 above it, which is past the 0.24 rounding, so no gap shows at the corners.
                p.Draw({{centre.x, centre.y - size.y * 0.5f + band * 0.5f - 0.14f, centre.z + 0.01f},
                        {size.x, band},
                        Color{0.02f, 0.02f, 0.06f, 0.45f},
                        std::nullopt,
                        {radii[0], radii[1], 0, 0},
                        0,
                        kLayerPlateShadow});
            }
            p.Draw({centre, size, color, std::nullopt, radii, 0, kLayerPlate});
        }
    }
}

const TileEntity* TileOn(const CellState& state);

// A tile at rest on its cell hides the cell's plate whole.
bool HidesPlate(const TileEntity* tile, Vector3 cellCentre, double now) {
    // A tile that is shrunk, turned or on its way leaves part of the plate in view, so only a
    // still one at full size counts; the small tolerances absorb rounding at the end of a
    // movement.
    if (tile == nullptr || tile->WorldScaleAt(now) < 0.99f || tile->AngleAt(now) != 0) {
        return false;
    }
    const Vector3 at = tile->WorldPositionAt(now);
    return std::abs(at.x - cellCentre.x) < 0.02f && std::abs(at.y - cellCentre.y) < 0.02f;
}

void DrawCell(BoardArt& art, const BoardEntity& board, const CellEntity& cell, const ColorScheme& scheme) {
    const CellState& state = cell.GetState();
    if (cell.GetOriginalInfo().Type == CellType::Empty) {
        return;
    }
    BoardPainter& p = art.Painter();
    const double now = art.Now();
    const Vector3 centre = board.GetTargetWorldPos(cell) + Vector3{0, 0, 0.1f};
    // The plate is skipped when something covers it whole, but a highlight, a hint or a hole keeps
    // it drawn, since each of them shows on or around the plate.
    if (!cell.IsHighlighted() && !cell.HintStartedAt() && state.GetHole() == nullptr &&
        (HidesPlate(TileOn(state), centre, now) || state.IsLocked() || state.IsRewarded())) {
        return;
    }
    Color plate = scheme.cellBack.color();
    if (const auto hint = cell.HintStartedAt(); hint && now >= *hint) {
        // The floor of 0.01 keeps the divisions below from dividing by zero when the duration is
        // 0.
        const float half = std::max(cell.HintDuration() * 0.5f, 0.01f);
        const auto t = static_cast<float>(now - *hint);
        // The hint rises and falls in a straight line: with a duration of 1, the share is 0.5 at
        // 0.25, 1 at 0.5, 0.5 again at 0.75, and stays at 0 after the end.
        const float k = t < half ? t / half : std::max(0.0f, 1 - (t - half) / half);
        plate = Color::Lerp(plate, scheme.hintColor, k);
    }
    // Applied after the hint, so a highlighted cell shows the highlight colour even in the middle
    // of a hint.
    if (cell.IsHighlighted()) {
        plate = scheme.cellHighlight;
    }
    p.Draw({centre, {0.9f, 0.9f}, plate, Darker(plate, 0.08f), {0.16f, 0.16f, 0.16f, 0.16f}, 0, kLayerCell});
    if (cell.IsHighlighted()) {
        p.Ring(centre + Vector3{0, 0, -0.01f}, {0.92f, 0.92f}, 0.05f, Color{1, 1, 1, 0.55f}, kLayerCell);
    }
    const double cleared = cell.LastClearedAt();
    // A negative time draws no ring, and neither does one still to come, so a clearance can be set
    // ahead of the clock.
    if (cleared >= 0 && now >= cleared && now < cleared + CellEntity::kClearanceEffectDuration) {
        const float t = static_cast<float>(now - cleared) / CellEntity::kClearanceEffectDuration;
        // The ring widens from 0.35 to 0.85 while its line and alpha fade to nothing: halfway it
        // is 0.6 across, 0.03 thick and at alpha 0.25.
        p.Ring(centre + Vector3{0, 0, -0.02f}, Vector2{0.5f, 0.5f} * (0.7f + 1.0f * t), 0.06f * (1 - t),
               Color{1, 1, 1, 0.5f * (1 - t)}, kLayerCell);
    }
    if (const HoleTile* hole = state.GetHole()) {
        // The clamp holds the hole at full size once its appearance is over. OutBack goes somewhat
        // past 1 before it settles, so the hole briefly swells beyond its final size.
        const float grow = engine::tween::EvaluateEase(
            Ease::OutBack, Clamp01(static_cast<float>(now - hole->SpawnedAt()) / HoleTile::kAppearDuration));
        // Rim, pit and edge line share the cell's layer, so each is put 0.01 nearer than the one
        // before to be drawn over it.
        p.Disc(centre + Vector3{0, 0, -0.01f}, 0.7f * grow, Darker(plate, 0.35f), kLayerCell);
        p.Disc(centre + Vector3{0, -0.03f, -0.02f}, 0.58f * grow, scheme.holeColor, kLayerCell);
        p.Ring(centre + Vector3{0, 0, -0.03f}, Vector2{0.6f, 0.6f} * grow, 0.04f,
               Color{0.45f, 0.5f, 0.8f, 0.5f}, kLayerCell);
    }
}

const TileEntity* TileOn(const CellState& state) {
    // The states are asked in this order and the first match gives the tile; a state that matches
    // none, such as an empty cell, gives null, which callers must check.
    return state.IsFilled()    ? state.GetTile()
           : state.IsQueued()  ? state.GetQueuedTile()
           : state.IsChained() ? state.GetTileUnderChain()
           : state.IsFrozen()  ? state.GetTileUnderFrozen()
                               : nullptr;
}

void DrawTray(BoardArt& art, const BoardEntity& board, const ColorScheme& scheme) {
    BoardPainter& p = art.Painter();
    const double now = art.Now();
    const TilesPickupArea& tray = board.GetTilesPickupArea();
    const float trayScale = tray.ScaleAt(now);
    for (const TilePickupSlot& slot : tray.GetActiveSlots()) {
        const Vector3 home = tray.SlotWorldPos(slot) + Vector3{0, 0, 0.2f};
        const Vector2 size = Vector2{2.1f, 2.1f} * trayScale;
        // At a tray scale of 0 the sizes become 0 and the painter drops these boxes, so a hidden
        // tray needs no check before this point.
        p.Draw({home + Vector3{0, -0.07f, 0.01f},
                size,
                Color{0.02f, 0.02f, 0.06f, 0.4f},
                std::nullopt,
                {0.34f, 0.34f, 0.34f, 0.34f},
                0,
                kLayerPlateShadow});
        p.Draw({home,
                size,
                scheme.trayPlate,
                Lighter(scheme.trayPlate, 0.06f),
                {0.34f, 0.34f, 0.34f, 0.34f},
                0,
                kLayerPlate});
        if (const float flash = slot.HighlightOpacityAt(now); flash > 0) {
            p.Rect(home + Vector3{0, 0, -0.01f}, size, Color{1, 1, 1, flash}, kLayerPlate, 0.34f);
        }
        // The pieces do not all take the tray's scale as the plates do, so they are left out
        // explicitly while the tray is as good as closed.
        if (trayScale <= 0.01f) {
            continue;
        }
        // A cast of a null pointer gives null, so an empty slot passes both branches and shows
        // only its plate.
        if (const auto* figure = dynamic_cast<const MovableTileEntity*>(slot.GetMovableTile())) {
            // A piece raised towards the camera has a negative z; that alone moves it to the held
            // layer, above the tiles at rest.
            const bool held = figure->WorldPositionAt(now).z < -0.01f;
            for (const LinkedTileEntity& linked : figure->GetTileEntities()) {
                art.Tile(*linked.TileEntity, held ? kLayerHeld : kLayerTile, figure->AngleAt(now));
                art.TileAttachments(*linked.TileEntity, held ? kLayerHeld : kLayerAttachment);
            }
        } else if (const auto* logic = dynamic_cast<const MovableLogicTileEntity*>(slot.GetMovableTile())) {
            const Vector3 at = logic->WorldPositionAt(now);
            const bool held = at.z < -0.01f;
            // The three scales multiply: a piece at 0.5 in a tray at 0.8, with its content at 1,
            // is drawn at 0.4.
            const float scale = logic->ScaleAt(now) * logic->GetTile().ScaleAt(now) * trayScale;
            if (held) {
                p.Rect(at + Vector3{0.03f, -0.2f, 0.01f}, Vector2{0.9f, 0.9f} * scale,
                       Color{0, 0, 0.05f, 0.22f}, kLayerHeld, 0.27f * scale);
            }
            art.LogicTile(at, scale, logic->GetLogicType(), held ? kLayerHeld : kLayerTile);
        }
    }
}

}  // namespace

Color BoardPresenter::PartColor(int colorId) {
    // A negative id stands for no scheme colour and must not reach the lookup.
    if (colorId < 0) {
        return Color::White();
    }
    return SchemePart(DefaultColorScheme(), colorId).color();
}

void BoardPresenter::OnEnable() {
    // Paired with the Unregister in OnDisable, so the render world does not keep a reference to a
    // disabled presenter.
    engine().renderWorld().Register(*this);
}

void BoardPresenter::OnDisable() {
    engine().renderWorld().Unregister(*this);
}

void BoardPresenter::CollectDraws(engine::DrawList& out) {
    BoardHolder* holder = holder_.Get();
    const engine::Camera* camera = engine().renderWorld().mainCamera();
    // Without a live, initialised holder or a main camera the frame stays empty; the board is
    // touched only after this check.
    if (holder == nullptr || !holder->IsInitialized() || camera == nullptr) {
        return;
    }
    const ColorsManager* colors = ColorsManager::Instance();
    const ColorScheme& scheme = colors != nullptr ? colors->GetCurrentScheme() : DefaultColorScheme();
    const BoardEntity& board = holder->GetBoard();
    const BoardController& controller = holder->GetBoardController();
    // One reading of the board's clock serves the whole frame, so parts that move together cannot
    // drift apart between calls.
    const double now = board.Now();
    BoardPainter painter(*camera, out);
    BoardArt art(painter, scheme, board.GetMergeLook(), now);
    DrawBackground(painter, *camera, scheme);
    if (board.GetFieldWidth() > 0) {
        const BoardEntityFailAnimator::Colors plate{scheme.boardBack.color(), scheme.boardBackWarningColor,
                                                    scheme.boardBackFailColor,
                                                    scheme.boardBackFailIntermediateColor};
        // The fail animator picks the plate's colour for this moment from the scheme's normal,
        // warning and fail colours.
        DrawPlate(painter, board, board.GetFailAnimator().ColorAt(now, plate), plateRows_);
    }
    for (const auto& row : board.GetCells()) {
        for (const auto& cell : row) {
            DrawCell(art, board, *cell, scheme);
            if (const TileEntity* tile = TileOn(cell->GetState())) {
                // A tile lifted by more than 0.3 is drawn over its resting neighbours; its
                // attachments stay on their own layer either way.
                art.Tile(*tile, tile->WorldPositionAt(now).z < -0.3f ? kLayerHeld : kLayerTile);
                art.TileAttachments(*tile, kLayerAttachment);
            }
            const Vector3 centre = board.GetTargetWorldPos(*cell);
            art.Covers(*cell, centre);
            // The preview needs both ends of the step, so the position of the next cell is worked
            // out from the direction even if no cell lies there.
            if (cell->LogicHighlight()) {
                const GridPos next = cell->GetPosition() + LogicTileEntity::StepOf(*cell->LogicHighlight());
                art.LogicPreview(*cell, centre, board.CellWorldPos(next), cell->GetState().GetTile());
            }
        }
    }
    // Slices stand taller the higher their index, so those are drawn over the flatter ones.
    slices_.clear();
    // The pointers are borrowed from the effects and hold good only for this call, which is why
    // the list is rebuilt from empty each time.
    for (const auto& slice : controller.Effects().Slices()) {
        slices_.push_back(slice.get());
    }
    // A stable sort keeps slices of equal index in the order of the effects list, so overlapping
    // ones do not swap from frame to frame.
    std::stable_sort(slices_.begin(), slices_.end(),
                     [](const SlicedBlompEntity* a, const SlicedBlompEntity* b) {
                         return a->GetSliceIndex() < b->GetSliceIndex();
                     });
    for (const SlicedBlompEntity* slice : slices_) {
        art.SlicedPart(*slice, slice->IsVanishing() ? kLayerVanishing : kLayerTile);
    }
    for (const auto& blomp : board.DetachedBlomps()) {
        // A detached part may still be in the list after its end time; it is no longer drawn from
        // that moment on.
        if (now < blomp->DestroyEndsAt()) {
            art.VanishingPart(*blomp);
        }
    }
    for (const ChainFlight& flight : controller.ChainFlights()) {
        art.ChainPiece(flight);
    }
    for (const auto& attachment : controller.Effects().Attachments()) {
        art.LooseAttachment(*attachment);
    }
    for (const auto& rocket : controller.Effects().Rockets()) {
        art.LooseRocket(*rocket);
    }
    for (const auto& piece : controller.Effects().TargetParts()) {
        art.TargetPiece(*piece);
    }
    for (const auto& figure : board.PlacingFigures()) {
        // Only logic tiles are drawn by this loop; other figures being placed are passed over.
        if (const auto* logic = dynamic_cast<const MovableLogicTileEntity*>(figure.get())) {
            const LogicTileEntity& tile = logic->GetTile();
            const float content = tile.ContentScaleAt(now);
            art.LogicTile(logic->WorldPositionAt(now), logic->ScaleAt(now) * content, logic->GetLogicType(),
                          kLayerHeld);
            if (const auto at = tile.ParticlesAt()) {
                // The burst runs for 0.6 of the clock's units, so 0.3 after its start the progress
                // is 0.5; later it stays at 1.
                const float t = Clamp01(static_cast<float>(now - *at) / 0.6f);
                art.Burst(tile.ParticlesPosition() + Vector3{0, 0, -0.5f}, Color{0.75f, 0.85f, 1, 1}, t, 10,
                          0.75f, 0.12f, kLayerFlying);
            }
        }
    }
    DrawTray(art, board, scheme);
}

}  // namespace game
