#pragma once

namespace game {

// The board's time in scaled game seconds. In the level scene it is the engine's clock; tests,
// the bench and the level checks move a clock of their own, as fast as they like.
class BoardClock {
  public:
    virtual ~BoardClock() = default;
    [[nodiscard]] virtual double Now() const = 0;
};

class ManualBoardClock final : public BoardClock {
  public:
    [[nodiscard]] double Now() const override { return now_; }
    void Set(double now) { now_ = now; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

}  // namespace game
