#pragma once

#include <functional>

namespace game {

// One step of a level's start (the streak display, the booster bar): it plays, then calls
// onComplete exactly once, at once when it has nothing to do.
class ILevelStartQueueElement {
  public:
    virtual ~ILevelStartQueueElement() = default;
    virtual void Process(std::function<void()> onComplete) = 0;
};

}  // namespace game
