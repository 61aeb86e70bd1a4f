#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/random.h"

namespace game {

// Random picks and shuffles of a list. The seeded forms take any generator whose Next(min, max)
// draws an integer in [min, max); each pick or swap takes exactly one draw from it, so a seeded
// caller gets the same result on every run. The other forms draw from the engine's shared random.
class ListExtensions {
  public:
    ListExtensions() = delete;

    // A default-made element for an empty list.
    template <class T>
    static T Random(const std::vector<T>& list) {
        return list.empty() ? T{} : list[static_cast<std::size_t>(RandomIndex(list))];
    }
    template <class T, class Rng>
    static T Random(const std::vector<T>& list, Rng& rnd) {
        return list.empty() ? T{} : list[static_cast<std::size_t>(RandomIndex(list, rnd))];
    }

    // -1 for an empty list.
    template <class T>
    static int RandomIndex(const std::vector<T>& list) {
        return list.empty() ? -1 : engine::Random::Range(0, Count(list));
    }
    template <class T, class Rng>
    static int RandomIndex(const std::vector<T>& list, Rng& rnd) {
        return list.empty() ? -1 : rnd.Next(0, Count(list));
    }

    // A forward Fisher-Yates shuffle that leaves the first lockedElementsAtStart elements where
    // they are.
    template <class T>
    static void Shuffle(std::vector<T>& list, int lockedElementsAtStart) {
        ShuffleWith(list, lockedElementsAtStart,
                    [](int from, int to) { return engine::Random::Range(from, to); });
    }
    template <class T, class Rng>
    static void Shuffle(std::vector<T>& list, Rng& rnd, int lockedElementsAtStart) {
        ShuffleWith(list, lockedElementsAtStart, [&rnd](int from, int to) { return rnd.Next(from, to); });
    }

  private:
    template <class T>
    static int Count(const std::vector<T>& list) {
        return static_cast<int>(std::min<std::size_t>(list.size(), 0x7fffffff));
    }

    template <class T, class Draw>
    static void ShuffleWith(std::vector<T>& list, int lockedElementsAtStart, Draw draw) {
        const int count = Count(list);
        for (int i = std::max(lockedElementsAtStart, 0); i < count; ++i) {
            const int j = draw(i, count);
            std::iter_swap(list.begin() + i, list.begin() + j);
        }
    }
};

// Runs an action on every element of an array in order, given the element, or the element and
// its index; an empty action (a null function) does nothing.
class ArrayExtensions {
  public:
    ArrayExtensions() = delete;

    template <class Array, class Action>
    static void For(Array& array, Action&& action) {
        if constexpr (std::is_constructible_v<bool, Action&>) {
            if (!static_cast<bool>(action)) {
                return;
            }
        }
        int index = 0;
        for (auto& element : array) {
            if constexpr (std::is_invocable_v<Action&, decltype(element), int>) {
                action(element, index);
            } else {
                action(element);
            }
            ++index;
        }
    }
};

}  // namespace game
