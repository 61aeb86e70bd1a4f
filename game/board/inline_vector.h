/*
 * Gives fixed-capacity storage the look of a standard vector, on top of an array whose N slots are
 * all constructed from the start. A count parts the live elements in front from the spare slots
 * behind, and adding or removing moves that border. Removal puts a default T back into the slot it
 * vacates, so T must be default-constructible.
 */
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace game {

// A vector of at most N elements kept inside the object: a tile's rows and parts come and go in
// a cascade without touching the heap.
template <class T, std::size_t N>
class InlineVector {
  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(std::initializer_list<T> values) {
        for (const T& value : values) {
            push_back(value);
        }
    }

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] static constexpr std::size_t capacity() { return N; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& front() { return items_[0]; }
    const T& front() const { return items_[0]; }
    // Needs a non-empty vector: at size 0 the unsigned index would wrap.
    T& back() { return items_[size_ - 1]; }
    const T& back() const { return items_[size_ - 1]; }
    iterator begin() { return items_.data(); }
    iterator end() { return items_.data() + size_; }
    const_iterator begin() const { return items_.data(); }
    const_iterator end() const { return items_.data() + size_; }

    // Throws std::length_error when full.
    void push_back(T value) {
        if (size_ == N) {
            throw std::length_error("InlineVector is full");
        }
        items_[size_++] = std::move(value);
    }
    T& emplace_back() {
        push_back(T{});
        return back();
    }
    // Moves the later elements one slot down, keeping their order: erasing index 1 of {a, b, c, d}
    // leaves {a, c, d} and returns the slot now holding c. `position` must point at a live
    // element, not at end().
    iterator erase(const_iterator position) {
        const auto i = static_cast<std::size_t>(position - items_.data());
        for (std::size_t j = i; j + 1 < size_; ++j) {
            items_[j] = std::move(items_[j + 1]);
        }
        items_[--size_] = T{};
        return items_.data() + i;
    }
    void pop_back() { items_[--size_] = T{}; }
    // Shrinks only.
    void resize(std::size_t count) {
        // A count at or above the present size changes nothing.
        while (size_ > count) {
            pop_back();
        }
    }
    void clear() { resize(0); }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        if (a.size_ != b.size_) {
            return false;
        }
        for (std::size_t i = 0; i < a.size_; ++i) {
            if (!(a.items_[i] == b.items_[i])) {
                return false;
            }
        }
        return true;
    }

  private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

}  // namespace game
