/*
 * Sends the game's reminders to the device's local notifications under a single channel. The
 * constructor fills in the channel, InitPlatform registers it and starts a coroutine that waits
 * for the player's permission answer, and ScheduleNotification then sends each notification with
 * that channel's id. The channel has to be registered before a notification names it, so
 * InitPlatform comes first.
 */
#include "game/services/android_notifications_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/routine.h"
#include "game/records/adjustable_date_time.h"
#include "game/services/notifications_manager.h"
#include "platform/platform.h"

namespace game {

namespace {

using platform::notifications::PermissionStatus;

// Both parameters are taken by value: the coroutine outlives the call that starts it, and its own
// shared pointer keeps the device alive between frames.
engine::Routine WaitForPermission(std::shared_ptr<platform::LocalNotifications> device,
                                  std::function<void()> onSuccess) {
    co_await engine::WaitForSeconds(0.1);
    // Checked once a frame with no time limit; any status other than RequestPending ends the wait.
    while (device->Permission() == PermissionStatus::RequestPending) {
        co_await engine::NextFrame{};
    }
    const PermissionStatus status = device->Permission();
    engine::Debug::Log(fmt::format("Notification access granted: {}", platform::notifications::Name(status)));
    // Calling an empty std::function throws, and InitPlatform may be given none.
    if (status == PermissionStatus::Allowed && onSuccess) {
        onSuccess();
    }
}

}  // namespace

AndroidNotificationsController::AndroidNotificationsController()
    : AndroidNotificationsController(platform::Current().notifications) {}

AndroidNotificationsController::AndroidNotificationsController(
    std::shared_ptr<platform::LocalNotifications> device)
    : device_(std::move(device)) {
    channel_.id = ChannelId;
    channel_.name = "Local notifications";
    channel_.description = "Blomp Vevor notifications";
    channel_.importance = 4;  // high
}

void AndroidNotificationsController::InitPlatform(NotificationsManager& manager,
                                                  std::function<void()> onSuccess) {
    device_->RegisterNotificationChannel(channel_);
    manager.StartCoroutine(WaitForPermission(device_, std::move(onSuccess)));
}

void AndroidNotificationsController::ScheduleNotification(const std::string& title, const std::string& body,
                                                          float hoursDelay, const std::string& data, int id) {
    platform::notifications::Notification notification;
    notification.title = title;
    notification.text = body;
    notification.smallIcon = SmallIcon;
    notification.largeIcon = LargeIcon;
    notification.intentData = data;
    // A negative delay is raised to zero: -1.5 hours gives now, 3 hours stays 3.
    notification.fireTime = AdjustableDateTime::Now().AddHours(std::max(0.0f, hoursDelay));
    // Any other id, a negative one too, is passed on as given.
    if (id != 0) {
        device_->SendNotificationWithExplicitId(notification, channel_.id, id);
    } else {
        device_->SendNotification(notification, channel_.id);
    }
}

void AndroidNotificationsController::RemoveScheduledNotifications() {
    device_->CancelAllNotifications();
}

std::optional<std::string> AndroidNotificationsController::GetLastRespondedNotificationData() {
    return device_->LastNotificationIntentData();
}

}  // namespace game
