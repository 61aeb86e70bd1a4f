#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// A multicast event of the level session. Raising it allocates nothing, because the board
// raises some of these for every collected part. Listeners run in the order they were added; one
// added while the event is raised is first called on the next raise, one removed is not called
// again.
template <class... Args>
class SessionEvent {
  public:
    using Id = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    SessionEvent() = default;
    SessionEvent(const SessionEvent&) = delete;
    SessionEvent& operator=(const SessionEvent&) = delete;

    Id Add(Listener listener) {
        slots_.push_back(std::make_unique<Slot>(Slot{++lastId_, std::move(listener), true}));
        return lastId_;
    }

    void Remove(Id id) {
        for (auto& slot : slots_) {
            if (slot->id == id) {
                slot->live = false;
                removed_ = true;
            }
        }
        Compact();
    }

    [[nodiscard]] bool Empty() const {
        for (const auto& slot : slots_) {
            if (slot->live) {
                return false;
            }
        }
        return true;
    }

    void Invoke(Args... args) {
        const std::size_t count = slots_.size();
        ++raising_;
        // Slots are held by pointer, so a listener that adds one does not move the one running.
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = *slots_[i];
            if (slot.live) {
                slot.listener(args...);
            }
        }
        --raising_;
        Compact();
    }

  private:
    struct Slot {
        Id id;
        Listener listener;
        bool live;
    };

    void Compact() {
        if (raising_ == 0 && removed_) {
            std::erase_if(slots_, [](const std::unique_ptr<Slot>& slot) { return !slot->live; });
            removed_ = false;
        }
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    Id lastId_ = 0;
    int raising_ = 0;
    // Some slot is dead and still in the list.
    bool removed_ = false;
};

}  // namespace game
