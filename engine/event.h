#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Listeners may add or remove listeners (themselves included) while it is
// being raised: a listener added during a raise is first called on the next raise, a removed
// one is not called again.
template <class... Args>
class Event {
  public:
    using Id = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Id Add(Listener listener) {
        const Id id = ++lastId_;
        slots_->push_back(std::make_shared<Slot>(Slot{id, std::move(listener), true}));
        return id;
    }

    void Remove(Id id) {
        std::erase_if(*slots_, [id](const std::shared_ptr<Slot>& s) {
            if (s->id != id) {
                return false;
            }
            s->live = false;
            return true;
        });
    }

    void Clear() {
        for (auto& slot : *slots_) {
            slot->live = false;
        }
        slots_->clear();
    }
    [[nodiscard]] bool Empty() const { return slots_->empty(); }
    [[nodiscard]] std::size_t Count() const { return slots_->size(); }

    void Invoke(Args... args) const {
        if (slots_->empty()) {
            return;
        }
        // A snapshot lets listeners change the list; a removed one is skipped.
        const std::vector<std::shared_ptr<Slot>> snapshot = *slots_;
        for (const auto& slot : snapshot) {
            if (slot->live) {
                slot->listener(args...);
            }
        }
    }

  private:
    struct Slot {
        Id id;
        Listener listener;
        bool live;
    };

    std::unique_ptr<std::vector<std::shared_ptr<Slot>>> slots_ =
        std::make_unique<std::vector<std::shared_ptr<Slot>>>();
    Id lastId_ = 0;
};

// Removes a listener when it goes out of scope.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (remove_) {
            std::exchange(remove_, {})();
        }
    }

  private:
    std::function<void()> remove_;
};

template <class... Args>
Subscription Subscribe(Event<Args...>& event, typename Event<Args...>::Listener listener) {
    const auto id = event.Add(std::move(listener));
    return Subscription([&event, id] { event.Remove(id); });
}

}  // namespace engine
