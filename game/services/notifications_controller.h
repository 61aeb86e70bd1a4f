#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game {

class NotificationsManager;

// The device's local notifications as the manager uses them.
class INotificationsController {
  public:
    virtual ~INotificationsController() = default;

    // Registers the channel and waits for the player's permission; onSuccess runs once it is
    // granted, never otherwise.
    virtual void InitPlatform(NotificationsManager& manager, std::function<void()> onSuccess) = 0;
    // id 0: the device gives one.
    virtual void ScheduleNotification(const std::string& title, const std::string& body, float hoursDelay,
                                      const std::string& data, int id) = 0;
    virtual void RemoveScheduledNotifications() = 0;
    // The data of the notification that opened the app, or none.
    [[nodiscard]] virtual std::optional<std::string> GetLastRespondedNotificationData() = 0;

  protected:
    INotificationsController() = default;
    INotificationsController(const INotificationsController&) = default;
    INotificationsController& operator=(const INotificationsController&) = default;
};

}  // namespace game
