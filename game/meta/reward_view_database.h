#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/state/reward_remote_config.h"

namespace engine {
class Transform;
}

namespace game {

// The designers' table of reward pictures, each under a key.
class RewardViewDatabase {
  public:
    // Draws the picture at `size` under `parent`, as the game's icons do.
    using Icon = engine::ui::RectTransform& (*)(engine::Transform& parent, float size);
    struct Entry {
        std::string key;
        Icon icon = nullptr;
    };

    std::vector<Entry> rewards;

    // The keyless entry's picture, else the first entry's; none for an empty table. The bundle
    // does not choose.
    [[nodiscard]] Icon GetRewardIcon(const RewardRemoteConfig& reward) const;
};

}  // namespace game
