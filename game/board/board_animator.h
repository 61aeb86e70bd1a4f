#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace game {

class BoardEntity;
class RandomSource;
class TileEntity;

// The board's own shows: at level start every tile pops in, one per interval in random order; at
// a win every tile is cleared one by one with a rising note before the win is shown.
class BoardAnimator {
  public:
    static constexpr float kEmptyBoardWait = 0.15f;
    static constexpr float kBetweenTiles = 0.04f;
    static constexpr float kAfterSweep = 1.0f;
    static constexpr float kClearDuration = 0.4f;
    static constexpr float kPitchStep = 0.05f;

    explicit BoardAnimator(BoardEntity& board) : board_(board) {}

    // Each Filled cell's tile appears after one of the delays k × interval, k = 0, 1, ..., drawn
    // at random so every delay is used once.
    void MakeInitialAnimation(float cellsInitInterval, RandomSource& random);
    // The completion sweep; `onComplete` runs once it has ended. `playMerge` plays the merge
    // sound at a pitch, a little later.
    void AnimateLevelCompletion(std::function<void()> onComplete, std::function<void(float pitch)> playMerge,
                                RandomSource& random);
    [[nodiscard]] bool IsSweeping() const { return sweeping_; }

    void Tick(double now);
    [[nodiscard]] std::optional<double> NextDueTime() const;

  private:
    BoardEntity& board_;
    bool sweeping_ = false;
    std::vector<TileEntity*> tiles_;
    std::vector<std::uint64_t> serials_;
    RandomSource* random_ = nullptr;
    float pitch_ = 1;
    double nextAt_ = 0;
    bool ending_ = false;
    std::function<void()> onComplete_;
    std::function<void(float)> playMerge_;
};

}  // namespace game
