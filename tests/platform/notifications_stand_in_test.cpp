/*
 * Drives a LocalNotifications object the way an app would and checks both its answers and the
 * calls it records. Permission moves forward as the runner steps frames, while scheduling and
 * cancelling show their effect at once. The record is looked at from two sides: through the
 * object's own CallsNamed, and from notifications.jsonl in the test's data folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json.h"
#include "platform/json_lines_log.h"
#include "platform/platform.h"
#include "tests/platform/platform_fixture.h"

namespace {

using platform::LocalNotifications;
using platform::notifications::Channel;
using platform::notifications::Notification;
using platform::notifications::PermissionStatus;

class NotificationsStandInTest : public platform_test::PlatformTest {
  protected:
    static Channel TheChannel() {
        Channel channel;
        channel.id = "c1";
        channel.name = "Reminders";
        channel.importance = 4;
        return channel;
    }
    // Title and text stay fixed, so the intent data is what tells one notification from another in
    // the checks.
    static Notification At(const std::string& data, engine::DateTime fire) {
        Notification n;
        n.title = "T";
        n.text = "B";
        n.intentData = data;
        n.fireTime = fire;
        return n;
    }
    // Built after the base class has made its engine, since base classes are constructed before
    // members.
    std::shared_ptr<LocalNotifications> device_ = std::make_shared<LocalNotifications>();
};

TEST_F(NotificationsStandInTest, TheFirstChannelAsksForPermissionAnsweredByScriptFramesLater) {
    struct Case {
        const char* name;
        PermissionStatus answer;
        int frames;
    };
    for (const Case c : {Case{"allowed next frame", PermissionStatus::Allowed, 1},
                         Case{"denied after three frames", PermissionStatus::Denied, 3}}) {
        SCOPED_TRACE(c.name);
        // A fresh device for each case, because one that already has its answer does not ask
        // again.
        auto device = std::make_shared<LocalNotifications>();
        device->ScriptPermission(c.answer, c.frames);
        EXPECT_EQ(device->Permission(), PermissionStatus::NotRequested);
        device->RegisterNotificationChannel(TheChannel());
        // The check comes before the step, so with 3 frames the status must be pending at frames
        // 0, 1 and 2, and the answer shows after the third step. An answer that came a frame early
        // would fail here.
        for (int frame = 0; frame < c.frames; ++frame) {
            EXPECT_EQ(device->Permission(), PermissionStatus::RequestPending) << "frame " << frame;
            runner().Step();
        }
        EXPECT_EQ(device->Permission(), c.answer);
        // Registering again asks nothing more.
        device->RegisterNotificationChannel(TheChannel());
        runner().StepFrames(2);
        EXPECT_EQ(device->Permission(), c.answer);
        const auto asked = device->CallsNamed("permission");
        // The request and its answer; a second request from the repeated registration would add to
        // them.
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0]["status"], "RequestPending");
        EXPECT_EQ(asked[1]["status"], std::string(platform::notifications::Name(c.answer)));
    }
}

TEST_F(NotificationsStandInTest, NotificationsWaitUntilCancelledAndEachIsRecordedWithItsFireTime) {
    device_->RegisterNotificationChannel(TheChannel());
    const engine::DateTime fire(2024, 6, 5, 14, 0, 0, engine::DateTimeKind::Local);
    EXPECT_EQ(device_->SendNotification(At("a", fire), "c1"), 1);
    EXPECT_EQ(device_->SendNotification(At("b", fire), "c1"), 2);
    // Id 1 is the one "a" was given, so "a" goes and "c" joins at the end: the pending order
    // becomes b, c.
    device_->SendNotificationWithExplicitId(At("c", fire), "c1", 1);
    // Nothing becomes pending for an unknown channel, but the attempt is still recorded, as
    // lines[5] with delivered false.
    device_->SendNotification(At("lost", fire), "no such channel");
    ASSERT_EQ(device_->PendingNotifications().size(), 2u);
    EXPECT_EQ(device_->PendingNotifications()[0].notification.intentData, "b");
    EXPECT_EQ(device_->PendingNotifications()[1].notification.intentData, "c") << "the same id replaces";

    device_->CancelAllNotifications();
    EXPECT_TRUE(device_->PendingNotifications().empty());

    // The record in the data folder, as the file holds it.
    const auto lines = platform::JsonLinesLog(data() / "notifications.jsonl").ReadAll();
    // One channel, one permission request, four sends (a, b, c, lost) and one cancel. No frame is
    // stepped, so no permission answer is among them.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["call"], "register_channel");
    EXPECT_EQ(lines[0]["id"], "c1");
    EXPECT_EQ(lines[0]["importance"], 4);
    EXPECT_EQ(lines[1]["call"], "permission");
    EXPECT_EQ(lines[2]["call"], "schedule");
    EXPECT_EQ(lines[2]["fireTime"], "2024-06-05 14:00:00");
    // Computed from fire rather than written out, because the Unix time of a local time depends on
    // the machine's time zone.
    EXPECT_EQ(lines[2]["fireUnixSeconds"], fire.ToUnixSeconds());
    EXPECT_EQ(lines[2]["data"], "a");
    EXPECT_EQ(lines[5]["delivered"], false);
    EXPECT_EQ(lines[6]["call"], "cancel_all");
    // These are b and c: a was replaced before the cancel and lost was never pending.
    EXPECT_EQ(lines[6]["cancelled"], 2);
}

TEST_F(NotificationsStandInTest, TheIntentThatOpenedTheAppIsScripted) {
    EXPECT_EQ(device_->LastNotificationIntentData(), std::nullopt);
    device_->SetOpenedFrom("freecoins");
    EXPECT_EQ(device_->LastNotificationIntentData(), "freecoins");
    EXPECT_NE(platform::Current().notifications, nullptr) << "the installed set has a default stand-in";
}

}  // namespace
