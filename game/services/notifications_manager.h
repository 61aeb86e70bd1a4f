#pragma once

#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "game/services/notifications_controller.h"

namespace engine {
class Engine;
}

namespace game {

// Decides which reminders the device shows an absent player, and when: a come-back reminder and
// the next lava event, free coins and free wheel spin, each within the day window of the local
// clock. Every trigger cancels all and schedules anew, so at most one of each kind is pending.
// A scene object that survives scene loads; one per process.
class NotificationsManager final : public engine::GameBehaviour {
  public:
    struct Kind {
        const char* data;
        const char* title;
        const char* body;
    };
    static constexpr Kind Delayed{"delayed", "Haven't seen you in a while",
                                  "Come back and play blomp field!"};
    static constexpr Kind Lava{"lava", "New Lava Event available!", "Come back and play"};
    static constexpr Kind FreeCoins{"freecoins", "Free coins available!", "Come back and claim your reward"};
    static constexpr Kind Wheel{"wheel", "Free spin available!", "Come back and try your luck"};
    // Hours of the local clock in which reminders may fire: 10:00 to 21:59.
    static constexpr int FirstHour = 10;
    static constexpr int LastHour = 21;

    static NotificationsManager* Instance();
    // The manager's scene object, as the loader scene places it.
    static NotificationsManager& Place(engine::Engine& engine);
    // What the start-up loader calls, on the instance (placed first when there is none). Below
    // `notificationsFromLevel`, or once a controller exists, it does nothing.
    static void Init(std::function<void()> onSuccess = nullptr);

    // Cancels every reminder and, with the notification setting on, schedules the four kinds
    // anew. One asked for while a scheduling runs (the lava event ending under it, the app
    // paused meanwhile) is done once that one ends, from the start: never twice over.
    void ScheduleNotifications();
    // ScheduleNotifications when there is a controller.
    void RescheduleNotifications();
    [[nodiscard]] bool HasController() const { return controller_ != nullptr; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Tests: what the next Init makes in place of the device's controller.
    using ControllerFactory = std::function<std::unique_ptr<INotificationsController>()>;
    static void SetControllerFactoryForTests(ControllerFactory factory);

  private:
    void InitInstance(std::function<void()> onSuccess);
    void ScheduleAll();
    // With its delay from `now`; an event reminder whose fire time falls outside the day
    // window is left out.
    void Schedule(const Kind& kind, engine::DateTime fireTime, engine::DateTime now, bool windowOnly);

    std::unique_ptr<INotificationsController> controller_;
    bool isInstance_ = false;
    bool scheduling_ = false;
    bool askedAgain_ = false;
};

}  // namespace game
