#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/records/reward_remote_config.h"
#include "game/ui/reward_kinds.h"

namespace game {

// One reward item shown inline (a wheel sector, a battle-pass stage, the collectible gift): the
// first kind the bundle holds, with its count. Its fly-out still sends every kind of the bundle.
class SingleRewardDisplay final : public engine::GameBehaviour {
  public:
    static constexpr float IconSize = 120;
    static constexpr float CoinsFlightSeconds = 1.0f;

    // Set by the scene's builder (optional): the image the coins start from.
    engine::Handle<engine::ui::RectTransform> coinsFlySource;

    // The first of coins ("150"), hammers, shuffles, tokens, wheel spins ("x2"), lives time
    // ("15:00"); nothing for an empty bundle.
    void SetReward(const RewardRemoteConfig& reward);
    void SetTargets(engine::Handle<engine::ui::RectTransform> bottom,
                    engine::Handle<engine::ui::RectTransform> container);
    // Flies every kind present; onComplete once per kind (coins a second after the start, the
    // others when their last copy lands).
    void Fly(std::function<void()> onComplete);

    [[nodiscard]] std::optional<RewardKind> ShownKind() const { return shownKind_; }
    [[nodiscard]] engine::ui::Text* Count() const { return count_.Get(); }

  private:
    engine::Routine CallAfter(float seconds);

    RewardRemoteConfig reward_;
    std::optional<RewardKind> shownKind_;
    engine::Handle<engine::ui::RectTransform> icon_;
    engine::Handle<engine::ui::Text> count_;
    engine::Handle<engine::ui::RectTransform> bottomTarget_;
    engine::Handle<engine::ui::RectTransform> flyContainer_;
    std::function<void()> onFlyComplete_;
};

}  // namespace game
