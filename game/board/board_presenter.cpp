#include "game/board/board_presenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/world_projection.h"
#include "game/board/movable_tile_entity.h"

namespace game {

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;

Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Color Lighter(Color c, float t) {
    return Color::Lerp(c, Color::White(), t);
}

constexpr std::array<unsigned, 10> kPartColors = {0xF25C6B, 0xFCCC40, 0x3FB6F2, 0x6BD66B, 0xB36BF2,
                                                  0xFF9A3C, 0xF27FC2, 0x5EE0D0, 0xC8C8D8, 0x9C7B5A};

enum Order : int { kPlate = 0, kCell = 1, kTile = 2, kCover = 3, kFlying = 4, kHeld = 5 };

class Painter {
  public:
    Painter(const engine::Camera& camera, engine::DrawList& out) : camera_(camera), out_(out) {}

    // A box of world size centred on a world point; radius in world units.
    void Box(Vector3 centre, Vector2 size, Color color, int order, float radius = 0, float rotation = 0,
             std::array<float, 4> corners = {1, 1, 1, 1}) {
        const auto dot = engine::ProjectDot(camera_, centre, 1);
        if (!dot || size.x <= 0 || size.y <= 0) {
            return;
        }
        DrawCommand c;
        c.kind = ShapeKind::Rect;
        c.center = dot->center;
        c.size = {size.x * dot->diameter, size.y * dot->diameter};
        c.rotation = rotation;
        for (std::size_t i = 0; i < 4; ++i) {
            c.cornerRadii[i] = radius * corners[i] * dot->diameter;
        }
        c.color = color;
        c.sortingOrder = order;
        c.depth = dot->depth;
        out_.Add(std::move(c));
    }

    void Ring(Vector3 centre, float diameter, float thickness, Color color, int order) {
        const auto dot = engine::ProjectDot(camera_, centre, diameter);
        if (!dot) {
            return;
        }
        DrawCommand c;
        c.kind = ShapeKind::Ring;
        c.center = dot->center;
        c.size = {dot->diameter, dot->diameter};
        c.thickness = thickness * dot->diameter / diameter;
        c.color = color;
        c.sortingOrder = order;
        c.depth = dot->depth;
        out_.Add(std::move(c));
    }

    void Disc(Vector3 centre, float diameter, Color color, int order) {
        const auto dot = engine::ProjectDot(camera_, centre, diameter);
        if (!dot) {
            return;
        }
        DrawCommand c;
        c.kind = ShapeKind::Ellipse;
        c.center = dot->center;
        c.size = {dot->diameter, dot->diameter};
        c.color = color;
        c.sortingOrder = order;
        c.depth = dot->depth;
        out_.Add(std::move(c));
    }

    void Text(Vector3 centre, const std::string& text, float height, Color color, int order) {
        const auto dot = engine::ProjectDot(camera_, centre, height);
        if (!dot) {
            return;
        }
        DrawCommand c;
        c.kind = ShapeKind::Text;
        c.center = dot->center;
        c.size = {dot->diameter * 2, dot->diameter};
        c.text = text;
        c.fontSize = dot->diameter * 0.8f;
        c.color = color;
        c.sortingOrder = order;
        c.depth = dot->depth - 0.01f;
        out_.Add(std::move(c));
    }

  private:
    const engine::Camera& camera_;
    engine::DrawList& out_;
};

// Outer corners of a part are round, inner ones nearly square, so the tile reads as one piece.
std::array<float, 4> PartCorners(const PartRect& r) {
    constexpr float kEdge = 0.001f;
    const bool left = r.x0 <= kEdge;
    const bool right = r.x0 + r.w >= 1 - kEdge;
    const bool bottom = r.y0 <= kEdge;
    const bool top = r.y0 + r.h >= 1 - kEdge;
    const auto corner = [](bool a, bool b) { return a && b ? 1.0f : 0.2f; };
    return {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)};
}

Vector3 Rotate(Vector3 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

void DrawTile(Painter& painter, const TileEntity& tile, double now, int order, float rotation = 0) {
    const Vector3 centre = tile.WorldPositionAt(now);
    const float scale = tile.WorldScaleAt(now);
    if (scale <= 0.001f) {
        return;
    }
    constexpr float kGap = 0.04f;
    constexpr float kRadius = 0.32f;
    for (const auto& [id, part] : tile.GetUniqueBlomps()) {
        const PartRect r = part->RectAt(now);
        const Vector3 offset{(r.x0 + r.w * 0.5f - 0.5f) * scale, (r.y0 + r.h * 0.5f - 0.5f) * scale, 0};
        Color color = BoardPresenter::PartColor(id);
        if (part->IsMergeHighlighted()) {
            color = Lighter(color, 0.35f);
        }
        if (part->IsClearCandidate() || part->IsHammerTarget()) {
            color = Lighter(color, 0.5f);
        }
        const Vector2 size{(r.w - kGap) * scale, (r.h - kGap) * scale};
        painter.Box(centre + Rotate(offset, rotation), size, color, order, kRadius * scale * 0.5f, rotation,
                    PartCorners(r));
        if (part->IsMergeHighlighted()) {
            painter.Box(centre + Rotate(offset, rotation) + Vector3{0, 0, -0.001f},
                        {size.x * 0.45f, size.y * 0.45f}, Color{1, 1, 1, 0.55f}, order, 0.1f * scale,
                        rotation);
        }
    }
}

void DrawCell(Painter& painter, const BoardEntity& board, const CellEntity& cell) {
    const CellState& state = cell.GetState();
    if (state.IsEmpty()) {
        return;
    }
    const Vector3 centre = board.GetTargetWorldPos(cell);
    painter.Box(centre, {0.92f, 0.92f}, cell.IsHighlighted() ? Hex(0x4A5288) : Hex(0x333854), kCell, 0.12f);
    if (state.IsHole()) {
        painter.Disc(centre, 0.6f, Hex(0x0B0D1C), kCell);
    }
}

void DrawCover(Painter& painter, const BoardEntity& board, const CellEntity& cell) {
    const CellState& state = cell.GetState();
    const Vector3 centre = board.GetTargetWorldPos(cell) + Vector3{0, 0, -0.01f};
    if (state.IsLocked()) {
        painter.Box(centre, {0.92f, 0.92f}, Hex(0x565C7A), kCover, 0.12f);
        painter.Text(centre, std::to_string(state.GetLockedTile()->Amount()), 0.45f, Color::White(), kCover);
    } else if (state.IsRewarded()) {
        painter.Box(centre, {0.92f, 0.92f}, Hex(0x8A6A1E), kCover, 0.12f);
        painter.Disc(centre, 0.5f, Hex(0xFFC933), kCover);
    } else if (state.IsChained()) {
        const ChainedTileEntity& chain = *state.GetChainedTile();
        painter.Ring(centre, 0.8f, 0.1f, BoardPresenter::PartColor(chain.ColorId()), kCover);
        painter.Text(centre, std::to_string(chain.Left()), 0.4f, Color::White(), kCover);
    } else if (state.IsFrozen()) {
        painter.Box(centre, {0.92f, 0.92f}, Hex(0xBFE6FF, 0.55f), kCover, 0.12f);
        painter.Text(centre, std::to_string(state.GetSpecialTile()->HitsLeft()), 0.4f, Hex(0x1B1F3B), kCover);
    }
}

}  // namespace

