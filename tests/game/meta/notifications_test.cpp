/*
 * Checks which reminders the notifications manager leaves pending on the device, and for what
 * time, as the game state and the clock change. A test boots a config, sets the local time,
 * prepares the wheel, coins or lava data and then starts the manager; a pause, a resume, a data
 * change or a direct call makes it run a scheduling pass. A pass cancels what is pending and sends
 * the due reminders again, so the tests compare the whole pending list and count the cancels. The
 * clock has to be set before each data change, because cooldowns run from the moment of the
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "game/events/lava_event_util.h"
#include "game/meta/android_notifications_controller.h"
#include "game/meta/meta_fixture.h"
#include "game/meta/notifications_manager.h"
#include "game/state/game_data.h"
#include "platform/platform.h"
#include "support/time_zone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::GameData;
using game::NotificationsManager;
using platform::notifications::PermissionStatus;

// Every reminder can be due: lava, free coins and the wheel open from the first level.
constexpr const char* kAll = R"({"notificationsFromLevel": 1, "notificationHoursDelay": 66,
  "lavaEventUnlockLevel": 1, "lavaEvent": {"durationMinutes": 60, "cooldownMinutes": 600,
    "chains5": [{"rewardLevels": [5], "rewards": [{"coins": 500}]}],
    "chains7": [{"rewardLevels": [7], "rewards": [{"coins": 700}]}]},
  "hardShop": {"freeCoinsFromLevel": 1, "freeCoinsCooldownMinutes": 300},
  "wheelOfFortuneFromLevel": 1, "wheelOfFortune": {"refillCooldownMinutes": 480}})";
// No delay is given here, yet the fire times expected under this config lie 66 hours after the
// trigger, the same as the value written out in kAll.
constexpr const char* kComeBackOnly = R"({"notificationsFromLevel": 1})";

// The result is tied to the fixture's time zone: 14:00 here is 11:00 UTC.
DateTime Local(int day, int hour, int minute) {
    return DateTime(2024, 6, day, hour, minute, 0, DateTimeKind::Local);
}

class NotificationsTest : public test::MetaTest {
  protected:
    // The factory is static and would outlive the test, and one test installs a lambda that
    // captures the fixture, so it is cleared before the fixture goes away.
    ~NotificationsTest() override { NotificationsManager::SetControllerFactoryForTests(nullptr); }

    void SetNow(DateTime local) { clock_->Set(local.ToUniversalTime()); }
    // Looked up anew on each call, because a test may install another platform halfway through.
    static platform::LocalNotifications& Device() { return *platform::Current().notifications; }
    // Inits as the start-up loader does, and waits for the permission.
    void StartManager() {
        NotificationsManager::Init([this] { ++granted_; });
        runner().Advance(0.3);
    }
    // Instance() is null until a manager has been started and again once it is destroyed, so this
    // may only be called in between.
    static NotificationsManager& Manager() { return *NotificationsManager::Instance(); }
    // The kind of a reminder travels in its intentData. The order of the pending list is kept, so
    // comparisons with a whole vector also check the order.
    static std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const auto& pending : Device().PendingNotifications()) {
            kinds.push_back(pending.notification.intentData);
        }
        return kinds;
    }
    static DateTime FireTime(const std::string& kind) {
        for (const auto& pending : Device().PendingNotifications()) {
            if (pending.notification.intentData == kind) {
                return pending.notification.fireTime;
            }
        }
        // A missing kind fails the test without stopping it; the caller goes on with a default
        // DateTime.
        ADD_FAILURE() << "no " << kind << " reminder";
        return {};
    }
    // The controller takes its delay as a float number of hours. Around 66 hours neighbouring
    // floats are about 0.03 seconds apart, so exact equality would be too strict.
    static bool Near(DateTime a, DateTime b) { return std::abs((a - b).TotalSeconds()) < 1; }
    // The total since the device was installed, so a test that has already scheduled must compare
    // against an earlier reading.
    static std::size_t Cancels() { return Device().CallsNamed("cancel_all").size(); }

    // The lava cooldown ends at `end`, local.
    static void LavaCooldownEndsAt(DateTime end) {
        // 600 has to match cooldownMinutes in kAll: for an end at 15:00 the last event is stored
        // as over at 05:00. With a manager running, the setter itself starts a scheduling pass.
        GameData::Inst().GetLavaEventData().SetLastEventEnd(end.AddMinutes(-600).ToUniversalTime());
    }

    // Set before the clock is read, so local hours are three ahead of UTC.
    test::ScopedTimeZone zone_{"XYZ-3"};
    // Counts the success callbacks of Init. It belongs to the fixture, so it carries on over a
    // relaunch within one test.
    int granted_ = 0;
};

TEST_F(NotificationsTest, TheComeBackReminderIsMovedIntoTheDayWindow) {
    struct Case {
        const char* name;
        DateTime leaving;
        DateTime fires;
    };
    // The window runs from 10:00 up to, but not including, 22:00. Outside it the hour is brought
    // to 10 or 21 and the minutes stay: 04:30 on the 3rd plus 66 hours is 22:30 on the 5th, which
    // becomes 21:30.
    const Case cases[] = {
        {"66 h after 20:00 is 14:00, in the window", Local(3, 20, 0), Local(6, 14, 0)},
        {"66 h after 04:30 is 22:30, moved back to 21:30", Local(3, 4, 30), Local(5, 21, 30)},
        {"66 h after 14:15 is 08:15, moved on to 10:15", Local(3, 14, 15), Local(6, 10, 15)},
        {"21:59 stays", Local(3, 3, 59), Local(5, 21, 59)},
        {"10:00 stays", Local(3, 16, 0), Local(6, 10, 0)},
    };
    BootWith(kComeBackOnly);
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.leaving);
        engine().SetApplicationPause(true);
        // An ASSERT, because the checks below read the first pending entry and need one to exist.
        ASSERT_EQ(Kinds(), std::vector<std::string>{"delayed"});
        EXPECT_TRUE(Near(FireTime("delayed"), c.fires)) << FireTime("delayed");
        const auto& sent = Device().PendingNotifications().front().notification;
        EXPECT_EQ(sent.title, "Haven't seen you in a while");
        EXPECT_EQ(sent.text, "Come back and play blomp field!");
        EXPECT_EQ(sent.smallIcon, "icon_app_small");
        EXPECT_EQ(sent.largeIcon, "icon_app_large");
        // Resuming schedules too, but the next round's pause replaces that reminder with one
        // counted from its own leaving time.
        engine().SetApplicationPause(false);
    }
}

TEST_F(NotificationsTest, EachDueEventHasOneReminderWhenItComesDue) {
    BootWith(kAll);
    SetNow(Local(3, 8, 0));
    GameData::Inst().GetWheelOfFortuneData().RefillAndReset();  // the next refill at 16:00
    // With a free spin in hand there would be no wheel reminder at all, so the spin is taken away
    // after the refill has stamped its time.
    GameData::Inst().GetWheelOfFortuneData().SetFreeSpinAvailable(false);
    SetNow(Local(3, 13, 0));
    GameData::Inst().GetCoinsData().GiveFreeCoins();  // free again at 18:00
    LavaCooldownEndsAt(Local(3, 15, 0));
    SetNow(Local(3, 14, 0));
    StartManager();

    Manager().ScheduleNotifications();
    // This is the order in which a pass sends them, not the order of firing: the wheel at 16:00
    // comes after the coins at 18:00. The indexes into the schedule calls below rely on it.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"delayed", "lava", "freecoins", "wheel"}));
    EXPECT_TRUE(Near(FireTime("lava"), Local(3, 15, 0)));
    EXPECT_TRUE(Near(FireTime("freecoins"), Local(3, 18, 0)));
    EXPECT_TRUE(Near(FireTime("wheel"), Local(3, 16, 0)));
    const auto sent = Device().CallsNamed("schedule");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1]["title"], "New Lava Event available!");
    EXPECT_EQ(sent[2]["title"], "Free coins available!");
    EXPECT_EQ(sent[3]["text"], "Come back and try your luck");
    EXPECT_EQ(sent[3]["channel"], "blomp-field-channel");

    // A free spin still there, free coins to be had and a lava event running need no reminder.
    GameData::Inst().GetWheelOfFortuneData().SetFreeSpinAvailable(true);
    SetNow(Local(3, 18, 30));
    Manager().ScheduleNotifications();
    // The 02:00 in the message is 15:00 plus the 60-minute event and the 600-minute cooldown. That
    // is outside the day window, so no lava reminder is left either.
    EXPECT_EQ(Kinds(), std::vector<std::string>{"delayed"}) << "the next lava event opens at 02:00";
}

// Event reminders are dropped when they fall outside the window, unlike the come-back reminder,
// which is moved into it. The cases sit on both sides of each edge: 21:59 and 10:00 are in, 22:00
// and 09:59 are out.
TEST_F(NotificationsTest, AnEventReminderOutsideTheDayWindowIsLeftOut) {
    struct Case {
        const char* name;
        DateTime cooldownEnds;
        bool scheduled;
    };
    const Case cases[] = {
        {"23:10", Local(3, 23, 10), false}, {"22:00", Local(3, 22, 0), false},
        {"21:59", Local(3, 21, 59), true},  {"10:00", Local(4, 10, 0), true},
        {"09:59", Local(4, 9, 59), false},
    };
    BootWith(kAll);
    SetNow(Local(3, 12, 0));
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LavaCooldownEndsAt(c.cooldownEnds);
        Manager().ScheduleNotifications();
        const auto kinds = Kinds();
        // Only the lava entries are counted, since the come-back reminder is pending as well. A
        // count of 1 also shows that the pass started by the setter left no second copy.
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "lava"), c.scheduled ? 1 : 0);
    }

    // A wheel refill already due (at 20:00) is asked of its own time, and fires as it is sent.
    LavaCooldownEndsAt(Local(3, 15, 0));
    // The clock still stands at 12:00, so the 480-minute cooldown makes the refill due at 20:00.
    GameData::Inst().GetWheelOfFortuneData().RefillAndReset();
    GameData::Inst().GetWheelOfFortuneData().SetFreeSpinAvailable(false);
    SetNow(Local(3, 21, 0));
    Manager().ScheduleNotifications();
    EXPECT_TRUE(Near(FireTime("wheel"), Local(3, 21, 0)));
    SetNow(Local(3, 23, 0));
    Manager().ScheduleNotifications();
    // The window is applied to the due time, not to the moment of sending: 23:00 is outside, but
    // 20:00 was inside.
    EXPECT_TRUE(Near(FireTime("wheel"), Local(3, 23, 0))) << "due at 20:00, inside the window";

    // One that fell due in the night (at 08:00) stays out, also once the morning has come.
    SetNow(Local(4, 0, 0));
    GameData::Inst().GetWheelOfFortuneData().RefillAndReset();
    GameData::Inst().GetWheelOfFortuneData().SetFreeSpinAvailable(false);
    SetNow(Local(4, 11, 0));
    Manager().ScheduleNotifications();
    const auto morning = Kinds();
    // The same rule the other way round: 11:00 is inside the window, yet the refill was due at
    // 08:00, so nothing is sent.
    EXPECT_EQ(std::count(morning.begin(), morning.end(), "wheel"), 0);
}

TEST_F(NotificationsTest, WithTheSettingOffEveryTriggerCancelsAndSchedulesNothing) {
    BootWith(kAll);
    SetNow(Local(3, 14, 0));
    GameData::Inst().GetCoinsData().GiveFreeCoins();
    StartManager();
    Manager().ScheduleNotifications();
    ASSERT_FALSE(Kinds().empty());

    GameData::Inst().GetSettings().ToggleNotif();
    Manager().ScheduleNotifications();
    EXPECT_TRUE(Kinds().empty());
    // Both counts are taken after the switch and the pass above, which cancel and schedule on
    // their own account.
    const std::size_t before = Cancels();
    const std::size_t sent = Device().CallsNamed("schedule").size();
    engine().SetApplicationPause(true);
    engine().SetApplicationPause(false);
    Manager().RescheduleNotifications();
    GameData::Inst().GetLavaEventData().SetLastEventEnd(DateTime::UtcNow());
    // One cancel for each of the four triggers: the pause, the resume, the direct call and the
    // change of the lava data.
    EXPECT_EQ(Cancels(), before + 4);
    EXPECT_EQ(Device().CallsNamed("schedule").size(), sent) << "nothing scheduled while off";

    GameData::Inst().GetSettings().ToggleNotif();
    Manager().ScheduleNotifications();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"delayed", "freecoins"}));
}

// The settings switch, the free-coins claim and the wheel's free spin reschedule by themselves,
// whichever panel changed them.
TEST_F(NotificationsTest, TheSettingTheFreeCoinsAndTheFreeSpinRescheduleAtOnce) {
    BootWith(kAll);
    SetNow(Local(3, 10, 0));
    GameData& data = GameData::Inst();
    // Done before the manager starts, so that a free spin is there and the first list holds no
    // wheel reminder.
    data.GetWheelOfFortuneData().RefillIfNeeded();
    StartManager();
    Manager().ScheduleNotifications();
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"delayed"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> kinds;
    };
    // The steps build on each other and cannot be reordered: switching the setting back on brings
    // back three reminders only because the coins were claimed and the spin used before. An ASSERT
    // inside a step leaves just that lambda, and the list check after it still runs.
    const Step steps[] = {
        {"free coins claimed", [&] { data.GetCoinsData().GiveFreeCoins(); }, {"delayed", "freecoins"}},
        {"free spin used",
         [&] { ASSERT_TRUE(data.GetWheelOfFortuneData().StartSpin(game::WheelSpinType::Free)); },
         {"delayed", "freecoins", "wheel"}},
        {"setting off", [&] { data.GetSettings().ToggleNotif(); }, {}},
        {"setting on", [&] { data.GetSettings().ToggleNotif(); }, {"delayed", "freecoins", "wheel"}},
        {"free spin back", [&] { data.GetWheelOfFortuneData().RefillAndReset(); }, {"delayed", "freecoins"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // No pass is asked for here, so the change itself must have finished rescheduling by the
        // time it returns.
        EXPECT_EQ(Kinds(), step.kinds);
    }
    // Still 10:00 plus 300 minutes: the later passes work from the stored claim and do not restart
    // the cooldown.
    EXPECT_TRUE(Near(FireTime("freecoins"), Local(3, 15, 0)));
}

TEST_F(NotificationsTest, PauseAndResumeRescheduleFromTheirMoment) {
    BootWith(kComeBackOnly);
    SetNow(Local(3, 20, 0));
    StartManager();
    EXPECT_TRUE(Kinds().empty()) << "nothing is scheduled before a trigger";

    engine().SetApplicationPause(true);
    ASSERT_EQ(Kinds(), std::vector<std::string>{"delayed"});
    EXPECT_TRUE(Near(FireTime("delayed"), Local(6, 14, 0)));

    SetNow(Local(4, 4, 30));
    engine().SetApplicationPause(false);
    ASSERT_EQ(Kinds(), std::vector<std::string>{"delayed"}) << "replaced, not added";
    // Counted from the resume, not from the pause: 04:30 on the 4th plus 66 hours is 22:30 on the
    // 6th, moved back to 21:30.
    EXPECT_TRUE(Near(FireTime("delayed"), Local(6, 21, 30)));
    // One for the pause and one for the resume; starting the manager cancels nothing.
    EXPECT_EQ(Cancels(), 2u);
}

// Passes every call on to the device's controller; the first reminder it sends pauses the app,
// as a player leaving at once after coming back would.
class PausingController final : public game::INotificationsController {
  public:
    explicit PausingController(engine::Engine& engine) : engine_(engine) {}
    void InitPlatform(NotificationsManager& manager, std::function<void()> onSuccess) override {
        inner_.InitPlatform(manager, std::move(onSuccess));
    }
    void ScheduleNotification(const std::string& title, const std::string& body, float hoursDelay,
                              const std::string& data, int id) override {
        // Sent before the pause, so that the nested trigger arrives with one reminder already on
        // the device and the rest of the pass still to come.
        inner_.ScheduleNotification(title, body, hoursDelay, data, id);
        if (!paused_) {
            // Set before the pause, because pausing can lead back into this method and would
            // otherwise pause again.
            paused_ = true;
            engine_.SetApplicationPause(true);
        }
    }
    void RemoveScheduledNotifications() override { inner_.RemoveScheduledNotifications(); }
    std::optional<std::string> GetLastRespondedNotificationData() override {
        return inner_.GetLastRespondedNotificationData();
    }

  private:
    // Held by reference, so the engine has to outlive the controller.
    engine::Engine& engine_;
    game::AndroidNotificationsController inner_;
    bool paused_ = false;
};

TEST_F(NotificationsTest, AReschedulingAskedForWhileOneRunsSchedulesNoDuplicates) {
    BootWith(kAll);
    SetNow(Local(3, 8, 0));
    GameData::Inst().GetWheelOfFortuneData().RefillAndReset();
    GameData::Inst().GetWheelOfFortuneData().SetFreeSpinAvailable(false);
    SetNow(Local(3, 14, 0));
    GameData::Inst().GetCoinsData().GiveFreeCoins();

    // The lava window ran out at 09:00: reading its state under the scheduling ends it, which
    // asks for a reschedule (twice) from inside. The next cooldown ends at 19:00.
    ASSERT_LT(game::LavaEventUtil::GetRemainingTime(), engine::TimeSpan::Zero);
    StartManager();
    Manager().ScheduleNotifications();
    const std::vector<std::string> once = {"delayed", "lava", "freecoins", "wheel"};
    // The times behind this list are 19:00 for lava and coins and 16:00 for the wheel, all inside
    // the window.
    EXPECT_EQ(Kinds(), once);
    EXPECT_TRUE(Near(FireTime("lava"), Local(3, 19, 0)));
    // Two requests made during the pass lead to a single further pass, so the cancels are 1 + 1
    // and not 1 + 2.
    EXPECT_EQ(Cancels(), 2u) << "the asked-for pass ran after the first, not inside it";

    // The app paused while the resume's scheduling runs.
    engine().DestroyImmediate(Manager().gameObject());
    // Installed before the manager is started again, since the start is when the controller is
    // made. The old manager is destroyed first because a second one would be refused.
    NotificationsManager::SetControllerFactoryForTests(
        [this] { return std::make_unique<PausingController>(engine()); });
    StartManager();
    engine().SetApplicationPause(false);
    // The pause comes after the first of four reminders. A pass nested at that point would cancel
    // it, send all four and then let the outer pass add its remaining three again.
    EXPECT_EQ(Kinds(), once);
}

TEST_F(NotificationsTest, BelowTheLevelThereIsNoControllerUntilALaterStartUp) {
    constexpr const char* kFromLevel5 = R"({"notificationsFromLevel": 5})";
    BootWith(kFromLevel5);
    // Set before the start to show that an opening reminder is not reported either while there is
    // no controller.
    Device().SetOpenedFrom("delayed");
    StartManager();
    // The manager itself exists below the level; it takes the triggers that follow without calling
    // the device.
    EXPECT_FALSE(Manager().HasController());
    engine().SetApplicationPause(true);
    GameData::Inst().GetLavaEventData().SetLastEventEnd(DateTime::UtcNow());
    EXPECT_TRUE(Device().Calls().empty()) << "not even the channel";
    EXPECT_TRUE(Sent({"notif_opened"}).empty());
    EXPECT_EQ(granted_, 0);

    GameData::Inst().SetCurrentLevelIndex(4);  // level 5, reached in this run
    // The level is compared when the manager starts, so reaching it takes effect only with the
    // next launch. The index counts from zero, so 4 meets notificationsFromLevel 5.
    RelaunchWith(kFromLevel5);
    StartManager();
    EXPECT_TRUE(Manager().HasController());
    EXPECT_EQ(granted_, 1);
}

TEST_F(NotificationsTest, AppOpenedFromAReminderIsLoggedAndSent) {
    BootWith(kComeBackOnly);
    // Has to be set before the start, which is when the controller asks what the app was opened
    // from.
    Device().SetOpenedFrom("freecoins");
    StartManager();
    EXPECT_TRUE(Logged(engine::LogType::Log, "NOTIFICATION OPENED freecoins"));
    const auto sent = Sent({"notif_opened"});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("source":"freecoins")"), std::string::npos) << sent[0];
}

TEST_F(NotificationsTest, TheChannelIsRegisteredAndSuccessWaitsForThePermission) {
    struct Case {
        const char* name;
        PermissionStatus answer;
        int frames;
        int granted;
    };
    const Case cases[] = {{"allowed after a while", PermissionStatus::Allowed, 20, 1},
                          {"denied", PermissionStatus::Denied, 1, 0}};
    BootWith(kComeBackOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new platform brings a device with an empty call record, so the single channel
        // registration found at the end belongs to the last case. The permission script must
        // follow it, or it would go to the old device.
        platform::Install({});
        Device().ScriptPermission(c.answer, c.frames);
        if (NotificationsManager::Instance() != nullptr) {
            engine().DestroyImmediate(Manager().gameObject());
        }
        // Cleared for each case, so that neither a callback nor a log line of the previous answer
        // can satisfy the checks below.
        granted_ = 0;
        log_.clear();
        NotificationsManager::Init([this] { ++granted_; });
        // Stops one frame short of the answer: 19 frames for the first case and none for the
        // second.
        runner().StepFrames(c.frames - 1);
        EXPECT_EQ(granted_, 0) << "still asking";
        runner().Advance(0.2);
        EXPECT_EQ(granted_, c.granted);
        // The line is logged for a refusal too, with the status name after the colon; only the
        // callback depends on the answer.
        EXPECT_TRUE(Logged(engine::LogType::Log, std::string("Notification access granted: ") +
                                                     std::string(platform::notifications::Name(c.answer))));
    }
    const auto channel = Device().CallsNamed("register_channel");
    // The last case was denied, so this also shows that the channel is registered whatever the
    // player answers.
    ASSERT_EQ(channel.size(), 1u);
    EXPECT_EQ(channel[0]["id"], "blomp-field-channel");
    EXPECT_EQ(channel[0]["name"], "Local notifications");
    EXPECT_EQ(channel[0]["description"], "Blomp Vevor notifications");
    EXPECT_EQ(channel[0]["importance"], 4);
    EXPECT_EQ(channel[0]["canShowBadge"], false);
    EXPECT_EQ(channel[0]["lockScreenVisibility"], 0);
}

TEST_F(NotificationsTest, ASecondManagerIsRefused) {
    BootWith(kComeBackOnly);
    NotificationsManager& first = NotificationsManager::Place(engine());
    NotificationsManager::Place(engine());
    EXPECT_TRUE(Logged(engine::LogType::Error, "Two NotificationsManager"));
    // The error is logged at once, but the lookups below are made after a frame has run; by then
    // the first manager is the one found.
    runner().Step();
    EXPECT_EQ(NotificationsManager::Instance(), &first);
    EXPECT_EQ(engine().FindObjectOfType<NotificationsManager>(), &first);
    engine().DestroyImmediate(first.gameObject());
    // Destroying the manager clears the static instance, which lets a later start place a new one.
    EXPECT_EQ(NotificationsManager::Instance(), nullptr);
}

}  // namespace
