/*
 * Draws from a table of 55 numbers built from the seed: a sample is the current entry minus the
 * one 21 places ahead, and it replaces the current entry. A result therefore depends on how many
 * draws came before, and adding or dropping one shifts the rest. The public calls scale one sample
 * to their range.
 */
#include "game/levels/seeded_random.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace game {

namespace {

constexpr std::int32_t kMBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMSeed = 161803398;

// For seeds far from 0 the first mixing pass leaves the 32-bit range; the classic generator wraps
// there in two's complement. Signed overflow is undefined in C++, so wrap explicitly.
std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // A seed and its negative give the same draws. The lowest int has no positive twin, so it
    // counts as kMBig.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? kMBig : std::abs(seed);
    std::int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 reaches slots 1 to 54 once each: 21, 42, 8 and
        // so on.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) {
            mk = WrappingSub(mk, -kMBig);
        }
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = WrappingSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) {
                seedArray_[i] = WrappingSub(seedArray_[i], -kMBig);
            }
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int SeededRandom::InternalSample() {
    if (++inext_ >= 56) {
        inext_ = 1;
    }
    if (++inextp_ >= 56) {
        inextp_ = 1;
    }
    std::int32_t value = WrappingSub(seedArray_[inext_], seedArray_[inextp_]);
    // kMBig itself could make NextDouble return 1.0 and Next return its excluded upper bound.
    if (value == kMBig) {
        --value;
    }
    if (value < 0) {
        value = WrappingSub(value, -kMBig);
    }
    seedArray_[inext_] = value;
    return value;
}

double SeededRandom::NextDouble() {
    return InternalSample() * (1.0 / kMBig);
}

int SeededRandom::Next(int max) {
    if (max < 0) {
        throw std::invalid_argument("max must not be negative");
    }
    return static_cast<int>(NextDouble() * max);
}

int SeededRandom::Next(int min, int max) {
    if (min > max) {
        throw std::invalid_argument("min must not be greater than max");
    }
    // Widened first, as max - min can exceed 32 bits.
    const auto range = static_cast<double>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextDouble() * range));
}

}  // namespace game