Color BoardPresenter::PartColor(int colorId) {
    if (colorId < 0) {
        return Color::White();
    }
    return Hex(kPartColors[static_cast<std::size_t>(colorId) % kPartColors.size()]);
}

void BoardPresenter::OnEnable() {
    engine().renderWorld().Register(*this);
}

void BoardPresenter::OnDisable() {
    engine().renderWorld().Unregister(*this);
}

void BoardPresenter::CollectDraws(engine::DrawList& out) {
    BoardHolder* holder = holder_.Get();
    const engine::Camera* camera = engine().renderWorld().mainCamera();
    if (holder == nullptr || !holder->IsInitialized() || camera == nullptr) {
        return;
    }
    const BoardEntity& board = holder->GetBoard();
    const double now = board.Now();
    Painter painter(*camera, out);
    if (board.GetFieldWidth() > 0) {
        const Vector3 first = board.CellWorldPos({0, 0});
        const Vector3 last = board.CellWorldPos({board.GetFieldWidth() - 1, board.GetFieldHeight() - 1});
        painter.Box((first + last) * 0.5f + Vector3{0, 0, 0.02f},
                    {last.x - first.x + 1.3f, last.y - first.y + 1.3f}, Hex(0x2A2F55), kPlate, 0.35f);
    }
    for (const auto& row : board.GetCells()) {
        for (const auto& cell : row) {
            DrawCell(painter, board, *cell);
            const CellState& state = cell->GetState();
            const TileEntity* tile = state.IsFilled()    ? state.GetTile()
                                     : state.IsQueued()  ? state.GetQueuedTile()
                                     : state.IsChained() ? state.GetTileUnderChain()
                                     : state.IsFrozen()  ? state.GetTileUnderFrozen()
                                                         : nullptr;
            if (tile != nullptr) {
                DrawTile(painter, *tile, now, kTile);
            }
            DrawCover(painter, board, *cell);
        }
    }
    for (const auto& blomp : board.DetachedBlomps()) {
        if (now >= blomp->DestroyEndsAt()) {
            continue;
        }
        const double start = blomp->DestroyStartsAt();
        const double end = blomp->DestroyEndsAt();
        const float left =
            now <= start ? 1.0f : static_cast<float>((end - now) / std::max(end - start, 1e-6));
        Vector3 centre = blomp->DetachedCentre();
        if (const auto& target = blomp->GetDestroyTargetPoint(); target && now > start) {
            const Vector3 to{target->x, target->y, centre.z};
            centre = Vector3::Lerp(centre, to, 1 - left);
        }
        const float size = blomp->DetachedSize() * left;
        painter.Box(centre, {size * 0.9f, size * 0.9f}, Lighter(PartColor(blomp->GetId()), 1 - left), kFlying,
                    size * 0.3f);
    }
    const TilesPickupArea& tray = board.GetTilesPickupArea();
    const float trayScale = tray.ScaleAt(now);
    for (const TilePickupSlot& slot : tray.GetActiveSlots()) {
        const Vector3 home = tray.SlotWorldPos(slot);
        painter.Box(home + Vector3{0, 0, 0.02f}, Vector2{2.2f, 2.2f} * trayScale, Hex(0x23284A), kPlate,
                    0.3f);
        if (const float flash = slot.HighlightOpacityAt(now); flash > 0) {
            painter.Box(home + Vector3{0, 0, 0.015f}, Vector2{2.2f, 2.2f} * trayScale, Color{1, 1, 1, flash},
                        kPlate, 0.3f);
        }
        const auto* figure = dynamic_cast<const MovableTileEntity*>(slot.GetMovableTile());
        if (figure == nullptr || trayScale <= 0.01f) {
            continue;
        }
        const bool held = figure->WorldPositionAt(now).z < -0.01f;
        for (const LinkedTileEntity& linked : figure->GetTileEntities()) {
            DrawTile(painter, *linked.TileEntity, now, held ? kHeld : kTile, figure->AngleAt(now));
        }
    }
}

}  // namespace game
