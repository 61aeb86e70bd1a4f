/*
 * Keeps one element per place, picks the places that join a visit and runs them one at a time.
 * Build turns the filled places into queue_, MoveToNext advances head_ to the first due one and
 * starts it, and its onComplete leads through Complete back to MoveToNext. current_ holds the
 * running step and blocks a second start; Watch ends a step whose element is gone or has stopped.
 * Build must come before MoveToNext, which does nothing until then.
 */
#include "game/ui/lobby_open_queue.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace game {

namespace {

constexpr std::size_t Index(LobbyQueueSlot slot) {
    return static_cast<std::size_t>(slot);
}

}  // namespace

LobbyOpenQueue::~LobbyOpenQueue() {
    // A late onComplete of the running element must not reach a queue that is gone.
    if (current_) {
        current_->queue = nullptr;
    }
}

void LobbyOpenQueue::Add(LobbyQueueSlot slot, ILobbyOpenQueueElement& element, const engine::Object& owner) {
    if (slot >= LobbyQueueSlot::Count) {
        return;
    }
    // Replaces whatever filled the place before; a running step is untouched, since it works on
    // its own copy of the entry.
    slots_[Index(slot)] = Entry{engine::Handle<ILobbyOpenQueueElement>(&element, owner), nullptr};
}

void LobbyOpenQueue::Add(LobbyQueueSlot slot, std::shared_ptr<ILobbyOpenQueueElement> element) {
    if (slot >= LobbyQueueSlot::Count || !element) {
        return;
    }
    slots_[Index(slot)] = Entry{{}, std::move(element)};
}

void LobbyOpenQueue::SetCollectibleGiftCheck(std::function<bool()> willShowGift) {
    collectibleGiftCheck_ = std::move(willShowGift);
}

ILobbyOpenQueueElement* LobbyOpenQueue::Get(LobbyQueueSlot slot) const {
    return slot < LobbyQueueSlot::Count ? slots_[Index(slot)].Get() : nullptr;
}

bool LobbyOpenQueue::IsDue(LobbyQueueSlot slot) const {
    ILobbyOpenQueueElement* element = Get(slot);
    return element != nullptr && element->ShouldBeProcessed(isSessionStart_);
}

void LobbyOpenQueue::Build(bool isSessionStart) {
    if (current_) {
        current_->queue = nullptr;
        current_.reset();
    }
    // Set before the IsDue calls below, which pass it to the elements.
    isSessionStart_ = isSessionStart;
    queue_.clear();
    head_ = 0;
    built_ = true;
    auto push = [this](LobbyQueueSlot slot) {
        // Tests that the place was filled, not that its element is due; that is asked when its
        // turn comes.
        if (!slots_[Index(slot)].Empty()) {
            queue_.push_back(slot);
        }
    };
    push(LobbyQueueSlot::CloudSaveConflict);
    push(LobbyQueueSlot::BattlePassMissingReward);
    push(LobbyQueueSlot::LeaderboardsReward);
    push(LobbyQueueSlot::ItemsFlyer);
    push(LobbyQueueSlot::CollectibleEvent);
    // These answers are taken once, now: what is kept out stays out for the whole visit.
    if (!IsDue(LobbyQueueSlot::TutorOverlay)) {
        push(LobbyQueueSlot::LavaEventStart);
        const bool giftComing = collectibleGiftCheck_ && collectibleGiftCheck_();
        if (!IsDue(LobbyQueueSlot::LavaEventStart) && !IsDue(LobbyQueueSlot::ChallengeEvent) && !giftComing) {
            push(LobbyQueueSlot::ConversionOffer);
            if (!IsDue(LobbyQueueSlot::ConversionOffer)) {
                push(LobbyQueueSlot::ChainOffer);
            }
        }
    }
    push(LobbyQueueSlot::ChallengeEvent);
    push(LobbyQueueSlot::LavaEvent);
    push(LobbyQueueSlot::RaceIntro);
    push(LobbyQueueSlot::Race);
    push(LobbyQueueSlot::TutorOverlay);
}

void LobbyOpenQueue::MoveToNext() {
    if (!built_ || current_) {
        return;
    }
    while (head_ < queue_.size() && !IsDue(queue_[head_])) {
        ++head_;
    }
    if (head_ >= queue_.size()) {
        return;
    }
    // head_ moves on and current_ is set before Process, because an element may complete inside
    // that call: Complete must then recognise the step, and the nested MoveToNext must start at
    // the next place.
    const LobbyQueueSlot slot = queue_[head_++];
    auto step = std::make_shared<Step>(Step{this, slot, slots_[Index(slot)], false});
    current_ = step;
    // A strong pointer here would form a cycle when an owned element stores the callback: step,
    // element, callback, step.
    std::weak_ptr<Step> weak = step;
    step->entry.Get()->Process(
        [weak] {
            if (const std::shared_ptr<Step> running = weak.lock()) {
                if (running->queue != nullptr) {
                    running->queue->Complete(running);
                }
            }
        },
        isSessionStart_);
}

void LobbyOpenQueue::Complete(const std::shared_ptr<Step>& step) {
    if (step->done || step != current_) {
        return;
    }
    step->done = true;
    // Cleared first, or MoveToNext would see a running step and return.
    current_.reset();
    MoveToNext();
}

void LobbyOpenQueue::Watch() {
    if (!current_) {
        return;
    }
    ILobbyOpenQueueElement* element = current_->entry.Get();
    if (element == nullptr || !element->IsProcessing()) {
        engine::Debug::LogWarning("A lobby opening step ended without completing; the queue goes on");
        // Complete resets current_, so this copy keeps the step alive until the call returns.
        const std::shared_ptr<Step> step = current_;
        Complete(step);
    }
}

std::vector<LobbyQueueSlot> LobbyOpenQueue::Waiting() const {
    return {queue_.begin() + static_cast<std::ptrdiff_t>(std::min(head_, queue_.size())), queue_.end()};
}

std::optional<LobbyQueueSlot> LobbyOpenQueue::Running() const {
    if (!current_) {
        return std::nullopt;
    }
    return current_->slot;
}

}  // namespace game
