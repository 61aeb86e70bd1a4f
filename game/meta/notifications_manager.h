#pragma once

#include <functional>

#include "engine/component.h"

namespace game {

// The local reminders' manager: one for the whole run, placed in the loader scene. Scheduling
// comes with the platform's notifications; until then Init only marks that the loader asked.
class NotificationsManager final : public engine::GameBehaviour {
  public:
    // The live instance, or none.
    static NotificationsManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // From the start-up loader, once per run.
    void Init(std::function<void()> onSuccess);
    // Cancels and schedules every reminder anew, when reminders are set up.
    void ScheduleNotifications() {}
    void RescheduleNotifications() {}

    [[nodiscard]] bool IsInitCalled() const { return initCalled_; }

  private:
    bool initCalled_ = false;
};

}  // namespace game
