#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "engine/json.h"
#include "platform/answer_later.h"

namespace platform {

namespace notifications {

// A channel as the app registers it with the device.
struct Channel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;  // empty: none
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
};

enum class PermissionStatus { NotRequested, RequestPending, Allowed, Denied };
[[nodiscard]] std::string_view Name(PermissionStatus status);

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    engine::DateTime fireTime;  // local
};

struct Pending {
    int id = 0;
    std::string channel;
    Notification notification;
};

}  // namespace notifications

// The device's local notifications. The stand-in records the channel, the permission status and
// every notification sent or cancelled in "notifications.jsonl" in the data folder. The first
// channel registered asks for the player's permission, which the stand-in answers by script
// after a number of frames (Allowed after one, unless told otherwise). Which notification opened
// the app is scripted too; by default none did. Main thread only.
class LocalNotifications : public std::enable_shared_from_this<LocalNotifications> {
  public:
    void RegisterNotificationChannel(const notifications::Channel& channel);
    [[nodiscard]] notifications::PermissionStatus Permission() const { return permission_; }
    // Answers the id the device gave it.
    int SendNotification(const notifications::Notification& notification, const std::string& channel);
    // Replaces a pending notification of that id.
    void SendNotificationWithExplicitId(const notifications::Notification& notification,
                                        const std::string& channel, int id);
    void CancelAllNotifications();
    // The intent data of the notification that opened the app; none when it was not opened from one.
    [[nodiscard]] std::optional<std::string> LastNotificationIntentData() const { return openedFrom_; }

    // Scripting for tests.
    void ScriptPermission(notifications::PermissionStatus answer, int framesPending = 1);
    void SetOpenedFrom(std::optional<std::string> intentData) { openedFrom_ = std::move(intentData); }

    // What waits to fire, in the order sent.
    [[nodiscard]] const std::vector<notifications::Pending>& PendingNotifications() const { return pending_; }
    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }
    [[nodiscard]] std::vector<engine::Json> CallsNamed(const std::string& call) const {
        return log_.Named(call);
    }

  private:
    void Send(const notifications::Notification& notification, const std::string& channel, int id);
    void AnswerPermissionAfter(int frames);

    DataFolderLog log_{"notifications.jsonl"};
    std::vector<notifications::Channel> channels_;
    std::vector<notifications::Pending> pending_;
    notifications::PermissionStatus permission_ = notifications::PermissionStatus::NotRequested;
    notifications::PermissionStatus answer_ = notifications::PermissionStatus::Allowed;
    int framesPending_ = 1;
    int lastId_ = 0;
    std::optional<std::string> openedFrom_;
};

}  // namespace platform
