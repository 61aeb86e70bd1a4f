#pragma once

namespace game {

// The platform's shared random source, for draws that need not repeat from run to run.
class RandomSource {
  public:
    virtual ~RandomSource() = default;

    // [0, 1], both ends included.
    virtual float Value() = 0;
    // [minInclusive, maxExclusive).
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// The engine's global random source.
class EngineRandomSource final : public RandomSource {
  public:
    float Value() override;
    int Range(int minInclusive, int maxExclusive) override;

    static EngineRandomSource& Instance();
};

}  // namespace game
