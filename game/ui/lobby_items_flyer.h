#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

// A lobby widget that plays the arrival of what the player has just earned (the next level, won
// stars, pass points).
class ILobbyItemsFlyElement {
  public:
    virtual ~ILobbyItemsFlyElement() = default;
    [[nodiscard]] virtual bool ShouldFlyAnything() = 0;
    virtual void Fly() = 0;
};

// The opening step that lets the widgets play their arrivals together: every element with
// something to fly flies, in order, and the step ends 0.8 s later.
class LobbyItemsFlyer final : public ILobbyOpenQueueElement {
  public:
    static constexpr float Duration = 0.8f;

    // Each gives its element, or none when the lobby has none (looked up when asked).
    using ElementLookup = std::function<ILobbyItemsFlyElement*()>;
    // The step's timer dies with `owner` (the lobby's), so no completion outlives the lobby.
    LobbyItemsFlyer(std::vector<ElementLookup> elements, engine::Object& owner)
        : elements_(std::move(elements)), owner_(&owner) {}

    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;

  private:
    std::vector<ElementLookup> elements_;
    engine::Handle<engine::Object> owner_;
};

}  // namespace game
