#pragma once

namespace game {

// A group of rockets carried by a part. Only what the level session needs of it so far.
class RocketGroup {
  public:
    virtual ~RocketGroup() = default;
    // Until the level-start launch shows them again.
    virtual void HideRockets() = 0;
};

}  // namespace game
