#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/math.h"
#include "game/board/blomp_attached_entity.h"
#include "game/board/board_wave.h"
#include "game/board/timed_value.h"

namespace game {

class BoardController;
class CollectibleEventGroup;
class RocketGroup;
class SeededRandom;
class TileEntity;
enum class RocketBoosterType : std::int32_t;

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

// What becomes of a removed part's attachment: its effect plays (a collected part), it goes away
// without effect (a part cleared without collection), or it goes with the part unseen.
enum class AttachmentEnd : std::uint8_t { Activate, Destroy, Drop };

// How a removed part leaves the board: how long it stays to be seen, and the target counter it
// flies to, if any (a board point).
struct BlompExit {
    float lifetime = 0;
    std::optional<engine::Vector2> flyTarget;
};

// One coloured part of a tile. It covers x·w to (x+1)·w across and y·h to (y+1)·h up, as
// fractions of the tile; (x, y) is its first slot in reading order. Once removed from its tile
// it lives on, without a tile, until its destroy animation has played.
class BlompEntity {
  public:
    // The any-colour id of level targets.
    static constexpr int MultiColorId = -1;

    BlompEntity(TileEntity& tile, int id, int xIndex, int yIndex, float w, float h);
    ~BlompEntity();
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
    [[nodiscard]] TileEntity* GetParentTile() const { return tile_; }
    // Its centre in the world: on its tile, or where it was left.
    [[nodiscard]] engine::Vector3 WorldCentreAt(double now) const;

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
    // The part's one attachment (a rocket group or a star), or none.
    [[nodiscard]] bool HasAttachedEntity() const { return attached_ != nullptr; }
    [[nodiscard]] BlompAttachedEntity* GetAttachedEntity() const { return attached_.get(); }
    // A rocket group of the type; none, with the error logged, when the part already carries
    // something. Throws std::out_of_range, naming "rocketBoosterType", for a bad type.
    RocketGroup* ActivateRocketBooster(RocketBoosterType type, BoardController& board, SeededRandom* rnd,
                                       bool withSpawnAnimation);
    // A star of the part's colour; `onCollected` counts it for the event.
    CollectibleEventGroup& ActivateCollectibleGroup(BoardController& board,
                                                    std::function<void()> onCollected);

    // The drop preview: a part the dragged figure would merge with. The attachment glows with
    // it, and the part lifts a little towards the camera.
    void SetPotentialMergeHighlight(bool active, bool mergeIncoming, double now = 0);
    [[nodiscard]] bool IsMergeHighlighted() const { return mergeHighlight_; }
    [[nodiscard]] bool IsMergeIncoming() const { return mergeIncoming_; }
    // The highlight colour's share (0..1) and the preview's lift (0..1).
    [[nodiscard]] float HighlightAt(double now) const { return highlight_.ValueAt(now); }
    [[nodiscard]] float LiftAt(double now) const { return lift_.ValueAt(now); }
    // Marks for the fail and booster previews.
    void SetClearCandidate(bool candidate, double now = 0);
    [[nodiscard]] bool IsClearCandidate() const { return clearCandidate_; }
    [[nodiscard]] double ClearCandidateSince() const { return clearCandidateSince_; }
    void SetHammerTarget(bool target, double now = 0);
    [[nodiscard]] bool IsHammerTarget() const { return hammerTarget_; }
    void PlayFail(double now) { failStartedAt_ = now; }
    [[nodiscard]] std::optional<double> FailStartedAt() const { return failStartedAt_; }
    // The shake of the board's waves.
    [[nodiscard]] JiggleBone& GetJiggleBone() { return jiggle_; }
    [[nodiscard]] const JiggleBone& GetJiggleBone() const { return jiggle_; }

    // Leaves the tile at `now`: the destroy animation starts after the group's delay and the
    // part stays `exit.lifetime` seconds from then; it keeps the world place and size it had.
    void Detach(BlompDestroyKind kind, float duration, double now, engine::Vector3 worldCentre,
                float worldSize, AttachmentEnd attachment = AttachmentEnd::Activate,
                const BlompExit& exit = {});
    [[nodiscard]] BlompDestroyKind DestroyKind() const { return destroyKind_; }
    [[nodiscard]] double DetachedAt() const { return detachedAt_; }
    [[nodiscard]] float DestroyDuration() const { return destroyDuration_; }
    [[nodiscard]] double DestroyStartsAt() const { return destroyStartsAt_; }
    [[nodiscard]] double DestroyEndsAt() const { return destroyEndsAt_; }
    [[nodiscard]] engine::Vector3 DetachedCentre() const { return detachedCentre_; }
    [[nodiscard]] float DetachedSize() const { return detachedSize_; }
    [[nodiscard]] PartRect DetachedRect() const { return detachedRect_; }
    // The target counter it flies to (board point), if any.
    [[nodiscard]] const std::optional<engine::Vector2>& FlyTarget() const { return flyTarget_; }
    // Its colour while it vanished: highlighted already by the preview, so the merge skips its own.
    [[nodiscard]] bool WasAlreadyHighlighted() const { return alreadyHighlighted_; }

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
    bool alreadyHighlighted_ = false;
    Timed<float> highlight_{0.0f};
    Timed<float> lift_{0.0f};
    bool clearCandidate_ = false;
    double clearCandidateSince_ = 0;
    bool hammerTarget_ = false;
    std::optional<double> failStartedAt_;
    JiggleBone jiggle_;
    std::unique_ptr<BlompAttachedEntity> attached_;
    BlompDestroyKind destroyKind_ = BlompDestroyKind::None;
    double detachedAt_ = 0;
    double destroyStartsAt_ = 0;
    double destroyEndsAt_ = 0;
    float destroyDuration_ = 0;
    engine::Vector3 detachedCentre_;
    float detachedSize_ = 1;
    PartRect detachedRect_;
    std::optional<engine::Vector2> flyTarget_;
};

}  // namespace game
