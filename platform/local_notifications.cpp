/*
 * Keeps the registered channels and the pending notifications, and logs each change to them.
 * Registering the first channel also starts the permission request, which counts down through
 * repeated Later calls. Sending looks at the channel but not at the permission, so a notification
 * can become pending while permission is denied.
 */
#include "platform/local_notifications.h"

#include <algorithm>

namespace platform {

namespace notifications {

std::string_view Name(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested:
            return "NotRequested";
        case PermissionStatus::RequestPending:
            return "RequestPending";
        case PermissionStatus::Allowed:
            return "Allowed";
        case PermissionStatus::Denied:
            return "Denied";
    }
    return "Unknown";
}

}  // namespace notifications

using notifications::PermissionStatus;

void LocalNotifications::RegisterNotificationChannel(const notifications::Channel& channel) {
    log_.Record("register_channel", {{"id", channel.id},
                                     {"name", channel.name},
                                     {"description", channel.description},
                                     {"group", channel.group},
                                     {"importance", channel.importance},
                                     {"canBypassDnd", channel.canBypassDnd},
                                     {"canShowBadge", channel.canShowBadge},
                                     {"enableLights", channel.enableLights},
                                     {"enableVibration", channel.enableVibration},
                                     {"vibrationPattern", channel.vibrationPattern},
                                     {"lockScreenVisibility", channel.lockScreenVisibility}});
    // Registering an id again replaces the old channel, so channels_ holds one entry per id.
    std::erase_if(channels_, [&](const notifications::Channel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    // Permission is asked for once: the status leaves NotRequested here and does not return to it,
    // so later registrations skip this block.
    if (permission_ == PermissionStatus::NotRequested) {
        permission_ = PermissionStatus::RequestPending;
        log_.Record("permission", {{"status", std::string(Name(permission_))}});
        AnswerPermissionAfter(framesPending_);
    }
}

// Each round passes on one less until the count reaches 1. With 3, the calls carry 3, 2 and 1, and
// the third one answers. The weak pointer ends the countdown if the object is gone.
void LocalNotifications::AnswerPermissionAfter(int frames) {
    Later([weak = weak_from_this(), frames] {
        const auto self = weak.lock();
        if (!self || self->permission_ != PermissionStatus::RequestPending) {
            return;
        }
        if (frames > 1) {
            self->AnswerPermissionAfter(frames - 1);
            return;
        }
        // answer_ is read at the end, so ScriptPermission can still change the answer while the
        // request is pending, though not the count already running.
        self->permission_ = self->answer_;
        self->log_.Record("permission", {{"status", std::string(Name(self->permission_))}});
    });
}

void LocalNotifications::ScriptPermission(PermissionStatus answer, int framesPending) {
    answer_ = answer;
    // Zero and negative counts become 1, so the answer still comes through Later and not during
    // registration.
    framesPending_ = std::max(1, framesPending);
}

int LocalNotifications::SendNotification(const notifications::Notification& notification,
                                         const std::string& channel) {
    // Ids start at 1, and one is used up even if Send drops the notification.
    Send(notification, channel, ++lastId_);
    return lastId_;
}

void LocalNotifications::SendNotificationWithExplicitId(const notifications::Notification& notification,
                                                        const std::string& channel, int id) {
    // Keeps automatic ids above explicit ones. With lastId_ at 3, an explicit 10 makes the next
    // automatic id 11, while an explicit 2 leaves it at 4.
    lastId_ = std::max(lastId_, id);
    Send(notification, channel, id);
}

void LocalNotifications::Send(const notifications::Notification& notification, const std::string& channel,
                              int id) {
    // Worked out before logging so that a dropped notification is still recorded, with "delivered"
    // false.
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const notifications::Channel& c) { return c.id == channel; });
    log_.Record("schedule", {{"id", id},
                             {"channel", channel},
                             {"title", notification.title},
                             {"text", notification.text},
                             {"smallIcon", notification.smallIcon},
                             {"largeIcon", notification.largeIcon},
                             {"data", notification.intentData},
                             {"fireTime", notification.fireTime.ToString()},
                             {"fireUnixSeconds", notification.fireTime.ToUnixSeconds()},
                             {"delivered", known}});
    // The device drops what is sent on a channel it does not know.
    if (!known) {
        // Returning before the erase below leaves an earlier pending notification with this id in
        // place.
        return;
    }
    // A replacement goes to the end of the list, keeping pending_ in the order sent.
    std::erase_if(pending_, [id](const notifications::Pending& p) { return p.id == id; });
    pending_.push_back({id, channel, notification});
}

void LocalNotifications::CancelAllNotifications() {
    // Logged before clearing, since the entry holds the number of notifications being dropped.
    log_.Record("cancel_all", {{"cancelled", pending_.size()}});
    pending_.clear();
}

}  // namespace platform
