#include "game/board/board_effects.h"

#include <algorithm>

namespace game {

void BoardEffects::Keep(std::unique_ptr<BlompAttachedEntity> attachment) {
    if (attachment != nullptr) {
        attachments_.push_back(std::move(attachment));
    }
}

void BoardEffects::Tick(double now) {
    // A rocket's hit may launch more rockets, which join the list while it is walked.
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        BlompAttachedEntity* attachment = attachments_[i].get();
        attachment->Tick(now);
    }
    std::erase_if(attachments_, [now](const std::unique_ptr<BlompAttachedEntity>& attachment) {
        return attachment->IsFinished(now);
    });
}

std::optional<double> BoardEffects::NextDueTime() const {
    std::optional<double> next;
    for (const auto& attachment : attachments_) {
        if (const auto due = attachment->NextDueTime()) {
            next = next ? std::min(*next, *due) : *due;
        }
    }
    return next;
}

}  // namespace game
