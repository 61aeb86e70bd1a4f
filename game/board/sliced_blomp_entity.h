#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "game/board/blomp_target_part.h"
#include "game/board/timed_track.h"
#include "game/board/timed_value.h"

namespace game {

class BoardController;
class TileEntity;

// The view of one slice of a sliced tile: a rounded disc centred on the tile, its size a share
// of the tile, thicker the deeper its index. It carries the small piece that flies to the
// colour's counter when it vanishes. The board keeps it and runs it on its clock; a weak handle
// to it reads null once it is destroyed.
class SlicedBlompEntity final : public engine::Object {
  public:
    static constexpr float kDestroyPuff = 1.2f;
    static constexpr float kHighlightGain = 1.3f;
    // The flying piece's size against the slice's.
    static constexpr float kTargetPartShare = 0.35f;

    explicit SlicedBlompEntity(BoardController& board);
    ~SlicedBlompEntity() override;
    SlicedBlompEntity(const SlicedBlompEntity&) = delete;
    SlicedBlompEntity& operator=(const SlicedBlompEntity&) = delete;

    void Init(TileEntity& parentTile, int id, int sliceIndex, float size);
    // After `delay`, grows or shrinks to `size` at the index's depth over `duration` (OutSine),
    // then tells the listener once. A change still running is finished first (its listener runs);
    // a slice already vanishing keeps vanishing and tells the listener at once.
    void ChangeTo(int sliceIndex, float size, float delay, float duration,
                  std::function<void()> completeListener = {});

    [[nodiscard]] int GetId() const { return id_; }
    [[nodiscard]] int GetSliceIndex() const { return sliceIndex_; }
    [[nodiscard]] float GetSize() const { return size_; }
    // Null once its tile has left the board.
    [[nodiscard]] TileEntity* GetParentTile() const;
    [[nodiscard]] static float EvalScaleZ(int sliceIndex) {
        return 1 + 0.1f * static_cast<float>(sliceIndex);
    }
    void SetDestroyDelay(float delay) { destroyDelay_ = delay; }
    void SetGroupDestroyMaxDelay(float delay) { groupDestroyMaxDelay_ = delay; }
    [[nodiscard]] float GetDestroyDelay() const { return destroyDelay_; }
    [[nodiscard]] float GetGroupDestroyMaxDelay() const { return groupDestroyMaxDelay_; }

    // Vanishes over `duration` after its group's delay: a burst of its colour, its piece sent to
    // the counter, a puff then a shrink to `minSize`, brightened on the way; then it is destroyed.
    // All of it is bound to `linkObject`: should that go first, the slice goes with it (a piece
    // already sent still lands). A second call changes nothing.
    void DestroyAnimation(float duration, float minSize, const engine::Object& linkObject);

    // The board's clock.
    void Tick(double now);
    [[nodiscard]] std::optional<double> NextDueTime() const;
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
    [[nodiscard]] bool IsVanishing() const { return vanishing_; }

    // What the picture needs.
    [[nodiscard]] engine::Vector3 WorldCentreAt(double now) const;
    // x, y: the share of the tile; z: the depth scale.
    [[nodiscard]] engine::Vector3 ScaleAt(double now) const { return scale_.ValueAt(now); }
    // 0..1 of the way to the brightened colour.
    [[nodiscard]] float HighlightAt(double now) const { return highlight_.ValueAt(now); }
    // The burst's start and span, while its link lasts.
    [[nodiscard]] std::optional<double> BurstStartsAt() const;
    [[nodiscard]] double ChangeEndsAt() const { return changeEndsAt_; }
    [[nodiscard]] double DestroyEndsAt() const { return destroyEndsAt_; }
    [[nodiscard]] const BlompTargetPart& GetTargetPart() const { return *targetPart_; }
    [[nodiscard]] std::weak_ptr<const BlompTargetPart> TargetPart() const { return targetPart_; }

  private:
    void CompleteChange();
    void Destroy() { destroyed_ = true; }

    BoardController& board_;
    std::shared_ptr<BlompTargetPart> targetPart_ = BlompTargetPart::Create();
    int id_ = 0;
    int sliceIndex_ = 0;
    float size_ = 1;
    TileEntity* parentTile_ = nullptr;
    std::uint64_t parentSerial_ = 0;
    float destroyDelay_ = 0;
    float groupDestroyMaxDelay_ = 0;
    Track<engine::Vector3, 2> scale_{engine::Vector3{1, 1, 1}};
    Timed<float> highlight_{0.0f};
    std::function<void()> changeListener_;
    double changeEndsAt_ = 0;
    bool changing_ = false;
    bool vanishing_ = false;
    bool destroyed_ = false;
    double destroyEndsAt_ = 0;
    double burstAt_ = 0;
    engine::Vector3 leftAt_;
    engine::Handle<const engine::Object> link_;
};

}  // namespace game
