#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/meta/reward_kinds.h"
#include "game/state/reward_remote_config.h"

namespace game {

// A whole reward bundle shown inline in another panel (offers, event pages, the challenge win):
// one icon and amount per kind present, and a fly-out of its own into the counters.
class RewardDisplay final : public engine::GameBehaviour {
  public:
    static constexpr float CoinsFlightSeconds = 1.0f;
    // One copy flies per unit; a large amount flies this many.
    static constexpr int MaxCopies = 10;

    // Shows each kind of at least 1 (lives as their time, "2h"), splitters between them, in a row
    // that keeps to the display's width.
    void SetReward(const RewardRemoteConfig& reward);
    // Where icons fly (bottom) and under what the flying copies live (container).
    void SetTargets(engine::Handle<engine::ui::RectTransform> bottom,
                    engine::Handle<engine::ui::RectTransform> container);
    // Coins into the scene's counter, the others to the bottom target, lives to the lives
    // counter; onComplete once when every flight has ended (next frame with nothing to fly).
    void Fly(std::function<void()> onComplete);

    [[nodiscard]] const RewardRemoteConfig& Reward() const { return reward_; }
    [[nodiscard]] engine::ui::Text* AmountText(RewardKind kind) const;
    [[nodiscard]] int ShownSplitters() const;

  private:
    struct Item {
        engine::Handle<engine::ui::RectTransform> icon;
        engine::Handle<engine::ui::Text> amount;
    };
    void FlightEnded();
    engine::Routine EndAfter(float seconds);
    engine::Routine EndNextFrame();

    RewardRemoteConfig reward_;
    std::array<Item, 6> items_{};
    std::vector<engine::Handle<engine::GameObject>> splitters_;
    engine::Handle<engine::ui::RectTransform> bottomTarget_;
    engine::Handle<engine::ui::RectTransform> flyContainer_;
    std::function<void()> onFlyComplete_;
    int activeFlyAmount_ = 0;
};

}  // namespace game
