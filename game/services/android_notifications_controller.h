/*
 * Declares the controller that keeps one notification channel and a shared device object behind
 * the manager's interface.
 */
#pragma once

#include <memory>

#include "game/services/notifications_controller.h"
#include "platform/local_notifications.h"

namespace game {

// The manager's controller over the device's local notifications.
class AndroidNotificationsController final : public INotificationsController {
  public:
    static constexpr const char* ChannelId = "blomp-field-channel";
    static constexpr const char* SmallIcon = "icon_app_small";
    static constexpr const char* LargeIcon = "icon_app_large";

    AndroidNotificationsController();
    // The default constructor delegates here with the platform's own device, so the channel is
    // filled in at one place whichever is used.
    explicit AndroidNotificationsController(std::shared_ptr<platform::LocalNotifications> device);

    void InitPlatform(NotificationsManager& manager, std::function<void()> onSuccess) override;
    // Fires at local now plus hoursDelay; a delay already past fires at once.
    void ScheduleNotification(const std::string& title, const std::string& body, float hoursDelay,
                              const std::string& data, int id) override;
    void RemoveScheduledNotifications() override;
    [[nodiscard]] std::optional<std::string> GetLastRespondedNotificationData() override;

    // A reference to the member, valid only while the controller lives.
    [[nodiscard]] const platform::notifications::Channel& channel() const { return channel_; }

  private:
    // Shared because the permission coroutine holds it too and may still be waiting when the
    // controller goes.
    std::shared_ptr<platform::LocalNotifications> device_;
    platform::notifications::Channel channel_;
};

}  // namespace game
