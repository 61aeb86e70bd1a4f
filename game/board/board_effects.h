#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/board/blomp_attached_entity.h"
#include "game/board/blomp_target_part.h"
#include "game/board/rocket_entity.h"
#include "game/board/sliced_blomp_entity.h"

namespace game {

// What the board keeps of its parts once they are gone: rocket groups still flying, stars still
// being collected, pieces flying to the target counters, and the rockets launched from outside it;
// and the sliced part views, which it runs until they are destroyed. They are ticked on the
// board's clock until nothing of them is left.
class BoardEffects {
  public:
    void Keep(std::unique_ptr<BlompAttachedEntity> attachment);
    void Tick(double now);
    [[nodiscard]] std::optional<double> NextDueTime() const;
    [[nodiscard]] const std::vector<std::unique_ptr<BlompAttachedEntity>>& Attachments() const {
        return attachments_;
    }
    // Rockets launched from outside the board, kept until their hit has played.
    RocketEntity& KeepRocket(std::unique_ptr<RocketEntity> rocket);
    [[nodiscard]] const std::vector<std::unique_ptr<RocketEntity>>& Rockets() const { return rockets_; }
    SlicedBlompEntity& KeepSlice(std::unique_ptr<SlicedBlompEntity> slice);
    [[nodiscard]] const std::vector<std::unique_ptr<SlicedBlompEntity>>& Slices() const { return slices_; }
    // A piece on its way to a counter, kept until it lands.
    void KeepTargetPart(std::shared_ptr<BlompTargetPart> piece);
    [[nodiscard]] const std::vector<std::shared_ptr<BlompTargetPart>>& TargetParts() const {
        return targetParts_;
    }
    void Clear() {
        attachments_.clear();
        rockets_.clear();
        slices_.clear();
        targetParts_.clear();
    }

  private:
    std::vector<std::unique_ptr<BlompAttachedEntity>> attachments_;
    std::vector<std::unique_ptr<RocketEntity>> rockets_;
    std::vector<std::unique_ptr<SlicedBlompEntity>> slices_;
    std::vector<std::shared_ptr<BlompTargetPart>> targetParts_;
};

}  // namespace game
