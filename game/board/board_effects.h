#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/board/blomp_attached_entity.h"
#include "game/board/rocket_entity.h"

namespace game {

// What the board keeps of its parts once they are gone: rocket groups still flying, stars still
// being collected, and the rockets launched from outside it. They are ticked on the board's clock until
// nothing of them is left.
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
    void Clear() {
        attachments_.clear();
        rockets_.clear();
    }

  private:
    std::vector<std::unique_ptr<BlompAttachedEntity>> attachments_;
    std::vector<std::unique_ptr<RocketEntity>> rockets_;
};

}  // namespace game
