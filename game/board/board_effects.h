#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/board/blomp_attached_entity.h"

namespace game {

// What the board keeps of its parts once they are gone: rocket groups still flying, stars still
// being collected. They are ticked on the board's clock until nothing of them is left.
class BoardEffects {
  public:
    void Keep(std::unique_ptr<BlompAttachedEntity> attachment);
    void Tick(double now);
    [[nodiscard]] std::optional<double> NextDueTime() const;
    [[nodiscard]] const std::vector<std::unique_ptr<BlompAttachedEntity>>& Attachments() const {
        return attachments_;
    }
    void Clear() { attachments_.clear(); }

  private:
    std::vector<std::unique_ptr<BlompAttachedEntity>> attachments_;
};

}  // namespace game
