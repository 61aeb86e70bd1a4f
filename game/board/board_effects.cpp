#include "game/board/board_effects.h"

#include <algorithm>

namespace game {

void BoardEffects::Keep(std::unique_ptr<BlompAttachedEntity> attachment) {
    if (attachment != nullptr) {
        attachments_.push_back(std::move(attachment));
    }
}

RocketEntity& BoardEffects::KeepRocket(std::unique_ptr<RocketEntity> rocket) {
    return *rockets_.emplace_back(std::move(rocket));
}

void BoardEffects::Tick(double now) {
    for (std::size_t i = 0; i < rockets_.size(); ++i) {
        rockets_[i]->Tick(now);
    }
    std::erase_if(rockets_,
                  [now](const std::unique_ptr<RocketEntity>& rocket) { return rocket->IsFinished(now); });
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
    for (const auto& rocket : rockets_) {
        if (const auto due = rocket->NextDueTime()) {
            next = next ? std::min(*next, *due) : *due;
        }
    }
    return next;
}

}  // namespace game
