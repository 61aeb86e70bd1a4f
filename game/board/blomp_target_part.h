#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/math.h"
#include "game/board/timed_track.h"
#include "game/board/timed_value.h"

namespace game {

class BoardController;

// The small piece a vanishing sliced part sends to the level-target counter of its colour. It
// waits hidden with its part; once sent, the board keeps it until it lands and the counter
// hears of it, so the count is never lost with the part.
class BlompTargetPart : public std::enable_shared_from_this<BlompTargetPart> {
  private:
    struct Key {};

  public:
    static constexpr float kScaleUpDuration = 0.35f;
    static constexpr float kLiftDuration = 0.3f;
    static constexpr float kLiftZ = -1.5f;
    static constexpr float kFlightDuration = 0.8f;
    static constexpr float kTurnDuration = 1.5f;
    static constexpr engine::Vector3 kTurn{0, 180, 90};

    explicit BlompTargetPart(Key /*key*/) {}
    // Shared: its part and, once sent, the board hold it.
    static std::shared_ptr<BlompTargetPart> Create() { return std::make_shared<BlompTargetPart>(Key{}); }

    // Where it waits and how big it comes out (world units), as its part sets it.
    void Place(engine::Vector3 world, float size);

    // Sends it, `delay` seconds from now, to the counter of colour `id`, when the level still
    // counts that colour or any colour and is not won by an empty field; otherwise it does
    // nothing, stays hidden and answers false.
    bool TryAnimate(int id, float delay, BoardController& board);

    // The board's clock: tells the counter once it has landed.
    void Tick(double now);
    [[nodiscard]] std::optional<double> NextDueTime() const;
    // Landed (or never sent): nothing of it is left to show.
    [[nodiscard]] bool IsFinished() const { return !sent_ || arrived_; }

    [[nodiscard]] bool IsSent() const { return sent_; }
    [[nodiscard]] bool IsArrived() const { return arrived_; }
    // Seen from the end of its delay until it lands.
    [[nodiscard]] bool IsActiveAt(double now) const { return sent_ && !arrived_ && now >= startsAt_; }
    [[nodiscard]] int GetId() const { return id_; }
    [[nodiscard]] double StartsAt() const { return startsAt_; }
    [[nodiscard]] double LandsAt() const { return landsAt_; }
    [[nodiscard]] engine::Vector2 Target() const { return target_; }
    [[nodiscard]] engine::Vector3 PositionAt(double now) const;
    [[nodiscard]] float ScaleAt(double now) const { return scale_.ValueAt(now); }
    // Degrees about x, y and z.
    [[nodiscard]] engine::Vector3 RotationAt(double now) const { return rotation_.ValueAt(now); }

  private:
    int id_ = 0;
    bool sent_ = false;
    bool arrived_ = false;
    double startsAt_ = 0;
    double landsAt_ = 0;
    engine::Vector3 rest_;
    float restSize_ = 0;
    engine::Vector2 target_;
    Timed<float> x_;
    Timed<float> y_;
    Track<float, 2> z_;
    Timed<float> scale_;
    Timed<engine::Vector3> rotation_;
    std::function<void()> onArrived_;
};

}  // namespace game
