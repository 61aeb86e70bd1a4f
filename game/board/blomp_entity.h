#pragma once

#include <cstdint>
#include <optional>

#include "engine/math.h"
#include "game/board/timed_value.h"

namespace game {

class TileEntity;

// A part's slot inside its tile, as fractions of the tile: x0, y0 the bottom-left corner.
struct PartRect {
    float x0 = 0;
    float y0 = 0;
    float w = 1;
    float h = 1;

    friend PartRect operator+(PartRect a, PartRect b) {
        return {a.x0 + b.x0, a.y0 + b.y0, a.w + b.w, a.h + b.h};
    }
    friend PartRect operator-(PartRect a, PartRect b) {
        return {a.x0 - b.x0, a.y0 - b.y0, a.w - b.w, a.h - b.h};
    }
    friend PartRect operator*(PartRect a, float s) { return {a.x0 * s, a.y0 * s, a.w * s, a.h * s}; }
    friend bool operator==(const PartRect&, const PartRect&) = default;
};

enum class BlompDestroyKind : std::uint8_t { None, Merge, Rocket };

// One coloured part of a tile. It covers x·w to (x+1)·w across and y·h to (y+1)·h up, as
// fractions of the tile; (x, y) is its first slot in reading order. Once removed from its tile
// it lives on, without a tile, until its destroy animation has played.
class BlompEntity {
  public:
    BlompEntity(TileEntity& tile, int id, int xIndex, int yIndex, float w, float h);
    BlompEntity(const BlompEntity&) = delete;
    BlompEntity& operator=(const BlompEntity&) = delete;
    // As new, for another tile: parts are kept and reused by the board.
    void Reset(TileEntity& tile, int id, int xIndex, int yIndex, float w, float h);

    [[nodiscard]] int GetId() const { return id_; }
    [[nodiscard]] int GetXIndex() const { return xIndex_; }
    [[nodiscard]] int GetYIndex() const { return yIndex_; }
    [[nodiscard]] float GetWidth() const { return w_; }
    [[nodiscard]] float GetHeight() const { return h_; }
    // Null once the part has left its tile.
    [[nodiscard]] TileEntity* GetTile() const { return tile_; }

    // Grows the part at once, from its indices.
    void Resize(float w, float h);
    // Moves and resizes it; a negative duration does it at once.
    void ChangeTo(int xIndex, int yIndex, float w, float h, float duration, double now);
    [[nodiscard]] PartRect TargetRect() const;
    [[nodiscard]] PartRect RectAt(double now) const { return rect_.ValueAt(now); }
    [[nodiscard]] double MoveEndsAt() const { return rect_.End(); }

    // A rocket has taken it as its target: it no longer merges.
    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }
    void SetDestroyPending(bool pending) { destroyPending_ = pending; }
    // Seconds after its removal at which it starts to vanish, and the moment its whole group has.
    void SetDestroyDelay(float delay) { destroyDelay_ = delay; }
    [[nodiscard]] float GetDestroyDelay() const { return destroyDelay_; }
    void SetGroupDestroyMaxDelay(float delay) { groupDestroyMaxDelay_ = delay; }
    [[nodiscard]] float GetGroupDestroyMaxDelay() const { return groupDestroyMaxDelay_; }
    // Where a merged group gathers before it vanishes (world point).
    void SetDestroyTargetPoint(engine::Vector2 point) { destroyTargetPoint_ = point; }
    [[nodiscard]] const std::optional<engine::Vector2>& GetDestroyTargetPoint() const {
        return destroyTargetPoint_;
    }
    // Parts carry no rockets or stars yet.
    [[nodiscard]] bool HasAttachedEntity() const { return false; }

    // The drop preview: a part the dragged figure would merge with.
    void SetPotentialMergeHighlight(bool active, bool mergeIncoming);
    [[nodiscard]] bool IsMergeHighlighted() const { return mergeHighlight_; }
    [[nodiscard]] bool IsMergeIncoming() const { return mergeIncoming_; }
    // Marks for the fail and booster previews.
    void SetClearCandidate(bool candidate) { clearCandidate_ = candidate; }
    [[nodiscard]] bool IsClearCandidate() const { return clearCandidate_; }
    void SetHammerTarget(bool target) { hammerTarget_ = target; }
    [[nodiscard]] bool IsHammerTarget() const { return hammerTarget_; }
    void PlayFail(double now) { failStartedAt_ = now; }
    [[nodiscard]] std::optional<double> FailStartedAt() const { return failStartedAt_; }

    // Leaves the tile: the destroy animation starts after the destroy delay and lasts
    // `duration`; the part keeps the world place and size it had.
    void Detach(BlompDestroyKind kind, float duration, double now, engine::Vector3 worldCentre,
                float worldSize);
    [[nodiscard]] BlompDestroyKind DestroyKind() const { return destroyKind_; }
    [[nodiscard]] double DestroyStartsAt() const { return destroyStartsAt_; }
    [[nodiscard]] double DestroyEndsAt() const { return destroyStartsAt_ + destroyDuration_; }
    [[nodiscard]] engine::Vector3 DetachedCentre() const { return detachedCentre_; }
    [[nodiscard]] float DetachedSize() const { return detachedSize_; }

  private:
    TileEntity* tile_;
    int id_;
    int xIndex_;
    int yIndex_;
    float w_;
    float h_;
    Timed<PartRect> rect_;
    bool destroyPending_ = false;
    float destroyDelay_ = 0;
    float groupDestroyMaxDelay_ = 0;
    std::optional<engine::Vector2> destroyTargetPoint_;
    bool mergeHighlight_ = false;
    bool mergeIncoming_ = false;
    bool clearCandidate_ = false;
    bool hammerTarget_ = false;
    std::optional<double> failStartedAt_;
    BlompDestroyKind destroyKind_ = BlompDestroyKind::None;
    double destroyStartsAt_ = 0;
    float destroyDuration_ = 0;
    engine::Vector3 detachedCentre_;
    float detachedSize_ = 1;
};

}  // namespace game
