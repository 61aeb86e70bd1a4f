#pragma once

#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The flight of reward icons into their counter, shared by the reward panel and the inline
// reward displays.
class RewardFly {
  public:
    static constexpr float IconInterval = 0.095f;

    RewardFly() = delete;

    // One icon every 0.095 s: each grows to 1.2, moves to `target` after delay + 0.2 s and shrinks
    // away after delay + 0.4 s; each landing plays the collect sound, and the last one calls
    // onFinish. An icon destroyed on the way takes its landing with it. Copies made for the
    // flight go once they have shrunk away.
    static engine::Routine FlyIcons(std::vector<engine::Handle<engine::ui::RectTransform>> icons, float delay,
                                    engine::Handle<engine::ui::RectTransform> target,
                                    std::function<void()> onFinish, bool destroyAfter = false);
    // One icon on the same road, started at once.
    static void FlyIcon(engine::ui::RectTransform& icon, float delay, const engine::ui::RectTransform& target,
                        std::function<void()> onLanded, bool destroyAfter = false);
};

}  // namespace game
