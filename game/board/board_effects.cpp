/*
 * Holds the effects that outlast their place on the board and runs them on its clock. The Keep
 * functions take them into four lists, Tick advances one list after another and drops the entries
 * that are done, and NextDueTime folds all four into one earliest moment.
 */
#include "game/board/board_effects.h"

#include <algorithm>

namespace game {

void BoardEffects::Keep(std::unique_ptr<BlompAttachedEntity> attachment) {
    if (attachment != nullptr) {
        attachments_.push_back(std::move(attachment));
    }
}

// `rocket` must not be null, as it is dereferenced at once. The reference stays good while the
// list grows, because only the pointers move, and ends when Tick or Clear drops the rocket.
RocketEntity& BoardEffects::KeepRocket(std::unique_ptr<RocketEntity> rocket) {
    return *rockets_.emplace_back(std::move(rocket));
}

SlicedBlompEntity& BoardEffects::KeepSlice(std::unique_ptr<SlicedBlompEntity> slice) {
    return *slices_.emplace_back(std::move(slice));
}

void BoardEffects::KeepTargetPart(std::shared_ptr<BlompTargetPart> piece) {
    // A piece listed twice would be ticked twice in every Tick.
    if (piece != nullptr &&
        std::find(targetParts_.begin(), targetParts_.end(), piece) == targetParts_.end()) {
        targetParts_.push_back(std::move(piece));
    }
}

void BoardEffects::Tick(double now) {
    for (std::size_t i = 0; i < rockets_.size(); ++i) {
        rockets_[i]->Tick(now);
    }
    // Erasing waits until the walk is over, so no index shifts under it.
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
    // A slice's listener may make or vanish other slices while the list is walked.
    for (std::size_t i = 0; i < slices_.size(); ++i) {
        slices_[i]->Tick(now);
    }
    std::erase_if(slices_,
                  [](const std::unique_ptr<SlicedBlompEntity>& slice) { return slice->IsDestroyed(); });
    for (std::size_t i = 0; i < targetParts_.size(); ++i) {
        targetParts_[i]->Tick(now);
    }
    std::erase_if(targetParts_,
                  [](const std::shared_ptr<BlompTargetPart>& piece) { return piece->IsFinished(); });
}

namespace {

// The earliest due time of `items` and `next`.
template <class Items>
std::optional<double> Earliest(const Items& items, std::optional<double> next) {
    // With `next` at 4 and items due at 5 and 3 the result is 3; items with nothing due leave
    // `next` as it is.
    for (const auto& item : items) {
        if (const auto due = item->NextDueTime()) {
            next = next ? std::min(*next, *due) : *due;
        }
    }
    return next;
}

}  // namespace

std::optional<double> BoardEffects::NextDueTime() const {
    return Earliest(targetParts_,
                    Earliest(slices_, Earliest(rockets_, Earliest(attachments_, std::nullopt))));
}

}  // namespace game
