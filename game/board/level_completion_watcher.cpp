/*
 * Counts a level's targets down as the session reports collected parts. The constructor copies the
 * targets into a map, lays a table of pointers over its counts and subscribes; from then on each
 * event lowers the part's own colour and the any-colour target. A count that reaches zero leaves
 * both map and table, so completion comes down to an empty map and no frozen blocks left.
 */
#include "game/board/level_completion_watcher.h"

#include <stdexcept>
#include <string>

#include "game/board/blomp_entity.h"

namespace game {

namespace {

constexpr int kFlatColours = 256;

}  // namespace

LevelCompletionWatcher::LevelCompletionWatcher(std::shared_ptr<SessionData> sessionData,
                                               const LevelInfo& levelInfo)
    : sessionData_(std::move(sessionData)) {
    frozenBlocksRemaining_ = levelInfo.TargetsInfo.FrozenAmount;
    int total = 0;
    for (const LevelTargetInfo& target : levelInfo.TargetsInfo.GetTargets()) {
        if (targets_.contains(target.ColorId)) {
            throw std::invalid_argument("Level target colour listed twice: " +
                                        std::to_string(target.ColorId));
        }
        // A target of nothing is met from the start; kept, it could never be counted down.
        if (target.Amount > 0) {
            targets_.emplace(target.ColorId, target.Amount);
            total += target.Amount;
        }
    }
    initialTargetsAmount_ = static_cast<float>(total + frozenBlocksRemaining_);
    // The parser keeps colour ids from -1 to the level's colour count; the odd one above a
    // sane table size is looked up in the map instead.
    for (auto& [colorId, amount] : targets_) {
        if (colorId >= -1 && colorId < kFlatColours) {
            const auto slot = static_cast<std::size_t>(colorId + 1);
            if (flatTargets_.size() <= slot) {
                flatTargets_.resize(slot + 1, nullptr);
            }
            flatTargets_[slot] = &amount;
        }
    }
    // Subscribing comes last because the destructor does not run when a constructor throws, and
    // the handler would be left holding a dead `this`.
    subscription_ = sessionData_->BlompCollected.Add(
        [this](const BlompEntity& blomp, int /*collected*/) { OnBlompCollected(blomp); });
}

LevelCompletionWatcher::~LevelCompletionWatcher() {
    sessionData_->BlompCollected.Remove(subscription_);
}

int* LevelCompletionWatcher::FlatTarget(int id) const {
    const auto slot = static_cast<std::size_t>(id + 1);
    return id >= -1 && slot < flatTargets_.size() ? flatTargets_[slot] : nullptr;
}

bool LevelCompletionWatcher::HasRemainingTarget(int colorId) const {
    const auto counts = [this](int id) {
        return id >= -1 && id < kFlatColours ? FlatTarget(id) != nullptr : targets_.contains(id);
    };
    // An open any-colour target makes every colour count as needed.
    return counts(-1) || counts(colorId);
}

void LevelCompletionWatcher::FrozenBlockCollected() {
    if (frozenBlocksRemaining_ > 0) {
        --frozenBlocksRemaining_;
    }
}

bool LevelCompletionWatcher::IsLevelCompleted() const {
    return targets_.empty() && frozenBlocksRemaining_ <= 0;
}

float LevelCompletionWatcher::EvalLevelCompletionRate() const {
    if (initialTargetsAmount_ == 0) {
        return 0;
    }
    int remaining = frozenBlocksRemaining_;
    for (const auto& [colorId, amount] : targets_) {
        remaining += amount;
    }
    // With 6 parts of one colour and 2 frozen blocks the start is 8; after two such parts it is (4
    // + 2) / 8 = 0.75.
    return static_cast<float>(remaining) / initialTargetsAmount_;
}

void LevelCompletionWatcher::OnBlompCollected(const BlompEntity& blomp) {
    TryCollectBlomp(blomp.GetId());
    TryCollectBlomp(-1);
}

void LevelCompletionWatcher::TryCollectBlomp(int id) {
    if (id >= -1 && id < kFlatColours) {
        int* amount = FlatTarget(id);
        if (amount != nullptr && --*amount <= 0) {
            // The slot is cleared along with the erase, which destroys the count it points to.
            flatTargets_[static_cast<std::size_t>(id + 1)] = nullptr;
            targets_.erase(id);
        }
        // Every target in this id range has a slot, so a null one needs no search in the map.
        return;
    }
    const auto found = targets_.find(id);
    if (found == targets_.end()) {
        return;
    }
    if (--found->second <= 0) {
        targets_.erase(found);
    }
}

}  // namespace game
