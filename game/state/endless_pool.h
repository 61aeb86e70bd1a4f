#pragma once

#include <vector>

#include "game/levels/seeded_random.h"
#include "game/records/list_extensions.h"

namespace game {

// Entry `index` (0 on) of an endless run through `pool`: each pass of pool.size() entries walks
// one order of the pool, shuffled by a generator seeded with the pass number + 42, its first two
// entries always in front. The same index gives the same entry on every run. The pool must not be
// empty.
template <class T>
[[nodiscard]] T EndlessPoolEntry(std::vector<T> pool, int index) {
    const int size = static_cast<int>(pool.size());
    SeededRandom rnd(index / size + 42);
    ListExtensions::Shuffle(pool, rnd, 2);
    return pool[static_cast<std::size_t>(index % size)];
}

}  // namespace game
