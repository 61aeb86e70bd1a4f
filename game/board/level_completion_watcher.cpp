#include "game/board/level_completion_watcher.h"

#include <stdexcept>
#include <string>

#include "game/board/blomp_entity.h"

namespace game {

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
    subscription_ = sessionData_->BlompCollected.Add(
        [this](const BlompEntity& blomp, int /*collected*/) { OnBlompCollected(blomp); });
}

LevelCompletionWatcher::~LevelCompletionWatcher() {
    sessionData_->BlompCollected.Remove(subscription_);
}

bool LevelCompletionWatcher::HasRemainingTarget(int colorId) const {
    return targets_.contains(-1) || targets_.contains(colorId);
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
    return static_cast<float>(remaining) / initialTargetsAmount_;
}

void LevelCompletionWatcher::OnBlompCollected(const BlompEntity& blomp) {
    TryCollectBlomp(blomp.GetId());
    TryCollectBlomp(-1);
}

void LevelCompletionWatcher::TryCollectBlomp(int id) {
    const auto found = targets_.find(id);
    if (found == targets_.end()) {
        return;
    }
    if (--found->second <= 0) {
        targets_.erase(found);
    }
}

}  // namespace game
