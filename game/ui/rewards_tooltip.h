#pragma once

#include <array>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/records/reward_remote_config.h"

namespace game {

// One entry of a rewards tooltip: an icon and a plain number.
class RewardsTooltipItem final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> valueText;

    // Shows the value ("{0}") and the item when it is above 0; answers whether it shows.
    bool SetReward(float value);
};

// A small list of a bundle's non-zero amounts (the race panels' prizes).
class RewardsTooltip final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder, in the tooltip's order.
    engine::Handle<RewardsTooltipItem> coins;
    engine::Handle<RewardsTooltipItem> hammer;
    engine::Handle<RewardsTooltipItem> shuffle;
    engine::Handle<RewardsTooltipItem> spin;
    engine::Handle<RewardsTooltipItem> token;
    engine::Handle<RewardsTooltipItem> life;
    engine::Handle<engine::GameObject> splitter_2;
    engine::Handle<engine::GameObject> splitter_4;
    engine::Handle<engine::GameObject> splitter_6;

    void SetupRewards(const RewardRemoteConfig& reward);
};

// A tooltip card under `parent`: the six items in a row with their splitters; hidden items take
// no room.
RewardsTooltip& MakeRewardsTooltip(engine::Transform& parent);

}  // namespace game
