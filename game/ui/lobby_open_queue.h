#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object.h"

namespace game {

// One popup or animation of the lobby's opening sequence (an event's start popup, an offer, a
// reward, a tutorial). The queue shows the due ones one after another on every lobby visit.
class ILobbyOpenQueueElement {
  public:
    virtual ~ILobbyOpenQueueElement() = default;

    // Whether it has something to show now. Asked when the queue is built (some answers keep
    // the offers out of the visit) and again when the queue reaches it.
    virtual bool ShouldBeProcessed(bool isSessionStart) = 0;
    // Shows it and calls onComplete once it is finished, at once when on second look there is
    // nothing to do. The queue waits for that call; a second call is ignored.
    virtual void Process(std::function<void()> onComplete, bool isSessionStart) = 0;
    // Asked every frame while it runs. An element that has ended without calling onComplete (its
    // panel closed by another road) answers false and the queue goes on; panels answer whether
    // they are still shown. An element destroyed while it runs ends its step the same way.
    [[nodiscard]] virtual bool IsProcessing() const { return true; }
};

// The places of the opening sequence, in the order it runs them. A feature fills its own place;
// empty places are skipped.
enum class LobbyQueueSlot : std::uint8_t {
    CloudSaveConflict,
    BattlePassMissingReward,
    LeaderboardsReward,
    ItemsFlyer,
    CollectibleEvent,
    LavaEventStart,
    ConversionOffer,
    ChainOffer,
    ChallengeEvent,
    LavaEvent,
    RaceIntro,
    Race,
    TutorOverlay,
    Count
};

// The lobby's opening queue for one visit. Features put their element in its place while the
// scene is built:
//   ui.GetOpenQueue().Add(LobbyQueueSlot::LavaEvent, lavaEventPanel);   // a scene component
//   ui.GetOpenQueue().Add(LobbyQueueSlot::ItemsFlyer, std::make_shared<LobbyItemsFlyer>(...));
// Build then decides once which places join this visit: a due feature tutorial keeps the lava
// start popup and both offers out; a due lava start popup or challenge panel, or a collectible
// gift about to be shown, keeps both offers out; a due conversion offer keeps the chain offer out.
class LobbyOpenQueue {
  public:
    LobbyOpenQueue() = default;
    LobbyOpenQueue(const LobbyOpenQueue&) = delete;
    LobbyOpenQueue& operator=(const LobbyOpenQueue&) = delete;
    ~LobbyOpenQueue();

    // A scene object's element, held weakly: one destroyed before its turn is skipped.
    void Add(LobbyQueueSlot slot, ILobbyOpenQueueElement& element, const engine::Object& owner);
    template <class T>
    requires std::derived_from<T, ILobbyOpenQueueElement> && std::derived_from<T, engine::Object>
    void Add(LobbyQueueSlot slot, T& component) {
        Add(slot, static_cast<ILobbyOpenQueueElement&>(component),
            static_cast<const engine::Object&>(component));
    }
    // A plain element, owned by the queue for the visit.
    void Add(LobbyQueueSlot slot, std::shared_ptr<ILobbyOpenQueueElement> element);
    // Whether the collectible widget will present a stage gift in this visit.
    void SetCollectibleGiftCheck(std::function<bool()> willShowGift);

    [[nodiscard]] ILobbyOpenQueueElement* Get(LobbyQueueSlot slot) const;

    // Fills the queue for this visit (any earlier run is dropped).
    void Build(bool isSessionStart);
    // Drops the heads that are no longer due and runs the first due one.
    void MoveToNext();
    // Once a frame: a running element that was destroyed or has ended without completing
    // completes its step.
    void Watch();

    // The places still waiting, in order.
    [[nodiscard]] std::vector<LobbyQueueSlot> Waiting() const;
    // The place whose element runs now, if any.
    [[nodiscard]] std::optional<LobbyQueueSlot> Running() const;
    // Built, and every element has run or was dropped.
    [[nodiscard]] bool IsDone() const { return built_ && !current_ && head_ >= queue_.size(); }

  private:
    struct Entry {
        engine::Handle<ILobbyOpenQueueElement> scene;
        std::shared_ptr<ILobbyOpenQueueElement> owned;
        [[nodiscard]] ILobbyOpenQueueElement* Get() const { return owned ? owned.get() : scene.Get(); }
        [[nodiscard]] bool Empty() const { return !owned && scene.LifeToken() == nullptr; }
    };
    struct Step {
        LobbyOpenQueue* queue = nullptr;
        LobbyQueueSlot slot = LobbyQueueSlot::Count;
        Entry entry;
        bool done = false;
    };

    [[nodiscard]] bool IsDue(LobbyQueueSlot slot) const;
    void Complete(const std::shared_ptr<Step>& step);

    std::array<Entry, static_cast<std::size_t>(LobbyQueueSlot::Count)> slots_{};
    std::function<bool()> collectibleGiftCheck_;
    std::vector<LobbyQueueSlot> queue_;
    std::size_t head_ = 0;
    std::shared_ptr<Step> current_;
    bool isSessionStart_ = false;
    bool built_ = false;
};

}  // namespace game
